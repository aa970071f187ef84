// The lower marker of a superlattice.
#pragma once
#include "layers/rows/generic_layer.h"

namespace layers {

class end_superlattice : public generic_layer
{
  public:
    end_superlattice() : generic_layer(layer_type::end_superlattice, "End superlattice") {}

    std::string cell_text(std::int32_t column) override
    {
        return column == layer_column::type ? "_" + type_name : std::string();
    }
};

} // namespace layers
