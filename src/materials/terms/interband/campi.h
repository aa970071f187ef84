// The Campi-Coriasso model of interband absorption above a gap (imaginary part only):
//   q = (x − E_g)², D = (q − w_0²)² + g² q (rounded to a 32-bit float),
//   im = w_s² g q / x / D for x > E_g, otherwise 0; re = 0.
// Parameters: resonance frequency w_0 counted from the gap (1/cm, default 15000), oscillator strength
// w_s (1/cm, 10000), damping g (1/cm, 500), gap E_g (1/cm, 10000). g = 0 at the resonance divides by zero.
#pragma once
#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* campi_type_name = "Campi-Coriasso model";

class campi : public table_term
{
  public:
    campi();

    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Campi-Coriasso model".
    void edit(platform::form* owner) override;
};

} // namespace materials
