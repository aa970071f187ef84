// A layer whose thickness varies over the measured spot: a thickness, the width of its distribution
// and the kind of distribution (1 rectangular, 2 Gaussian), shown in micron.
#pragma once
#include "layers/rows/simple_layer.h"

namespace layers {

/// The kind of a thickness distribution, as records store it.
namespace thickness_distribution_kind {
inline constexpr std::int32_t rectangular = 1;
inline constexpr std::int32_t gaussian = 2;
} // namespace thickness_distribution_kind

class var_thick_layer : public simple_layer
{
  public:
    var_thick_layer() : var_thick_layer(layer_type::var_thick, "Variable thickness") {}

    float variation = 0; ///< cm
    std::int32_t distribution_kind = thickness_distribution_kind::rectangular;

    std::int32_t no_of_fit_parameters() override { return 2; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::string cell_text(std::int32_t column) override;
    /// Column 2 toggles the coherence; 3, 4 and 6 take a number when the text is one; always true.
    bool set_cell_text(std::int32_t column, const std::string& text) override;
    void edit() override {}

  protected:
    var_thick_layer(std::int32_t code, std::string name) : simple_layer(code, std::move(name)) {}
    thickness_unit unit() const override { return {micron_unit.per_cm, 4, micron_unit.text}; }
};

} // namespace layers
