/*
 * Lets the user edit a spectral range in a modal form and hands it back only when the entries
 * pass. The constructor builds the controls, and plain_range_dialog fills them, waits for the form
 * to close and parses their texts. Results gather in a copy that is assigned to the caller's range
 * in one step at the end, so each false return leaves that range as it was.
 */
#include "framework/spectrum/range_dialog.h"

#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

platform::label& add_label(platform::form& f, const char* caption, int top)
{
    auto& l = f.add<platform::label>();
    l.set_caption(caption);
    l.set_bounds(16, top + 4, 110, 17);
    return l;
}

platform::edit& add_edit(platform::form& f, const char* name, int top)
{
    auto& e = f.add<platform::edit>(name);
    e.set_bounds(132, top, 121, 21);
    return e;
}

// Gives nullopt both for text that is no number and for a number beyond float, such as 1e39. The
// range test must precede the cast, since converting an out-of-range double to float is undefined.
std::optional<float> limit_value(const std::string& text)
{
    const auto value = platform::parse_double(platform::trim_blanks(text));
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return static_cast<float>(*value);
}

} // namespace

Trange_dialog::Trange_dialog(platform::form* owner) : platform::form(owner)
{
    name = "range_dialog";
    set_caption("Spectral range");
    set_client_size(270, 172);
    add_label(*this, "Minimum", 12);
    Minimum_editor = &add_edit(*this, "Minimum_editor", 12);
    add_label(*this, "Maximum", 40);
    maximum_editor = &add_edit(*this, "maximum_editor", 40);
    add_label(*this, "Number of points", 68);
    no_points_editor = &add_edit(*this, "no_points_editor", 68);
    add_label(*this, "Unit", 96);
    Unit_editor = &add<platform::combo_box>("Unit_editor");
    Unit_editor->set_bounds(132, 96, 121, 21);
    // The selected text, not its index, is later turned into the unit code, so a changed wording
    // must still be known to spectral_unit_code.
    Unit_editor->set_items({"1/cm", "nm", "eV", "micron", "THz", "None"});
    ok_button = &add<platform::button>("ok_button");
    ok_button->set_caption("OK");
    ok_button->modal_result = platform::mr::ok;
    ok_button->is_default = true;
    ok_button->set_bounds(40, 134, 89, 25);
    cancel_button = &add<platform::button>("cancel_button");
    cancel_button->set_caption("Cancel");
    cancel_button->modal_result = platform::mr::cancel;
    cancel_button->is_cancel = true;
    cancel_button->set_bounds(144, 134, 89, 25);
}

bool plain_range_dialog(platform::form* owner, std::int32_t mode, spectral_range& range,
                        std::int16_t x_decimals)
{
    Trange_dialog dialog(owner);
    dialog.Unit_editor->set_text(std::string(spectral_unit_name(range.unit)));
    // With x_decimals 2 the limits show 4 decimals; in the mode that edits everything, these texts
    // are parsed back on OK.
    dialog.Minimum_editor->set_text(real_to_string(range.xmin, 10, x_decimals + 2));
    dialog.maximum_editor->set_text(real_to_string(range.xmax, 10, x_decimals + 2));
    dialog.no_points_editor->set_text(std::to_string(range.no_points));
    const bool unit_only = mode == range_dialog_modes::unit_only;
    if (unit_only) {
        dialog.Minimum_editor->set_enabled(false);
        dialog.maximum_editor->set_enabled(false);
        dialog.no_points_editor->set_enabled(false);
    }
    if (dialog.show_modal() != platform::mr::ok) return false;

    // Starting from a copy keeps the limits and count when only the unit is edited.
    spectral_range result = range;
    if (mode == range_dialog_modes::everything) {
        const auto xmin = limit_value(dialog.Minimum_editor->text());
        const auto xmax = limit_value(dialog.maximum_editor->text());
        const auto n = platform::parse_int(platform::trim_blanks(dialog.no_points_editor->text()));
        // The empty optionals are ruled out before any is dereferenced. Limits are compared as
        // floats, so 1000 and 1000.00001 count as equal and are refused.
        if (!xmin || !xmax || !n || *n < min_range_points || *n > std::numeric_limits<std::int32_t>::max() ||
            !(*xmin < *xmax)) {
            message_box(range_dialog_error);
            return false;
        }
        // 16777216 points pass and 16777217 get this message, but a count beyond 32 bits has
        // already failed above with the general one.
        if (*n > max_range_points) {
            message_box(too_many_points);
            return false;
        }
        result.xmin = *xmin;
        result.xmax = *xmax;
        result.no_points = static_cast<std::int32_t>(*n);
    }
    result.unit = spectral_unit_code(dialog.Unit_editor->text());
    range = result;
    return true;
}

} // namespace framework
