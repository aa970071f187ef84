/*
 * Keeps a spectrum window's values, limits, unit and plot parameters in step while the user
 * imports, exports or rescales them. An import copies the window's state into a record, lets a
 * registered reader change it, and copies it back through take_record; the menu reaches this by
 * way of the virtual import operations. Exports in column formats first ask for widths and
 * decimals, then write from the live values. Because y_values must stay no_points long, resizing
 * goes through the virtual change_no_points, which lets subclasses size their own arrays.
 */
#include "framework/spectrum/generic_y_field.h"

#include <iterator>

#include "framework/objects/main_window_services.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_dialog.h"
#include "framework/spc/spc_files.h"
#include "framework/spectrum/column_format_dialogs.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectral_lookups.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/spectrum/spectrum_stream.h"
#include "framework/text/user_messages.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace framework {

Tgeneric_y_field::Tgeneric_y_field(platform::form* owner) : Tgeneric_field(owner)
{
    type_name = y_field_type_name;
    no_points = 20;
    y_values.assign(20, 0.0f);
    plotpara = default_spectrum_plot();
    // With the backup equal to the defaults, restore_graphics_parameters has something valid to
    // return to before any edit.
    plotpara_backup = plotpara;

    auto& bar = menu();
    Import1 = &bar.add("&Import", [this] { Import1Click(); });
    Import1->name = "Import1";
    Export1 = &bar.add("&Export", [this] { Export1Click(); });
    Export1->name = "Export1";
    N5 = &graphics1->add_separator();
    N5->name = "N5";
    Editplotparameters1 = &graphics1->add("&Edit plot parameters", [this] { Editplotparameters1Click(); });
    Editplotparameters1->name = "Editplotparameters1";
    Editplotparameters1->hint = "Modify plot parameters to change the graphics style";
    // Without a toolbar graph_para_button stays null, so code using it must test it; the menu item
    // offers the same command.
    if (toolbar) {
        graph_para_button = &toolbar->add<platform::tool_button>("graph_para_button");
        graph_para_button->set_caption("Plot");
        graph_para_button->hint = "Modify plot parameters to change the graphics style";
        graph_para_button->show_hint = true;
        graph_para_button->set_bounds(212, 2, 40, 25); // after the base window's five buttons
        graph_para_button->on_click = [this] { graph_para_buttonClick(); };
    }

    // Range1 is not created here and must already exist when this body runs; only its handler is
    // set.
    Range1->on_click = [this] { Range1Click(); };

    Importdialog.filter = import_filter();
    Importdialog.default_ext = "std";
    Importdialog.file_name = "*.std";
    Importdialog.file_must_exist = true;
    // The order of these filters fixes the filter_index that Export1Click switches on: 1 standard,
    // 2 x-y, 3 spc, 4 sp. Change both together.
    Exportdialog.filter = "ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy|SpectraCalc format|*.spc|"
                          "Perkin-Elmer format|*.sp";
    Exportdialog.default_ext = "*.std";
    Exportdialog.file_name = "*.std";
    Exportdialog.overwrite_prompt = true;
}

Tgeneric_y_field::~Tgeneric_y_field()
{
    // Subclass parts are already destroyed here, so the virtual change_no_points that FormDestroy
    // calls resolves to this class's version, not to an override further down.
    FormDestroy();
}

void Tgeneric_y_field::FormDestroy()
{
    change_no_points(0);
    if (!drag_file.empty() && platform::file_exists(drag_file)) platform::remove_file(drag_file);
    // Clearing the name keeps a second call, such as the destructor's after an explicit one, from
    // looking for the file again.
    drag_file.clear();
}

// Lookups.

float Tgeneric_y_field::xval(std::int32_t i)
{
    return grid_xval(view(), i);
}

std::int32_t Tgeneric_y_field::closest_point(float x)
{
    return grid_closest_point(view(), x);
}

float Tgeneric_y_field::yval(std::int32_t i)
{
    return y_values[static_cast<std::size_t>(i)];
}

float Tgeneric_y_field::interpol(float w)
{
    // The grid is counted in the window's spectral unit, so the wavenumber is converted before the
    // lookup. An empty grid or xmin = xmax throws.
    return grid_value_at(view(), x_from_wavenumber(w));
}

float Tgeneric_y_field::wavenumber_from_point(std::int32_t i)
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return framework::wavenumber_from_point(view(), spectral_unit, i);
}

float Tgeneric_y_field::integrated_area(float x1, float x2)
{
    return framework::integrated_area(view(), spectral_unit, x1, x2);
}

// Range and grid.

void Tgeneric_y_field::change_no_points(std::int32_t n)
{
    if (n < 0) n = 0;
    // Both the count and the array length must match before the call is skipped, so an array that
    // is out of step with no_points still gets resized.
    if (n == no_points && y_values.size() == static_cast<std::size_t>(n)) return;
    Tgeneric_field::change_no_points(n);
    y_values.resize(static_cast<std::size_t>(n), 0.0f); // the values stay at their indices
}

void Tgeneric_y_field::set_range(std::int32_t n, framework::spectral_unit unit, float range_min,
                                 float range_max)
{
    xmin = range_min;
    xmax = range_max;
    // An override of change_no_points called from here already sees the new limits but still the
    // old spectral_unit.
    change_no_points(n);
    spectral_unit = unit;
    // Has to follow the assignment of spectral_unit, which it reads.
    set_spectrum_axis();
}

void Tgeneric_y_field::set_spectrum_axis()
{
    framework::set_spectrum_axis(plotpara, spectral_unit);
}

bool Tgeneric_y_field::plain_range_dialog(std::int32_t mode, float& range_min, float& range_max,
                                          std::int32_t& n, framework::spectral_unit& unit)
{
    // The dialog works on this copy, so the caller's variables keep their values when it is
    // cancelled.
    spectral_range range{range_min, range_max, n, unit};
    if (!framework::plain_range_dialog(this, mode, range, plotpara.x.decimals)) return false;
    range_min = range.xmin;
    range_max = range.xmax;
    n = range.no_points;
    unit = range.unit;
    return true;
}

bool Tgeneric_y_field::do_range_dialog(std::int32_t mode)
{
    float range_min = xmin, range_max = xmax;
    std::int32_t n = no_points;
    framework::spectral_unit unit = spectral_unit;
    if (!plain_range_dialog(mode, range_min, range_max, n, unit)) return false;
    spectral_unit = unit;
    // In any other mode only the unit is taken over; limits and point count that come back from
    // the dialog are dropped.
    if (mode == range_dialog_modes::everything) {
        xmin = range_min;
        xmax = range_max;
        if (n != no_points) change_no_points(n);
    }
    set_spectrum_axis();
    return true;
}

// Stream.

void Tgeneric_y_field::store_config(platform::config_stream& stream)
{
    // The base part goes first, and load_config reads in the same order; the two must be changed
    // together.
    Tgeneric_field::store_config(stream);
    write_spectrum_level(stream, view(), plotpara, columns());
}

void Tgeneric_y_field::load_config(platform::config_stream& stream)
{
    Tgeneric_field::load_config(stream); // sizes the values for the stored count
    equidistant_grid grid;
    // The count reaches read_spectrum_level only as the size of this grid, so it has to be set
    // from the loaded no_points before the read.
    grid.change_no_points(no_points);
    column_format format;
    read_spectrum_level(stream, grid, plotpara, format);
    xmin = grid.xmin;
    xmax = grid.xmax;
    y_values = std::move(grid.y_values);
    set_columns(format);
    // The backup is not handed to the stream in store_config, so after loading it starts again
    // from the loaded parameters.
    plotpara_backup = plotpara;
}

// Diagram.

void Tgeneric_y_field::full_redraw()
{
    set_full_repaint(10);
    update_plot();
}

void Tgeneric_y_field::do_plot()
{
    const field_view values(y_values);
    report_plot(plot_2d(values, values, true, xmin, xmax, no_points, plotpara), plotpara);
}

void Tgeneric_y_field::auto_scale_graphics()
{
    // The scaling gets a copy of the data, so of the window's own state it can change only
    // plotpara.
    equidistant_grid grid;
    grid.xmin = xmin;
    grid.xmax = xmax;
    grid.y_values = y_values;
    auto_scale_spectrum_plot(plotpara, grid);
    full_redraw();
}

void Tgeneric_y_field::restore_graphics_parameters()
{
    plotpara = plotpara_backup;
    full_redraw();
    view_changed();
}

void Tgeneric_y_field::backup_plotparas()
{
    plotpara_backup = plotpara;
}

void Tgeneric_y_field::edit_plotparameters()
{
    // The dialog edits a copy: Cancel leaves the record and its backup as they were.
    if (edit_plot_parameters(this, plotpara)) {
        // From now on a restore returns to the parameters just accepted, not to the defaults.
        backup_plotparas();
        if (!auto_redraw)
            full_redraw();
        else
            invalidate(); // the paint that follows redraws the page
    }
    view_changed();
}

std::string Tgeneric_y_field::cursor_position(double x_fraction, double y_fraction)
{
    const drawing_state& page = drawing();
    return spectrum_cursor_text(plotpara, x_fraction, y_fraction, page.page_width, page.page_height);
}

// Imports.

spectrum_record Tgeneric_y_field::import_record() const
{
    // The record starts as a copy of the window, so whatever a reader leaves alone comes back
    // unchanged in take_record.
    spectrum_record record;
    record.grid.xmin = xmin;
    record.grid.xmax = xmax;
    record.grid.y_values = y_values;
    record.unit = spectral_unit;
    record.comment = comment;
    record.x_axis_text = plotpara.x.text.get();
    record.y_axis_text = plotpara.y.text.get();
    return record;
}

void Tgeneric_y_field::take_record(const spectrum_record& record)
{
    xmin = record.grid.xmin;
    xmax = record.grid.xmax;
    // The resize comes before the copy of the values: it brings no_points and any subclass arrays
    // to the new length, and the assignment below then replaces the contents with an array of that
    // same length.
    change_no_points(record.grid.no_points()); // subclasses size their own arrays
    y_values = record.grid.y_values;
    spectral_unit = record.unit;
    comment = record.comment;
    // A record without this part leaves the names from an earlier import standing.
    if (record.opus) {
        opus_sample_name = record.opus->sample_name;
        opus_operator = record.opus->operator_name;
        opus_sample_form = record.opus->sample_form;
    }
    // A text derived from the unit takes precedence over the record's own x text, and needs
    // spectral_unit to be set already, as it is above. The y text is handled separately in either
    // case.
    if (record.axis_from_unit)
        set_spectrum_axis();
    else if (record.x_axis_text != plotpara.x.text.get())
        plotpara.x.text.set(record.x_axis_text);
    if (record.y_axis_text != plotpara.y.text.get()) plotpara.y.text.set(record.y_axis_text);
    // The flag is only ever raised here; a record without changes does not clear one set earlier.
    if (record.changed) changed = 1;
}

void Tgeneric_y_field::import_format(std::int32_t format, const std::string& file_name, std::int32_t variant)
{
    platform::hourglass busy;
    spectrum_record record = import_record();
    dialog_import_ui ui;
    // A refused file may still leave a warning in the comment, which the window shows.
    last_import_status = import_spectrum(*readers, format, file_name, variant, record, ui);
    // Any status except no_reader writes the record back, failed reads included, while only a
    // completed read is counted. Code that wants to know whether the data are new should compare
    // imports_taken, not the values.
    if (last_import_status != import_status::no_reader) take_record(record);
    if (last_import_status == import_status::read) ++imports_taken;
}

void Tgeneric_y_field::import_standard(const std::string& file_name)
{
    import_format(1, file_name);
}
void Tgeneric_y_field::import_multi_standard(const std::string& file_name, std::int32_t column)
{
    // A variant of 0 would mean the interactive import, so a column of 0 or less becomes column 1.
    import_format(1, file_name, column > 0 ? column : 1);
}
void Tgeneric_y_field::import_xy(const std::string& file_name)
{
    import_format(2, file_name);
}
void Tgeneric_y_field::import_multi_xy(const std::string& file_name, std::int32_t column)
{
    import_format(2, file_name, column > 0 ? column : 1);
}
void Tgeneric_y_field::import_jcamp(const std::string& file_name)
{
    import_format(3, file_name);
}
void Tgeneric_y_field::import_spc(const std::string& file_name)
{
    import_format(4, file_name);
}
void Tgeneric_y_field::import_multi_spc(const std::string& file_name, std::int32_t subfile)
{
    // 0 would ask; -1 lies outside every file's subfiles as well and is refused by the reader.
    import_format(4, file_name, subfile != 0 ? subfile : -1);
}
void Tgeneric_y_field::import_perkin_elmer(const std::string& file_name)
{
    import_format(5, file_name);
}
void Tgeneric_y_field::import_zeiss(const std::string& file_name)
{
    import_format(6, file_name);
}
void Tgeneric_y_field::import_opus(const std::string& file_name)
{
    import_format(7, file_name);
}
void Tgeneric_y_field::import_special_1(const std::string& file_name)
{
    import_format(8, file_name);
}
void Tgeneric_y_field::import_pe_ascii(const std::string& file_name)
{
    import_format(9, file_name);
}
void Tgeneric_y_field::import_nanospec(const std::string& file_name)
{
    import_format(10, file_name);
}
void Tgeneric_y_field::import_special_2(const std::string& file_name)
{
    import_format(11, file_name);
}
void Tgeneric_y_field::import_special_3(const std::string& file_name)
{
    import_format(12, file_name);
}
void Tgeneric_y_field::import_nanocalc(const std::string& file_name)
{
    import_format(13, file_name);
}
void Tgeneric_y_field::import_ultrascan(const std::string& file_name, std::int32_t row)
{
    // The row goes through unchanged, so row 0 selects the interactive import here.
    import_format(14, file_name, row);
}

void Tgeneric_y_field::Range1Click()
{
    if (framework::refused_while_fitting()) return;
    // The result is ignored: recalc and the redraw also run after Cancel, then with the old range.
    do_range_dialog(range_dialog_modes::everything);
    recalc();
    full_redraw();
}

namespace {
// The window's import operation of each filter of the import dialog (its import format number), so
// that a subclass's override of an operation is the one the menu runs.
using import_operation = void (*)(Tgeneric_y_field&, const std::string&);
// The position is the import format number minus one, and must agree with the numbers the import
// operations pass to import_format: the fourth entry calls import_spc, which passes 4. The lambdas
// call through the window reference, so virtual dispatch applies. A new format needs its entry at
// the matching place.
constexpr import_operation import_operations[] = {
    [](Tgeneric_y_field& w, const std::string& f) { w.import_standard(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_xy(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_jcamp(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_spc(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_perkin_elmer(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_zeiss(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_opus(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_special_1(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_pe_ascii(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_nanospec(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_special_2(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_special_3(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_nanocalc(f); },
    [](Tgeneric_y_field& w, const std::string& f) { w.import_ultrascan(f, 0); },
};
} // namespace

void Tgeneric_y_field::import_with_operation(std::int32_t format, const std::string& file_name)
{
    if (format >= 1 && format <= static_cast<std::int32_t>(std::size(import_operations)))
        import_operations[format - 1](*this, file_name);
    else
        import_format(format, file_name); // says that no reader has this number
}

void Tgeneric_y_field::Import1Click()
{
    if (framework::refused_while_fitting()) return;
    // The filter index is used directly as the format number, so the filters from import_filter()
    // have to stand in the order of the import_operations table.
    if (Importdialog.execute()) import_with_operation(Importdialog.filter_index, Importdialog.file_name);
    // Also after Cancel: the unit of what is shown may be set.
    do_range_dialog(range_dialog_modes::unit_only);
    full_redraw();
}

// Exports.

column_format Tgeneric_y_field::columns() const
{
    // The values are matched by position, so this list depends on the member order of
    // column_format.
    return {x_column_size, x_column_decimals, y_column_size, y_column_decimals};
}

void Tgeneric_y_field::set_columns(const column_format& format)
{
    x_column_size = format.x_column_size;
    x_column_decimals = format.x_column_decimals;
    y_column_size = format.y_column_size;
    y_column_decimals = format.y_column_decimals;
}

void Tgeneric_y_field::export_standard(const std::string& file_name)
{
    column_format format = columns();
    const bool write = standard_format_dialog(this, format);
    // The entries are kept even when no file is written. For example, "12" and "5x" store 12 and
    // 5, yet the dialog function returns false and only the message appears. After Cancel the
    // format is unchanged, so this stores the same numbers again.
    set_columns(format);
    if (!write) {
        message_box(spectrum_messages::no_output);
        return;
    }
    export_standard_2(file_name);
}

// Writes with the stored column settings and asks nothing, so it also suits callers that must not
// open a dialog.
void Tgeneric_y_field::export_standard_2(const std::string& file_name)
{
    platform::hourglass busy;
    write_standard_format(file_name, view(), comment, columns());
}

void Tgeneric_y_field::export_xy(const std::string& file_name)
{
    column_format format = columns();
    const bool write = xy_format_dialog(this, format);
    // As in export_standard, the settings are stored before the result is tested; here all four
    // entries must be complete for the file to be written.
    set_columns(format);
    if (!write) {
        message_box(spectrum_messages::no_output);
        return;
    }
    export_xy_2(file_name);
}

void Tgeneric_y_field::export_xy_2(const std::string& file_name)
{
    platform::hourglass busy;
    write_xy_format(file_name, view(), columns());
}

void Tgeneric_y_field::export_spc(const std::string& file_name)
{
    platform::hourglass busy;
    spc::export_spc(file_name, {no_points, xmin, xmax, y_values});
}

void Tgeneric_y_field::export_sp(const std::string& file_name)
{
    platform::hourglass busy;
    spc::export_sp(file_name, {no_points, xmin, xmax, y_values}, comment);
}

void Tgeneric_y_field::Export1Click()
{
    Exportdialog.title = caption() + ": Save spectrum";
    if (!Exportdialog.execute()) return;
    // This is a reference to the dialog's own file name, not a copy, so it follows any change made
    // to Exportdialog while an export runs.
    const std::string& file = Exportdialog.file_name;
    switch (Exportdialog.filter_index) {
    case 1:
        export_standard(file);
        break;
    case 2:
        export_xy(file);
        break;
    case 3:
        export_spc(file);
        break;
    case 4:
        export_sp(file);
        break;
    default:
        break;
    }
    // The next import dialog starts with this name. Cancelling the save dialog returns earlier,
    // but a column dialog that was cancelled still leads here.
    Importdialog.file_name = file;
}

} // namespace framework
