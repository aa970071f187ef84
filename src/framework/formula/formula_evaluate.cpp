/*
 * Computes the value of a compiled formula by one of two routes that must perform the same
 * operations in the same order: run_steps executes the flat step list, and the evaluation class
 * recurses through the tree. The entry points first refresh a tree whose variable names are out of
 * date, then return formula_no_tree_value if it is empty. The flat form is preferred, and the tree
 * is walked when there are no steps. C1 to C6 and REFERENCE come from formula_constants(), shared
 * state that the last two functions overwrite before evaluating and do not restore.
 */
#include "framework/formula/formula_evaluate.h"

#include <cmath>
#include <memory>
#include <span>

#include "framework/formula/formula_functions.h"
#include "framework/formula/formula_state.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

namespace {

using arguments = detail::formula_arguments;

// An infinity or NaN is where the floating-point unit would have raised its overflow or invalid error.
long double checked(long double v)
{
    // Testing each result here stops the evaluation at the operation that failed, before a later
    // division could turn an infinity back into an ordinary number.
    if (!std::isfinite(v)) throw platform::computation_error("Floating point overflow");
    return v;
}

// Holds references into the tree and to the arguments, so an instance must not outlive either, nor
// be kept across a refresh that replaces the tree.
class evaluation
{
  public:
    evaluation(const formula_tree& tree, const arguments& args)
        : nodes_(tree.nodes()), operands_(tree.operands()), variables_(tree.variables()), args_(args)
    {
    }

    // The index must be a valid node position; the callers ensure this by testing for an empty
    // tree before passing the root.
    long double value_of(std::int32_t index) const
    {
        const formula_node& n = nodes_[static_cast<std::size_t>(index)];
        switch (n.kind) {
        case formula_node_kind::number:
            return n.number;
        case formula_node_kind::variable:
            return variable_value(n);
        case formula_node_kind::negation:
            return -value_of(n.left);
        case formula_node_kind::sum: {
            const std::span<const formula_operand> terms = chain(n);
            // The operator stored with the first operand is not read; each later operand carries
            // the operator that joins it to the result so far.
            long double a = value_of(terms[0].node);
            for (const formula_operand& term : terms.subspan(1)) {
                const long double b = value_of(term.node);
                a = checked(term.op == '+' ? a + b : a - b);
            }
            return a;
        }
        case formula_node_kind::product:
            return product(chain(n));
        case formula_node_kind::power: {
            const std::span<const formula_operand> factors = chain(n);
            long double base = value_of(factors[0].node);
            // Powers group from the left: operands 2, 3, 2 mean (2 to the 3) to the 2, not 2 to
            // the 9.
            for (const formula_operand& exponent : factors.subspan(1))
                base = detail::formula_power(base, value_of(exponent.node));
            return base;
        }
        case formula_node_kind::function:
            return checked(detail::apply_formula_function(n.function, value_of(n.left)));
        }
        return 0;
    }

  private:
    const std::vector<formula_node>& nodes_;
    const std::vector<formula_operand>& operands_;
    const formula_variable_set* variables_;
    const arguments& args_;

    std::span<const formula_operand> chain(const formula_node& n) const
    {
        // For sum, product and power nodes, left is the position of the first operand in the
        // shared operand list and right is the number of operands, not a child node.
        return {operands_.data() + n.left, static_cast<std::size_t>(n.right)};
    }

    long double variable_value(const formula_node& n) const
    {
        // Constants are looked up at evaluation time, so a changed C1 takes effect without
        // compiling the formula again.
        const formula_constant_values& k = formula_constants();
        switch (n.variable) {
        case formula_variable::x:
            return args_.x;
        case formula_variable::y:
            return args_.y;
        case formula_variable::z:
            return args_.z;
        case formula_variable::rea:
            return args_.rea;
        case formula_variable::ima:
            return args_.ima;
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
            return variables_->value(n.user_index);
        }
        return 0;
    }

    // a * b / c ... as ((a * b) / c) ...: each division evaluates its divisor before its dividend, and a
    // vanishing divisor gives 0 without evaluating the dividend. So the divisors come first, from right
    // to left, up to the first that vanishes; then the factors from the left, dividing by the divisors kept.
    long double product(std::span<const formula_operand> factors) const
    {
        // For a / b * c / d there are two divisions: d is evaluated first and kept in slot 1, then
        // b in slot 0, then a, and the result is a / slot 0 * c / slot 1.
        std::size_t divisions = 0;
        for (const formula_operand& f : factors)
            divisions += f.op == '/' ? 1 : 0;
        // Up to 16 divisors stay in a local array, so ordinary products do not allocate for every
        // spectral point.
        constexpr std::size_t kept_here = 16;
        long double here[kept_here];
        std::unique_ptr<long double[]> elsewhere; // only for products of more divisions than fit here
        long double* kept = here;
        if (divisions > kept_here) {
            elsewhere = std::make_unique<long double[]>(divisions);
            kept = elsewhere.get();
        }
        // Slots are filled from the end downwards, so after the right-to-left pass top marks the
        // leftmost divisor kept and the forward pass can read them in chain order.
        std::size_t top = divisions;
        std::size_t from = 0;
        long double a = 0;
        bool vanished = false;
        for (std::size_t i = factors.size(); i-- > 1;) {
            if (factors[i].op != '/') continue;
            const long double divisor = value_of(factors[i].node);
            // Everything up to and including this divisor counts as 0, so the factors to its left
            // are never evaluated and cannot raise an error.
            if (std::fabs(divisor) <= 1e-3000L) {
                from = i;
                vanished = true;
                break;
            }
            kept[--top] = divisor;
        }
        if (!vanished) a = value_of(factors[0].node);
        // After a vanishing divisor, a is 0 and the loop resumes just behind it. The remaining
        // factors are still evaluated, so an error in one of them is still thrown.
        for (std::size_t i = from + 1; i < factors.size(); ++i) {
            if (factors[i].op == '/')
                a = checked(a / kept[top++]);
            else
                a = checked(a * value_of(factors[i].node));
        }
        return a;
    }
};

// X and Y as 32-bit floats, Z = REA = IMA = 0.
struct float_arguments
{
    float x, y;
};

// These overloads let one template serve both argument types; for float_arguments the three
// missing values are constant zeros.
inline long double z_of(const arguments& args) { return args.z; }
inline long double rea_of(const arguments& args) { return args.rea; }
inline long double ima_of(const arguments& args) { return args.ima; }
inline long double z_of(const float_arguments&) { return 0; }
inline long double rea_of(const float_arguments&) { return 0; }
inline long double ima_of(const float_arguments&) { return 0; }

template <class Arguments>
inline long double variable_value(formula_variable v, std::uint8_t user_index, const formula_variable_set* variables,
                                  const Arguments& args)
{
    switch (v) {
    case formula_variable::x:
        return args.x;
    case formula_variable::y:
        return args.y;
    case formula_variable::z:
        return z_of(args);
    case formula_variable::rea:
        return rea_of(args);
    case formula_variable::ima:
        return ima_of(args);
    case formula_variable::reference:
        return formula_constants().reference;
    case formula_variable::user:
        return variables->value(user_index);
    default:
        // Covers C1 to C6 by their distance from c1, so C3 reads c[2]. This relies on the six
        // enumerators being consecutive and in order, and a new enumerator needs its own case
        // above.
        return formula_constants().c[static_cast<std::size_t>(v) - static_cast<std::size_t>(formula_variable::c1)];
    }
}

// The flat form: the same operations in the same order as the tree's evaluation, on a stack of values
// whose top is kept apart (where the compiler can hold it in a register).
template <class Arguments>
long double run_steps(const formula_tree& tree, const Arguments& args)
{
    // The step list must not be empty, since step 0 is read before the loop; the callers check
    // this.
    const std::vector<formula_step>& steps = tree.steps();
    const formula_step* const step = steps.data();
    const std::size_t count = steps.size();
    const formula_variable_set* const variables = tree.variables();
    // The loop does no bounds checks. The array suffices because flatten_formula rejects formulas
    // deeper than the limit, and one of the counted values lives in top.
    long double below[formula_tree::formula_stack_limit];
    long double* under = below - 1; // the value just below the top
    // The first step reads a number or variable: nothing is below it.
    long double top = step[0].kind == formula_step_kind::number
                          ? step[0].number
                          : variable_value(step[0].variable, step[0].user_index, variables, args);
    // Fetches a step's second operand. When that operand is on the stack it is the current top,
    // and the first operand is popped into top in its place.
    const auto second = [&](const formula_step& s) {
        switch (s.operand) {
        case formula_step_operand::stack: {
            const long double b = top;
            top = *under--;
            return b;
        }
        case formula_step_operand::number:
            return s.number;
        case formula_step_operand::variable:
            break;
        }
        return variable_value(s.variable, s.user_index, variables, args);
    };
    for (std::size_t pc = 1; pc < count; ++pc) {
        const formula_step& s = step[pc];
        switch (s.kind) {
        case formula_step_kind::number:
            *++under = top;
            top = s.number;
            break;
        case formula_step_kind::variable:
            *++under = top;
            top = variable_value(s.variable, s.user_index, variables, args);
            break;
        case formula_step_kind::negate:
            top = -top;
            break;
        case formula_step_kind::add: {
            // The operand is fetched in a statement of its own because second may replace top;
            // within one expression the order of the two reads would not be fixed.
            const long double b = second(s);
            top = checked(top + b);
            break;
        }
        case formula_step_kind::subtract: {
            const long double b = second(s);
            top = checked(top - b);
            break;
        }
        case formula_step_kind::multiply: {
            const long double b = second(s);
            top = checked(top * b);
            break;
        }
        case formula_step_kind::divide:
            // The divisor is either a nonzero number held in the step or a value evaluated
            // earlier, which lies just below the dividend and is popped here.
            if (s.operand == formula_step_operand::number) {
                top = checked(top / s.number);
            } else {
                top = checked(top / *under--);
            }
            break;
        case formula_step_kind::power: {
            const long double e = second(s);
            top = detail::formula_power(top, e);
            break;
        }
        case formula_step_kind::subtract_from:
            // Used when the first operand is a number or variable and the second is not: for 5 - x
            // * 2 with x = 3, top is 6 and the result is -1. The operand comes from the step
            // itself, so second leaves top alone here.
            top = checked(second(s) - top);
            break;
        case formula_step_kind::power_of:
            top = detail::formula_power(second(s), top);
            // The mirrored power: the step supplies the base, and top already holds the exponent.
            break;
        case formula_step_kind::function:
            top = checked(detail::apply_formula_function(s.function, top));
            break;
        case formula_step_kind::divisor:
            // A divisor that does not vanish simply stays on the stack for its later divide step.
            // A vanishing one is replaced by 0 as the product so far, and the jump skips the
            // factors to its left and its own division.
            if (std::fabs(top) <= 1e-3000L) {
                top = 0;
                // One less than the target because the loop increments pc. For 1 / x * 5 with x =
                // 0 the target is step 4, the multiplication by 5; a target equal to count ends
                // the loop.
                pc = static_cast<std::size_t>(s.target) - 1;
            }
            break;
        }
    }
    return top;
}

// Names of master parameters added, deleted or moved: the positions in the tree are stale.
void refresh(formula_tree& tree)
{
    // Replaces the caller's tree, which is why the entry points take it by non-const reference.
    if (tree.variables_generation() != formula_variables().generation()) tree = parse_formula(tree.text());
}

long double evaluate(formula_tree& tree, const arguments& args)
{
    // Must come before the emptiness test, because compiling again can turn an empty tree into a
    // usable one or the reverse.
    refresh(tree);
    if (tree.empty()) return formula_no_tree_value;
    // Flattening leaves no steps when a formula needs more stack than the limit; such a formula is
    // evaluated by recursion instead.
    if (!tree.steps().empty()) return run_steps(tree, args);
    return evaluation(tree, args).value_of(tree.root());
}

} // namespace

long double evaluate_formula_of_floats(formula_tree& tree, float x, float y)
{
    refresh(tree);
    if (tree.empty()) return formula_no_tree_value;
    // Widening a float to long double is exact, so this route loses nothing against passing
    // extended values.
    if (!tree.steps().empty()) return run_steps(tree, float_arguments{x, y});
    return evaluation(tree, {x, y, 0, 0, 0}).value_of(tree.root());
}

long double detail::evaluate_formula_at(formula_tree& tree, const formula_arguments& args)
{
    return evaluate(tree, args);
}

long double evaluate_formula_walking_tree(formula_tree& tree, long double x, long double y, long double z,
                                         long double rea, long double ima)
{
    refresh(tree);
    if (tree.empty()) return formula_no_tree_value;
    // Ignores the flat steps even when they exist, so the two routes can be compared on the same
    // formula.
    return evaluation(tree, {x, y, z, rea, ima}).value_of(tree.root());
}

long double evaluate_formula_with_constants(formula_tree& tree, long double x, long double c1, long double c2,
                                            long double c3, long double c4, long double c5, long double c6)
{
    // The constants are stored even when the tree turns out to be empty, and they stay in force
    // for later evaluations that set none.
    formula_constant_values& k = formula_constants();
    // Rounding to 32 bits means that a C1 of 0.1 enters the formula as the nearest float, while x
    // keeps its extended precision.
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
    // REFERENCE is rounded like the constants, and all seven values must be in place before
    // evaluate reads them.
    k.reference = platform::to_float32(reference);
    k.c = {platform::to_float32(c1), platform::to_float32(c2), platform::to_float32(c3),
           platform::to_float32(c4), platform::to_float32(c5), platform::to_float32(c6)};
    return evaluate(tree, {x, y, z, rea, ima});
}

} // namespace framework
