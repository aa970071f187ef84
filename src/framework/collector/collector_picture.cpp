// The collector's three-dimensional picture: the view basis and projection, the order of the spectra
// on the parameter axis, and the picture drawn through the floating horizon.
#include <algorithm>
#include <cmath>

#include "framework/collector/collector_main.h"
#include "framework/collector/floating_horizon.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/graphic_objects.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_ticks.h"
#include "framework/plot/vector_text.h"
#include "framework/text/number_text.h"

namespace framework {

namespace {

struct vec
{
    double x = 0, y = 0, z = 0;
};
vec operator-(vec a, vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
vec operator/(vec a, double s)
{
    return {a.x / s, a.y / s, a.z / s};
}
double dot(vec a, vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
vec cross(vec a, vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
vec of(const single_vector3& v)
{
    return {v.x, v.y, v.z};
}
single_vector3 to_single(vec v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

/// A range of no extent would divide by zero: it is widened upwards.
void widen(double& lo, double& hi)
{
    if (lo != hi) return;
    // Only exactly equal ends are widened, and a reversed range passes unchanged. Ends of 5 and 5
    // become 5 to 5.5, -5 and -5 become -5 to -4.5, and 0 and 0 become 0 to 1.
    hi = lo + (lo != 0 ? std::abs(lo) * 0.1 : 1.0);
}

/// Screen coordinates stay far beyond the page, so that no walk runs without end.
std::int32_t to_screen(double v)
{
    constexpr double limit = 60000;
    // NaN is the only value unequal to itself. It has to leave here, since clamp would pass it on
    // and its conversion to an integer is undefined.
    if (!(v == v)) return -static_cast<std::int32_t>(limit);
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -limit, limit)));
}

/// Tick values from `first_tick` up to the end of the range; the step is taken as its absolute value,
/// and a step that would give more than a thousand ticks gives none.
template <typename Visit> void tick_series(double lo, double hi, double step, bool above_start, Visit visit)
{
    step = std::abs(step);
    // Written as !(step > 0), the test turns away a NaN step as well as zero.
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi) || std::abs(hi - lo) / step > 1000) return;
    double t = first_tick(lo, hi, step);
    // With `above_start` a tick lying on `lo` itself is passed over, for callers that already have
    // a line there.
    if (above_start && !(t > lo)) t += step;
    // Repeated addition gathers rounding error, so a tick may pass `hi` by 1e-5 of the range: on 0
    // to 100, one at 100.0005 still counts. The bound on `i` ends the loop even if adding the step
    // no longer changes `t`.
    for (int i = 0; i <= 1001 && t <= hi + 1e-5 * (hi - lo); ++i, t += step)
        visit(t);
}

} // namespace

// Derives the view basis from `eye_point` and the window that the unit cube fills when seen from
// there. scr() reads both, so this must run again after the eye moves and before anything is
// projected.
void Tcollector_main::find_scale()
{
    const vec up{0, 0, 1};
    const vec eye = of(eye_point);
    // The product with the vertical is (-eye.y, eye.x, 0). For an eye above (3, 4) its length is
    // 5, `right` becomes (-0.8, 0.6, 0) and `dir` (-0.6, -0.8, 0): a level look from the eye
    // towards the vertical axis.
    vec right = cross(up, eye);
    const double length = std::sqrt(dot(right, right));
    // An eye on the vertical axis has no horizontal direction: look from the default side.
    right = length > 0 ? right / length : vec{std::sqrt(0.5), std::sqrt(0.5), 0};
    const vec dir = cross(up, right);
    view_up = to_single(up);
    view_right = to_single(right);
    view_dir = to_single(dir);
    double hmin = 10000, vmin = 10000, hmax = -10000, vmax = -10000;
    for (int cx = 0; cx <= 1; ++cx)
        for (int cy = 0; cy <= 1; ++cy)
            for (int cz = 0; cz <= 1; ++cz) {
                vec d = vec{double(cx), double(cy), double(cz)} - eye;
                // Dividing by the depth along `dir` is the perspective step: a corner 1 high at
                // depth 2 counts as 0.5, at depth 4 as 0.25. scr() must divide in the same way, or
                // its points would not fit this window.
                d = d / dot(d, dir);
                const double v = dot(d, up), h = dot(d, right);
                vmax = std::max(vmax, v);
                vmin = std::min(vmin, v);
                hmax = std::max(hmax, h);
                hmin = std::min(hmin, h);
            }
    h_min = static_cast<float>(hmin);
    h_max = static_cast<float>(hmax);
    v_min = static_cast<float>(vmin);
    v_max = static_cast<float>(vmax);
}

// Takes a data point to 1/20 mm on the page: each range is mapped to 0 to 1, the cube point is
// projected on the basis of find_scale(), and its place in the window is scaled to the axis
// length. It also needs the parameter range that plot_picture() sets.
Tcollector_main::screen_point Tcollector_main::scr(double x, double p, double y, bool clamp) const
{
    double x0 = xmin, x1 = xmax, p0 = parameter_axis.minimum, p1 = parameter_axis.maximum;
    double y0 = plotpara.y.minimum, y1 = plotpara.y.maximum;
    // The same widening as in plot_picture(), on local copies, so that both agree on an empty
    // range and the stored axes stay as they are.
    widen(x0, x1);
    widen(p0, p1);
    widen(y0, y1);
    double z = (y - y0) / (y1 - y0);
    // Only the height is held inside the box, so curves flatten at its floor and ceiling. Labels
    // and titles stand outside the box and pass false.
    if (clamp) z = std::clamp(z, 0.0, 1.0);
    vec d = vec{(x - x0) / (x1 - x0), (p - p0) / (p1 - p0), z} - of(eye_point);
    d = d / dot(d, of(view_dir));
    const double h = dot(d, of(view_right)), v = dot(d, of(view_up));
    // The vertical extent on the page comes from the length and offset of the parameter axis, not
    // of the y axis. Halfway up the window, with a length of 100 and an offset of 20, the row is
    // (50 + 20) * 20 = 1400.
    return {to_screen(((h - h_min) * plotpara.x.length / (h_max - h_min) + plotpara.x.offset) * 20),
            to_screen(((v - v_min) * parameter_axis.length / (v_max - v_min) + parameter_axis.offset) * 20)};
}

// The value of the k-th spectrum from the front at grid point `i`, interpolated at that point's
// wavenumber. Negative parameter ticks reverse the order: of five spectra, k = 0 then reads number
// 4. It relies on `spectra_count`, which plot_picture() refreshes.
float Tcollector_main::f(std::int32_t i, std::int32_t k)
{
    const std::int32_t source = parameter_axis.ticks < 0 ? spectra_count - 1 - k : k;
    const Tspectrum_object* s = spectra_list->spectrum(source);
    return s ? s->interpol(wavenumber_from_point(i)) : 0.0f;
}

// Draws from front to back: base edges, then the surface, then the walls, all through one horizon,
// so that what comes later is hidden by what is already there. Axes, labels and titles follow
// without hiding.
void Tcollector_main::plot_picture(plot_parameters& copy)
{
    spectra_count = spectra_list->item_count();
    if (spectra_count == 0) return;
    const int count = spectra_count;
    const int n = no_points;

    // The parameter axis runs from the first to the last spectrum.
    double pmin = spectra_list->spectrum(0)->parameter, pmax = spectra_list->spectrum(count - 1)->parameter;
    // One spectrum, or equal parameters at both ends, would leave the axis without extent.
    widen(pmin, pmax);
    parameter_axis.minimum = static_cast<float>(pmin);
    parameter_axis.maximum = static_cast<float>(pmax);
    find_scale();

    floating_horizon horizon;
    std::int16_t pen = 0;
    // Both callbacks hold `pen` by reference, so use_pen() changes the pen of later strokes
    // without setting the callbacks anew.
    horizon.move_to = [&pen](std::int32_t c, std::int32_t r) { tpoint(pen, c / 20.0f, r / 20.0f).move_to(); };
    horizon.line_to = [&pen](std::int32_t c, std::int32_t r) { tpoint(pen, c / 20.0f, r / 20.0f).line_to(); };
    const auto use_pen = [&pen](std::int16_t p) {
        pen = p;
        select_pen(p);
    };
    use_pen(0);

    const int mode = plotpara.frame_mode;
    if (mode == 33) {
        const field_view own(y_values);
        report_plot(plot_2d(own, own, true, xmin, xmax, 0, copy), copy);
        report_plot({"Hi"}, plotpara);
        return;
    }
    // Below two points there is no grid step, and `dx` would divide by zero.
    if ((mode != 31 && mode != 32) || n < 2) return;

    struct world
    {
        double x, p, y;
    };
    double ymin = plotpara.y.minimum, ymax = plotpara.y.maximum;
    widen(ymin, ymax);
    const double x0 = xmin, x1 = xmax;
    const double dx = (x1 - x0) / (n - 1);
    const bool reversed = parameter_axis.ticks < 0;
    // Mirrors the parameters when the axis is reversed, in step with the reversed order in f(), so
    // that positions still rise from `pmin`. Parameters 1, 2 and 5 then stand at 1, 4 and 5 for k
    // = 0, 1 and 2.
    const auto position = [&](int k) -> double {
        if (!reversed) return spectra_list->spectrum(k)->parameter;
        return pmax - (spectra_list->spectrum(count - 1 - k)->parameter - pmin);
    };
    const auto project = [this](world w) { return scr(w.x, w.p, w.y); };
    const auto trace = [&](world a, world b) {
        const screen_point s = project(a), e = project(b);
        horizon.trace(s.column, s.row, e.column, e.row);
    };
    const auto start = [&](world a, world b) {
        const screen_point s = project(a), e = project(b);
        horizon.start_polyline(s.column, s.row, e.column, e.row);
    };
    const auto at = [&](int i, int k) { return world{x0 + i * dx, position(k), f(i, k)}; };

    // Base edges: the front and right edges nearest to the eye enter the horizon first.
    use_pen(plotpara.pen_frame);
    start({x0, pmin, f(0, 0)}, {x0, pmin, ymin});
    trace({x0, pmin, ymin}, {x1, pmin, ymin});
    trace({x1, pmin, ymin}, {x1, pmin, f(n - 1, 0)});
    // Walks back down to the corner, so that the base edge towards the back continues the same
    // polyline.
    trace({x1, pmin, f(n - 1, 0)}, {x1, pmin, ymin});
    trace({x1, pmin, ymin}, {x1, pmax, ymin});
    trace({x1, pmax, ymin}, {x1, pmax, f(n - 1, count - 1)});

    use_pen(plotpara.pen_data);
    if (mode == 32) {
        // Neighbouring curve ends at the right edge are joined before any curve is walked, so the
        // curves already meet this edge in the horizon.
        for (int k = 0; k + 1 < count; ++k)
            start({x1, position(k), f(n - 1, k)}, {x1, position(k + 1), f(n - 1, k + 1)});
        world first{}, last{};
        // One curve along x for each spectrum. The order from k = 0 backwards matters, because a
        // curve is hidden only by those walked before it.
        for (int k = 0; k < count; ++k) {
            horizon.restart_run();
            world previous{};
            for (int i = 0; i < n; ++i) {
                const world w = at(i, k);
                if (i == 0) {
                    // The next visit takes over a new pending column without storing the old one,
                    // which is why each curve ends with a flush.
                    horizon.restart_pending();
                    if (k > 0) trace(first, w); // the left edge
                    first = w;
                } else {
                    trace(previous, w);
                }
                previous = w;
            }
            // The right edge back to the end of the previous curve, walked after the curve itself.
            if (k > 0) trace(previous, last);
            last = previous;
            // Stores the column still pending at the end of the walk; otherwise the restart for
            // the next curve would drop it.
            horizon.flush(project(previous).column);
        }
    } else {
        horizon.restart_run();
        horizon.restart_pending();
        // Mode 31 draws a mesh. The front curve and the right edge come first, and the loop below
        // then adds strips from right to left, each from front to back.
        for (int i = 0; i + 1 < n; ++i)
            trace(at(i, 0), at(i + 1, 0));
        for (int k = 0; k + 1 < count; ++k)
            trace({x1, position(k), f(n - 1, k)}, {x1, position(k + 1), f(n - 1, k + 1)});
        for (int i = n - 2; i >= 0; --i) {
            horizon.restart_pending();
            horizon.restart_run();
            world s = at(i, 0);
            const screen_point p = project(s);
            horizon.move_to(p.column, p.row);
            for (int k = 0; k + 1 < count; ++k) {
                world t{s.x, position(k + 1), f(i, k + 1)};
                trace(s, t);
                s = t;
                t = {s.x + dx, position(k + 1), f(i + 1, k + 1)};
                trace(s, t);
                // Returns to the node at (i, k + 1), where the next cell begins. Each cell thus
                // adds one edge along the parameter and one along x; its other two are there
                // already.
                trace(t, s);
            }
        }
    }

    // Walls: three vertical edges and dashed grid heights on the left and back walls.
    use_pen(plotpara.pen_grid);
    start({x1, pmax, ymin}, {x1, pmax, ymax});
    start({x0, pmin, ymin}, {x0, pmin, ymax});
    // The back left edge starts at the last curve's height instead of the floor.
    start({x0, pmax, f(0, count - 1)}, {x0, pmax, ymax});
    axis_parameters& ya = plotpara.y;
    // Zero ticks ask for automatic spacing. The result is kept in `plotpara`, so the grid here and
    // the labels further down use the same step.
    if (ya.ticks == 0)
        ya.ticks = static_cast<float>(
            tick_spacing(1, ya.decimals, ymin, ymax, ya.factor, ya.offset, ya.length, ya.height));
    // Each wall is divided into 20 steps with a dash of half a step around each inner division: on
    // a parameter range of 0 to 20 the first dash runs from 0.75 to 1.25.
    const double dp = (pmax - pmin) / 20, dq = (x1 - x0) / 20;
    tick_series(ymin, ymax, ya.ticks, true, [&](double t) {
        for (int j = 1; j <= 19; ++j)
            start({x0, pmin + (j - 0.25) * dp, t}, {x0, pmin + (j + 0.25) * dp, t});
        for (int j = 1; j <= 19; ++j)
            start({x0 + (j - 0.25) * dq, pmax, t}, {x0 + (j + 0.25) * dq, pmax, t});
    });

    // Axes, drawn directly with the unclamped projection.
    use_pen(plotpara.pen_frame);
    axis_parameters& xa = plotpara.x;
    axis_parameters& pa = parameter_axis;
    const auto automatic = [&](axis_parameters& a, double lo, double hi) {
        if (a.ticks == 0)
            a.ticks = static_cast<float>(tick_spacing(1, a.decimals, lo, hi, a.factor, ya.offset, ya.length, a.height));
    };
    automatic(xa, x0, x1);
    automatic(pa, pmin, pmax);
    automatic(ya, ymin, ymax);
    const auto page = [this](world w) {
        const screen_point s = scr(w.x, w.p, w.y, false);
        return tpoint(0, s.column / 20.0f, s.row / 20.0f);
    };
    const auto label = [&](world at_point, world anchor, const std::string& text, const axis_parameters& a,
                           int horizontal, int vertical) {
        const tpoint from = page(at_point), to = page(anchor);
        from.move_to();
        tpoint(plotpara.pen_frame, to.x, to.y).line_to();
        tvector_text(plotpara.pen_frame, to.x, to.y, text, a.height, 0, horizontal, vertical).draw();
    };
    // Tick strokes reach a fifteenth of each range out of the box, and the numbers stand at their
    // outer ends.
    const double xs = (x1 - x0) / 15, ps = (pmax - pmin) / 15, ys = (ymax - ymin) / 15;
    tick_series(x0, x1, xa.ticks, false, [&](double t) {
        label({t, pmin, ymin}, {t, pmin - ps, ymin - ys},
              real_to_string(static_cast<float>(t / xa.factor), 5, xa.decimals), xa, 1, 1);
    });
    tick_series(pmin, pmax, pa.ticks, false, [&](double t) {
        // Only the place is mirrored, not the number: on a reversed axis from 1 to 5, the label 2
        // stands at 4, where position() puts the spectrum with parameter 2.
        const double shown = reversed ? pmax - (t - pmin) : t;
        std::string text = real_to_string(static_cast<float>(t / pa.factor), 5, pa.decimals);
        // Removes the leading blanks of the number; a text of blanks only becomes empty.
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
        label({x1, shown, ymin}, {x1 + xs, shown, ymin - ys}, text, pa, -1, 1);
    });
    double last_y = ymax;
    bool any_y = false;
    tick_series(ymin, ymax, ya.ticks, false, [&](double t) {
        const std::string text = real_to_string(static_cast<float>(t / ya.factor), 5, ya.decimals);
        label({x0, pmin, t}, {x0 - xs, pmin - ps, t}, text, ya, 1, 0);
        label({x1, pmax, t}, {x1 + xs, pmax + ps, t}, text, ya, -1, 0);
        last_y = t;
        any_y = true;
    });
    // Closes the top of the walls when the last tick stops short of it, as with ticks up to 1.0
    // and a `ymax` of 1.05. A tick at `ymax` already has its dashed line there.
    if (any_y && last_y < ymax) {
        page({x0, pmin, ymax}).move_to();
        const tpoint a = page({x0, pmax, ymax}), b = page({x1, pmax, ymax});
        tpoint(plotpara.pen_frame, a.x, a.y).line_to();
        tpoint(plotpara.pen_frame, b.x, b.y).line_to();
    }

    // Axis titles.
    const auto title = [&](world anchor, const axis_parameters& a, int horizontal, int vertical,
                           double unit_side) {
        const tpoint p = page(anchor);
        tvector_text(plotpara.pen_frame, p.x, p.y, a.text.get(), a.height, 0, horizontal, vertical).draw();
        const std::string unit = factor_prefix(a.factor) + a.unit.get();
        if (unit.empty()) return;
        tvector_text text(plotpara.pen_frame, p.x, p.y, "[" + unit + "]", a.height, 0, 0, 1);
        // The text has to exist before its width can be measured, so it is made at the anchor and
        // then moved: a width of 12 and a side of -1 shift it 6 to the left, and 1.5 letter
        // heights down.
        const double w = vector_text_width(text, text.text);
        text.x = static_cast<float>(p.x + unit_side * w / 2);
        text.y = static_cast<float>(p.y - 1.5 * a.height);
        text.draw();
    };
    // Titles stand a fifth of the range outside the box, clear of the tick strokes at a fifteenth.
    title({x0 + 0.5 * (x1 - x0), pmin - (pmax - pmin) / 5, ymin - (ymax - ymin) / 5}, xa, 1, 1, -1);
    title({x1 + (x1 - x0) / 5, pmin + 0.5 * (pmax - pmin), ymin - (ymax - ymin) / 5}, pa, -1, 1, 1);
    const std::string y_unit = factor_prefix(ya.factor) + ya.unit.get();
    const tpoint yp = page({x0, pmax, ymax + 0.1 * (ymax - ymin)});
    tvector_text(plotpara.pen_frame, yp.x, yp.y, y_unit.empty() ? ya.text.get() : ya.text.get() + " [" + y_unit + "]",
                 ya.height, 0, 0, -1)
        .draw();
}

} // namespace framework
