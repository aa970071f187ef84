/*
 * Steps one fit parameter through evenly spaced values, recalculating and reading the deviation
 * through the two callbacks after each is sent, and leaves the best value and the scanned range in
 * the parameter.
 */
#include "application/fitting/parameters/grid_scan.h"

#include "application/fitting/parameters/fit_parameter_list.h"

namespace application {

void grid_test(Tfit_parameter_list& list, float minimum, float maximum, std::int32_t position,
               std::int32_t points, const std::function<void()>& recalculate, const std::function<float()>& deviation)
{
    fit_parameter* q = list.parameter(position - 1);
    if (!q || points < 1) return;
    // Handled apart because the step below divides by points - 1, which would be zero.
    if (points == 1) {
        q->value = minimum;
        q->low_limit = minimum;
        q->high_limit = maximum;
        q->send_value();
        list.update_list();
        return;
    }
    // Single precision throughout, as the values are stored.
    const float step = (maximum - minimum) / static_cast<float>(points - 1);
    q->value = minimum;
    q->send_value();
    recalculate();
    float best = deviation();
    float best_value = minimum;
    for (std::int32_t k = 1; k < points; ++k) {
        // Multiplying avoids the rounding error that repeated addition would build up. From 0 to 9
        // with 10 points the step is 1, and k = 9 gives 9.
        const float offset = static_cast<float>(k) * step;
        const float value = minimum + offset;
        q->value = value;
        q->send_value();
        recalculate();
        const float d = deviation();
        if (d < best) {
            best = d;
            best_value = value;
        }
    }
    q->value = best_value;
    q->send_value();
    q->low_limit = minimum;
    q->high_limit = maximum;
    list.update_list();
}

} // namespace application
