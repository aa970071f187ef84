// The damped harmonic oscillator: eps(x) = w_s² / (w_0² − x² − i x g), formed as the checked complex
// quotient of (w_s², 0) by (w_0² − x², −x g) on 32-bit parts. Parameters: resonance frequency w_0
// (1/cm, default 1000), oscillator strength w_s (1/cm, 500), damping g (1/cm, 50). g = 0 at x = w_0
// divides by zero and stops the recalculation.
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* damp_harm_osc_type_name = "Harmonic oscillator";

/// w_s² / (w_0² − x² − i x g) on 32-bit parts; a zero denominator throws platform::computation_error.
void harmonic_value(float w_0, float w_s, float g, float x, float& re, float& im);

class damp_harm_osc : public table_term
{
  public:
    damp_harm_osc();

    void calculate(float& re, float& im, float x) override
    {
        harmonic_value(values[0], values[1], values[2], x, re, im);
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Harmonic oscillator".
    void edit(platform::form* owner) override;
};

} // namespace materials
