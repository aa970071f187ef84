// A material of constant n + ik stored as a table over a range of wavenumbers, as loaded materials are
// (the grid form reads such tables side by side on several threads).
#pragma once
#include <algorithm>
#include <memory>

#include "materials/core/dielectric_function.h"

namespace zento_test {

inline std::unique_ptr<materials::TDielectric_function> table_material(double n, double k, float xmin = 100,
                                                                       float xmax = 40000, int points = 200)
{
    auto table = std::make_unique<materials::TDielectric_function>();
    table->spectral_unit = 0; // 1/cm
    table->xmin = xmin;
    table->xmax = xmax;
    table->data.change_no_points(points);
    std::ranges::fill(table->data.re_values(), float(n * n - k * k));
    std::ranges::fill(table->data.im_values(), float(2 * n * k));
    return table;
}

} // namespace zento_test
