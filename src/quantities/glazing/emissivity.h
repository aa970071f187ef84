// Emissivities from a far-infrared reflectance spectrum at the EN 673 wavelengths.
#pragma once
#include "quantities/base/integral_quantity.h"

namespace quantities {

/// 1 - the mean of the spectrum at the 30 EN 673 wavenumbers.
class emissivity_n : public integral_quantity
{
  public:
    emissivity_n() : emissivity_n("Emissivity (normal)") {}
    void compute() override;

  protected:
    explicit emissivity_n(std::string type_name) : integral_quantity(std::move(type_name)) {}
    virtual float corrected(float e) const { return e; }
};

/// The normal emissivity times the EN 673 ratio.
class emissivity_e : public emissivity_n
{
  public:
    emissivity_e() : emissivity_n("Emissivity (effective)") {}

  protected:
    float corrected(float e) const override;
};

} // namespace quantities
