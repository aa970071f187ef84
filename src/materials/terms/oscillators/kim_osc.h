// The Kim oscillator: a harmonic oscillator whose damping changes with the distance from the resonance
// between a Gaussian (small s) and a Lorentzian (large s) shape:
//   g'(x) = g · exp(−((x − w_0)/g)² / (1 + s²))   (extended precision, rounded to a 32-bit float),
//   eps(x) = w_s² / (w_0² − x² − i x g'(x)), formed as for the harmonic oscillator.
// Parameters: resonance frequency w_0 (1/cm, default 1000), oscillator strength w_s (1/cm, 500),
// damping g (1/cm, 50), Gauss-Lorentz switch s (no unit, 10). g = 0 divides by zero.
#pragma once
#include "materials/terms/oscillators/brendel_osc.h"

namespace materials {

inline constexpr const char* kim_osc_type_name = "Kim oscillator";

class kim_osc : public brendel_osc
{
  public:
    kim_osc();

    /// g'(x) of the formula above.
    float damping_at(float x) const;
    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    /// The dialog "Kim oscillator".
    void edit(platform::form* owner) override;
};

} // namespace materials
