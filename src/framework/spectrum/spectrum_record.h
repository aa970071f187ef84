// What a spectrum reader may change of its window: the grid and values, the unit, the comment, the axis
// texts and the changed mark. A reader fills a copy, which the window takes over afterwards.
#pragma once
#include <optional>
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
    /// Set by readers that set the range with its unit (`set_range`): the window then names its x axis
    /// after the unit instead of taking x_axis_text.
    bool axis_from_unit = false;

    /// The sample texts of an OPUS file (UTF-8), which that reader also joins into the comment.
    struct sample_texts
    {
        std::string sample_name;
        std::string operator_name;
        std::string sample_form;
    };
    std::optional<sample_texts> opus; ///< set by the OPUS reader only
};

} // namespace framework
