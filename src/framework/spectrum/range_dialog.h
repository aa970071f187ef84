// The dialog "Spectral range": the limits, the number of points and the spectral unit of a spectrum.
#pragma once
#include <cstdint>

#include "framework/text/spectral_units.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace framework {

class Trange_dialog : public platform::form
{
  public:
    explicit Trange_dialog(platform::form* owner = nullptr);

    platform::edit* Minimum_editor = nullptr;
    platform::edit* maximum_editor = nullptr;
    platform::edit* no_points_editor = nullptr;
    platform::combo_box* Unit_editor = nullptr;
    platform::button* ok_button = nullptr;
    platform::button* cancel_button = nullptr;
};

struct spectral_range
{
    float xmin = 1000;
    float xmax = 5000;
    std::int32_t no_points = 20;
    spectral_unit unit = spectral_units::none;
};

namespace range_dialog_modes {
inline constexpr std::int32_t everything = 0;
inline constexpr std::int32_t unit_only = 1;
} // namespace range_dialog_modes

/// The message of invalid entries.
inline constexpr const char* range_dialog_error = "Error in dialog parameters";

/// The largest point count the range dialogs accept. Each point costs 4 bytes in every value array of a
/// spectrum window (a subclass holds several, the complex field more), and every point is drawn and
/// recomputed: 2^24 points are 64 MB per array, far above any measured spectrum (high-resolution
/// infrared scans have some 10^5 points), while the 2^31 - 1 an edit can hold would ask for 8 GB per
/// array and end the program instead of giving a message.
inline constexpr std::int32_t max_range_points = 1 << 24;
/// The smallest point count they accept: a grid of one point has no spacing.
inline constexpr std::int32_t min_range_points = 2;
/// Whether a point count is one the range dialogs accept.
constexpr bool valid_range_points(std::int64_t n)
{
    return n >= min_range_points && n <= max_range_points;
}
inline constexpr const char* too_many_points =
    "Error: a spectrum holds at most 16777216 points; the range is not changed!";

/// Shows the dialog modally, filled from `range` (limits with x_decimals + 2 decimals). Mode 0 edits
/// everything and, on OK, demands two real limits with the minimum below the maximum and an integer
/// count of at least 2 (a grid of one point has no spacing); invalid entries show "Error in dialog
/// parameters" and give false, a count above max_range_points its own message. Mode 1 edits only the unit. On a valid OK the entries are written to
/// `range` and the result is true; Cancel gives false and changes nothing.
bool plain_range_dialog(platform::form* owner, std::int32_t mode, spectral_range& range,
                        std::int16_t x_decimals);

} // namespace framework
