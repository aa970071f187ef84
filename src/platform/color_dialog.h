// The colour dialog: preset with a colour, returns the chosen one.
#pragma once
#include <vector>

#include "platform/colors.h"

namespace platform {

class color_dialog
{
  public:
    platform::color colour = colors::black; ///< in: the preset; out: the chosen colour on OK
    std::vector<platform::color> custom_colors;
    /// Runs the dialog through the host; true on OK (colour then holds the choice). Cancel leaves colour.
    bool execute();
};

} // namespace platform
