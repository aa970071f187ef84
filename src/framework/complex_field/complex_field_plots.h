// The two diagrams of a complex field (real and imaginary part) and what the keys, the mouse and the
// view pages do to their records. The window redraws afterwards.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/complex_field/complex_field_data.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_parameters.h"

namespace framework {

/// The record of the real part after creation: title "Title", frame mode 1, pens 4 (data), 1 (frame),
/// 5 (grid), x axis 0 .. 2 and y axis -2 .. 2 with ticks 1.
plot_parameters default_complex_real_plot();

/// A copy of the real part's record with frame mode 0 and data pen 2: the imaginary part drawn into
/// the real part's frame.
plot_parameters imaginary_plot_from(const plot_parameters& re);

struct complex_field_plots
{
    /// The defaults, the backups equal to them.
    complex_field_plots();

    plot_parameters plotpara_re;
    plot_parameters plotpara_re_backup; ///< what key R restores
    plot_parameters plotpara_im;
    plot_parameters plotpara_im_backup;
};

/// What the two drawings of do_plot had to tell (shown after the paint).
struct complex_plot_reports
{
    plot_report re;
    plot_report im;
};

/// Draws the real part with plotpara_re, then the imaginary part with plotpara_im; an imaginary
/// record of frame mode 0 first takes the axis limits, decimals, offsets and lengths of the real one,
/// so that both curves share one diagram. Other frame modes give the imaginary part a diagram of its
/// own.
complex_plot_reports plot_complex_field(complex_field_plots& plots, const complex_field_data& data);

/// The same for any two value arrays on the grid of `grid` (the derived quantities of a material).
complex_plot_reports plot_complex_parts(complex_field_plots& plots, const complex_field_data& grid,
                                        field_view re_values, field_view im_values);

/// The automatic ranges: x from the grid widened by 5 % (logarithmic: 0.95 xmin .. 1.05 xmax), y over
/// both parts widened by 5 % (logarithmic: 0.95 lo .. 1.05 hi), automatic ticks, axis lengths of at
/// least 5 mm; then the imaginary record becomes a copy of the real one with frame mode 0 and pen 2.
/// The backups stay.
void auto_scale_complex_field(complex_field_plots& plots, const complex_field_data& data);

/// The same with the y range over the given arrays (each over the grid's points); no arrays leave the
/// y range as it is.
void auto_scale_complex_parts(complex_field_plots& plots, const complex_field_data& grid,
                              std::span<const field_view> y_sources);

/// Both records from their backups.
void restore_complex_plots(complex_field_plots& plots);

/// Pans the real part's record by a quarter of each axis range (in decades on logarithmic axes): dx
/// and dy are -1, 0 or 1 (right and up positive). The ticks stay.
void pan_complex_plot(plot_parameters& re, int dx, int dy);

/// Halves the range of one axis of the real record about its centre (the x axis when `x_axis`);
/// a linear axis gets automatic ticks.
void key_zoom_complex_plot(plot_parameters& re, bool x_axis);
/// Doubles it; only the linear x axis gets automatic ticks.
void key_dezoom_complex_plot(plot_parameters& re, bool x_axis);

/// Centres both axes of the real record on the point under the device position with half (zoom) or
/// twice (dezoom) their range. False, nothing changed, when the point is not strictly inside the
/// axis limits (the window then runs its plot dialog, or toggles the automatic redraw).
bool mouse_zoom_complex_plot(plot_parameters& re, std::int32_t x, std::int32_t y);
bool mouse_dezoom_complex_plot(plot_parameters& re, std::int32_t x, std::int32_t y);

/// After an autoscale: each axis of the real record zoomed to `zoom` per cent of its range about the
/// point at `centre` per cent (logarithms on logarithmic axes), automatic ticks; the imaginary record
/// becomes a copy with frame mode 0 and pen 2.
void rescale_complex_plots(complex_field_plots& plots, double x_zoom, double x_centre, double y_zoom,
                           double y_centre);

/// "x,y" of the page point at the fractions xf of the page width and yf of its height from the top, as
/// a spectrum's diagram gives it: in the real part's diagram when it lies strictly inside it, else in
/// the imaginary part's, else "".
std::string complex_cursor_position(const complex_field_plots& plots, double xf, double yf);

} // namespace framework
