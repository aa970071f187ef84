// What a spectrum reader may change of its window: the grid and values, the unit, the comment, the axis
// texts and the changed mark. A reader fills a copy, which the window takes over afterwards.
#pragma once
#include <string>

#include "framework/spectrum/equidistant_grid.h"
#include "framework/text/spectral_units.h"

namespace framework {

struct spectrum_record
{
    equidistant_grid grid;
    spectral_unit unit = spectral_units::none;
    std::string comment;     ///< UTF-8
    std::string x_axis_text; ///< the x axis `text` of the window's plot record
    std::string y_axis_text; ///< the y axis `text`
    bool changed = false;    ///< set by readers that mark the window changed
};

} // namespace framework
