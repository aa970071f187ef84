// A coherent film whose thickness is shown and fitted in nm.
#pragma once
#include "layers/rows/simple_layer.h"

namespace layers {

class thin_film : public simple_layer
{
  public:
    thin_film() : simple_layer(layer_type::thin_film, "Thin film") { thickness = 1e-5f; }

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
    thickness_unit unit() const override { return nm_unit; }
};

} // namespace layers
