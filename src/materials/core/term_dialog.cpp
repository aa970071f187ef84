/*
 * Builds the common OK/Cancel form and runs the modal loop that moves values between a term's
 * variables and the form's editors. A dialog adds its editors row by row, then hands
 * run_term_dialog lists that pair each editor with its target; the targets are written only after
 * an OK whose numbers all pass term_number. The lists hold plain pointers, so editors and targets
 * must live until the call returns.
 */
#include "materials/core/term_dialog.h"

#include "framework/objects/generic_zento_object.h"
#include "framework/text/number_text.h"
#include "materials/core/ascii_case.h"
#include "materials/core/susceptibility.h"
#include "platform/dialogs.h"
#include "platform/float32.h"
#include "platform/programs.h"
#include "platform/strict_number.h"

namespace materials {

std::optional<float> term_number(std::string_view text)
{
    // A text can parse and still be refused: "1e39" is a valid double but lies above the float
    // limit of about 3.4e38.
    const auto value = platform::parse_double(platform::trim_blanks(text));
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return static_cast<float>(*value);
}

TOKBottomDlg::TOKBottomDlg(platform::form* owner) : platform::form(owner)
{
    name = "OKBottomDlg";
    set_caption("Dialog");
    centred_on_screen = true;
    set_client_size(384, 246);
    Bevel1 = &add<platform::panel>("Bevel1");
    Bevel1->bevel_outer = platform::bevel::lowered;
    Bevel1->set_bounds(8, 8, 368, 196);
    OKBtn = &add<platform::button>("OKBtn");
    OKBtn->set_caption("OK");
    OKBtn->modal_result = platform::mr::ok;
    OKBtn->is_default = true;
    OKBtn->set_bounds(100, 212, 75, 25);
    CancelBtn = &add<platform::button>("CancelBtn");
    CancelBtn->set_caption("Cancel");
    CancelBtn->modal_result = platform::mr::cancel;
    CancelBtn->is_cancel = true;
    CancelBtn->set_bounds(190, 212, 75, 25);
}

platform::button& TOKBottomDlg::add_help_button(std::int32_t topic)
{
    help_topic = topic;
    // A second call changes only the topic and returns the button already there.
    if (!HelpBtn) {
        HelpBtn = &add<platform::button>("HelpBtn");
        HelpBtn->set_caption("&Help");
        HelpBtn->set_bounds(280, 212, 75, 25);
        HelpBtn->on_click = [this] { HelpBtnClick(); };
    }
    return *HelpBtn;
}

platform::edit& TOKBottomDlg::add_labelled_editor(std::string caption, std::string editor_name, int row,
                                                  std::string hint)
{
    // Rows are 28 pixels apart: row 2 puts the editor at 16 + 2 * 28 = 72 and its label 4 lower,
    // at 76.
    const int top = 16 + row * 28;
    auto& l = add<platform::label>();
    l.set_caption(std::move(caption));
    l.set_bounds(20, top + 4, 150, 17);
    auto& e = add<platform::edit>(std::move(editor_name));
    e.set_bounds(180, top, 150, 21);
    if (!hint.empty()) {
        e.hint = std::move(hint);
        e.show_hint = true;
    }
    return e;
}

void TOKBottomDlg::HelpBtnClick()
{
    // The help file has no context addressing here: it opens at its start.
    const auto started = platform::open_help_file(framework::program_help_file);
    if (!started) platform::message_box(started.message);
}

bool run_term_dialog(platform::form& dialog, std::span<const dialog_number> numbers,
                     std::span<const dialog_formula> formulas, platform::edit* name_editor, std::string& name)
{
    for (const auto& n : numbers)
        n.editor->set_text(framework::real_to_string(*n.target, n.width, n.decimals));
    for (const auto& f : formulas)
        f.editor->set_text(*f.target);
    if (name_editor) name_editor->set_text(name);
    // The editors are filled before the loop, not in it, so showing the dialog again does not
    // overwrite what the user typed.
    for (;;) {
        const int result = dialog.show_modal();
        // A window closed without a button gives no result: that is a Cancel too.
        if (result == platform::mr::cancel || result == platform::mr::none) {
            platform::message_box(cancelled_text, cancelled_caption);
            return false;
        }
        if (result != platform::mr::ok) continue;
        // Checking is a pass of its own: with a bad text in the last editor, the earlier targets
        // still hold their old values when the dialog comes back.
        bool all_numbers = true;
        for (const auto& n : numbers)
            all_numbers = term_number(n.editor->text()).has_value() && all_numbers;
        if (!all_numbers) {
            platform::message_box(incorrect_values_text, incorrect_values_caption);
            continue;
        }
        // The same texts passed term_number just above, so the optional holds a value here.
        for (const auto& n : numbers)
            *n.target = *term_number(n.editor->text());
        for (const auto& f : formulas)
            *f.target = ascii_upper_case(f.editor->text());
        if (name_editor) name = cut_to_characters(name_editor->text(), term_name_length);
        return true;
    }
}

} // namespace materials
