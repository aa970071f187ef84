// The Kramers-Kronig models: dielectric-function models that give their imaginary-only terms a real
// part by a discrete Hilbert transform over the grid, computed with two FFTs of twice the grid length.
//
// ε1_kkr(m) = (2/N) Σ_k cos(πkm/N) Σ_j f(j) sin(πjk/N), f the summed ε2 of the imaginary-only terms
// at the grid points; the grid counts as starting at frequency 0 with its spacing as step. There is no
// constant term, so ε∞ comes from another term (a dielectric background, say). The other terms are
// added as they are.
#pragma once
#include <cstdint>
#include <vector>

#include "materials/model/df_model.h"

namespace materials {

inline constexpr const char* kkr_df_type_name = "KKR dielectric function";
inline constexpr const char* kkr_df_zero_type_name = "KKR dielectric function (II)";
/// Shown when the transform cannot run: the grid's point count is no power of two.
inline constexpr const char* fft_failed_text = "FFT not successfull!";

class TKKR_df : public Tdf_model
{
  public:
    explicit TKKR_df(platform::form* owner = nullptr);

    /// update_data of every term; then, when any term is imaginary-only, the transform, otherwise the
    /// plain sum; then the model is marked changed.
    void recalc() override;
    /// The plain sum of the terms at x: imaginary-only terms contribute no real part here.
    void calculate_explicitly(float& re, float& im, float wavenumber) override;
    void change_no_points(std::int32_t n) override;

  protected:
    /// The two steps of recalc before the model is marked changed.
    void compute_values();

  private:
    /// compute_values without naming the material in a computation error.
    void compute_terms();
    /// The Kramers-Kronig step of recalc: ε2 of the imaginary-only terms, its transform to ε1, then the
    /// other terms added.
    void kkr_transform();
    /// Reports a grid on which the transform cannot run: once per grid size, on the GUI thread, so
    /// that a fit does not stop at a box in every step.
    void report_failed_transform();

    /// The FFT buffer of length 2N, kept between recalculations (resized only when N changes).
    std::vector<float> kkr_work_re_, kkr_work_im_;
    /// The wavenumbers of the grid points.
    std::vector<float> x_;
    bool failure_reported_ = false;
};

/// The variant whose ε1 is shifted to 0 at the first grid point.
class TKKR_df_zero : public TKKR_df
{
  public:
    explicit TKKR_df_zero(platform::form* owner = nullptr);
    void recalc() override;
};

} // namespace materials
