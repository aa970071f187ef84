// The complex field window: a complex function of the spectral position on an equidistant grid with its
// two diagrams (real and imaginary part), its files, workbook columns and drags. Every material is one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/complex_field/complex_field_data.h"
#include "framework/complex_field/complex_field_plots.h"
#include "framework/navigation/spectrum_drag.h"
#include "framework/plot/generic_field.h"
#include "platform/file_dialogs.h"

namespace framework {

class report_workbook;

/// The type name of a plain complex field.
inline constexpr const char* complex_field_type_name = "Field of complex numbers";

class Tgeneric_complex_field : public Tgeneric_field
{
  public:
    /// The creation handler: the field's window, 20 points from 0 to 1 with the value 1 + 0i, the column
    /// formats 10/5, the two plot records and their backups, the menus and the "Re" and "Im" buttons.
    explicit Tgeneric_complex_field(platform::form* owner = nullptr);
    /// The temporary file of the last drag goes with the window (see `drag_file`).
    ~Tgeneric_complex_field() override;

    // Fields. `data` holds the grid and both value arrays (see the note there on keeping their storage
    // during a recalculation); the references name its parts as the rest of the program knows them.
    /// The temporary SPC file of the last drag: replaced at the next drag, removed with the window.
    framework::drag_file drag_file;
    complex_field_data data;
    complex_field_plots plots;
    float& xmin = data.xmin;
    float& xmax = data.xmax;
    plot_parameters& plotpara_re = plots.plotpara_re;
    plot_parameters& plotpara_re_backup = plots.plotpara_re_backup;
    plot_parameters& plotpara_im = plots.plotpara_im;
    plot_parameters& plotpara_im_backup = plots.plotpara_im_backup;
    std::int32_t& x_column_size = data.formats.x_column_size;
    std::int32_t& x_column_decimals = data.formats.x_column_decimals;
    std::int32_t& re_column_size = data.formats.re_column_size;
    std::int32_t& re_column_decimals = data.formats.re_column_decimals;
    std::int32_t& im_column_size = data.formats.im_column_size;
    std::int32_t& im_column_decimals = data.formats.im_column_decimals;

    // New virtual operations.
    virtual void edit_plotpara_real();
    virtual void edit_plotpara_imag();
    virtual void import_standard(const std::string& file_name);
    /// n = 0: one point per line of the table.
    virtual void import_table(const std::string& file_name, std::int32_t n);
    virtual void import_workbook(report_workbook& workbook);
    virtual void export_standard(const std::string& file_name);
    virtual void export_table(const std::string& file_name);
    /// False, with the writer's message, when the part does not fit the format.
    virtual bool export_re_spc(const std::string& file_name);
    virtual bool export_im_spc(const std::string& file_name);
    /// Into the global workbook.
    virtual void export_workbook();
    /// The range dialog on the window's grid; a valid OK writes the edited values of the mode.
    virtual bool plain_range_dialog(std::int32_t mode, float& new_xmin, float& new_xmax, std::int32_t& n,
                                    framework::spectral_unit& unit);
    virtual void set_spectrum_axis();
    virtual float xval(std::int32_t i) { return data.xval(i); }
    virtual float real_val(std::int32_t i) { return data.real_val(i); }
    virtual float imag_val(std::int32_t i) { return data.imag_val(i); }
    /// The value at a wavenumber (1/cm), linear between the grid points; read by layers and mixtures
    /// from the fit thread. Allocates nothing.
    virtual void interpol(float& re, float& im, float wavenumber)
    {
        data.interpol(spectral_unit, re, im, wavenumber);
    }
    /// The value from the object's definition; a plain field interpolates.
    virtual void calculate_explicitly(float& re, float& im, float wavenumber)
    {
        interpol(re, im, wavenumber);
    }

    // Operations of the base classes.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::size_t stored_bytes_per_point() const override { return 8; }
    void restore_graphics_parameters() override;
    void do_plot() override;
    void move_graphic_view_up() override { pan(0, 1); }
    void move_graphic_view_down() override { pan(0, -1); }
    void move_graphic_view_left() override { pan(-1, 0); }
    void move_graphic_view_right() override { pan(1, 0); }
    void move_graphic_view_left_up() override { pan(-1, 1); }
    void move_graphic_view_left_down() override { pan(-1, -1); }
    void move_graphic_view_right_up() override { pan(1, 1); }
    void move_graphic_view_right_down() override { pan(1, -1); }
    void auto_scale_graphics() override;
    void key_zoom() override;
    void key_dezoom() override;
    void mouse_zoom(int x, int y) override;
    void mouse_dezoom(int x, int y) override;
    void rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre) override;
    void edit_plotparameters() override { edit_plotpara_real(); }
    /// The view pages' cursor read-out at fractions of the page width and height (from the top).
    std::string cursor_position(double x_fraction, double y_fraction) override;
    void change_no_points(std::int32_t n) override;
    bool do_range_dialog(std::int32_t mode) override;
    float wavenumber_from_point(std::int32_t i) override
    {
        return data.wavenumber_from_point(spectral_unit, i);
    }

    // Event handlers.
    void realpart1Click() { edit_plotpara_real(); }
    void Imaginarypartplotparameters1Click() { edit_plotpara_imag(); }
    void Import1Click();
    void Export1Click();
    void Openworkbook1Click();
    void Exportxrealpartimaginarypart1Click() { export_workbook(); }
    void Importxrealpartimaginarypart1Click();
    void BitBtn2MouseDown() { start_drag(false); }
    void drag_imMouseDown() { start_drag(true); }
    /// A drop on the "Im" button: a standard file (*.std) is imported, then its unit confirmed.
    void DragDrop_imProcessDropped(const std::vector<std::string>& files);

    // Menus, buttons and dialogs.
    platform::menu_item* Import1 = nullptr;
    platform::menu_item* Export1 = nullptr;
    platform::menu_item* realpart1 = nullptr;
    platform::menu_item* Imaginarypartplotparameters1 = nullptr;
    platform::menu_item* Workbook1 = nullptr;
    platform::menu_item* Importxrealpartimaginarypart1 = nullptr;
    platform::menu_item* Exportxrealpartimaginarypart1 = nullptr;
    platform::menu_item* gcf_wbk_l1 = nullptr;
    platform::menu_item* Openworkbook1 = nullptr;
    platform::button* BitBtn2 = nullptr; ///< "Re"
    platform::button* drag_im = nullptr; ///< "Im", also the drop target
    platform::open_dialog importdialog;
    platform::save_dialog exportdialog;

  protected:
    /// full_repaint := 10, then update_plot.
    void full_redraw();

  private:
    void pan(int dx, int dy);
    void start_drag(bool imaginary);
};

} // namespace framework
