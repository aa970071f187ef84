/*
 * Walks lines point by point and passes on only the strokes that rise above or fall below all that
 * was stored earlier in their column. trace() steps along a line, visit() compares each point with
 * the two horizons and moves the pen where visibility changes, and flush() stores the extremes of
 * a column once the walk has left it. Callers must therefore walk near lines before far ones.
 */
#include "framework/collector/floating_horizon.h"

#include <algorithm>
#include <cstdlib>

namespace framework {

// The limits start crossed over, so the first point in a column lies outside both and is visible.
floating_horizon::floating_horizon() : lower_(columns, 30000), upper_(columns, -30000) {}

void floating_horizon::visit(std::int32_t c, std::int32_t r)
{
    if (!inside(c)) return; // beyond the horizon arrays: nothing to compare with or to update
    const std::size_t i = static_cast<std::size_t>(c);
    const bool seen = r > upper_[i] || r < lower_[i];
    if (seen && !visible_) {
        visible_ = true;
        if (move_to) move_to(c, r);
    } else if (!seen && visible_) {
        visible_ = false;
        if (line_to) line_to(c, r);
    }
    // A restart takes the horizon of this column and drops unflushed extremes.
    if (pending_state_ == 1) {
        pending_state_ = 2;
        pending_column_ = c;
        pending_lower_ = lower_[i];
        pending_upper_ = upper_[i];
    }
    if (c != pending_column_) flush(c);
    pending_upper_ = std::max(pending_upper_, r);
    pending_lower_ = std::min(pending_lower_, r);
}

void floating_horizon::flush(std::int32_t c)
{
    // Nothing is pending before the first visit of a polyline.
    if (pending_state_ == 2 && inside(pending_column_)) {
        lower_[static_cast<std::size_t>(pending_column_)] = pending_lower_;
        upper_[static_cast<std::size_t>(pending_column_)] = pending_upper_;
    }
    if (!inside(c)) return;
    pending_state_ = 2;
    pending_column_ = c;
    pending_lower_ = lower_[static_cast<std::size_t>(c)];
    pending_upper_ = upper_[static_cast<std::size_t>(c)];
}

void floating_horizon::trace(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2)
{
    std::int32_t c = c1, r = r1;
    const std::int32_t dc = std::abs(c2 - c1), dr = std::abs(r2 - r1);
    const std::int32_t sc = c1 < c2 ? 1 : -1, sr = r1 < r2 ? 1 : -1;
    visit(c, r);
    std::int64_t e = 0;
    if (dr < dc) {
        while (c != c2) {
            c += sc;
            e += dr;
            // This is 2e >= dc without the doubling: for dc = 4 and dr = 1 the row changes at the
            // second column.
            if (e >= dc - e) {
                r += sr;
                e -= dc;
            }
            visit(c, r);
        }
    } else {
        while (r != r2) {
            r += sr;
            e += dc;
            if (e >= dr - e) {
                c += sc;
                e -= dr;
            }
            visit(c, r);
        }
    }
    // visit() draws only when a run ends, so a run still visible here needs its stroke.
    if (visible_ && line_to) line_to(c2, r2);
}

void floating_horizon::start_polyline(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2)
{
    visible_ = false;
    pending_state_ = 1;
    if (move_to) move_to(c1, r1);
    trace(c1, r1, c2, r2);
}

} // namespace framework
