// The Tauc-Lorentz model of interband absorption above a gap (imaginary part only), with the strength
// entering squared:
//   D = (x² − E_0²)² + (x C)² (rounded to a 32-bit float),
//   im = A² E_0 C (x − E_g)² / x / D for x > E_g, otherwise 0; re = 0.
// Parameters: Lorentz resonance E_0 (1/cm, default 15000), strength A (no unit, 10), broadening C
// (1/cm, 500), gap E_g (1/cm, 10000). C = 0 at the resonance divides by zero.
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* tauc_lorentz_type_name = "Tauc-Lorentz model";

class tauc_lorentz : public table_term
{
  public:
    tauc_lorentz();

    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Tauc-Lorentz model".
    void edit(platform::form* owner) override;
};

} // namespace materials
