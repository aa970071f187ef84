/*
 * Keeps a formula text and its compiled tree in step for a term that has an imaginary part only.
 * Cell edits, the dialog and loading change the text or the constants and then call compile, since
 * calculate reads the tree and not the text. Cell numbers run one ahead of the constants because
 * cell 1 holds the formula.
 */
#include "materials/terms/formula/free_formula.h"

#include "materials/core/ascii_case.h"
#include "materials/terms/formula/free_dialogs.h"

namespace materials {

namespace {
// Passed to both the writer and the reader of the formula text, so that the two stay in step.
constexpr long double long_text_version = 1.62L;
} // namespace

free_formula::free_formula()
{
    name.clear();
    info_text = name;
    type_name = free_formula_type_name;
    imag_only = 1;
    compile();
}

void free_formula::compile()
{
    formula = framework::parse_formula(formula_text);
}

std::string free_formula::cell_label(std::int32_t k)
{
    if (k == 1) return "Formula";
    return formula_constants_of_term::has(k - 1) ? "C" + std::to_string(k - 1) : std::string();
}

std::string free_formula::cell_text(std::int32_t k)
{
    if (k == 1) return formula_text;
    return constants.cell_text(k - 1);
}

// Cell 3, for example, sets constant C2, because k - 1 = 2.
bool free_formula::set_cell_text(std::int32_t k, const std::string& text)
{
    bool taken = true;
    if (k == 1)
        formula_text = ascii_upper_case(text);
    else if (formula_constants_of_term::has(k - 1))
        constants.set_cell_text(k - 1, text);
    else
        taken = false;
    compile();
    return taken;
}

void free_formula::edit(platform::form* owner)
{
    Tfree_dialog dialog(owner);
    dialog.formula_editor->set_text(formula_text);
    if (!run_formula_dialog(dialog)) return;
    formula_text = ascii_upper_case(dialog.formula_editor->text());
    compile();
}

void free_formula::store_parameters(platform::config_stream& stream)
{
    write_formula_text(stream, formula_text, long_text_version);
    constants.store(stream);
}

void free_formula::load_parameters(platform::config_stream& stream)
{
    formula_text = read_formula_text(stream, long_text_version);
    constants.load(stream);
    compile();
}

} // namespace materials
