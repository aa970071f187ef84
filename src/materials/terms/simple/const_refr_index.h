// A constant refractive index n: eps(x) = n² + 0i at every wavenumber. Parameter: n (no unit,
// default 1); its fit parameter carries the term's name alone. No dialog.
#pragma once
#include "materials/core/table_term.h"
#include "platform/float32.h"

namespace materials {

inline constexpr const char* const_refr_index_type_name = "Constant refractive index";

class const_refr_index : public table_term
{
  public:
    const_refr_index();
    float& n() { return values[0]; }

    void calculate(float& re, float& im, float x) override
    {
        (void)x;
        re = platform::to_float32(static_cast<long double>(values[0]) * values[0]);
        im = 0.0f;
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
};

} // namespace materials
