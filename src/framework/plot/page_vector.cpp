/*
 * Does plane vector arithmetic on page points, and finds where two segments cross by combining
 * those operations.
 */
#include "framework/plot/page_vector.h"

#include <cmath>

namespace framework {

double point_distance(page_vector a, page_vector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
page_vector vector_scale(page_vector a, double f)
{
    return {a.x * f, a.y * f};
}
page_vector vector_add(page_vector a, page_vector b)
{
    return {a.x + b.x, a.y + b.y};
}
page_vector vector_sub(page_vector a, page_vector b)
{
    return {a.x - b.x, a.y - b.y};
}
double vector_dot(page_vector a, page_vector b)
{
    return a.x * b.x + a.y * b.y;
}
page_vector vector_perp(page_vector a)
{
    return {-a.y, a.x};
}

// Solves for the positions t on a and u on b. For (0, 0)-(4, 0) and (1, -1)-(1, 3), den is -16, t
// and u are both 0.25, and the crossing is (1, 0).
intersection segment_intersection(page_vector a1, page_vector a2, page_vector b1, page_vector b2)
{
    const page_vector n = vector_perp(vector_sub(b2, b1));
    const page_vector da = vector_sub(a2, a1);
    const double den = vector_dot(n, da);
    // Parallel or zero-length segments give 0 here; the negated test rejects NaN as well.
    if (!(std::abs(den) > 1e-50)) return {};
    const page_vector w = vector_sub(b1, a1);
    const double t = vector_dot(n, w) / den;
    const double u = vector_dot(vector_perp(da), w) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
        return {true, vector_add(vector_scale(a1, 1 - t), vector_scale(a2, t))};
    return {};
}

} // namespace framework
