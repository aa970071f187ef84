#include "framework/complex_field/complex_range_dialog.h"

#include <limits>
#include <optional>

#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

std::optional<float> real_of(const std::string& text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<std::int32_t> integer_of(const std::string& text)
{
    const auto v = platform::parse_int(platform::trim_blanks(text));
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

} // namespace

bool complex_range_dialog(platform::form* owner, std::int32_t mode, const complex_range_shown& shown,
                          complex_range_choice& choice)
{
    Trange_dialog dialog(owner);
    dialog.Unit_editor->set_text(std::string(spectral_unit_name(shown.unit)));
    const std::int32_t decimals = shown.x_decimals + 2;
    dialog.Minimum_editor->set_text(real_to_string(shown.xmin, 10, decimals));
    dialog.maximum_editor->set_text(real_to_string(shown.xmax, 10, decimals));
    dialog.no_points_editor->set_text(std::to_string(shown.no_points));
    if (mode == 1 || mode == 2) {
        dialog.Minimum_editor->set_enabled(false);
        dialog.maximum_editor->set_enabled(false);
    }
    if (mode == 1) dialog.no_points_editor->set_enabled(false);

    if (dialog.show_modal() != platform::mr::ok) return false;

    complex_range_choice result = choice;
    bool valid = true;
    if (mode == 0) {
        const auto lo = real_of(dialog.Minimum_editor->text());
        const auto hi = real_of(dialog.maximum_editor->text());
        const auto n = integer_of(dialog.no_points_editor->text());
        valid = lo && hi && n && *n >= 2 && *lo < *hi;
        if (valid) {
            result.xmin = *lo;
            result.xmax = *hi;
            result.no_points = *n;
        }
    } else if (mode == 2) {
        const auto n = integer_of(dialog.no_points_editor->text());
        valid = n && *n >= 2;
        if (valid) result.no_points = *n;
    }
    if (!valid) {
        message_box(range_dialog_error);
        return false;
    }
    result.unit = spectral_unit_code(dialog.Unit_editor->text());
    choice = result;
    return true;
}

} // namespace framework
