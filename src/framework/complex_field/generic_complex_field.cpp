/*
 * Builds the window of a complex field and connects its menus, keys, mouse and range dialog to the
 * field data and the two diagrams. The methods mostly pass data or plot records to free functions
 * and then ask for a full redraw. Panning and zooming hand over the real part's record alone,
 * while automatic scaling, restoring and rescaling take both. The point count is held twice, as
 * no_points of the window and inside data, and change_no_points brings the two together.
 */
#include "framework/complex_field/generic_complex_field.h"

#include <algorithm>

#include "framework/complex_field/complex_field_record.h"
#include "framework/complex_field/complex_range_dialog.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_dialog.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/spectrum_plot.h"
#include "platform/host.h"

namespace framework {

namespace {

// Returns the item by reference so the constructor can keep its address in the menu fields.
// Without a click function the item can serve as a parent, as Workbook1 does.
platform::menu_item& add_item(platform::menu_item& parent, std::string name, std::string caption,
                              std::function<void()> click = {})
{
    auto& item = parent.add(std::move(caption), std::move(click));
    item.name = std::move(name);
    return item;
}

} // namespace

Tgeneric_complex_field::Tgeneric_complex_field(platform::form* owner) : Tgeneric_field(owner)
{
    name = "generic_complex_field";
    set_caption("generic_complex_field");
    type_name = complex_field_type_name;
    // Sizes the arrays to the count the window already has, so both counts agree from the start.
    data.change_no_points(no_points);

    auto& bar = menu();
    Import1 = &add_item(bar, "Import1", "Import", [this] { Import1Click(); });
    Export1 = &add_item(bar, "Export1", "Export", [this] { Export1Click(); });
    // graphics1 is not created here; it must exist before this body runs, as it is dereferenced at
    // once.
    realpart1 = &add_item(*graphics1, "realpart1", "Real part plot parameters", [this] { realpart1Click(); });
    Imaginarypartplotparameters1 =
        &add_item(*graphics1, "Imaginarypartplotparameters1", "Imaginary part plot parameters",
                  [this] { Imaginarypartplotparameters1Click(); });
    Workbook1 = &add_item(bar, "Workbook1", "Workbook");
    Importxrealpartimaginarypart1 =
        &add_item(*Workbook1, "Importxrealpartimaginarypart1", "Import x, real part, imaginary part",
                  [this] { Importxrealpartimaginarypart1Click(); });
    Exportxrealpartimaginarypart1 =
        &add_item(*Workbook1, "Exportxrealpartimaginarypart1", "Export x, real part, imaginary part",
                  [this] { Exportxrealpartimaginarypart1Click(); });
    gcf_wbk_l1 = &Workbook1->add_separator();
    gcf_wbk_l1->name = "gcf_wbk_l1";
    Openworkbook1 = &add_item(*Workbook1, "Openworkbook1", "Open workbook", [this] { Openworkbook1Click(); });

    BitBtn2 = &status_panel->add<platform::button>("BitBtn2");
    BitBtn2->set_caption("Re");
    BitBtn2->set_bounds(0, 2, 17, 17);
    // The drag begins on the press, not on a completed click, and with whichever button, since the
    // arguments are ignored.
    BitBtn2->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
        BitBtn2MouseDown();
    };
    drag_im = &status_panel->add<platform::button>("drag_im");
    drag_im->set_caption("Im");
    drag_im->set_bounds(17, 2, 17, 17);
    drag_im->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
        drag_imMouseDown();
    };
    // The drag-and-drop component of the "Im" button: it takes dropped file lists.
    drag_im->drop.on_drag_over = [](const platform::drop_info& d) {
        return d.data.what == platform::drag_data::kind::files;
    };
    drag_im->drop.on_drop = [this](const platform::drop_info& d) {
        // The kind is tested again, so the file list is read only for a drop that carries files.
        if (d.data.what == platform::drag_data::kind::files) DragDrop_imProcessDropped(d.data.files);
    };
    // The two buttons cover 0 to 34 (two widths of 17), so a hint starting at 40 stays clear of
    // them.
    if (hint_label) hint_label->set_left(40);

    importdialog.file_name = "*.std";
    // Import1Click picks the reader by filter_index, counted from 1, so the order of these entries
    // must match its tests. The same holds for the export filter and Export1Click.
    importdialog.filter = "Standard format|*.std|Data table (x, real, imag)|*.txt";
    exportdialog.default_ext = "xy";
    exportdialog.file_name = "*.xy";
    exportdialog.filter = "Standard format|*.std|Table: x, real part, imaginary part|*.xy";
    exportdialog.filter_index = 2;
}

Tgeneric_complex_field::~Tgeneric_complex_field() = default;

void Tgeneric_complex_field::change_no_points(std::int32_t n)
{
    const std::int32_t count = std::max(n, 0);
    // Both counts are compared because an import resizes data first: with data at 50 and the
    // window still at 20, a call with 50 must go on so that the window follows. A negative n
    // counts as 0 for data only.
    if (n == no_points && data.no_points() == count) return;
    Tgeneric_field::change_no_points(n);
    data.change_no_points(count);
}

void Tgeneric_complex_field::store_config(platform::config_stream& stream)
{
    // The base class part goes first in the stream; load_config reads in the same order, so the
    // two must change together.
    Tgeneric_field::store_config(stream);
    store_complex_field_level(stream, data, plots);
}

void Tgeneric_complex_field::load_config(platform::config_stream& stream)
{
    Tgeneric_field::load_config(stream);
    load_complex_field_level(stream, data, plots);
}

bool Tgeneric_complex_field::plain_range_dialog(std::int32_t mode, float& new_xmin, float& new_xmax,
                                                std::int32_t& n, framework::spectral_unit& unit)
{
    const complex_range_shown shown{data.xmin, data.xmax, no_points, spectral_unit, plotpara_re.x.decimals};
    complex_range_choice choice{new_xmin, new_xmax, n, unit};
    if (!complex_range_dialog(this, mode, shown, choice)) return false;
    // The caller's variables are assigned only after an accepted dialog, so Cancel leaves them
    // alone even when they are the field's own limits, as in Import1Click.
    new_xmin = choice.xmin;
    new_xmax = choice.xmax;
    n = choice.no_points;
    unit = choice.unit;
    return true;
}

bool Tgeneric_complex_field::do_range_dialog(std::int32_t mode)
{
    float lo = data.xmin, hi = data.xmax;
    std::int32_t n = no_points;
    framework::spectral_unit unit = spectral_unit;
    if (!plain_range_dialog(mode, lo, hi, n, unit)) return false;
    spectral_unit = unit;
    // Only mode 0 takes the edited limits and count into the field; in the other modes the unit
    // alone is kept. After the standard import, which uses mode 1, the grid therefore stays as the
    // file gave it.
    if (mode == 0) {
        data.xmin = lo;
        data.xmax = hi;
        if (n != no_points) change_no_points(n);
    }
    // Needed after each accepted dialog, because the unit may have changed even when the grid did
    // not.
    set_spectrum_axis();
    return true;
}

void Tgeneric_complex_field::set_spectrum_axis()
{
    // Only the real part's record: the imaginary part draws no axes of its own in frame mode 0.
    framework::set_spectrum_axis(plotpara_re, spectral_unit);
}

void Tgeneric_complex_field::full_redraw()
{
    set_full_repaint(10);
    update_plot();
}

void Tgeneric_complex_field::do_plot()
{
    const complex_plot_reports reports = plot_complex_field(plots, data);
    report_plot(reports.re, plotpara_re);
    report_plot(reports.im, plotpara_im);
}

void Tgeneric_complex_field::auto_scale_graphics()
{
    auto_scale_complex_field(plots, data);
    full_redraw();
}

void Tgeneric_complex_field::restore_graphics_parameters()
{
    restore_complex_plots(plots);
    full_redraw();
}

// dx and dy are direction steps of -1, 0 or 1 from the move handlers: left and up together arrive
// as (-1, 1).
void Tgeneric_complex_field::pan(int dx, int dy)
{
    pan_complex_plot(plotpara_re, dx, dy);
    full_redraw();
}

void Tgeneric_complex_field::key_zoom()
{
    key_zoom_complex_plot(plotpara_re, zoom_x_axis != 0);
    full_redraw();
}

void Tgeneric_complex_field::key_dezoom()
{
    key_dezoom_complex_plot(plotpara_re, zoom_x_axis != 0);
    full_redraw();
}

void Tgeneric_complex_field::mouse_zoom(int x, int y)
{
    // The zoom runs inside the callback because it needs the window mapping that
    // with_window_mapping supplies; its result comes back through the call.
    const bool inside =
        with_window_mapping(*this, [&] { return mouse_zoom_complex_plot(plotpara_re, x, y); });
    // A click that the zoom does not accept opens the real part's parameters instead of changing
    // the view.
    if (!inside) edit_plotpara_real();
    full_redraw();
}

void Tgeneric_complex_field::mouse_dezoom(int x, int y)
{
    const bool inside =
        with_window_mapping(*this, [&] { return mouse_dezoom_complex_plot(plotpara_re, x, y); });
    // Here a click that is not accepted switches auto_redraw over, which also decides whether the
    // parameter dialogs below redraw by themselves.
    if (!inside) auto_redraw = !auto_redraw;
    full_redraw();
}

void Tgeneric_complex_field::rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre)
{
    // Scaling automatically first makes the factors start from that scale and not from whatever
    // view was left by earlier zooming.
    auto_scale_graphics();
    rescale_complex_plots(plots, x_zoom, x_centre, y_zoom, y_centre);
}

std::string Tgeneric_complex_field::cursor_position(double x_fraction, double y_fraction)
{
    return complex_cursor_position(plots, x_fraction, y_fraction);
}

void Tgeneric_complex_field::edit_plotpara_real()
{
    edit_plot_parameters(this, plotpara_re);
    // After OK and after Cancel alike, key R comes back to what the dialog left.
    plotpara_re_backup = plotpara_re;
    if (!auto_redraw) full_redraw();
}

// Runs like the real part's dialog but with its own backup, so editing one diagram does not move
// the point to which the other is restored.
void Tgeneric_complex_field::edit_plotpara_imag()
{
    edit_plot_parameters(this, plotpara_im);
    plotpara_im_backup = plotpara_im;
    if (!auto_redraw) full_redraw();
}

} // namespace framework
