// The functions of the formula language with their domain rules.
#pragma once
#include "framework/formula/formula_tree.h"

namespace framework::detail {

/// The value of a function of the formula language for the (once evaluated) argument a.
long double apply_formula_function(formula_function function, long double a);

/// a ^ e as the language defines it (0 outside |e| <= 3000 or |e·ln|b|| <= 3000, 0^0 = 1, the sign of a
/// negative base kept unless e/2 is whole).
long double formula_power(long double b, long double e);

} // namespace framework::detail
