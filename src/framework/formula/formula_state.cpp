#include "framework/formula/formula_state.h"

#include <algorithm>

namespace framework {

namespace {
std::string upper_case(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The first `n` characters of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t n)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n)
            return std::string(text.substr(0, i));
    return std::string(text);
}
} // namespace

formula_constant_values& formula_constants()
{
    static formula_constant_values constants;
    return constants;
}

formula_variable_table& formula_variables()
{
    static formula_variable_table table;
    return table;
}

void formula_variable_table::set_names(std::span<const std::string> names)
{
    const std::size_t n = std::min(names.size(), formula_variable_limit);
    bool changed = n != count_;
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = first_characters(names[i], formula_variable_name_limit);
        std::string upper = upper_case(name);
        if (upper != upper_names_[i]) changed = true;
        names_[i] = std::move(name);
        upper_names_[i] = std::move(upper);
    }
    for (std::size_t i = n; i < formula_variable_limit; ++i) {
        names_[i].clear();
        upper_names_[i].clear();
        values_[i] = 0;
    }
    count_ = n;
    if (changed) generation_.fetch_add(1, std::memory_order_acq_rel);
}

void formula_variable_table::set_value(std::size_t index, float value)
{
    if (index < count_) values_[index] = value;
}

void formula_variable_table::clear()
{
    set_names({});
}

int formula_variable_table::find(std::string_view upper_case_text) const
{
    for (std::size_t i = count_; i-- > 0;)
        if (upper_names_[i] == upper_case_text) return static_cast<int>(i);
    return -1;
}

} // namespace framework
