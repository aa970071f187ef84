// An incoherent slab (a substrate, a cover glass) whose thickness is shown and fitted in mm.
#pragma once
#include "layers/rows/simple_layer.h"

namespace layers {

class thick_layer : public simple_layer
{
  public:
    thick_layer() : simple_layer(layer_type::thick_layer, "Thick layer")
    {
        thickness = 0.1f;
        coherent = 0;
    }

  protected:
    thickness_unit unit() const override { return mm_unit; }
    bool thickness_only() const override { return true; }
};

} // namespace layers
