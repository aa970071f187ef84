// Hidden-line removal of the collector's 3-D picture: a floating horizon over the columns of the page
// at 1/20 mm, walked by Bresenham lines; only the runs above the upper or below the lower horizon are
// drawn.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace framework {

class floating_horizon
{
  public:
    /// The columns 0 to 6000: the 300 mm of a page width at 1/20 mm.
    static constexpr std::int32_t columns = 6001;

    /// Pen movements in screen units (1/20 mm); the picture draws them on the page.
    std::function<void(std::int32_t column, std::int32_t row)> move_to;
    std::function<void(std::int32_t column, std::int32_t row)> line_to;

    floating_horizon();

    /// One point of a walk. A point exactly on either horizon is hidden; the column's horizon is
    /// updated only when the walk leaves it (flush), so a line does not hide itself within a column.
    /// Columns outside 0 .. 6000 are skipped.
    void visit(std::int32_t column, std::int32_t row);
    /// Writes the pending column's horizon and makes `column` pending.
    void flush(std::int32_t column);
    /// A Bresenham walk from a to b, continuing the current polyline; draws up to b when visible.
    void trace(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2);
    /// A new polyline: nothing drawn, the next visited column becomes pending, then trace.
    void start_polyline(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2);

    /// A new run of visible points begins with the next visible point (the state the walks keep).
    void restart_run() { visible_ = false; }
    /// The next visited point opens a new pending column.
    void restart_pending() { pending_state_ = 1; }

    std::int32_t lower(std::int32_t column) const { return lower_[static_cast<std::size_t>(column)]; }
    std::int32_t upper(std::int32_t column) const { return upper_[static_cast<std::size_t>(column)]; }

  private:
    static bool inside(std::int32_t column) { return column >= 0 && column < columns; }

    std::vector<std::int32_t> lower_;
    std::vector<std::int32_t> upper_;
    bool visible_ = false;
    int pending_state_ = 0;
    std::int32_t pending_column_ = -1;
    std::int32_t pending_lower_ = 0;
    std::int32_t pending_upper_ = 0;
};

} // namespace framework
