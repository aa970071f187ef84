// The frame, grid and zero lines, title and axes of a diagram.
#include <algorithm>

#include "framework/plot/drawing_state.h"
#include "framework/plot/graphic_objects.h"
#include "framework/plot/plot_detail.h"
#include "framework/plot/plot_ticks.h"
#include "framework/plot/vector_text.h"

namespace framework::detail {

namespace {

constexpr int max_lines = 10000; // bound of every walk over ticks

float f(double v)
{
    return static_cast<float>(v);
}

// The dash position belongs to the shared drawing state, so it is reset before each grid or zero
// line; otherwise a line could take it over from the one drawn before.
void restart_dash()
{
    drawing().dash_remaining = 0;
    drawing().dash_segment = 0;
}

void line(std::int16_t pen, double x1, double y1, double x2, double y2, std::int32_t mode)
{
    tline(pen, f(x1), f(y1), f(x2), f(y2), mode).draw();
}

void text(std::int16_t pen, double x, double y, const std::string& s, double height, double angle, int h,
          int v)
{
    tvector_text(pen, f(x), f(y), s, f(height), f(angle), h, v).draw();
}

// The probe is never drawn; it only supplies the text settings for the measurement.
double text_width(const std::string& s, double height)
{
    const tvector_text probe(1, 0, 0, s, f(height), 0, 0, 0);
    return vector_text_width(probe, s);
}

/// Calls at(value) for the grid positions of an axis: inner ticks of a linear axis, 1 to 9 times each
/// decade of a logarithmic one.
template <class F> void for_grid_values(const axis_scale& a, F at)
{
    if (a.log) {
        int k = static_cast<int>(std::trunc(std::log10(a.lo)));
        // Starts one decade low because trunc rounds towards zero for limits below 1: a lower
        // limit of 0.05 gives k = -1, and starting at 0.1 would miss 0.05 to 0.09. Starting at
        // 0.01 reaches them, and the test against a.lo drops the values below the limit.
        double decade = std::pow(10.0, k - 1);
        for (int i = 0; i < max_lines; ++i) {
            const int m = i % 9 + 1;
            // After nine multiples the next decade begins. It is computed afresh from its
            // exponent, so rounding errors do not build up.
            if (m == 1 && i > 0) decade = std::pow(10.0, ++k - 1);
            const double v = m * decade;
            // The relative tolerances keep a value that equals a limit but for rounding.
            if (v > a.hi * (1 + 1e-12)) break;
            if (v >= a.lo * (1 - 1e-12)) at(v);
        }
        return;
    }
    if (!(a.ticks > 0)) return;
    double g = first_tick(a.lo, a.hi, a.ticks);
    // Only inner ticks get a line, as the frame already marks the limits. With limits 0 to 10,
    // spacing 2 and a first tick at 0, the lines fall at 2, 4, 6 and 8; the 1 % margin below stops
    // a sum that lands just under 10.
    if (g <= a.lo) g += a.ticks;
    for (int i = 0; i < max_lines && g <= a.hi - 0.01 * a.ticks; ++i, g += a.ticks)
        at(g);
}

/// Calls at(value, label) for each labelled tick of an axis.
template <class F> void for_labelled_ticks(const axis_scale& a, F at)
{
    if (a.log) {
        // Only whole powers of ten are labelled: limits 20 and 5000 give exponents from 2 to 3, so
        // 100 and 1000. The tolerance keeps a limit that is itself a power of ten.
        const double e_lo = std::ceil(std::log10(a.lo) - 1e-12), e_hi = std::log10(a.hi) + 1e-12;
        for (double e = e_lo; e <= e_hi && e - e_lo < max_lines; e += 1)
            at(std::pow(10.0, e), "10^" + std::to_string(static_cast<int>(e)) + "^");
        return;
    }
    if (!(a.ticks > 0)) return;
    double v = first_tick(a.lo, a.hi, a.ticks);
    // Unlike the grid, the labels include the upper limit; the margin allows for rounding in the
    // repeated addition.
    for (int i = 0; i < max_lines && v <= a.hi + 1e-5 * (a.hi - a.lo); ++i, v += a.ticks)
        at(v, tick_label(v, a.factor, a.decimals));
}

std::string axis_title(const axis_parameters& rec, const axis_scale& a)
{
    const std::string t = rec.text.get(), unit = rec.unit.get();
    // A linear axis shows its values divided by the factor, so the title must name it, even when
    // the unit is empty. Logarithmic labels are plain powers of ten and need no factor.
    if (!a.log && a.factor != 1) return t + " [" + factor_prefix(a.factor) + " " + unit + "]";
    if (!unit.empty()) return t + " [" + unit + "]";
    return t;
}

} // namespace

void draw_frame(const plot_parameters& para, const axis_scale& x, const axis_scale& y)
{
    const double left = x.offset, right = x.offset + x.length, bottom = y.offset, top = y.offset + y.length;
    // Comes before the grid so that the lines lie on top. Filled mode skips it because it draws
    // its own box over the same rectangle below.
    if (!drawing().full_repaint && para.frame_mode != frame_modes::filled)
        tbox(8, f(left), f(bottom), f(right), f(top), 1).draw();

    const int mode = para.frame_mode;
    const bool x_grid = mode == frame_modes::grid || mode == frame_modes::grid_x;
    const bool y_grid = mode == frame_modes::grid || mode == frame_modes::grid_y;
    if (x_grid)
        for_grid_values(x, [&](double v) {
            restart_dash();
            const double p = x.page(v);
            line(para.pen_grid, p, bottom, p, top, para.grid_line_mode);
        });
    if (y_grid)
        for_grid_values(y, [&](double v) {
            restart_dash();
            const double p = y.page(v);
            line(para.pen_grid, left, p, right, p, para.grid_line_mode);
        });

    const bool x_zero = mode == frame_modes::zero_lines || mode == frame_modes::zero_x;
    const bool y_zero = mode == frame_modes::zero_lines || mode == frame_modes::zero_y;
    // The product is negative only when 0 lies strictly between the limits, in either order; the
    // difference divided by below is then not 0. A limit of 0 gets no line, as it would fall on
    // the frame.
    if (x_zero && x.minimum * x.maximum < 0) {
        restart_dash();
        // With limits -2 to 8, offset 10 and length 100 the line stands at 10 + 2 * 100 / 10 = 30.
        const double p = x.offset - x.minimum * x.length / (x.maximum - x.minimum);
        line(para.pen_grid, p, bottom, p, top, para.grid_line_mode);
    }
    if (y_zero && y.minimum * y.maximum < 0) {
        restart_dash();
        const double p = y.offset - y.minimum * y.length / (y.maximum - y.minimum);
        line(para.pen_grid, left, p, right, p, para.grid_line_mode);
    }
    if (mode == frame_modes::filled) tbox(para.pen_grid, f(left), f(bottom), f(right), f(top), 1).draw();

    // Drawn last, so the outline lies over grid lines and filling.
    tframe_box(para.pen_frame, f(x.offset), f(y.offset), f(x.length), f(y.length), mode).draw();
}

void draw_title(const plot_parameters& para, const axis_scale& x, const axis_scale& y)
{
    if (!(para.title_height > 0)) return;
    text(para.pen_frame, x.offset + 0.5 * x.length, y.offset + 1.05 * y.length, para.title.get(),
         para.title_height, 0, 0, 2);
}

void draw_x_axis(const plot_parameters& para, const axis_scale& x, const axis_scale& y)
{
    // A letter height of 0 or below turns off the whole axis: marks, labels and title.
    if (!(x.height > 0)) return;
    // Marks and label distance scale with the other axis's length: for a y length of 100 the marks
    // reach 2 mm below the frame and the labels stand at 4 mm.
    const double base = y.offset, mark = y.offset - 0.02 * y.length, label_y = y.offset - 0.04 * y.length;
    for_labelled_ticks(x, [&](double v, const std::string& label) {
        const double p = x.page(v);
        line(para.pen_frame, p, base, p, mark, 1);
        text(para.pen_frame, p, label_y, label, x.height, 0, 0, 1);
    });
    text(para.pen_frame, x.offset + 0.7 * x.length, label_y - 1.8 * x.height, axis_title(para.x, x), x.height,
         0, 0, 1);
}

void draw_y_axis(const plot_parameters& para, const axis_scale& x, const axis_scale& y)
{
    if (!(y.height > 0)) return;
    const double base = x.offset, mark = x.offset - 0.02 * x.length, label_x = x.offset - 0.04 * x.length;
    double widest = 0;
    for_labelled_ticks(y, [&](double v, const std::string& label) {
        const double p = y.page(v);
        line(para.pen_frame, base, p, mark, p, 1);
        text(para.pen_frame, label_x, p, label, y.height, 0, 1, 0);
        widest = std::max(widest, text_width(label, y.height));
    });
    // Placed after the loop because the title must clear the widest label: with an x length of 100
    // and a widest label of 10 it stands 5 + 14 = 19 mm left of the frame. Without labels only the
    // 5 % remains.
    text(para.pen_frame, x.offset - 0.05 * x.length - 1.4 * widest, y.offset + 0.7 * y.length,
         axis_title(para.y, y), y.height, 90, 0, 2);
}

} // namespace framework::detail
