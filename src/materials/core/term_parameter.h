// The one table in which a model term states its parameters: grid cell, fit-parameter name, default,
// unit and fit digits, in fit-parameter order.
#pragma once
#include <cstdint>
#include <string_view>

namespace materials {

struct term_parameter
{
    std::string_view cell_label;  ///< the "Param." cell of the term grid
    std::int32_t cell_decimals;   ///< decimals of the "Value" cell
    std::string_view fit_name;    ///< "<term name>: <fit_name>"; empty: the term's name alone
    float default_value;
    std::string_view unit = {};   ///< for the reader of the table; "1/cm" for frequencies and widths
    std::int32_t fit_digits = 4;  ///< decimals the fit lists show
};

} // namespace materials
