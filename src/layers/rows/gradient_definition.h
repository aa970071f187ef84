// The window "Gradient definition": the concentration profile y(x) over the depth x from 0 (top) to 1
// (bottom) of a gradient layer, computed from a formula of X with the six named constants C1 to C6.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "framework/spectrum/y_field.h"

namespace layers {

inline constexpr const char* gradient_definition_caption = "Gradient definition";

class Tgradient_definition : public framework::Ty_field
{
  public:
    explicit Tgradient_definition(platform::form* owner = nullptr);

    std::array<float, 6> constants{}; ///< C1 to C6
    std::array<std::string, 6> names; ///< at most 30 characters each, "Noname" at first

    /// y_i := the formula at X = x_i, Y = y_i with this window's constants and REFERENCE 0; a text that
    /// does not compile shows "Error in formula" and keeps the profile.
    void recalc() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

    /// The "Formula parameters" dialog: values and names taken on an OK whose six values are numbers;
    /// a value that is none shows the dialog again; Cancel changes nothing. True when taken.
    bool edit_parameters();

    platform::menu_item* Parameters1 = nullptr;
};

} // namespace layers
