// The spectrum window's view operations, its drag and drop and its workbook exchange.
#include "framework/navigation/spectrum_drag.h"
#include "framework/navigation/spectrum_workbook.h"
#include "framework/navigation/view_navigation.h"
#include "framework/objects/main_window_services.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/generic_y_field.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/workbook/report_window.h"

namespace framework {

// This and the seven pans below keep one order: pan_view changes plotpara, full_redraw draws the
// new view, and view_changed comes last.
void Tgeneric_y_field::move_graphic_view_up()
{
    pan_view(plotpara, pan_steps::up), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_down()
{
    pan_view(plotpara, pan_steps::down), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_left()
{
    pan_view(plotpara, pan_steps::left), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_right()
{
    pan_view(plotpara, pan_steps::right), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_left_up()
{
    pan_view(plotpara, pan_steps::left_up), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_left_down()
{
    pan_view(plotpara, pan_steps::left_down), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_right_up()
{
    pan_view(plotpara, pan_steps::right_up), full_redraw();
    view_changed();
}
void Tgeneric_y_field::move_graphic_view_right_down()
{
    pan_view(plotpara, pan_steps::right_down), full_redraw();
    view_changed();
}

// The framework:: prefix is needed here: the plain name would find this member and call it again.
// Only a zoom_x_axis of exactly 1 passes true.
void Tgeneric_y_field::key_zoom()
{
    framework::key_zoom(plotpara, zoom_x_axis == 1);
    full_redraw();
    view_changed();
}

void Tgeneric_y_field::key_dezoom()
{
    framework::key_dezoom(plotpara, zoom_x_axis == 1);
    full_redraw();
    view_changed();
}

// The click becomes a data point before the zoom changes plotpara, since device_to_data works from
// those same parameters.
void Tgeneric_y_field::mouse_zoom(int x, int y)
{
    // The click is in this window's pixels: map it as this window's page lies, whatever was drawn last.
    const data_point at = with_window_mapping(*this, [&] { return device_to_data(x, y, plotpara); });
    // When the free function returns false, edit_plotparameters takes the place of the zoom; the
    // redraw follows in both cases.
    if (!framework::mouse_zoom(plotpara, at)) edit_plotparameters();
    full_redraw();
    view_changed();
}

void Tgeneric_y_field::mouse_dezoom(int x, int y)
{
    const data_point at = with_window_mapping(*this, [&] { return device_to_data(x, y, plotpara); });
    // A click for which the free function returns false flips auto_redraw instead, so a second
    // such click restores it.
    if (!framework::mouse_dezoom(plotpara, at)) auto_redraw = !auto_redraw;
    full_redraw();
    view_changed();
}

// Automatic scaling runs first, so the zoom and centre apply to the fully scaled view and repeated
// calls do not build on one another. The casts cut fractions off: 49.9 becomes 49.
void Tgeneric_y_field::rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre)
{
    auto_scale_graphics();
    // The graph elements hand whole per cent values; the caller draws.
    rescale_view(plotpara, static_cast<std::int32_t>(x_zoom), static_cast<std::int32_t>(x_centre),
                 static_cast<std::int32_t>(y_zoom), static_cast<std::int32_t>(y_centre));
}

// The button is null in a window without a status panel. The spectrum is written to the drag file
// at the press, so later changes in this window do not reach the drop.
void Tgeneric_y_field::drag_buttonMouseDown()
{
    if (!exchange.drag_button) return;
    start_spectrum_drag(*exchange.drag_button, drag_file, import_record().grid, spectral_unit);
}

// An empty list also takes the lower path, where receive_spectrum_drop returns at once and only
// the redraw remains.
void Tgeneric_y_field::DragDropProcessDropped(const std::vector<std::string>& names)
{
    if (framework::refused_while_fitting()) return;
    // A file from the desktop goes through the window's own import operation, which a subclass may
    // override; a spectrum from another window is read here from its temporary SPC file.
    if (!names.empty() && names[0] != object_information_marker) {
        // An unknown extension leaves before the import, so neither the unit dialog nor a redraw
        // follows. Only the first dropped file counts.
        const std::int32_t format = drop_format(names[0]);
        if (format == 0) return;
        import_with_operation(format, names[0]);
        do_range_dialog(range_dialog_modes::unit_only);
        full_redraw();
        return;
    }
    // The reader fills a local record, which the window takes only when the outcome says read;
    // otherwise the window's own spectrum stays.
    spectrum_record record = import_record();
    dialog_import_ui ui;
    const drop_outcome outcome = receive_spectrum_drop(names, *readers, record, ui);
    if (outcome.read) {
        take_record(record);
        ++imports_taken;
    }
    full_redraw();
}

namespace {

/// Runs a workbook operation on the global workbook and shows the moved current cell there.
template <typename Operation> void on_workbook(Operation op)
{
    // Without a report window the operation does not run at all. If it throws, the refresh is
    // skipped.
    if (!report_window) return;
    op(report_window->book());
    report_window->refresh_grid();
}

} // namespace

// Only the grid is handed to the sheet reader, so the unit and axis texts go back as import_record
// gave them. When it returns false, nothing is taken and imports_taken stays.
void Tgeneric_y_field::import_workbook()
{
    on_workbook([this](platform::spreadsheet& book) {
        spectrum_record record = import_record();
        dialog_import_ui ui;
        if (framework::import_workbook(book, record.grid, ui)) {
            take_record(record);
            ++imports_taken;
        }
    });
}

void Tgeneric_y_field::import_workbook_row()
{
    on_workbook([this](platform::spreadsheet& book) {
        spectrum_record record = import_record();
        dialog_import_ui ui;
        if (framework::import_workbook_row(book, record.grid, ui)) {
            take_record(record);
            ++imports_taken;
        }
    });
}

// A spectrum too long for the sheet throws std::out_of_range, which is not caught here and passes
// on to the caller.
void Tgeneric_y_field::export_workbook()
{
    on_workbook(
        [this](platform::spreadsheet& book) { framework::export_workbook(book, import_record().grid); });
}

void Tgeneric_y_field::export_workbook_row()
{
    on_workbook(
        [this](platform::spreadsheet& book) { framework::export_workbook_row(book, import_record().grid); });
}

// The check for a running fit stands in the click handler, not in import_workbook, so another
// caller has to make it itself. The unit dialog and the redraw follow even when no pairs were
// taken.
void Tgeneric_y_field::Import2Click()
{
    if (framework::refused_while_fitting()) return;
    import_workbook();
    do_range_dialog(range_dialog_modes::unit_only);
    full_redraw();
}

// Exporting only reads the spectrum, so it needs no check for a running fit.
void Tgeneric_y_field::Export2Click()
{
    export_workbook();
}

// Unlike Import2Click, this asks for no unit after the import.
void Tgeneric_y_field::Importxyfromlefttoright1Click()
{
    if (framework::refused_while_fitting()) return;
    import_workbook_row();
    full_redraw();
}

void Tgeneric_y_field::Exportxyfromlefttoright1Click()
{
    export_workbook_row();
}

void Tgeneric_y_field::Openworkbook1Click()
{
    if (report_window) report_window->show();
}

} // namespace framework
