/*
 * Implements vector operations on long double components, where both scaling functions measure the
 * vector through v3_length, the root of v3_dot with itself. They differ for a vector too short to
 * have a usable direction: normalizing substitutes the x axis, setting a length throws.
 */
#include "framework/complex/vector3.h"

#include <cmath>

#include "platform/errors.h"

namespace framework {

namespace {
// A component beyond the extended range is the floating-point unit's overflow.
long double checked(long double v)
{
    if (!std::isfinite(v)) throw platform::computation_error("Floating point overflow");
    return v;
}
} // namespace

void v3_zero(vector3& a)
{
    a = {0, 0, 0};
}

long double v3_dot(const vector3& a, const vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vector3 v3_cross(const vector3& a, const vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

long double v3_length(const vector3& a)
{
    return std::sqrt(v3_dot(a, a));
}

vector3 v3_combine(const vector3& a, const vector3& b, long double s1, long double s2)
{
    return {s1 * a.x + s2 * b.x, s1 * a.y + s2 * b.y, s1 * a.z + s2 * b.z};
}

void v3_normalize(vector3& a)
{
    const long double length = v3_length(a);
    if (length < 1e-20L) {
        a = {1, 0, 0};
        return;
    }
    a = {a.x / length, a.y / length, a.z / length};
}

void v3_set_length(vector3& a, long double len)
{
    const long double length = v3_length(a);
    if (length < 1e-10L) throw platform::computation_error("Tried to renormalize zero-vector!");
    const long double scale = len / length;
    // All three products are checked before the assignment, so an overflow leaves a as it was. For
    // (3, 4, 0) and len 10 the scale is 2 and the result (6, 8, 0).
    a = {checked(a.x * scale), checked(a.y * scale), checked(a.z * scale)};
}

} // namespace framework
