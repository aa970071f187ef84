// The scan of one fit parameter over a grid of values between two limits, keeping the best.
#pragma once
#include <cstdint>
#include <functional>

namespace application {

class Tfit_parameter_list;

/// Scans the parameter at the 1-based `position` over `points` values from `minimum` to `maximum`
/// (single-precision steps, both ends included): each value is sent, `recalculate` runs and
/// `deviation` is read; the earliest of the lowest deviations wins. The best value is sent (not
/// recalculated), the limits become the scan's range and the list is brought up to date. One point:
/// value and limits set, no recalculation. A position outside the list or no point: nothing.
void grid_test(Tfit_parameter_list& list, float minimum, float maximum, std::int32_t position,
               std::int32_t points, const std::function<void()>& recalculate, const std::function<float()>& deviation);

} // namespace application
