// A constant complex dielectric background: eps(x) = eps_b' + i eps_b'' at every wavenumber.
// Parameters: eps_b' (real part, no unit, default 1) and eps_b'' (imaginary part, no unit, default 0).
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* dielectric_background_type_name = "Dielectric background";

class dielectric_background : public table_term
{
  public:
    dielectric_background();
    float& real_part() { return values[0]; }
    float& imaginary_part() { return values[1]; }

    void calculate(float& re, float& im, float x) override
    {
        (void)x;
        re = values[0];
        im = values[1];
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Dielectric background".
    void edit(platform::form* owner) override;
};

} // namespace materials
