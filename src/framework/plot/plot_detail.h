// Internals of the plot engine shared by its source files.
#pragma once
#include <cmath>

#include "framework/plot/plot_parameters.h"

namespace framework::detail {

/// One axis of a record, prepared for drawing in double precision.
struct axis_scale
{
    explicit axis_scale(const axis_parameters& a);

    bool log = false;
    double minimum = 0, maximum = 1; ///< data limits
    double lo = 0, hi = 1;           ///< the limits in ascending order
    double offset = 0, length = 0;
    double ticks = 0;
    int decimals = 0;
    double factor = 1; ///< the record's factor, or 1 where that cannot divide (0, negative, not finite)
    double height = 0;

    /// Page position (mm) of a data value; NaN for a value at or below 0 on a logarithmic axis.
    double page(double v) const;
    /// The data value at a page position.
    double value_at(double page_pos) const;

  private:
    double t_min = 0, t_max = 1;
};

void draw_frame(const plot_parameters& para, const axis_scale& x, const axis_scale& y);
void draw_title(const plot_parameters& para, const axis_scale& x, const axis_scale& y);
void draw_x_axis(const plot_parameters& para, const axis_scale& x, const axis_scale& y);
void draw_y_axis(const plot_parameters& para, const axis_scale& x, const axis_scale& y);

/// Throws computation_error at the first point that has no place on the page.
void draw_curve(std::span<const float> xs, std::span<const float> ys, bool equidistant, double xmin,
                double xmax, std::size_t n, const plot_parameters& para, const axis_scale& x,
                const axis_scale& y);

} // namespace framework::detail
