// The optical field inside a stratified medium for one wavenumber, angle and polarisation: transfer
// matrices of the layers, their partial products from the exit medium up, and from them the modulus of
// the electric field and the absorbed power density at any height.
//
// Fields of a stratified medium as in Born and Wolf, Principles of Optics, ch. 1.6: in layer j the
// tangential amplitudes E+ (towards the exit medium) and E- combine to E_x = E+ + E-; for p light the
// normal component is E_z = (κ / q_j)(E+ - E-) with κ² = Re(ε_0) sin²θ, so that
// |E|² = |E+ + E-|² + |κ / q_j|² |E+ - E-|², scaled so that the incident wave has amplitude 1.
// The absorbed fraction of the incident flux per micrometre is 2π x Im(ε_j) |E|² / Re(q_0) / 10⁴
// (Poynting's theorem, Q = ½ ω ε₀ Im ε |E|²).
#pragma once
#include <cstdint>
#include <vector>

#include "framework/complex/complex_matrices.h"

namespace layers {

/// 2 x 2 transfer matrix of one layer or interface, held by value.
using Tm2 = framework::cmatrix2;

/// One homogeneous element of the computation list (element 0 the incidence medium).
struct field_element
{
    framework::dcomplex eps;
    double thickness = 0; ///< cm
    bool halfspace = false;
};

class field_profile
{
  public:
    /// The elements, incidence medium first, exit medium last; a caller refills it (storage is kept).
    std::vector<field_element> elements;

    /// Matrices, partial products and amplitudes for wavenumber x (1/cm; 0 counts as 1e-5), the angle
    /// of incidence in degrees (only sin² enters) and the polarisation (0 s, 1 p). Allocates nothing once
    /// the storage has the size of the list. Needs at least two elements.
    void build(double x, double angle, std::int32_t polarization);

    /// 1 / (M_0)11 of the whole stack, 0 when (M_0)11 is 0.
    framework::dcomplex transmission() const { return t_; }
    /// Whether the light reaches the exit medium well enough for the field to be computed.
    bool usable() const;

    /// The element that holds height z (cm above the interface of the exit medium): N-1 below 0; an
    /// interface belongs to the element below it; a halfspace ends the walk upwards.
    std::int32_t index_of_layer(double z) const;
    /// |E|² at height z (cm) for an incident amplitude 1; `index` receives the element.
    double field_squared(double z, std::int32_t& index) const;
    /// The absorbed fraction per micrometre of height in element `index` for the given |E|².
    double absorption_density(std::int32_t index, double field_sq) const;

  private:
    double x_ = 1;
    double kappa2_ = 0;
    bool p_ = false;
    double incident_scale_ = 1; ///< |E_inc|² of a wave whose tangential amplitude is 1
    double re_q0_ = 0;
    framework::dcomplex t_;
    std::vector<framework::dcomplex> q_;
    std::vector<framework::cvector2> amplitudes_; ///< M_j (t, 0): the amplitudes at the bottom of j
    std::vector<double> bottom_;                  ///< cm: the summed thickness of the elements below j
};

} // namespace layers
