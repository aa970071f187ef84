// The spectral density of the Bergman material: a spline curve on 0 <= n <= 1 shaped with the mouse,
// normalised by the sum rules of the representation (bergman_density.h) and integrated against
// 1/(t - n) at every wavenumber. The markers hold the user's values, the knots the scaled ones.
#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "materials/mixtures/bergman/bergman_density.h"
#include "materials/mixtures/notice_latch.h"
#include "materials/spline/spline_field.h"

namespace materials {

class TPara_bergman_df;

inline constexpr const char* spec_dens_type_name = "Spec Dens";
inline constexpr const char* density_update_failed_text = "Update of spectral density failed!";
inline constexpr const char* vanishing_determinant_text = "Matrix inversion: vanishing determinant!";

class Tspec_dens : public Tspline_field
{
  public:
    explicit Tspec_dens(platform::form* owner = nullptr);

    TPara_bergman_df* para = nullptr; ///< f and g0; not owned
    std::atomic<bool> needs_recalc{false};
    bool components_equal = false;
    float spline_scale = 1;
    float bump_weight = 0;
    float bump_edge = 0;
    bool bump_at_low_n = true;

    /// Knots from the markers (linear axes), sorted, normalised; marks the material for recalculation.
    void recalc() override;
    void update_data() override;
    /// The normalisation for the current f and g0. On success the knots are scaled and the curve
    /// resampled; otherwise knots, coefficients and samples stay and the status line says why (at the
    /// next redraw), and the result is false.
    bool update_specdens();
    /// eps at one point.
    void calc_effeps(float& eps_re, float& eps_im, float em_re, float em_im, float t_re, float t_im);
    /// The same with the equality of the components given, for callers on other threads.
    void calc_effeps_at(float& eps_re, float& eps_im, float em_re, float em_im, float t_re, float t_im,
                        bool equal) const;
    /// The status text a normalisation left, then the redraw.
    void update_plot() override;
    /// The spline's release; then, in a window that belongs to the main window, the whole model
    /// recalculates.
    void points_mouse_up(framework::page_vector p) override;
    void mouse_zoom(int x, int y) override;
    void mouse_dezoom(int x, int y) override;

    /// The status text the last normalisation asked for (shown at the next update_plot).
    std::string pending_status() const;

  protected:
    bool linear_axes() const override { return true; }

  private:
    density_spline spline() const;
    density_bump bump() const;
    void set_status(std::string text);
    /// Rebuilds the markers from the (scaled) knots, normalises, redraws.
    void after_zoom();
    mutable std::mutex status_mutex_;
    std::string status_;
    bool status_pending_ = false;
    notice_latch singular_notice_{vanishing_determinant_text};
};

} // namespace materials
