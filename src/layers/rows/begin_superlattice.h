// The upper marker of a superlattice: the rows between it and the end marker below it are repeated
// `repeat_count` times in the prepared list.
#pragma once
#include "layers/rows/generic_layer.h"

namespace layers {

class begin_superlattice : public generic_layer
{
  public:
    begin_superlattice() : generic_layer(layer_type::begin_superlattice, "Begin superlattice") {}

    std::int32_t repeat_count = 1; ///< 1 or more; a smaller count read from a record walks as 1

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::string cell_text(std::int32_t column) override;
    /// Column 4 takes an integer of 1 or more; anything else is refused and the count stays.
    bool set_cell_text(std::int32_t column, const std::string& text) override;
};

} // namespace layers
