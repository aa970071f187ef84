/*
 * Builds the form in code: a caption row, six rows of label, value editor and name editor, then
 * two modal buttons. The constructor fills both the editor arrays and the separate Edit1 to Edit6
 * pointers, which refer to the same controls. A derived dialog may afterwards shift the name
 * column, which also resizes the form.
 */
#include "framework/fitting/gradient_parameter_dialog.h"

#include <string>

namespace framework {

namespace {

constexpr int first_row_top = 36;
constexpr int row_step = 28;
constexpr int value_left = 48;
constexpr int value_width = 110;
constexpr int name_width = 150;
// Leaves 14 pixels after the value column, which ends at 48 + 110 = 158.
constexpr int plain_names_left = 172;

} // namespace

Tgradient_parameter_dialog::Tgradient_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "gradient_parameter_dialog";
    set_caption("Formula parameters");
    centred_on_screen = true;
    set_client_size(340, 258);
    Label_values = &add<platform::label>("Label_values");
    Label_values->set_caption("Values");
    Label_values->set_bounds(value_left, 12, value_width, 17);
    Label_names = &add<platform::label>("Label_names");
    Label_names->set_caption("Names");
    Label_names->set_bounds(plain_names_left, 12, name_width, 17);
    for (int k = 0; k < 6; ++k) {
        // Rows are 28 pixels apart, so the tops run from 36 to 176.
        const int top = first_row_top + k * row_step;
        const std::string number = std::to_string(k + 1);
        auto& label = add<platform::label>("Label_C" + number);
        label.set_caption("C" + number);
        label.set_bounds(12, top + 4, 30, 17);
        Label_c[k] = &label;
        auto& value = add<platform::edit>("Edit" + number);
        value.set_bounds(value_left, top, value_width, 21);
        value_editors[k] = &value;
        auto& name_editor = add<platform::edit>("name_edit" + number);
        name_editor.set_bounds(plain_names_left, top, name_width, 21);
        name_editors[k] = &name_editor;
    }
    // Aliases of the array entries; they can only be set once the loop has created the editors.
    Edit1 = value_editors[0];
    Edit2 = value_editors[1];
    Edit3 = value_editors[2];
    Edit4 = value_editors[3];
    Edit5 = value_editors[4];
    Edit6 = value_editors[5];
    // Gives 36 + 6 * 28 + 10 = 214, so the 25-pixel buttons end at 239, inside the client height
    // of 258.
    const int buttons_top = first_row_top + 6 * row_step + 10;
    ok_button = &add<platform::button>("ok_button");
    ok_button->set_caption("OK");
    ok_button->modal_result = platform::mr::ok;
    ok_button->is_default = true;
    ok_button->set_bounds(70, buttons_top, 89, 25);
    cancel_button = &add<platform::button>("cancel_button");
    cancel_button->set_caption("Cancel");
    cancel_button->modal_result = platform::mr::cancel;
    cancel_button->is_cancel = true;
    cancel_button->set_bounds(180, buttons_top, 89, 25);
}

void Tgradient_parameter_dialog::move_names_to(int left)
{
    Label_names->set_bounds(left, 12, name_width, 17);
    for (auto* editor : name_editors) editor->set_bounds(left, editor->top(), name_width, 21);
    // The 18-pixel right margin matches the constructor's width: 172 + 150 + 18 = 340.
    set_client_size(left + name_width + 18, client_height());
}

} // namespace framework
