// A coherent film whose thickness is shown and fitted in nm.
#pragma once
#include "layers/rows/simple_layer.h"

namespace layers {

class thin_film : public simple_layer
{
  public:
    thin_film() : simple_layer(layer_type::thin_film, "Thin film") { thickness = 1e-5f; }

  protected:
    thickness_unit unit() const override { return nm_unit; }
    bool thickness_only() const override { return true; }
};

} // namespace layers
