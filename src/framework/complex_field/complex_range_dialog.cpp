/*
 * Asks for a new range in one of two ways: mode 2 runs its own dialog and validation here, while
 * the other modes go through the spectra's dialog on a local copy. In both cases the caller's
 * choice is written only after every check has passed, so a false result leaves it as it was.
 */
#include "framework/complex_field/complex_range_dialog.h"

#include <limits>

#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

// Mode 2, which the spectra do not have: the unit and the number of points.
bool unit_and_count_dialog(platform::form* owner, const complex_range_shown& shown,
                           complex_range_choice& choice)
{
    Trange_dialog dialog(owner);
    dialog.Unit_editor->set_text(std::string(spectral_unit_name(shown.unit)));
    // Two decimals more than the axis shows: an axis with 1 decimal gives limits with 3.
    const std::int32_t decimals = shown.x_decimals + 2;
    dialog.Minimum_editor->set_text(real_to_string(shown.xmin, 10, decimals));
    dialog.maximum_editor->set_text(real_to_string(shown.xmax, 10, decimals));
    dialog.no_points_editor->set_text(std::to_string(shown.no_points));
    // The limits are only for information in this mode and are not copied to the choice.
    dialog.Minimum_editor->set_enabled(false);
    dialog.maximum_editor->set_enabled(false);
    if (dialog.show_modal() != platform::mr::ok) return false;

    const auto n = platform::parse_int(platform::trim_blanks(dialog.no_points_editor->text()));
    // The upper bound is tested on the parsed value, before the cast to 32 bits below could change
    // it.
    if (!n || *n < 2 || *n > std::numeric_limits<std::int32_t>::max()) {
        message_box(range_dialog_error);
        return false;
    }
    if (*n > max_range_points) {
        message_box(too_many_points);
        return false;
    }
    choice.no_points = static_cast<std::int32_t>(*n);
    choice.unit = spectral_unit_code(dialog.Unit_editor->text());
    return true;
}

} // namespace

bool complex_range_dialog(platform::form* owner, std::int32_t mode, const complex_range_shown& shown,
                          complex_range_choice& choice)
{
    if (mode == 2) return unit_and_count_dialog(owner, shown, choice);
    // Modes 0 and 1 are the spectra's dialog, with its validation.
    spectral_range range{shown.xmin, shown.xmax, shown.no_points, shown.unit};
    if (!plain_range_dialog(owner, mode, range, shown.x_decimals)) return false;
    // When only the unit was edited, the limits and the count in the choice keep the caller's
    // values.
    if (mode == range_dialog_modes::everything) {
        choice.xmin = range.xmin;
        choice.xmax = range.xmax;
        choice.no_points = range.no_points;
    }
    choice.unit = range.unit;
    return true;
}

} // namespace framework
