// The two graphs of an ellipsometry spectrum: drawing, the plot-parameter dialogs, and pans, zooms and
// autoscaling of the first graph, copied to the second while "Lock graphics" is on.
#include <algorithm>

#include "framework/navigation/view_navigation.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_dialog.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/spectrum_plot.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "platform/basic_controls.h"

namespace layers {

namespace {

// Draws the curve with the record changed to the given modes, restored afterwards.
void overlay(const std::vector<float>& values, float lo, float hi, framework::plot_parameters& para,
             std::int16_t line_mode, std::int16_t pen)
{
    // The whole record is saved, not just the three modes, so nothing written to it during the
    // drawing outlasts the overlay.
    const framework::plot_parameters saved = para;
    para.line_mode = line_mode;
    para.pen_data = pen;
    para.frame_mode = 0;
    const framework::field_view v(values);
    framework::plot_2d(v, v, true, lo, hi, std::int32_t(values.size()), para);
    para = saved;
}

} // namespace

// Each graph is drawn with its own record first and then gets its measured curve on top. The
// measured curves span exp_min to exp_max, which need not agree with the simulation's xmin to
// xmax.
void TEllipsometry::do_plot()
{
    framework::Tgeneric_y_field::do_plot();
    overlay(psi_exp, exp_min, exp_max, plotpara, 1, 2);
    const framework::field_view second(value2_array);
    framework::plot_2d(second, second, true, xmin, xmax, no_points, delta_plotpara);
    overlay(delta_exp, exp_min, exp_max, delta_plotpara, 3, 2);
}

void TEllipsometry::redraw_all()
{
    full_redraw();
}

// Copies from the first graph to the second, never back. Ticks are copied just for an axis whose
// limits are copied too.
void TEllipsometry::copy_ranges(bool x, bool y, bool ticks)
{
    if (x) {
        delta_plotpara.x.minimum = plotpara.x.minimum;
        delta_plotpara.x.maximum = plotpara.x.maximum;
        if (ticks) delta_plotpara.x.ticks = plotpara.x.ticks;
    }
    if (y) {
        delta_plotpara.y.minimum = plotpara.y.minimum;
        delta_plotpara.y.maximum = plotpara.y.maximum;
        if (ticks) delta_plotpara.y.ticks = plotpara.y.ticks;
    }
}

// The common end of the pans and zooms, called once plotpara has its new ranges. The redraw does
// not depend on the lock, because the first graph has changed either way.
void TEllipsometry::locked(bool x, bool y, bool ticks)
{
    if (lock_graphics->checked()) copy_ranges(x, y, ticks);
    redraw_all();
}

void TEllipsometry::move_graphic_view_up()
{
    // The pan alters the first graph's record alone. The flags passed on name the axes that moved,
    // so after a vertical pan the second graph keeps its own x range even when locked.
    framework::pan_view(plotpara, framework::pan_steps::up);
    locked(false, true);
}
void TEllipsometry::move_graphic_view_down()
{
    framework::pan_view(plotpara, framework::pan_steps::down);
    locked(false, true);
}
void TEllipsometry::move_graphic_view_left()
{
    framework::pan_view(plotpara, framework::pan_steps::left);
    locked(true, false);
}
void TEllipsometry::move_graphic_view_right()
{
    framework::pan_view(plotpara, framework::pan_steps::right);
    locked(true, false);
}
void TEllipsometry::move_graphic_view_left_up()
{
    // A diagonal pan moves both axes, so both are passed on.
    framework::pan_view(plotpara, framework::pan_steps::left_up);
    locked(true, true);
}
void TEllipsometry::move_graphic_view_left_down()
{
    framework::pan_view(plotpara, framework::pan_steps::left_down);
    locked(true, true);
}
void TEllipsometry::move_graphic_view_right_up()
{
    framework::pan_view(plotpara, framework::pan_steps::right_up);
    locked(true, true);
}
void TEllipsometry::move_graphic_view_right_down()
{
    framework::pan_view(plotpara, framework::pan_steps::right_down);
    locked(true, true);
}

void TEllipsometry::key_zoom()
{
    framework::key_zoom(plotpara, zoom_x_axis == 1);
    // Both axes are passed on whatever zoom_x_axis holds; under the lock the second graph thus
    // takes over the first one's x range even if that was not zoomed.
    locked(true, true, true);
}

void TEllipsometry::key_dezoom()
{
    framework::key_dezoom(plotpara, zoom_x_axis == 1);
    locked(true, true, true);
}

void TEllipsometry::mouse_zoom(int x, int y)
{
    // The pixel position becomes data coordinates inside with_window_mapping, before the zoom
    // changes the ranges it is converted with. When the zoom returns false, the click opens the
    // parameter dialog instead and no ranges are copied.
    if (!framework::mouse_zoom(plotpara, framework::with_window_mapping(*this, [&] {
            return framework::device_to_data(x, y, plotpara);
        }))) {
        edit_plotparameters();
        return;
    }
    locked(true, true, true);
}

void TEllipsometry::mouse_dezoom(int x, int y)
{
    if (!framework::mouse_dezoom(plotpara, framework::with_window_mapping(*this, [&] {
            return framework::device_to_data(x, y, plotpara);
        }))) {
        // A click that gives no dezoom switches automatic redrawing on or off; the ranges of both
        // graphs stay as they are.
        auto_redraw = !auto_redraw;
        redraw_all();
        return;
    }
    locked(true, true, true);
}

void TEllipsometry::auto_scale_graphics()
{
    if (!lock_graphics->checked()) {
        TSpectrum_simulation::auto_scale_graphics();
        return;
    }
    // One scale for both graphs has to hold all four curves: simulated 400 to 800 and measured 300
    // to 900 give an x range of 300 to 900. The values are merely strung together, so their
    // positions in this grid mean nothing and just their extremes are of use. An empty measured
    // curve adds no values, but exp_min and exp_max still count.
    framework::equidistant_grid all;
    all.xmin = std::min(xmin, exp_min);
    all.xmax = std::max(xmax, exp_max);
    for (const auto* v : {&y_values, &value2_array, &psi_exp, &delta_exp})
        all.y_values.insert(all.y_values.end(), v->begin(), v->end());
    framework::auto_scale_spectrum_plot(plotpara, all);
    // Set before the copy so that the second graph receives the same tick setting.
    plotpara.y.ticks = 0;
    copy_ranges(true, true, true);
    redraw_all();
}

void TEllipsometry::rescale_graph(double x_zoom, double x_centre, double y_zoom, double y_centre)
{
    TSpectrum_simulation::rescale_graph(x_zoom, x_centre, y_zoom, y_centre);
    // Here the second graph follows without a look at the lock, and no redraw is requested at this
    // point.
    copy_ranges(true, true, true);
}

void TEllipsometry::restore_graphics_parameters()
{
    // Pans and zooms leave the backups untouched, so this undoes them in both graphs, locked or
    // not.
    plotpara = plotpara_backup;
    delta_plotpara = delta_plotpara_backup;
    redraw_all();
}

std::string TEllipsometry::cursor_position(double x_fraction, double y_fraction)
{
    const framework::drawing_state& page = framework::drawing();
    std::string text =
        framework::spectrum_cursor_text(plotpara, x_fraction, y_fraction, page.page_width, page.page_height);
    // An empty text from the first graph passes the same position to the second. Where both could
    // answer the first wins, and the result is empty if neither does.
    if (text.empty())
        text = framework::spectrum_cursor_text(delta_plotpara, x_fraction, y_fraction, page.page_width,
                                               page.page_height);
    return text;
}

void TEllipsometry::Psi1Click()
{
    edit_plotparameters();
}

void TEllipsometry::Delta1Click()
{
    framework::edit_plot_parameters(this, delta_plotpara);
    // The state after the dialog becomes the one that restore_graphics_parameters returns to,
    // including ranges copied earlier by locked pans and zooms.
    delta_plotpara_backup = delta_plotpara;
    redraw_all();
}

} // namespace layers
