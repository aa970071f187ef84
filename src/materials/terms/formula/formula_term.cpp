/*
 * Runs the dialog on a copy of the six constants, so when it is not accepted the term's own
 * constants stay as they were.
 */
#include "materials/terms/formula/formula_term.h"

#include "materials/terms/formula/free_dialogs.h"

namespace materials {

bool formula_term::run_formula_dialog(Tfree_dialog& dialog)
{
    auto c = constants.c;
    dialog_number numbers[6];
    for (std::size_t i = 0; i < 6; ++i)
        numbers[i] = {dialog.c_editors[i], &c[i], 4};
    if (!run_term_dialog(dialog, numbers, {}, dialog.Name_editor, name)) return false;
    constants.c = c;
    return true;
}

} // namespace materials
