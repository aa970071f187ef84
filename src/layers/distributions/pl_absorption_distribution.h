// The absorption distribution of a photoluminescence spectrum: the absorption density of the exciting
// light across the active layer, and for an emission wavenumber the amplitude coefficients of the
// parts of the stack above and below the active layer, from which the fraction of a point source's
// light that leaves the stack at the observation angle follows.
#pragma once
#include <vector>

#include "layers/distributions/absorption_distribution.h"

namespace layers {

inline constexpr const char* pl_absorption_type_name = "PL Absorption distribution";

class TPL_Absorption_distribution : public TAbsorption_distribution
{
  public:
    explicit TPL_Absorption_distribution(platform::form* owner = nullptr);

    std::int32_t active_layer = -1; ///< element of the computation list, 0 the incidence medium
    framework::dcomplex rho_top, rho_bottom, tau_top, tau_bottom;

    /// prepare, then excite.
    void recalc() override;
    /// Prepares the stack's computation list; whether it can be used. calc_lists and excite use it.
    bool prepare();
    /// One absorption-density curve at `first_position` over the z grid (at least 2 points) from the
    /// list of the last preparation at the rows' current ε, without the controls and without a report;
    /// nothing when the last preparation failed.
    void excite();
    /// The computation list of the last preparation (element 0 the exit medium).
    const prepared_layer_list& front() const { return front_; }
    /// Empties the curves without a redraw.
    void clearlist() override;

    /// The matrices of the computation list of the last recalc at the rows' current ε for the emission
    /// wavenumber x (1/cm) and the observation angle (degrees, in the outer medium of `direction`: 0 the
    /// exit medium, else the incidence medium), and from them the four coefficients. Prepares nothing;
    /// false (no coefficients) when the last preparation failed or the active layer is no inner element.
    bool calc_lists(std::int32_t polarization, float wavenumber, float angle, std::int32_t direction = 1);
    /// The outcoupled fraction of a source at distance `source_position` (cm) from the boundary of the
    /// active layer that faces away from `direction`, from the coefficients of the last calc_lists;
    /// 0 without them. Allocates nothing.
    float calc_T(std::int32_t polarization, std::int32_t direction, double source_position, float wavenumber);
    /// The one curve at height z (µm), clamped to its ends; with another number of curves "Something
    /// wrong in calc_absorbance" and 0.
    float calc_absorbance(float z);
    /// Forgets the matrices and coefficients of the last calc_lists.
    void cleanup();

    /// The elements of the last computation list, incidence medium first.
    const std::vector<field_element>& elements() const { return profile_.elements; }

  private:
    /// pl_partial_product(from, to) of the matrices built by calc_lists.
    Tm2 partial_product(std::int32_t from, std::int32_t to) const;
    std::vector<framework::dcomplex> q_;
    std::vector<Tm2> propagation_list_, interface_list_, reverse_interface_list_;
    std::vector<float> last_curve_;
    std::int32_t last_curve_count_ = 0;
    float last_zmin_ = 0, last_zmax_ = 0;
    bool prepared_ = false;
    bool lists_ = false;
    double kappa2_ = 0;
    double sin_theta_ = 0;
};

} // namespace layers
