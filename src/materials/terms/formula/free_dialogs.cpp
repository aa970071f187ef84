/*
 * Lays out the formula dialogs from top to bottom: memos, hint, constant rows, name and buttons.
 * The base constructor reserves room for memo_count memos but creates only the first; a derived
 * dialog fills the rest.
 */
#include "materials/terms/formula/free_dialogs.h"

#include <string>

namespace materials {

namespace {
constexpr int memo_height = 50;
constexpr int row_height = 28;
} // namespace

Tfree_dialog::Tfree_dialog(platform::form* owner) : Tfree_dialog(owner, 1) {}

Tfree_dialog::Tfree_dialog(platform::form* owner, int memo_count) : TOKBottomDlg(owner)
{
    name = "free_dialog";
    set_caption("Free formula");
    formula_label = &add<platform::label>();
    formula_label->set_caption("Formula");
    formula_label->set_bounds(20, 16, 150, 17);
    formula_editor = &add<platform::memo>("formula_editor");
    formula_editor->set_bounds(20, 36, 340, memo_height);
    // The second memo of a derived dialog goes below the first; the rows follow the last memo.
    const int memos_end = 36 + memo_count * (memo_height + 24);
    auto& hint = add<platform::label>();
    hint.set_caption("Use 'X' to refer to the wavenumber in the formula");
    hint.set_bounds(20, memos_end - 20, 340, 17);
    // Rounds up to the first whole row below the memos, with row r starting at 16 + 28 * r. One
    // memo ends its block at 110 and gives row 4, at 128; two end at 184 and give row 6, at
    // exactly 184.
    const int first_row = (memos_end - 16 + row_height - 1) / row_height;
    for (int i = 0; i < 6; ++i)
        c_editors[static_cast<std::size_t>(i)] = &add_labelled_editor(
            "C" + std::to_string(i + 1), "c" + std::to_string(i + 1) + "_editor", first_row + i);
    Name_editor = &add_labelled_editor("Name", "Name_editor", first_row + 6);
    const int bottom = 16 + (first_row + 7) * row_height;
    set_client_size(384, bottom + 50);
    Bevel1->set_bounds(8, 8, 368, bottom);
    add_help_button(2221);
    for (auto* b : {OKBtn, CancelBtn, HelpBtn})
        b->set_top(bottom + 16);
}

// Passing 2 moves the hint and rows down by 74, which leaves the space from 90 to 160 for the
// second label and memo. Their positions must follow the spacing used in the base constructor.
Tliberty_dialog::Tliberty_dialog(platform::form* owner) : Tfree_dialog(owner, 2)
{
    name = "liberty_dialog";
    formula_label->set_caption("Real part");
    auto& imag_label = add<platform::label>();
    imag_label.set_caption("Imag. part");
    imag_label.set_bounds(20, 36 + memo_height + 4, 150, 17);
    imag_editor = &add<platform::memo>("imag_editor");
    imag_editor->set_bounds(20, 36 + memo_height + 24, 340, memo_height);
}

} // namespace materials
