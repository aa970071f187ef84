// The absorption distribution: the absorbed fraction of the incident flux per micrometre of height,
// from the field of the electric-field distribution (see field_profile.h for the formula).
#pragma once
#include "layers/distributions/electric_field_distribution.h"

namespace layers {

inline constexpr const char* absorption_distribution_type_name = "Absorption distribution";

class TAbsorption_distribution : public TElectric_field_distribution
{
  public:
    explicit TAbsorption_distribution(platform::form* owner = nullptr);

    /// dA/dz in 1/µm at height z (cm) from the field modulus there.
    float recompute(float value, float wavenumber, double z) override;
};

} // namespace layers
