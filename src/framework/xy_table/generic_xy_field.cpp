/*
 * Gives a table of x-y pairs its window: import and export, plotting, view changes and
 * configuration storage. The pairs live in table, and no_points repeats their count, so both must
 * change together. The view lives in plotpara; panning, zooming and scaling change that record
 * first and then redraw from it. plotpara_backup holds the view to return to, and is renewed by a
 * load or a confirmed plot dialog, not by zooming or panning. x is kept in the field's spectral
 * unit, and the wavenumber functions convert at the border.
 */
#include "framework/xy_table/generic_xy_field.h"

#include <algorithm>

#include "framework/navigation/view_navigation.h"
#include "framework/objects/generic_list.h"
#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/plot_dialog.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/column_format_dialogs.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "framework/xy_table/xy_table_text.h"
#include "framework/xy_table/xy_table_workbook.h"
#include "platform/float32.h"

namespace framework {

Tgeneric_xy_field::Tgeneric_xy_field(platform::form* owner) : Tgeneric_field(owner)
{
    type_name = xy_field_type_name;
    // The table creates its own initial pairs, so the inherited count is taken from it.
    no_points = table.no_points();
    plotpara = default_spectrum_plot();
    plotpara.grid_line_mode = 1;
    plotpara.pen_grid = 3;
    // Taken after the grid settings, so that restoring a new window's view keeps them.
    plotpara_backup = plotpara;

    if (Range1) Range1->visible = false;
    SpeedButton3 = &toolbar->add<platform::tool_button>("SpeedButton3");
    SpeedButton3->hint = "Modify plot parameters to change the graphics style";
    SpeedButton3->show_hint = true;
    SpeedButton3->set_caption("Plot");
    SpeedButton3->set_bounds(212, 2, 40, 25);
    SpeedButton3->on_click = [this] { SpeedButton3Click(); };

    Import1 = &File1->add("Import", [this] { Import1Click(); });
    Import1->name = "Import1";
    Import1->hint = "Import data from a file";
    Export1 = &File1->add("Export", [this] { Export1Click(); });
    Export1->name = "Export1";
    Export1->hint = "Export data to a file";

    Importdialog.filter = "Zento standard format|*.std|x,y columns|*.xy|SpectraCalc format|*.spc";
    // Filter entries count from 1, which makes x,y columns the preselected format. Import1Click
    // and Export1Click branch on this position, so the order of the entries and those branches
    // must stay in step.
    Importdialog.filter_index = 2;
    Exportdialog.filter = "ZENTO standard format|*.std|x,y columns|*.xy";
    Exportdialog.overwrite_prompt = true;
}

void Tgeneric_xy_field::full_redraw()
{
    set_full_repaint(10);
    update_plot();
}

float Tgeneric_xy_field::interpol(float w)
{
    return table.interpol_x(x_from_wavenumber(w));
}

void Tgeneric_xy_field::import_xy(const std::string& file_name)
{
    // The qualifier reaches the free function, since the bare name would find this member. The
    // count is copied only when the import reports success.
    if (framework::import_xy(file_name, table)) no_points = table.no_points();
}

void Tgeneric_xy_field::import_workbook(Treport_window& window, std::string_view sheet_name, int row,
                                        int column)
{
    framework::import_workbook(window, sheet_name, row, column, table);
    no_points = table.no_points();
    window.refresh_grid();
}

bool Tgeneric_xy_field::ask_column_formats(const char* caption)
{
    Tio_paras_2 dialog(this);
    dialog.set_caption(caption);
    auto& f = table.formats;
    dialog.x_columnsize->set_text(std::to_string(f.x_column_size));
    dialog.x_decimals->set_text(std::to_string(f.x_column_decimals));
    dialog.columnsize->set_text(std::to_string(f.y_column_size));
    dialog.decimals->set_text(std::to_string(f.y_column_decimals));
    // Cancelling returns before any format is stored, and the export functions then write no file.
    if (dialog.show_modal() != platform::mr::ok) return false;
    // Every entry is stored as far as it converts, also when another one fails.
    bool ok[4] = {};
    f.x_column_size = column_entry(dialog.x_columnsize->text(), ok[0]);
    f.x_column_decimals = column_entry(dialog.x_decimals->text(), ok[1]);
    f.y_column_size = column_entry(dialog.columnsize->text(), ok[2]);
    f.y_column_decimals = column_entry(dialog.decimals->text(), ok[3]);
    // One entry that does not convert is enough to stop the export, although the entries that did
    // convert stay in table.formats for the next dialog.
    return ok[0] && ok[1] && ok[2] && ok[3];
}

void Tgeneric_xy_field::export_standard(const std::string& file_name)
{
    if (ask_column_formats("Standard file output"))
        framework::export_standard(file_name, table, comment);
    else
        message_box("Warning: no output to file!");
}

void Tgeneric_xy_field::export_xy(const std::string& file_name)
{
    if (ask_column_formats("Output using spreadsheet format"))
        framework::export_xy(file_name, table);
    else
        message_box("Warning: no output to file!");
}

void Tgeneric_xy_field::set_spectrum_axis()
{
    framework::set_spectrum_axis(plotpara, spectral_unit);
}

void Tgeneric_xy_field::store_config(platform::config_stream& stream)
{
    // The base part goes first because loading needs its point count before it can read the pairs.
    // The order of the parts below must match load_config.
    Tgeneric_field::store_config(stream);
    table.store_values(stream);
    const auto record = plotpara.to_bytes();
    stream.write_bytes(record);
    store_column_formats(stream, table.formats);
    write_section_end(stream);
}

void Tgeneric_xy_field::load_config(platform::config_stream& stream)
{
    // Sets no_points, on which both the length check and the reading of the pairs depend. At 8
    // bytes a pair, 200 pairs take 1600 bytes, followed by the plot record, the column formats and
    // the section end.
    Tgeneric_field::load_config(stream);
    // The whole level is checked first: a short stream changes nothing of it.
    stream.require(8 * static_cast<std::size_t>(no_points) + plot_parameters::size + 16 + 1);
    table.load_values(stream, no_points);
    const auto record = stream.read_bytes(plot_parameters::size);
    plotpara = plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_parameters::size>(record.data(), record.size()));
    // Restoring the view after a load thus returns to the loaded view, not to the one the window
    // had before.
    plotpara_backup = plotpara;
    table.formats = load_column_formats(stream);
    read_section_end(stream);
}

void Tgeneric_xy_field::restore_graphics_parameters()
{
    plotpara = plotpara_backup;
    full_redraw();
}

void Tgeneric_xy_field::do_plot()
{
    const auto report = plot_2d(table.x_values(), table.y_values(), false, 0, 0, table.no_points(), plotpara);
    report_plot(report, plotpara);
}

// The eight pan functions differ only in the step they pass; each moves the axis limits in
// plotpara, then redraws. The backup stays as it is, so restore_graphics_parameters undoes any
// number of pans.
void Tgeneric_xy_field::move_graphic_view_up()
{
    pan_view(plotpara, pan_steps::up), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_down()
{
    pan_view(plotpara, pan_steps::down), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_left()
{
    pan_view(plotpara, pan_steps::left), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_right()
{
    pan_view(plotpara, pan_steps::right), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_left_up()
{
    pan_view(plotpara, pan_steps::left_up), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_left_down()
{
    pan_view(plotpara, pan_steps::left_down), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_right_up()
{
    pan_view(plotpara, pan_steps::right_up), full_redraw();
}
void Tgeneric_xy_field::move_graphic_view_right_down()
{
    pan_view(plotpara, pan_steps::right_down), full_redraw();
}

void Tgeneric_xy_field::auto_scale_graphics()
{
    const auto widen = [](axis_parameters& a, field_view values, std::int32_t n) {
        long double lo = field_minimum(values, n), hi = field_maximum(values, n);
        // Equal values would give an axis without span, so the range is made 1 wide: if every
        // value is 5, the axis runs from 4.95 to 6.05.
        if (hi == lo) hi = lo + 1;
        const long double d = hi - lo;
        // A margin of 5 percent of the span is left on both sides: values from 2 to 12 give an
        // axis from 1.5 to 12.5.
        const float new_lo = platform::to_float32(lo - 0.05L * d),
                    new_hi = platform::to_float32(hi + 0.05L * d);
        a.minimum = new_lo;
        a.maximum = new_hi;
        a.ticks = 0;
    };
    const std::int32_t n = table.no_points();
    widen(plotpara.x, table.x_values(), n);
    // Axis lengths are only ever raised here: one below 5 becomes 5, a longer one is kept.
    plotpara.x.length = std::max(plotpara.x.length, 5.0f);
    plotpara.y.length = std::max(plotpara.y.length, 5.0f);
    widen(plotpara.y, table.y_values(), n);
    full_redraw();
}

void Tgeneric_xy_field::key_zoom()
{
    framework::key_zoom(plotpara, zoom_x_axis == 1);
    full_redraw();
}

void Tgeneric_xy_field::key_dezoom()
{
    framework::key_dezoom(plotpara, zoom_x_axis == 1);
    full_redraw();
}

void Tgeneric_xy_field::mouse_zoom(int x, int y)
{
    // The click is in this window's pixels: map it as this window's page lies, whatever was drawn last.
    const data_point at = with_window_mapping(*this, [&] { return device_to_data(x, y, plotpara); });
    // When the free function returns false, the click opens the plot parameter dialog instead.
    if (!framework::mouse_zoom(plotpara, at)) edit_plotparameters();
    full_redraw();
}

void Tgeneric_xy_field::mouse_dezoom(int x, int y)
{
    // The mapping is set up for this window as in mouse_zoom, because the click is in its pixels.
    const data_point at = with_window_mapping(*this, [&] { return device_to_data(x, y, plotpara); });
    // A false result makes the click a switch for auto_redraw.
    if (!framework::mouse_dezoom(plotpara, at)) auto_redraw = !auto_redraw;
    full_redraw();
}

void Tgeneric_xy_field::edit_plotparameters()
{
    // Cancel leaves the record and its backup as they were, as in the spectrum windows.
    if (edit_plot_parameters(this, plotpara)) plotpara_backup = plotpara;
    // Runs after a cancelled dialog too.
    full_redraw();
}

void Tgeneric_xy_field::change_no_points(std::int32_t n)
{
    // The base class and the table each keep a count, so both are told; changing one alone would
    // let them disagree.
    Tgeneric_field::change_no_points(n);
    table.change_no_points(n);
}

float Tgeneric_xy_field::wavenumber_from_point(std::int32_t i)
{
    // The reverse of the conversion in interpol: the stored x is in the field's unit and the
    // result is a wavenumber.
    return to_wavenumber(spectral_unit, table.xval(i));
}

void Tgeneric_xy_field::Import1Click()
{
    if (!Importdialog.execute()) return;
    if (Importdialog.filter_index == 1)
        import_standard(Importdialog.file_name);
    else if (Importdialog.filter_index == 2)
        import_xy(Importdialog.file_name);
}

void Tgeneric_xy_field::Export1Click()
{
    if (!Exportdialog.execute()) return;
    // Both branches go through the virtual members, which ask for the column formats before
    // writing.
    if (Exportdialog.filter_index == 1)
        export_standard(Exportdialog.file_name);
    else if (Exportdialog.filter_index == 2)
        export_xy(Exportdialog.file_name);
}

namespace {
/// Narrows a linear axis by k times its span on each side (widens it for negative k).
void narrow_linear(axis_parameters& a, float k)
{
    if (a.logarithmic()) return;
    // With k = 0.25 an axis from 0 to 100 becomes 25 to 75, half the span. With k = -0.5 d is
    // negative, and 25 to 75 widens back to 0 to 100, so a dezoom click undoes a zoom click apart
    // from rounding.
    const long double d = k * (static_cast<long double>(a.maximum) - a.minimum);
    const float lo = platform::to_float32(a.minimum + d), hi = platform::to_float32(a.maximum - d);
    a.minimum = lo;
    a.maximum = hi;
    a.ticks = 0;
}
} // namespace

void Tgeneric_xy_field::x_zoomClick()
{
    // The redraw follows even when a logarithmic axis was left unchanged.
    narrow_linear(plotpara.x, 0.25f), full_redraw();
}
void Tgeneric_xy_field::x_dezoomClick()
{
    narrow_linear(plotpara.x, -0.5f), full_redraw();
}
void Tgeneric_xy_field::y_zoomClick()
{
    narrow_linear(plotpara.y, 0.25f), full_redraw();
}
void Tgeneric_xy_field::y_dezoomClick()
{
    narrow_linear(plotpara.y, -0.5f), full_redraw();
}

void register_xy_table(list_item_factory& factory)
{
    factory.add(xy_field_type_name, [](Tgeneric_list& owner) -> std::unique_ptr<list_object> {
        // The list becomes the window's owner form, while the returned pointer hands the object
        // itself to the factory's caller.
        return std::make_unique<Tgeneric_xy_field>(&owner);
    });
}

} // namespace framework
