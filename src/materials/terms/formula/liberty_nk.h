// A user formula for the refractive index: n = v(first formula), k = v(second formula), each rounded to
// a 32-bit float, and eps = (n² − k²) + i 2 n k. Otherwise as the Formula term.
#pragma once
#include "materials/terms/formula/liberty.h"

namespace materials {

inline constexpr const char* liberty_nk_type_name = "Formula for n and k";

class liberty_nk : public liberty
{
  public:
    liberty_nk();

    void calculate(float& re, float& im, float x) override
    {
        const long double n = constants.value(real_formula, x);
        const long double k = constants.value(imag_formula, x);
        re = platform::to_float32(n * n - k * k);
        im = platform::to_float32(2 * n * k);
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
};

} // namespace materials
