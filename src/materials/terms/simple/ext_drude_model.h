// The extended Drude model, whose damping changes smoothly from g_low to g_high around x_c:
//   g(x) = g_low − (arctan((x − x_c)/w) + pi/2) · (g_low − g_high)/pi   (extended precision, kept as a
//   32-bit float in `current_damping`),
//   eps(x) = w_p² / (−x² − i x g(x)), formed as for the Drude model.
// Parameters: plasma frequency w_p (1/cm, default 1000), damping low g_low (1/cm, 2000), damping high
// g_high (1/cm, 100), crossover x_c (1/cm, 3000), width w (1/cm, 1000). x = 0 or w = 0 divide by zero.
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* ext_drude_model_type_name = "Extended Drude model";

class ext_drude_model : public table_term
{
  public:
    ext_drude_model();
    /// The damping of the last calculate call (not a parameter, not stored). Written by calculate, so
    /// one such term must not be evaluated by two threads at once.
    float current_damping = 100.0f;

    /// g(x) of the formula above, rounded to a 32-bit float.
    float damping_at(float x) const;
    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Extended Drude model".
    void edit(platform::form* owner) override;
};

} // namespace materials
