/*
 * Sets up a term with a single number and writes its info text, while the value itself is computed
 * inline in the class.
 */
#include "materials/terms/simple/const_refr_index.h"

#include <array>

#include "framework/text/number_text.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 1> parameters{{{"", 4, "", 1.0f}}};
} // namespace

const_refr_index::const_refr_index() : table_term(parameters)
{
    info_text = name;
    type_name = const_refr_index_type_name;
}

void const_refr_index::update_info_text()
{
    // Name and number are joined without a separator before the cut.
    info_text = cut_to_characters(name + framework::real_to_string(values[0], 10, 4), term_info_length);
}

} // namespace materials
