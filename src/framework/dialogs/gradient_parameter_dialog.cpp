/*
 * The constructor builds the whole form: two column headings, six rows of label, value editor and
 * name editor, and the button pair from add_ok_cancel_buttons. The pointers it stores are how
 * users reach the controls afterwards.
 */
#include "framework/dialogs/gradient_parameter_dialog.h"

#include <string>

#include "framework/dialogs/ok_cancel_buttons.h"

namespace framework {

Tgradient_parameter_dialog::Tgradient_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "gradient_parameter_dialog";
    set_caption("Formula parameters");
    set_client_size(330, 250);
    Label_values = &add<platform::label>("Label_values");
    Label_values->set_caption("Values");
    Label_values->set_bounds(48, 8, 100, 17);
    Label_names = &add<platform::label>("Label_names");
    Label_names->set_caption("Names");
    Label_names->set_bounds(176, 8, 100, 17);
    for (int i = 0; i < 6; ++i) {
        // Rows are 28 pixels apart: the first editor starts at 30, the sixth at 170 and ends at
        // 191, clear of the buttons at 206.
        const int top = 30 + i * 28;
        // Names and captions count from 1, the arrays from 0: value_editors[0] is Edit1.
        const std::string number = std::to_string(i + 1);
        constant_labels[i] = &add<platform::label>("Label_C" + number);
        constant_labels[i]->set_caption("C" + number);
        constant_labels[i]->set_bounds(12, top + 4, 30, 17);
        value_editors[i] = &add<platform::edit>("Edit" + number);
        value_editors[i]->set_bounds(48, top, 120, 21);
        name_editors[i] = &add<platform::edit>("Name" + number);
        name_editors[i]->set_bounds(176, top, 140, 21);
    }
    const auto buttons = framework::add_ok_cancel_buttons(*this, 80, 206);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
}

} // namespace framework
