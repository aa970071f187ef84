#include "framework/formula/formula_evaluate.h"

#include <cmath>

#include "framework/formula/formula_functions.h"
#include "framework/formula/formula_state.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

namespace {

struct arguments
{
    long double x, y, z, rea, ima;
};

// An infinity or NaN is where the floating-point unit would have raised its overflow or invalid error.
long double checked(long double v)
{
    if (!std::isfinite(v)) throw platform::computation_error("Floating point overflow");
    return v;
}

long double variable_value(const formula_node& n, const arguments& args)
{
    const formula_constant_values& k = formula_constants();
    switch (n.variable) {
    case formula_variable::x:
        return args.x;
    case formula_variable::y:
        return args.y;
    case formula_variable::z:
        return args.z;
    case formula_variable::rea:
        return args.rea;
    case formula_variable::ima:
        return args.ima;
    case formula_variable::c1:
        return k.c[0];
    case formula_variable::c2:
        return k.c[1];
    case formula_variable::c3:
        return k.c[2];
    case formula_variable::c4:
        return k.c[3];
    case formula_variable::c5:
        return k.c[4];
    case formula_variable::c6:
        return k.c[5];
    case formula_variable::reference:
        return k.reference;
    case formula_variable::user:
        return formula_variables().value(n.user_index);
    }
    return 0;
}

long double value_of(const std::vector<formula_node>& nodes, std::int32_t index, const arguments& args)
{
    const formula_node& n = nodes[static_cast<std::size_t>(index)];
    switch (n.kind) {
    case formula_node_kind::number:
        return n.number;
    case formula_node_kind::variable:
        return variable_value(n, args);
    case formula_node_kind::negation:
        return -value_of(nodes, n.left, args);
    case formula_node_kind::add: {
        const long double a = value_of(nodes, n.left, args);
        return checked(a + value_of(nodes, n.right, args));
    }
    case formula_node_kind::subtract: {
        const long double a = value_of(nodes, n.left, args);
        return checked(a - value_of(nodes, n.right, args));
    }
    case formula_node_kind::multiply: {
        const long double a = value_of(nodes, n.left, args);
        return checked(a * value_of(nodes, n.right, args));
    }
    case formula_node_kind::divide: {
        // The divisor first: a vanishing one gives 0 and the dividend is never evaluated.
        const long double divisor = value_of(nodes, n.right, args);
        if (std::fabs(divisor) <= 1e-3000L) return 0;
        return checked(value_of(nodes, n.left, args) / divisor);
    }
    case formula_node_kind::power: {
        const long double base = value_of(nodes, n.left, args);
        return detail::formula_power(base, value_of(nodes, n.right, args));
    }
    case formula_node_kind::function:
        return checked(detail::apply_formula_function(n.function, value_of(nodes, n.left, args)));
    }
    return 0;
}

long double evaluate(formula_tree& tree, const arguments& args)
{
    // Names of master parameters added, deleted or moved: the positions in the tree are stale.
    if (tree.variables_generation() != formula_variables().generation()) tree = parse_formula(tree.text());
    if (tree.empty()) return formula_no_tree_value;
    return value_of(tree.nodes(), tree.root(), args);
}

} // namespace

long double evaluate_formula(formula_tree& tree, long double x, long double y, long double z, long double rea,
                             long double ima)
{
    return evaluate(tree, {x, y, z, rea, ima});
}

long double evaluate_formula_with_constants(formula_tree& tree, long double x, long double c1, long double c2,
                                            long double c3, long double c4, long double c5, long double c6)
{
    formula_constant_values& k = formula_constants();
    k.c = {platform::to_float32(c1), platform::to_float32(c2), platform::to_float32(c3),
           platform::to_float32(c4), platform::to_float32(c5), platform::to_float32(c6)};
    return evaluate(tree, {x, 0, 0, 0, 0});
}

long double evaluate_formula_with_reference(formula_tree& tree, long double x, long double y, long double z,
                                            long double rea, long double ima, long double reference,
                                            long double c1, long double c2, long double c3, long double c4,
                                            long double c5, long double c6)
{
    formula_constant_values& k = formula_constants();
    k.reference = platform::to_float32(reference);
    k.c = {platform::to_float32(c1), platform::to_float32(c2), platform::to_float32(c3),
           platform::to_float32(c4), platform::to_float32(c5), platform::to_float32(c6)};
    return evaluate(tree, {x, y, z, rea, ima});
}

} // namespace framework
