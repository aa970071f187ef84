// The x-y table window: a field of n pairs (x_i, y_i) whose x need not be equidistant, drawn as a
// curve through the pairs, with the view rules of the spectrum windows and the x-y text formats.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/objects/list_item_factory.h"
#include "framework/plot/generic_field.h"
#include "framework/plot/plot_parameters.h"
#include "framework/xy_table/xy_table.h"

namespace framework {

inline constexpr const char* xy_field_type_name = "Field of (x,y)-data";

class Tgeneric_xy_field : public Tgeneric_field
{
  public:
    /// The creation handler: the field's window, 200 pairs on an arc of the unit circle, the plot
    /// record of the spectrum windows with grid lines 1 and grid pen 3, column formats 10, 5, 10, 5.
    explicit Tgeneric_xy_field(platform::form* owner = nullptr);

    xy_table table;
    plot_parameters plotpara;
    plot_parameters plotpara_backup;

    platform::tool_button* SpeedButton3 = nullptr;
    platform::menu_item* Import1 = nullptr;
    platform::menu_item* Export1 = nullptr;
    platform::open_dialog Importdialog;
    platform::save_dialog Exportdialog;

    // New virtual operations.
    /// y at a wavenumber (1/cm): the wavenumber in the field's unit, then the lookup by bisection.
    virtual float interpol(float w);
    virtual void import_standard(const std::string&) {}
    virtual void import_xy(const std::string& file_name);
    virtual void import_workbook(Treport_window& window, std::string_view sheet_name, int row, int column);
    /// Asks the column formats ("Standard file output"), then writes the explicit-x standard format.
    virtual void export_standard(const std::string& file_name);
    /// Asks the column formats ("Output using spreadsheet format"), then writes the x-y format.
    virtual void export_xy(const std::string& file_name);
    virtual void set_spectrum_axis();
    virtual float xval(std::int32_t i) { return table.xval(i); }
    virtual float yval(std::int32_t i) { return table.yval(i); }
    virtual void sort() { table.sort(); }

    // Overrides.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::size_t stored_bytes_per_point() const override { return 8; }
    void restore_graphics_parameters() override;
    void do_plot() override;
    void move_graphic_view_up() override;
    void move_graphic_view_down() override;
    void move_graphic_view_left() override;
    void move_graphic_view_right() override;
    void move_graphic_view_left_up() override;
    void move_graphic_view_left_down() override;
    void move_graphic_view_right_up() override;
    void move_graphic_view_right_down() override;
    void auto_scale_graphics() override;
    void key_zoom() override;
    void key_dezoom() override;
    void mouse_zoom(int x, int y) override;
    void mouse_dezoom(int x, int y) override;
    void edit_plotparameters() override;
    void change_no_points(std::int32_t n) override;
    float wavenumber_from_point(std::int32_t i) override;

    // Event handlers.
    void SpeedButton3Click() { edit_plotparameters(); }
    void Import1Click();
    void Export1Click();
    /// Handlers without a control that calls them: linear axes only.
    void x_zoomClick();
    void x_dezoomClick();
    void y_zoomClick();
    void y_dezoomClick();

  private:
    void full_redraw();
    bool ask_column_formats(const char* caption);
};

/// Adds the x-y table window to a list window's factory under its type name.
void register_xy_table(list_item_factory& factory);

} // namespace framework
