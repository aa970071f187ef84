// A variable-thickness layer shown in nm, with a Gaussian distribution 50 nm wide by default.
#pragma once
#include "layers/rows/var_thick_layer.h"

namespace layers {

class thickness_averaging : public var_thick_layer
{
  public:
    thickness_averaging() : var_thick_layer(layer_type::thickness_averaging, "Thickness averaging")
    {
        variation = 5e-6f;
        distribution_kind = thickness_distribution_kind::gaussian;
    }

  protected:
    thickness_unit unit() const override { return {nm_unit.per_cm, 4, nm_unit.text}; }
};

} // namespace layers
