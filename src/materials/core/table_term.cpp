/*
 * Turns one-based fit-parameter and cell numbers into positions in two parallel sequences, the
 * fixed table and the current values, with in_table guarding each lookup. Changes from a fit, the
 * grid or a record end in parameters_changed, so that a derived class can recompute what depends
 * on the values.
 */
#include "materials/core/table_term.h"

#include "framework/text/number_text.h"
#include "materials/core/term_dialog.h"

namespace materials {

table_term::table_term(std::span<const term_parameter> table) : table_(table)
{
    // One value per table row, so an index that in_table accepts fits both sequences.
    values.reserve(table.size());
    for (const auto& p : table)
        values.push_back(p.default_value);
}

void table_term::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    digits = 4;
    if (!in_table(index)) return;
    digits = table_[static_cast<std::size_t>(index - 1)].fit_digits;
    value = values[static_cast<std::size_t>(index - 1)];
}

void table_term::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (!in_table(index)) return;
    const auto& p = table_[static_cast<std::size_t>(index - 1)];
    // With the term name "Noname" and a fit_name "Width" the text is "Noname: Width".
    text = p.fit_name.empty() ? name : name + ": " + std::string(p.fit_name);
}

void table_term::set_fit_parameter(std::int32_t index, float value)
{
    if (in_table(index)) values[static_cast<std::size_t>(index - 1)] = value;
    parameters_changed();
}

std::string table_term::cell_label(std::int32_t k)
{
    if (!in_table(k)) return {};
    return std::string(table_[static_cast<std::size_t>(k - 1)].cell_label);
}

std::string table_term::cell_text(std::int32_t k)
{
    if (!in_table(k)) return {};
    const auto i = static_cast<std::size_t>(k - 1);
    return framework::real_to_string(values[i], 8, table_[i].cell_decimals);
}

bool table_term::set_cell_text(std::int32_t k, const std::string& text)
{
    const auto number = term_number(text);
    if (!number) return false;
    if (!in_table(k)) return true;
    values[static_cast<std::size_t>(k - 1)] = *number;
    parameters_changed();
    return true;
}

void table_term::store_parameters(platform::config_stream& stream)
{
    for (float v : values)
        stream.write_float32(v);
}

void table_term::load_parameters(platform::config_stream& stream)
{
    // The record holds no count: the table's length decides how many floats are read, so it must
    // match the table the record was written with.
    for (float& v : values)
        v = stream.read_float32();
    parameters_changed();
}

} // namespace materials
