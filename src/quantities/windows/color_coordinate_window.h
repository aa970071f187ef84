// The dialog "Color coordinate" in which a colour-coordinate quantity chooses its coordinate, its
// illuminant and its observer.
#pragma once
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace quantities {

class Tcolor_coordinate_window : public platform::form
{
  public:
    /// Three boxes showing L*, D65 and 2°, and the button "Ok".
    explicit Tcolor_coordinate_window(platform::form* owner = nullptr);

    /// "L*" to "b": index = the coordinate type (the last three are Hunter L, a, b).
    platform::combo_box* type_choice = nullptr;
    /// "A", "D65", "C": index = the illuminant.
    platform::combo_box* illuminant_choice = nullptr;
    /// "2°", "10°": index = the observer.
    platform::combo_box* observer_choice = nullptr;
    platform::button* ok_button = nullptr;
};

} // namespace quantities
