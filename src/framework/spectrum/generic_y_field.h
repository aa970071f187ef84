// The spectrum window on an equidistant grid: n values over xmin .. xmax in the window's spectral unit,
// its diagram, the range dialog, and the imports and exports of its text and exchange formats.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/navigation/spectrum_exchange_controls.h"
#include "framework/plot/generic_field.h"
#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/spectrum_record.h"
#include "framework/spectrum/text_format_writers.h"
#include "platform/file_dialogs.h"

namespace framework {

/// The type name of the equidistant spectrum and of the windows derived from it.
inline constexpr const char* y_field_type_name = "Single data column field";

class Tgeneric_y_field : public Tgeneric_field
{
  public:
    /// The creation handler: the field's, then 20 zeros on 1000 .. 5000 and the default diagram.
    explicit Tgeneric_y_field(platform::form* owner = nullptr);
    ~Tgeneric_y_field() override;

    // Fields.
    std::string drag_file; ///< the temporary file of the last drag; deleted with the window
    float xmin = 1000;
    float xmax = 5000;
    std::vector<float> y_values; ///< always no_points long
    plot_parameters plotpara;
    plot_parameters plotpara_backup; ///< what key R restores
    std::int16_t x_column_size = 10;
    std::int16_t x_column_decimals = 5;
    std::int16_t y_column_size = 10;
    std::int16_t y_column_decimals = 5;
    std::string opus_sample_name;
    std::string opus_operator;
    std::string opus_sample_form;
    /// The readers the imports use (the process-wide registry unless a test gives another).
    const spectrum_reader_registry* readers = &spectrum_readers();
    /// What the last import through import_format made of its file.
    import_status last_import_status = import_status::read;
    /// Counts the imports whose read worked and replaced the data (files, workbook, drops); cancelled,
    /// failed and refused ones leave it.
    std::uint32_t imports_taken = 0;

    // Controls.
    platform::menu_item* Import1 = nullptr;
    platform::menu_item* Export1 = nullptr;
    platform::menu_item* N5 = nullptr;
    platform::menu_item* Editplotparameters1 = nullptr;
    platform::tool_button* graph_para_button = nullptr;
    platform::open_dialog Importdialog;
    platform::save_dialog Exportdialog;

    // New virtual operations.
    virtual void import_standard(const std::string& file_name);
    virtual void import_multi_standard(const std::string& file_name, std::int32_t column);
    virtual void import_xy(const std::string& file_name);
    virtual void import_multi_xy(const std::string& file_name, std::int32_t column);
    virtual void import_jcamp(const std::string& file_name);
    virtual void import_spc(const std::string& file_name);
    virtual void import_multi_spc(const std::string& file_name, std::int32_t subfile);
    virtual void import_perkin_elmer(const std::string& file_name);
    virtual void import_pe_ascii(const std::string& file_name);
    virtual void import_opus(const std::string& file_name);
    virtual void import_zeiss(const std::string& file_name);
    virtual void import_special_1(const std::string& file_name);
    virtual void import_special_2(const std::string& file_name);
    virtual void import_special_3(const std::string& file_name);
    virtual void import_nanospec(const std::string& file_name);
    virtual void import_nanocalc(const std::string& file_name);
    virtual void import_ultrascan(const std::string& file_name, std::int32_t row);
    virtual void export_standard(const std::string& file_name);
    virtual void export_standard_2(const std::string& file_name);
    virtual void export_xy(const std::string& file_name);
    virtual void export_xy_2(const std::string& file_name);
    virtual void export_spc(const std::string& file_name);
    virtual void export_sp(const std::string& file_name);
    virtual bool plain_range_dialog(std::int32_t mode, float& range_min, float& range_max, std::int32_t& n,
                                    framework::spectral_unit& unit);
    virtual void set_spectrum_axis();
    virtual float xval(std::int32_t i);
    virtual std::int32_t closest_point(float x);
    virtual float yval(std::int32_t i);
    virtual float integrated_area(float x1, float x2);
    virtual void backup_plotparas();

    /// The spectrum at the wavenumber w (1/cm), linear between the points, the end values beyond them.
    float interpol(float w);
    /// The limits and values as the lookups read them.
    grid_view view() const { return {xmin, xmax, y_values}; }

    /// Reads a file with the reader of an import format number (1 to 14); `variant` is the column,
    /// subfile or row of the batch imports, 0 the interactive import. A format without a reader says so.
    void import_format(std::int32_t format, const std::string& file_name, std::int32_t variant = 0);
    /// Reads a file through the window's own import operation of an import format number (the one a
    /// subclass may override), as the Import menu and a dropped file do.
    void import_with_operation(std::int32_t format, const std::string& file_name);

    // Overrides.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void restore_graphics_parameters() override;
    void do_plot() override;
    void auto_scale_graphics() override;
    void edit_plotparameters() override;
    void change_no_points(std::int32_t n) override;
    bool do_range_dialog(std::int32_t mode) override;
    void set_range(std::int32_t n, framework::spectral_unit unit, float range_min, float range_max) override;
    float wavenumber_from_point(std::int32_t i) override;
    std::size_t stored_bytes_per_point() const override { return 4; }

    /// The cursor text for a pointer given as fractions of the page width and height (from the top).
    std::string cursor_position(double x_fraction, double y_fraction) override;

    // Event handlers.
    /// The range dialog, then recalc and a full redraw.
    void Range1Click();
    void Import1Click();
    void Export1Click();
    void Editplotparameters1Click() { edit_plotparameters(); }
    void graph_para_buttonClick() { edit_plotparameters(); }
    void FormDestroy();

    // View operations, drag and drop and the workbook exchange (defined in framework/navigation/).
    void move_graphic_view_up() override;
    void move_graphic_view_down() override;
    void move_graphic_view_left() override;
    void move_graphic_view_right() override;
    void move_graphic_view_left_up() override;
    void move_graphic_view_left_down() override;
    void move_graphic_view_right_up() override;
    void move_graphic_view_right_down() override;
    void key_zoom() override;
    void key_dezoom() override;
    void mouse_zoom(int x, int y) override;
    void mouse_dezoom(int x, int y) override;
    void rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre) override;
    /// Called at the end of each pan and zoom above, of restore_graphics_parameters and of
    /// edit_plotparameters (also when its dialog is cancelled): for windows whose overlays follow the axes.
    virtual void view_changed() {}
    virtual void import_workbook();
    virtual void import_workbook_row();
    virtual void export_workbook();
    virtual void export_workbook_row();
    void drag_buttonMouseDown();
    void DragDropProcessDropped(const std::vector<std::string>& names);
    void Import2Click();
    void Export2Click();
    void Importxyfromlefttoright1Click();
    void Exportxyfromlefttoright1Click();
    void Openworkbook1Click();
    /// The drag button, the drop target and the "Workbook" menu, built with the window.
    spectrum_exchange_controls exchange{*this};

  protected:
    /// What the readers may change, taken from the window and given back to it.
    spectrum_record import_record() const;
    void take_record(const spectrum_record& record);
    column_format columns() const;
    void set_columns(const column_format& format);
    /// full_repaint := 10, then update_plot.
    void full_redraw();
};

} // namespace framework
