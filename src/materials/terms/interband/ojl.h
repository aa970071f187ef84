// The OJL interband transition across a gap E_0 with exponential band tails of widths g_v (valence band)
// and g_c = r g_v (conduction band); imaginary part only. With u = x − E_0, T = E_0 + g_c/2 + g_v/2,
// e = exp(1), F, G as in ojl_functions.h and the constants K_1 = F(g_v/(2 g_c)), K_2 = F(g_c/(2 g_v)):
//   |r − 1| < 0.0001, x < T:  S = K_1 (g_c²/√(e/2)) exp(u/g_c) + (0.5/e) exp(u/g_v) (g_v − u)
//   |r − 1| < 0.0001, x >= T: S = [F(u/g_c − 1/2) (g_c²/√(e/2)) exp(u/g_c) + G(g_c/2u, g_v/2u) u²]
//                                 · exp(−((u − g_c/2 − g_v/2)/d)²)
//   otherwise, x < T:  S = K_1 (g_c²/√(2e)) exp(u/g_c) + (0.5 g_c g_v/(√e (g_v − g_c))) √(g_v g_c)
//                          · (exp((u − g_c/2)/g_v) − exp((u − g_v/2)/g_c)) + K_2 (g_v²/√(2e)) exp(u/g_v)
//   otherwise, x >= T: S = [F(u/g_c − 1/2) (g_c²/√(2e)) exp(u/g_c) + G(g_c/2u, g_v/2u) u²
//                          + F(u/g_v − 1/2) (g_v²/√(2e)) exp(u/g_v)] · exp(−(u/d)²)
//   im = (M/10⁶) S / ((x/10000)² + 10), S and im rounded to 32-bit floats; re = 0.
// Parameters: strength factor M (no unit, default 1), gap energy E_0 (1/cm, 20000), valence-band tail
// width g_v (1/cm, 1000), ratio r = g_c/g_v (no unit, 1), decay d of the cut-off (1/cm, 20000).
// g_v and r must be positive: editors refuse other values, and a record or a fit step that brings one
// raises the computation error at the next recalculation.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "materials/core/susceptibility.h"
#include "materials/core/term_parameter.h"

namespace materials {

inline constexpr const char* ojl_type_name = "OJL interband transition";
/// The error of a recalculation with a valence-band width or a ratio that is not positive.
inline constexpr const char* ojl_parameter_error_text =
    "OJL interband transition: gamma_v and the ratio gamma_c/gamma_v must be positive";

class Tojl_dialog;

class ojl : public susceptibility
{
  public:
    ojl();

    // Fields, in the order of the term.
    float M = 1.0f;
    float E_0 = 20000.0f;
    float g_v = 1000.0f;
    float g_c = 1000.0f;
    float r = 1.0f;
    float K_1 = 0.0f;
    float K_2 = 0.0f;
    float d = 20000.0f;

    /// r = g_c/g_v, K_1, K_2, rounded to 32-bit floats, when g_v and g_c are positive; otherwise the
    /// constants stay and the term is marked unusable until its parameters are positive again.
    void update_constants();
    /// False while g_v or g_c (hence r) is not positive.
    bool constants_valid() const { return constants_valid_; }

    /// Raises the parameter error while the constants are not valid: inside the recalculation.
    void update_data() override;
    void calculate(float& re, float& im, float x) override;
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        add_over_grid(*this, x, re, im);
    }
    std::int32_t no_of_fit_parameters() override { return static_cast<std::int32_t>(table_.size()); }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    /// Sets the value, then g_c = r g_v and update_constants (also for an unknown index). Never raises:
    /// a value that is not positive shows at the next recalculation.
    void set_fit_parameter(std::int32_t index, float value) override;
    std::string cell_label(std::int32_t k) override;
    std::string cell_text(std::int32_t k) override;
    /// A number is taken, then g_c = r g_v and update_constants; g_v or r not positive is refused
    /// (false, nothing changes), as is a text that is no number.
    bool set_cell_text(std::int32_t k, const std::string& text) override;
    void update_info_text() override;
    /// The dialog "OJL model"; an OK with g_v or r not positive gives "Incorrect values" and the dialog
    /// again.
    void edit(platform::form* owner) override;

  protected:
    using field = float ojl::*;
    /// For the OJL2 term: its own parameter table over the same fields, and its tail factor.
    ojl(std::span<const term_parameter> table, std::span<const field> fields, bool tail_times_g_v);
    /// The dialog pattern over a dialog of this family; the ratio only when the dialog shows it.
    void edit_in(Tojl_dialog& dialog, bool with_ratio);
    /// M, E_0, g_v, g_c, d.
    void store_parameters(platform::config_stream& stream) override;
    void load_parameters(platform::config_stream& stream) override;

  private:
    bool in_table(std::int32_t k) const { return k >= 1 && k <= static_cast<std::int32_t>(table_.size()); }
    /// g_c = r g_v (when it fits a float), then update_constants.
    void keep_ratio();
    std::span<const term_parameter> table_;
    std::span<const field> fields_;
    bool tail_times_g_v_ = false;
    bool constants_valid_ = false;
};

} // namespace materials
