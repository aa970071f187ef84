/*
 * Keeps a position within its range: set_range(5, 3) gives the range 5 to 5 and a position of 5.
 */
#include "platform/range_controls.h"

#include <algorithm>

namespace platform {

void range_control::set_range(int lo, int hi)
{
    min_ = lo;
    max_ = std::max(lo, hi);
    position_ = std::clamp(position_, min_, max_);
    changed();
}

void range_control::set_position(int p)
{
    position_ = std::clamp(p, min_, max_);
    changed();
}

} // namespace platform
