// The window "Color View" of a colour view: tristimulus values, L*a*b*, the RGB values, the sample's
// colour and the colour at a lightness chosen with a scroll bar. It computes nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"
#include "platform/panels.h"
#include "platform/range_controls.h"

namespace quantities {

class Tcolor_window : public platform::form
{
  public:
    explicit Tcolor_window(platform::form* owner = nullptr);

    // The values, written by the quantity (X, Y, Z, L*, a*, b*) or by update (R, G, B).
    platform::label* x_value = nullptr;
    platform::label* y_value = nullptr;
    platform::label* z_value = nullptr;
    platform::label* l_star_value = nullptr;
    platform::label* a_star_value = nullptr;
    platform::label* b_star_value = nullptr;
    platform::label* red_value = nullptr;
    platform::label* green_value = nullptr;
    platform::label* blue_value = nullptr;
    /// "Illuminating spectrum:" A, D65, C.
    platform::combo_box* illuminant_choice = nullptr;
    platform::panel* color_area = nullptr; ///< the sample's colour
    platform::panel* bright = nullptr;     ///< the colour at the chosen lightness
    platform::scroll_bar* new_lstar = nullptr;

    /// The index chosen in the illuminant box, stored at every change; read by the computation, which
    /// may run on the fit thread and so never reads the box itself.
    std::atomic<std::int32_t> illuminant{1};
    std::int32_t red = 0, green = 0, blue = 0;
    std::int32_t bright_red = 0, bright_green = 0, bright_blue = 0;
    std::string caption_text = "Color View";

    /// The position of new_lstar, kept at every move for the same reason as `illuminant`.
    float lightness() const { return float(lightness_.load()); }

    /// Only while the window is visible: the R, G, B labels, both swatches and the caption from the
    /// fields.
    void update();
    /// Closing only hides the window; the fields and labels stay.
    void free_resources();
    /// Shows the window again as it was.
    void restore_resources();

  private:
    std::atomic<std::int32_t> lightness_{70};
};

} // namespace quantities
