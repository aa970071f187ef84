/*
 * Checks spectral ranges in two strengths: a full test that returns the first fault as text, empty
 * when there is none, and a test for finite limits only, which throws a stream error.
 */
#include "framework/spectrum/stored_range.h"

#include <cmath>

#include "framework/spectrum/range_dialog.h"
#include "framework/text/spectral_units.h"
#include "platform/errors.h"

namespace framework {

std::string range_fault(float xmin, float xmax, std::int32_t points, std::uint8_t unit)
{
    // Must come first: NaN compares false with everything, so it would slip through the equality
    // and wavelength tests below.
    if (!std::isfinite(xmin) || !std::isfinite(xmax)) return "a spectral limit is no finite number";
    if (xmin == xmax) return "the first and the last x are equal";
    if (points < 2) return "a spectral range has fewer than 2 points";
    if (points > max_range_points) return "a spectral range has more than " + std::to_string(max_range_points) + " points";
    // Relies on none being the highest unit number.
    if (unit > spectral_units::none) return "the spectral unit " + std::to_string(unit) + " is unknown";
    const bool wavelength = unit == spectral_units::nanometre || unit == spectral_units::micron;
    if (wavelength && (xmin <= 0 || xmax <= 0)) return "a wavelength limit is not above 0";
    return {};
}

void require_finite_range(float xmin, float xmax)
{
    if (!std::isfinite(xmin) || !std::isfinite(xmax))
        throw platform::stream_error("Error: a spectral limit in the file is no number: the file is damaged!");
}

} // namespace framework
