/*
 * Lets the user edit the legend's position, width, text height and mode as whole numbers in a
 * modal dialog. The form builds its fields with preset texts, which edit_legend_parameters()
 * replaces with the current values before showing it. The legend changes only after OK and only if
 * all five texts can be read.
 */
#include "framework/collector/legend_dialog.h"

#include <limits>
#include <optional>
#include <string>

#include "framework/text/user_messages.h"
#include "platform/panels.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

// The label sits 4 lower than the edit to line up with its text. The form holds the new edit, and
// the caller keeps only its address.
platform::edit& labelled_edit(platform::form& f, const char* name, const char* caption, int top)
{
    auto& l = f.add<platform::label>(std::string(name) + "_label");
    l.set_caption(caption);
    l.set_bounds(32, top + 4, 100, 17);
    auto& e = f.add<platform::edit>(name);
    e.set_bounds(140, top, 100, 21);
    return e;
}

// Gives nothing both for text that is no integer and for one out of range: 3000000000 exceeds
// 2147483647 and is refused instead of being cut to 32 bits.
std::optional<std::int32_t> int32_of(const std::string& text)
{
    const auto v = platform::parse_int(platform::trim_blanks(text));
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

} // namespace

Tlegend_para::Tlegend_para(platform::form* owner) : platform::form(owner)
{
    name = "legend_para";
    set_caption("Legend parameters");
    set_client_size(276, 269);
    auto& bevel = add<platform::panel>("Bevel1");
    bevel.set_bounds(16, 12, 244, 180);
    bevel.set_caption("");
    top_edit = &labelled_edit(*this, "top_edit", "Top position:", 24);
    left_edit = &labelled_edit(*this, "left_edit", "Left position:", 56);
    width_edit = &labelled_edit(*this, "width_edit", "Width:", 88);
    height_edit = &labelled_edit(*this, "height_edit", "Text height:", 120);
    mode_edit = &labelled_edit(*this, "mode_edit", "Mode:", 152);
    top_edit->set_text("10");
    left_edit->set_text("10");
    width_edit->set_text("50");
    height_edit->set_text("8");
    mode_edit->set_text("1");
    Button1 = &add<platform::button>("Button1");
    Button1->set_caption("OK");
    Button1->modal_result = platform::mr::ok;
    Button1->is_default = true;
    Button1->set_bounds(40, 216, 89, 25);
    Button2 = &add<platform::button>("Button2");
    Button2->set_caption("Cancel");
    Button2->modal_result = platform::mr::cancel;
    Button2->is_cancel = true;
    Button2->set_bounds(148, 216, 89, 25);
    set_active_control(Button1);
}

// Returns true only when new values were stored, so a caller can take false as "nothing changed",
// whether after Cancel or after the error message.
bool edit_legend_parameters(platform::form* owner, legend_parameters& legend)
{
    Tlegend_para dialog(owner);
    dialog.top_edit->set_text(std::to_string(legend.top));
    dialog.left_edit->set_text(std::to_string(legend.left));
    dialog.width_edit->set_text(std::to_string(legend.width));
    dialog.height_edit->set_text(std::to_string(legend.letter_height));
    dialog.mode_edit->set_text(std::to_string(legend.mode));
    if (dialog.show_modal() != platform::mr::ok) return false;
    const auto top = int32_of(dialog.top_edit->text());
    const auto left = int32_of(dialog.left_edit->text());
    const auto width = int32_of(dialog.width_edit->text());
    const auto height = int32_of(dialog.height_edit->text());
    const auto mode = int32_of(dialog.mode_edit->text());
    // All five are read before the first is stored, so one bad field cannot leave the legend half
    // changed. Zero and negative numbers pass, as only the form of the number is tested.
    if (!top || !left || !width || !height || !mode) {
        message_box(legend_dialog_error);
        return false;
    }
    legend.top = *top;
    legend.left = *left;
    legend.width = *width;
    legend.letter_height = *height;
    legend.mode = *mode;
    return true;
}

} // namespace framework
