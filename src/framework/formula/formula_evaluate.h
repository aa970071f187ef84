// Evaluating compiled formulas, per spectral point, in extended precision.
#pragma once
#include "framework/formula/formula_tree.h"

namespace framework {

/// The value returned for no tree: far beyond the float range, so that storing it into a 32-bit float
/// raises platform::computation_error.
inline constexpr long double formula_no_tree_value = 1e3000L;

namespace detail {
struct formula_arguments
{
    long double x, y, z, rea, ima;
};
long double evaluate_formula_at(formula_tree& tree, const formula_arguments& args);
} // namespace detail

/// The formula's value for the given arguments; C1..C6 and REFERENCE keep their stored values.
/// Domain errors of functions give their listed values; an overflow of the extended range throws
/// platform::computation_error. When the names of formula_variables changed since the tree was
/// compiled, the tree is first compiled again from its text (the only case that allocates).
inline long double evaluate_formula(formula_tree& tree, long double x, long double y, long double z,
                                    long double rea, long double ima)
{
    return detail::evaluate_formula_at(tree, {x, y, z, rea, ima});
}

/// evaluate_formula(tree, x, y, 0, 0, 0) for X and Y that are 32-bit floats, the same value.
long double evaluate_formula_of_floats(formula_tree& tree, float x, float y);

/// The same as evaluate_formula, by walking the tree instead of running its flat form.
long double evaluate_formula_walking_tree(formula_tree& tree, long double x, long double y, long double z,
                                         long double rea, long double ima);

/// Stores C1..C6 (as 32-bit floats) into formula_constants, then evaluates with X and Y = Z = REA = IMA = 0.
long double evaluate_formula_with_constants(formula_tree& tree, long double x, long double c1, long double c2,
                                            long double c3, long double c4, long double c5, long double c6);

/// Stores REFERENCE and C1..C6 into formula_constants, then evaluates with the given arguments.
long double evaluate_formula_with_reference(formula_tree& tree, long double x, long double y, long double z,
                                            long double rea, long double ima, long double reference,
                                            long double c1, long double c2, long double c3, long double c4,
                                            long double c5, long double c6);

} // namespace framework
