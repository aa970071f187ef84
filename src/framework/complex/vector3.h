// Real 3-vectors in extended precision.
#pragma once

namespace framework {

struct vector3
{
    long double x = 0;
    long double y = 0;
    long double z = 0;
};

void v3_zero(vector3& a);
long double v3_dot(const vector3& a, const vector3& b);
/// (a.y b.z − a.z b.y, a.z b.x − a.x b.z, a.x b.y − a.y b.x).
vector3 v3_cross(const vector3& a, const vector3& b);
long double v3_length(const vector3& a);
/// s1·a + s2·b.
vector3 v3_combine(const vector3& a, const vector3& b, long double s1, long double s2);
/// a / |a| in place; a vector shorter than 1e-20 becomes (1, 0, 0).
void v3_normalize(vector3& a);
/// a · len / |a| in place. A vector shorter than 1e-10 stays unchanged and platform::computation_error
/// "Tried to renormalize zero-vector!" is thrown (the recalculation reports it once).
void v3_set_length(vector3& a, long double len);

} // namespace framework
