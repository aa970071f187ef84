// Moving through a diagram with keys and the mouse: panning by a quarter span, zooming about the
// centre or a clicked point, and a window in per cent of the autoscaled span. Only the axis limits
// and ticks of the plot record change; the data are not touched.
#pragma once
#include <cstdint>

#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_parameters.h"

namespace framework {

/// The eight panning keys: arrows, Home (left, up), End (left, down), Page Up (right, up) and
/// Page Down (right, down). Each axis moves by -1, 0 or +1 quarter span.
struct pan_step
{
    int x = 0; ///< +1 right (towards larger x)
    int y = 0; ///< +1 up
};

namespace pan_steps {
inline constexpr pan_step up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
inline constexpr pan_step left_up{-1, 1}, left_down{-1, -1}, right_up{1, 1}, right_down{1, -1};
} // namespace pan_steps

/// Moves the view by a quarter span per moved axis (on a logarithmic axis a quarter of the decades);
/// the ticks stay.
void pan_view(plot_parameters& para, pan_step step);

/// Numpad +: halves the span of the zoom axis (x when `zoom_x_axis`, else y) about its centre; a
/// linear axis gets automatic ticks.
void key_zoom(plot_parameters& para, bool zoom_x_axis);
/// Numpad -: doubles the span of the zoom axis about its centre; a linear x axis gets automatic
/// ticks, the y axis keeps its ticks.
void key_dezoom(plot_parameters& para, bool zoom_x_axis);

/// True when the point lies strictly inside both axis ranges (on neither frame line).
bool inside_view(const plot_parameters& para, data_point p);

/// Left click: halves both spans about the clicked point. Returns false, with nothing changed, for a
/// point outside the view (the caller then opens the plot dialog).
bool mouse_zoom(plot_parameters& para, data_point p);
/// Right click: doubles both spans about the clicked point; false outside the view (the caller then
/// inverts its auto redraw).
bool mouse_dezoom(plot_parameters& para, data_point p);

/// After autoscaling: shows on each axis `zoom` per cent of the span centred at `centre` per cent of
/// it, with automatic ticks.
void rescale_view(plot_parameters& para, std::int32_t x_zoom, std::int32_t x_centre, std::int32_t y_zoom,
                  std::int32_t y_centre);

} // namespace framework
