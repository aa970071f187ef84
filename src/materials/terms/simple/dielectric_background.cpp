/*
 * Provides a term whose value is one complex constant, together with its summary text and its
 * input form. Both numbers live in the inherited values array, real part at index 0 and imaginary
 * part at index 1, and the calculation, the text and the dialog all rely on that order. Editing
 * hands the dialog the addresses of these values and of the name.
 */
#include "materials/terms/simple/dielectric_background.h"

#include <array>

#include "framework/text/number_text.h"
#include "materials/core/term_dialog.h"

namespace materials {

namespace {
// Row order is index order: the first row belongs to values[0] and the second to values[1], so
// rows cannot be swapped without changing the accessors too.
constexpr std::array<term_parameter, 2> parameters{{
    {"", 3, "real part", 1.0f},
    {"  + i", 3, "imaginary part", 0.0f},
}};
} // namespace

dielectric_background::dielectric_background() : table_term(parameters)
{
    info_text = name;
    type_name = dielectric_background_type_name;
}

void dielectric_background::update_info_text()
{
    // Each number gets width 10 and 4 decimals. The sign before i is fixed text, so an imaginary
    // part of -0.5 reads "+ i" followed by -0.5000.
    info_text = cut_to_characters(name + framework::real_to_string(values[0], 10, 4) + " + i " +
                                      framework::real_to_string(values[1], 10, 4),
                                  term_info_length);
}

/// The background's dialog: a form of its own with OK, Cancel and a "Help" button (Button1).
class Tdielectric_background_dialog : public TOKBottomDlg
{
  public:
    explicit Tdielectric_background_dialog(platform::form* owner) : TOKBottomDlg(owner)
    {
        name = "dielectric_background_dialog";
        set_caption("Dielectric background");
        real_part_editor = &add_labelled_editor("Real part:", "real_part_editor", 0,
                                                "Enter the real part of the dielectric background");
        imaginary_part_editor = &add_labelled_editor("Imaginary part:", "imaginary_part_editor", 1,
                                                     "Enter the imaginary part of the dielectric background");
        Name_editor = &add_labelled_editor("Name:", "Name_editor", 2);
        auto& help = add_help_button(2211);
        help.name = "Button1";
        help.set_caption("Help");
    }
    platform::edit* real_part_editor;
    platform::edit* imaginary_part_editor;
    platform::edit* Name_editor;
};

void dielectric_background::edit(platform::form* owner)
{
    Tdielectric_background_dialog dialog(owner);
    // Each row ties an editor to the value it edits; the pointers stay valid because dialog and
    // this term both outlive the call below.
    const dialog_number numbers[] = {{dialog.real_part_editor, &values[0], 4},
                                     {dialog.imaginary_part_editor, &values[1], 4}};
    run_term_dialog(dialog, numbers, {}, dialog.Name_editor, name);
}

} // namespace materials
