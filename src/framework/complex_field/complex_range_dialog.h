// The range dialog "Spectral range" of the complex field: limits, number of points and unit.
#pragma once
#include <cstdint>

#include "framework/spectrum/range_dialog.h"
#include "framework/text/spectral_units.h"
#include "platform/form.h"

namespace framework {

/// What the range dialog shows: the window's grid, unit and the decimals of its x axis.
struct complex_range_shown
{
    float xmin = 0;
    float xmax = 1;
    std::int32_t no_points = 20;
    spectral_unit unit = spectral_units::none;
    std::int16_t x_decimals = 1;
};

/// The result of the range dialog, written only on OK with valid input.
struct complex_range_choice
{
    float xmin = 0;
    float xmax = 1;
    std::int32_t no_points = 20;
    spectral_unit unit = spectral_units::none;
};

/// Shows the dialog (the spectra's form `Trange_dialog`). Mode 0 edits everything, mode 1 only the unit, mode
/// 2 the unit and the number of points. On OK, mode 0 needs two real limits with the minimum below the
/// maximum and an integer count, mode 2 an integer count; a count must be at least 2, since a grid of one
/// point has no spacing. Invalid input shows "Error in dialog parameters" and gives false; Cancel gives
/// false. Only a valid OK writes `choice`: the edited values of the mode and the unit of the combo box's text
/// ("None" and unlisted texts give no unit).
bool complex_range_dialog(platform::form* owner, std::int32_t mode, const complex_range_shown& shown,
                          complex_range_choice& choice);

} // namespace framework
