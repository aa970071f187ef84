/*
 * Keeps a formula text and its compiled tree in step by deferring the parse. Loading and cell
 * edits only replace the text and raise needs_compile, so slave_tree still belongs to the old text
 * until compile runs.
 */
#include "framework/fitting/slave_parameter.h"

#include "framework/formula/formula_state.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/spectrum_stream.h"

namespace framework {

namespace {
// Letters a to z only, as the formula language reads its names.
std::string upper_case(std::string text)
{
    // Bytes outside a to z, digits and accented letters among them, pass unchanged.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
} // namespace

void slave_parameter::compile()
{
    const std::uint64_t names = formula_variables().generation();
    // With the flag clear, a parsed tree is kept even if the names changed; a failed text is
    // skipped only while the generation is still the one it failed under.
    if (needs_compile == 0 && (slave_tree || names == compiled_names_)) return;
    slave_tree = parse_formula(slave_formula);
    compiled_names_ = names;
    needs_compile = 0;
}

void slave_parameter::store(platform::config_stream& stream)
{
    fit_parameter::store(stream);
    write_formula_level(stream, slave_formula, write_version);
}

void slave_parameter::load(platform::config_stream& stream)
{
    fit_parameter::load(stream);
    // The formula follows the base record in the stream, so the base part must be read first, in
    // the order store writes it.
    slave_formula = read_formula_level(stream, read_version);
    needs_compile = 1;
}

bool slave_parameter::set_cell(std::int32_t column, const std::string& text)
{
    // Other columns are refused with nothing changed.
    if (column != 3) return false;
    slave_formula = upper_case(text);
    needs_compile = 1;
    return true;
}

std::string slave_parameter::get_name()
{
    if (!material || !term) return {};
    std::string text;
    term->name_of_fit_parameter(parameter_number, text);
    return text;
}

} // namespace framework
