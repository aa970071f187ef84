/*
 * Adds a formula box to the spectrum window and applies its text to the values. The button's click
 * leads to the recalculation, then to the redraw, and finally takes the focus from the box. The
 * box is also the only place the formula text is kept, so storing and loading go through it.
 */
#include "framework/spectrum/y_field.h"

#include <cctype>

#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/formula_values.h"
#include "framework/spectrum/spectrum_stream.h"
#include "framework/text/user_messages.h"

namespace framework {

Ty_field::Ty_field(platform::form* owner) : Tgeneric_y_field(owner)
{
    type_name = y_field_type_name;
    // Without a toolbar the box is created on the window itself, since recalculating, storing and
    // loading use it unconditionally. The label and the button then stay null.
    if (toolbar) {
        formula_label = &toolbar->add<platform::label>("formula_label");
        formula_label->set_caption("Y(X,Y)=");
        formula_label->set_bounds(260, 7, 50, 17);
        formula_editor = &toolbar->add<platform::edit>("formula_editor");
        formula_editor->set_bounds(312, 4, 220, 21);
        apply_formula = &toolbar->add<platform::tool_button>("apply_formula");
        apply_formula->set_caption("Go!");
        apply_formula->set_bounds(536, 2, 40, 25);
        apply_formula->on_click = [this] { apply_formulaClick(); };
    } else {
        formula_editor = &add<platform::edit>("formula_editor");
    }
    formula_editor->hint = "Edit the formula";
    formula_editor->show_hint = true;
    formula_editor->on_key_press = [](char& c) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    set_active_control(nullptr);
}

void Ty_field::recalc()
{
    if (!apply_formula_to_values(formula_editor->text(), formula, xmin, xmax, y_values)) {
        message_box(formula_error_message);
        // Leaves before the window is marked as changed.
        return;
    }
    changed = 1;
}

void Ty_field::apply_formulaClick()
{
    recalc();
    // Requested before update_plot. Both also run after a formula error, as recalc returns
    // normally then.
    set_full_repaint(10);
    update_plot();
    set_active_control(nullptr);
}

void Ty_field::process_key_input(platform::key_code key, platform::shift_state shift)
{
    // Otherwise typing a formula would also trigger the window's own keys.
    if (active_control() == formula_editor) return;
    Tgeneric_y_field::process_key_input(key, shift);
}

void Ty_field::store_config(platform::config_stream& stream)
{
    // The base class data comes first; load_config must read in the same order.
    Tgeneric_y_field::store_config(stream);
    write_formula_level(stream, formula_editor->text(), write_version);
}

void Ty_field::load_config(platform::config_stream& stream)
{
    Tgeneric_y_field::load_config(stream);
    // Only the text is restored: no recalculation runs here, so the formula is not applied a
    // second time to the loaded values.
    formula_editor->set_text(read_formula_level(stream, read_version));
}

} // namespace framework
