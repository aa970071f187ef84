// The diagram of a spectrum window: the plot record a new window starts with, the x axis texts of its
// spectral unit, autoscaling to the values and the coordinates under the pointer.
#pragma once
#include <string>

#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/equidistant_grid.h"
#include "framework/text/spectral_units.h"

namespace framework {

/// "Title of test plot", frame and line mode 1, grid lines 3, pens 4 (data), 1 (frame), 2 (grid); x axis
/// 0 .. 1 with ticks 0.1 at 50 mm, 200 mm long; y axis 0 .. 2 with ticks 1 at 35 mm, 150 mm long; both
/// with 1 decimal, factor 1 and letters of 7 mm.
plot_parameters default_spectrum_plot();

/// The x axis name and title := the unit's quantity name, its unit text := the unit's name.
void set_spectrum_axis(plot_parameters& plot, spectral_unit unit);

/// Limits 5 % beyond the grid (a logarithmic x axis: 0.95 xmin .. 1.05 xmax) and beyond the smallest
/// and largest value (a constant spectrum c spans c .. c + 1), automatic ticks, axis lengths of at
/// least 5 mm. A limit beyond the float range throws platform::computation_error.
void auto_scale_spectrum_plot(plot_parameters& plot, const equidistant_grid& grid);

/// "x,y" of the data position under the pointer, given as fractions of the page width and of the page
/// height counted from the top; empty unless it lies strictly inside both axis ranges.
std::string spectrum_cursor_text(const plot_parameters& plot, double x_fraction, double y_fraction,
                                 double page_width, double page_height);

} // namespace framework
