// The incidence or exit medium of a stack: a material without a thickness that plays a part.
#pragma once
#include "layers/rows/simple_layer.h"

namespace layers {

class halfspace : public simple_layer
{
  public:
    halfspace() : simple_layer(layer_type::halfspace, "Halfspace") {}

    std::int32_t no_of_fit_parameters() override { return 0; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override
    {
        generic_layer::get_fit_parameter(index, digits, value);
    }
    void name_of_fit_parameter(std::int32_t index, std::string& text) override
    {
        generic_layer::name_of_fit_parameter(index, text);
    }
    void set_fit_parameter(std::int32_t, float) override {}
    /// The type name and the material only.
    std::string cell_text(std::int32_t column) override
    {
        return column <= layer_column::material ? simple_layer::cell_text(column) : std::string();
    }
};

} // namespace layers
