// A rough interface: a formula of the wavenumber X with the constants C1 and C2 whose value scales the
// reflection and transmission amplitudes of the interface it is linked to in the prepared list.
#pragma once
#include <string>

#include "framework/formula/formula_tree.h"
#include "layers/rows/generic_layer.h"

namespace layers {

inline constexpr std::uint32_t roughness_grey = 0x808080;

class roughness_layer : public generic_layer
{
  public:
    roughness_layer();

    std::string formula = "1.0";
    framework::formula_tree tree; ///< compiled from `formula`; none when it does not compile
    float factor_r = 1;           ///< the formula's value at the current wavenumber
    float factor_t = 1;
    float c1 = 1;
    float c2 = 1;

    std::int32_t no_of_fit_parameters() override { return 2; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// Evaluates the formula at X = x with this row's C1 and C2 into both factors. A formula that did
    /// not compile, or a value beyond the float range, throws platform::computation_error.
    void prepare_wavenumber(float x) override;
    std::string cell_text(std::int32_t column) override;
    bool set_cell_text(std::int32_t column, const std::string& text) override;
    std::uint32_t cell_color() override { return roughness_grey; }

    /// Takes a formula text (upper-cased) and compiles it; true when it compiled.
    bool set_formula(const std::string& text);
};

} // namespace layers
