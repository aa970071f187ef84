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

    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override
    {
        if (index == 1) simple_layer::get_fit_parameter(index, digits, value);
    }
    void set_fit_parameter(std::int32_t index, float value) override
    {
        if (index == 1) simple_layer::set_fit_parameter(index, value);
    }
    /// Only the thickness; true when the text is a number.
    bool set_cell_text(std::int32_t column, const std::string& text) override
    {
        return column == layer_column::thickness && set_thickness_text(text);
    }

  protected:
    thickness_unit unit() const override { return mm_unit; }
};

} // namespace layers
