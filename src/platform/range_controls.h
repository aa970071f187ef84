// Track bars and scroll bars: a position between a minimum and a maximum.
#pragma once
#include "platform/control.h"

namespace platform {

enum class orientation { horizontal, vertical };

/// The common state of a position control; positions are kept within [min, max] (0 to 10 for a track
/// bar, 0 to 100 for a scroll bar at creation).
class range_control : public control
{
  public:
    using control::control;
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    /// Sets the range (max below min is raised to min) and clamps the position into it.
    void set_range(int min, int max);
    void set_position(int p);
    platform::orientation orientation = platform::orientation::horizontal;
    std::function<void()> on_change; ///< the user moved the position

  private:
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
};

class track_bar : public range_control
{
  public:
    using range_control::range_control;
    control_kind kind() const override { return control_kind::track_bar; }
    int frequency = 1; ///< tick spacing
};

class scroll_bar : public range_control
{
  public:
    explicit scroll_bar(std::string name = {}) : range_control(std::move(name)) { set_range(0, 100); }
    control_kind kind() const override { return control_kind::scroll_bar; }
    int small_change = 1;
    int large_change = 1;
};

} // namespace platform
