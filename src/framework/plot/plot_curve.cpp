// The curve of a diagram: a polyline clipped to the plot box, or data-point markers.
#include <vector>

#include "framework/plot/drawing_state.h"
#include "framework/plot/graphic_objects.h"
#include "framework/plot/plot_detail.h"
#include "framework/plot/plot_markers.h"
#include "platform/errors.h"

namespace framework::detail {

namespace {

// The plot area in page mm; points on its border count as inside.
struct plot_box
{
    double left, right, bottom, top;
    bool inside(page_vector p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    // Corners run from bottom left by way of bottom right and top right to top left, so edge i
    // joins corner i to the next, and edge 3 wraps round to corner 0.
    page_vector corner(int i) const
    {
        switch (i) {
        case 0:
            return {left, bottom};
        case 1:
            return {right, bottom};
        case 2:
            return {right, top};
        default:
            return {left, top};
        }
    }
    /// Edge i: 0 bottom, 1 right, 2 top, 3 left.
    std::pair<page_vector, page_vector> edge(int i) const { return {corner(i), corner((i + 1) % 4)}; }
};

/// Draws the curve's lines, continuing the polyline where a line starts at the previous end.
class curve_pen
{
  public:
    curve_pen(std::int16_t pen, std::int32_t mode) : pen_(pen), mode_(mode) {}
    void line(page_vector a, page_vector b)
    {
        tline l(pen_, static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                static_cast<float>(b.y), mode_);
        // Compares the line's own floats, because the stored end has been through the same
        // rounding from double; comparing with the unrounded points could miss a match and break
        // the polyline.
        if (has_end_ && l.p1.x == end_x_ && l.p1.y == end_y_)
            l.draw_continued();
        else
            l.draw();
        has_end_ = true;
        end_x_ = l.p2.x;
        end_y_ = l.p2.y;
    }

  private:
    std::int16_t pen_;
    std::int32_t mode_;
    bool has_end_ = false;
    float end_x_ = 0, end_y_ = 0;
};

/// The first crossing of p-q with the box edges, tried in the given edge order.
intersection first_crossing(const plot_box& box, page_vector p, page_vector q, const int (&order)[4])
{
    for (int e : order) {
        const auto [a, b] = box.edge(e);
        const intersection i = segment_intersection(p, q, a, b);
        if (i.found) return i;
    }
    return {};
}

// The order matters when a segment meets more than one edge, as at a corner: first_crossing
// returns the first hit.
constexpr int entry_order[4] = {0, 3, 2, 1}; // bottom, left, top, right
constexpr int pass_order[4] = {0, 1, 2, 3};  // bottom, right, top, left

} // namespace

// Modes above 9 draw markers, the others a polyline clipped to the box. The caller has to cut n to
// the length of the fields, and n must be at least 2 for equidistant points, whose step divides by
// n - 1; plot_2d calls this with three points or more.
void draw_curve(std::span<const float> xs, std::span<const float> ys, bool equidistant, double xmin,
                double xmax, std::size_t n, const plot_parameters& para, const axis_scale& x,
                const axis_scale& y)
{
    const plot_box box{x.offset, x.offset + x.length, y.offset, y.offset + y.length};
    auto page_of = [&](std::size_t i) {
        // For xmin = 0, xmax = 10 and n = 5, point 2 lies at 10 * 2 / 4 = 5.
        const double xv = equidistant
                              ? xmin + (xmax - xmin) * static_cast<double>(i) / static_cast<double>(n - 1)
                              : static_cast<double>(xs[i]);
        const page_vector p{x.page(xv), y.page(ys[i])};
        // A value at or below zero on a logarithmic axis ends up here, since its page position is
        // NaN. The exception ends the whole curve, and plot_2d turns it into a message.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw platform::computation_error("point off the page");
        return p;
    };

    select_pen(para.pen_data);
    const std::int32_t mode = para.line_mode;
    if (mode > 9) {
        // Mode 10 and modes above 17 have no marker and draw nothing.
        if (mode == 10 || mode > 17) return;
        // One hundredth of the axis length: 1.5 mm on an axis of 150 mm.
        const double size = 0.01 * x.length;
        for (std::size_t i = 0; i < n; ++i) {
            const page_vector p = page_of(i);
            if (box.inside(p))
                draw_marker(static_cast<std::int16_t>(mode), para.pen_data, static_cast<float>(p.x),
                            static_cast<float>(p.y), static_cast<float>(size), static_cast<float>(y.offset));
        }
        return;
    }

    drawing_state& s = drawing();
    // Starts the curve at the beginning of its first dash. Without this it would take over the
    // phase of whatever dashed line was drawn before, and its dashes would depend on that.
    s.dash_segment = 0;
    if (const dash_pattern* d = dash_of(mode)) s.dash_remaining = d->lengths[0];

    curve_pen pen(para.pen_data, mode);
    page_vector p = page_of(0);
    bool p_inside = box.inside(p);
    for (std::size_t i = 1; i < n; ++i) {
        // Computed even for points outside the box, because the segment leading there may still
        // cross it.
        const page_vector q = page_of(i);
        const bool q_inside = box.inside(q);
        if (equidistant && (q.x <= box.left || p.x >= box.right)) {
            // wholly beside the box
        } else if (p_inside && q_inside) {
            pen.line(p, q);
        } else if (p_inside) {
            // The curve leaves the box, so the line is cut at the border; the next line inside
            // then starts with a move, as its start differs from this end.
            if (const intersection c = first_crossing(box, p, q, entry_order); c.found) pen.line(p, c.at);
        } else if (q_inside) {
            if (const intersection c = first_crossing(box, p, q, entry_order); c.found) pen.line(c.at, q);
        } else if (!((p.x < box.left && q.x < box.left) || (p.x > box.right && q.x > box.right))) {
            // Both ends lie outside, yet the segment may pass through, which takes two crossings.
            // They are kept in edge order, not along the curve: in a box from 0 to 10, the segment
            // (-5, 5)-(15, 5) is drawn from (10, 5) on the right edge to (0, 5) on the left.
            page_vector found[2];
            int count = 0;
            for (int e : pass_order) {
                const auto [a, b] = box.edge(e);
                const intersection c = segment_intersection(p, q, a, b);
                if (c.found) found[count++] = c.at;
                // Stops at two because the array holds no more.
                if (count == 2) break;
            }
            if (count == 2) pen.line(found[0], found[1]);
        }
        // Hands the end on as the next start, so each point is converted and tested once.
        p = q;
        p_inside = q_inside;
    }
}

} // namespace framework::detail
