// A material of constant n + ik stored as a table on a grid, as loaded materials are.
#pragma once

#include <memory>

#include "materials/core/dielectric_function.h"

namespace bench {

inline std::unique_ptr<materials::TDielectric_function> table_material(double n, double k, double xmin,
                                                                       double xmax, int points)
{
    auto m = std::make_unique<materials::TDielectric_function>();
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

} // namespace bench
