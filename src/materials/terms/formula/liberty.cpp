/*
 * Holds two formula texts, each with its own compiled tree, and one set of constants that both
 * trees use. Whatever changes a text ends in compile, because the calculation works on the trees
 * alone. The n and k term reuses the cells, the dialog and the record layout, and differs in its
 * names and in how it combines the two results.
 */
#include "materials/terms/formula/liberty.h"

#include "materials/core/ascii_case.h"
#include "materials/terms/formula/free_dialogs.h"
#include "materials/terms/formula/liberty_nk.h"

namespace materials {

namespace {
constexpr long double long_text_version = 1.61L;
} // namespace

liberty::liberty()
{
    name.clear();
    info_text = name;
    type_name = liberty_type_name;
    compile();
}

// The liberty constructor has already compiled both default texts, so only the names are replaced
// here. The inherited real_text now stands for n and imag_text for k: n = 2 and k = 1 give re = 4
// - 1 = 3 and im = 2 * 2 * 1 = 4.
liberty_nk::liberty_nk()
{
    type_name = liberty_nk_type_name;
    caption_suffix = "(Formula for n and k)";
}

void liberty::compile()
{
    real_formula = framework::parse_formula(real_text);
    imag_formula = framework::parse_formula(imag_text);
}

std::string liberty::cell_label(std::int32_t k)
{
    if (k == 1) return "Real part";
    if (k == 2) return "Imag. part";
    return formula_constants_of_term::has(k - 2) ? "C" + std::to_string(k - 2) : std::string();
}

std::string liberty::cell_text(std::int32_t k)
{
    if (k == 1) return real_text;
    if (k == 2) return imag_text;
    return constants.cell_text(k - 2);
}

bool liberty::set_cell_text(std::int32_t k, const std::string& text)
{
    bool taken = true;
    if (k == 1)
        real_text = ascii_upper_case(text);
    else if (k == 2)
        imag_text = ascii_upper_case(text);
    else if (formula_constants_of_term::has(k - 2))
        constants.set_cell_text(k - 2, text);
    else
        taken = false;
    compile();
    return taken;
}

void liberty::edit(platform::form* owner)
{
    Tliberty_dialog dialog(owner);
    dialog.set_caption(name + " " + caption_suffix);
    dialog.formula_editor->set_text(real_text);
    dialog.imag_editor->set_text(imag_text);
    if (!run_formula_dialog(dialog)) return;
    real_text = ascii_upper_case(dialog.formula_editor->text());
    imag_text = ascii_upper_case(dialog.imag_editor->text());
    compile();
}

void liberty::store_parameters(platform::config_stream& stream)
{
    write_formula_text(stream, real_text, long_text_version);
    write_formula_text(stream, imag_text, long_text_version);
    constants.store(stream);
}

// The reads must follow the order of store_parameters: real text, imaginary text, constants.
void liberty::load_parameters(platform::config_stream& stream)
{
    real_text = read_formula_text(stream, long_text_version);
    imag_text = read_formula_text(stream, long_text_version);
    constants.load(stream);
    compile();
}

} // namespace materials
