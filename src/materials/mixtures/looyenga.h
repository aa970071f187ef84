// The Looyenga mixture: eps^(1/3) = (1 - f) eps_m^(1/3) + f eps_p^(1/3), computed as
// eps = eps_m ((1 - f) + f w)^3 with w a cube root of eps_p / eps_m = (t - 1)/t (Looyenga 1965).
#pragma once
#include <atomic>

#include "materials/mixtures/generic_mix_df.h"

namespace materials {

inline constexpr const char* looy_type_name = "Looyenga model";
inline constexpr const char* looyenga_divergence_text = "Divergence in Looyenga formula";

/// The argument in (0, 2 pi] that the cube root uses: a positive real number has 2 pi, a negative one
/// pi; on the imaginary axis pi/2 above and 3 pi/2 below the origin.
double looyenga_arg(double x, double y);

/// eps at one point. False where |t| = 0 (eps_m = 0), where the formula diverges: eps is then the
/// vacuum's (1, 0). At t = 1 (eps_p = 0) the cube root is 0.
bool looyenga_eps(float em_re, float em_im, float t_re, float t_im, float f, float& re, float& im);

class Tlooy_df : public Tgeneric_mix_df
{
  public:
    explicit Tlooy_df(platform::form* owner = nullptr);

  protected:
    void mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im, float f,
                         float& re, float& im) override;
    /// The divergence message once while points diverge; cleared by a recalculation without any.
    void formula_done() override;

  private:
    std::atomic<bool> diverged_{false}; ///< in the running recalculation
    notice_latch divergence_notice_{looyenga_divergence_text};
};

} // namespace materials
