// A material of constant n + ik stored as a table over a range of wavenumbers, as loaded materials are
// (the grid form reads such tables side by side on several threads).
#pragma once
#include <memory>

#include "materials/core/dielectric_function.h"

namespace zento_test {

inline std::unique_ptr<materials::TDielectric_function> table_material(double n, double k, float xmin = 100,
                                                                       float xmax = 40000, int points = 200)
{
    auto m = std::make_unique<materials::TDielectric_function>();
    m->spectral_unit = 0; // 1/cm
    m->xmin = xmin;
    m->xmax = xmax;
    m->data.change_no_points(points);
    const float re = float(n * n - k * k), im = float(2 * n * k);
    for (float& v : m->data.re_values())
        v = re;
    for (float& v : m->data.im_values())
        v = im;
    return m;
}

} // namespace zento_test
