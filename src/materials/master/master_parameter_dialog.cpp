/*
 * Lets the user edit value, digits and name of the six masters in one modal form. The form extends
 * the gradient parameter dialog with a column of digit editors, lined up with the inherited value
 * editors. The function below fills the editors from the model, writes back what converts, and
 * repeats until all numbers convert or the user leaves.
 */
#include "materials/master/master_parameter_dialog.h"

#include <string>

#include "framework/text/number_text.h"
#include "materials/core/susceptibility.h"
#include "materials/master/master_model.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace materials {

namespace {
constexpr int digits_left = 172;
constexpr int digits_width = 40;
} // namespace

Tmaster_parameter_dialog::Tmaster_parameter_dialog(platform::form* owner) : Tgradient_parameter_dialog(owner)
{
    name = "master_parameter_dialog";
    set_caption("Master parameters");
    // Makes room for the digits column: it spans 172 to 212, so the names start at 226.
    move_names_to(digits_left + digits_width + 14);
    Label_digits = &add<platform::label>("Label_digits");
    Label_digits->set_caption("Digits");
    Label_digits->set_bounds(digits_left, 12, digits_width, 17);
    for (std::size_t k = 0; k < digit_editors.size(); ++k) {
        auto& e = add<platform::edit>("digit" + std::to_string(k + 1));
        e.set_bounds(digits_left, value_editors[k]->top(), digits_width, 21);
        digit_editors[k] = &e;
    }
    digit1 = digit_editors[0];
    digit2 = digit_editors[1];
    digit3 = digit_editors[2];
    digit4 = digit_editors[3];
    digit5 = digit_editors[4];
    digit6 = digit_editors[5];
}

void master_parameter_dialog(Tmaster_model& model)
{
    Tmaster_parameter_dialog dialog(&model);
    // Each round refills the editors from the model, so an entry that failed shows its stored
    // value again. Entries accepted in an earlier round stay stored even if the user then cancels.
    for (;;) {
        for (std::size_t k = 0; k < master_count; ++k) {
            dialog.value_editors[k]->set_text(
                framework::real_to_string(model.master_values[k], 12, model.master_digits[k]));
            dialog.digit_editors[k]->set_text(framework::int_to_string(model.master_digits[k], 1));
            dialog.name_editors[k]->set_text(model.master_names[k]);
        }
        if (dialog.show_modal() != platform::mr::ok) return;
        bool all_converted = true;
        for (std::size_t k = 0; k < master_count; ++k) {
            const auto value = platform::parse_double(platform::trim_blanks(dialog.value_editors[k]->text()));
            // A number that parses but does not fit a 32-bit float counts as not converted.
            if (value && platform::fits_float32(*value))
                model.master_values[k] = static_cast<float>(*value);
            else
                all_converted = false;
            const auto digits = platform::parse_int(platform::trim_blanks(dialog.digit_editors[k]->text()));
            // Only the low byte is kept: 300 is stored as 44 and -1 as 255.
            if (digits)
                model.master_digits[k] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(*digits) & 0xFF);
            else
                all_converted = false;
            model.master_names[k] = cut_to_characters(dialog.name_editors[k]->text(), term_name_length);
        }
        if (all_converted) return;
    }
}

} // namespace materials
