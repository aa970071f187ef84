// The Brendel oscillator: a harmonic oscillator whose resonance positions t are spread as a Gaussian of
// mean w_0 and standard deviation s, evaluated by a fixed rational approximation (about one per cent)
// of the average of w_s² / (t² − x² − i x g):
//   b = x² − i g x, a = √b (imaginary part not negative);
//   S = Σ_k c_k / (z_k² − b) over six nodes z_k = (w_0 + s Re d_k) + i s Im d_k;
//   T = Σ_j h_j / (1 + u_j^p_j) over three scales, u_j = (a − w_0) / (e_j s);
//   R = (i / (s √2)) · T / a;  eps(x) = √pi w_s² (conj(S) + conj(R)).
// Every complex step is rounded to 32-bit parts; the nodes and weights are in the .cpp.
// Parameters: resonance frequency w_0 (1/cm, default 1000), oscillator strength w_s (1/cm, 500),
// damping g (1/cm, 50), distribution width s (1/cm, 10). s = 0 divides by zero.
#pragma once
#include <span>

#include "materials/core/table_term.h"

namespace materials {

inline constexpr const char* brendel_osc_type_name = "Brendel oscillator";

class brendel_osc : public table_term
{
  public:
    brendel_osc();

    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    void update_info_text() override;
    /// The dialog "Brendel oscillator".
    void edit(platform::form* owner) override;

  protected:
    /// For terms with the same four fields and another fourth parameter.
    explicit brendel_osc(std::span<const term_parameter> table) : table_term(table) {}
};

} // namespace materials
