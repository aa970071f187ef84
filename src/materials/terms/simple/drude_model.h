// The Drude model of free carriers: eps(x) = w_p² / (−x² − i x g), formed as the checked complex
// quotient of (w_p², 0) by (−x², −x g) on 32-bit parts; written out re = −w_p²/(x² + g²),
// im = w_p² g / (x (x² + g²)). Parameters: plasma frequency w_p (1/cm, default 1000) and damping g
// (1/cm, default 100). x = 0 divides by zero and stops the recalculation.
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* drude_model_type_name = "Drude model";

/// w_p² / (−x² − i x g) on 32-bit parts; a zero denominator throws platform::computation_error.
void drude_value(float w_p, float g, float x, float& re, float& im);

class drude_model : public table_term
{
  public:
    drude_model();
    float& plasma_frequency() { return values[0]; }
    float& damping() { return values[1]; }

    void calculate(float& re, float& im, float x) override { drude_value(values[0], values[1], x, re, im); }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Drude model".
    void edit(platform::form* owner) override;
};

} // namespace materials
