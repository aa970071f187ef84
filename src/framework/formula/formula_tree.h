// The formula language: a text compiled once into a tree of nodes, evaluated per spectral point in
// extended precision.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// A chain (`sum`, `product`, `power`) holds the operands of one level in their order, each after its
/// operator: a - b + c is ((a - b) + c), operators associating to the left as they are written.
enum class formula_node_kind : std::uint8_t { negation, sum, product, power, function, number, variable };

/// The 22 functions and plain parentheses (`group`).
enum class formula_function : std::uint8_t {
    group,
    abs,
    atan,
    asin,
    acos,
    cos,
    exp,
    frac,
    int_part,
    ln,
    sin,
    si,
    log,
    sqr,
    sqrt,
    tan,
    sinh,
    cosh,
    tanh,
    rect,
    step,
    cot,
    rnd
};

/// X, Y, Z, REA, IMA (arguments), C1 to C6 and REFERENCE (formula_constants), or a user variable.
enum class formula_variable : std::uint8_t { x, y, z, rea, ima, c1, c2, c3, c4, c5, c6, reference, user };

struct formula_node
{
    formula_node_kind kind = formula_node_kind::number;
    formula_function function = formula_function::group;
    formula_variable variable = formula_variable::x;
    std::uint8_t user_index = 0; ///< entry of formula_variables for a user variable
    std::int32_t left = -1;      ///< the only child of negations and functions; a chain's first operand
    std::int32_t right = -1;     ///< the number of a chain's operands
    long double number = 0;
};

/// One operand of a chain: the node and the operator before it ("+", "-", "*", "/", "^"; 0 for the first).
struct formula_operand
{
    std::int32_t node = -1;
    char op = 0;
};

/// One step of a formula's flat form: the tree in the order the evaluation visits it, on a stack of values.
enum class formula_step_kind : std::uint8_t {
    number,     ///< pushes `number`
    variable,   ///< pushes the variable `variable` (entry `user_index` for a user variable)
    negate,     ///< top = -top
    add,        ///< a, b -> a + b (checked)
    subtract,   ///< a, b -> a - b (checked)
    multiply,   ///< a, b -> a * b (checked)
    divide,     ///< divisor, a -> a / divisor (checked): the divisor kept below the dividend, or `number`
    power,      ///< b, e -> b ^ e
    subtract_from, ///< top = (the step's own operand) - top (checked)
    power_of,   ///< top = (the step's own operand) ^ top
    function,   ///< top = function(top) (checked)
    divisor,    ///< a vanishing top becomes 0 and the evaluation goes on at step `target`
};

/// Where the second operand of a step with two comes from: the stack, or (a number or variable, which
/// evaluates without effects) the step itself.
enum class formula_step_operand : std::uint8_t { stack, number, variable };

struct formula_step
{
    formula_step_kind kind = formula_step_kind::number;
    formula_step_operand operand = formula_step_operand::stack;
    formula_function function = formula_function::group;
    formula_variable variable = formula_variable::x;
    std::uint8_t user_index = 0;
    std::int32_t target = 0;
    long double number = 0;
};

class formula_variable_set;

/// A compiled formula, or no tree when its text was empty or no formula. Owned by whoever compiled it.
class formula_tree
{
  public:
    formula_tree() = default;

    bool empty() const { return root_ < 0; }
    explicit operator bool() const { return !empty(); }
    /// The text it was compiled from, as given.
    const std::string& text() const { return text_; }
    /// True when the tree reads a user variable (a master parameter).
    bool uses_user_variables() const { return uses_user_variables_; }

    const std::vector<formula_node>& nodes() const { return nodes_; }
    const std::vector<formula_operand>& operands() const { return operands_; }
    std::int32_t root() const { return root_; }
    /// The flat form of the tree, evaluated in a loop; empty when it would need more than
    /// formula_stack_limit values at once (the tree is then walked).
    const std::vector<formula_step>& steps() const { return steps_; }
    static constexpr std::int32_t formula_stack_limit = 32;
    /// The generation of formula_variables the tree was compiled against.
    std::uint64_t variables_generation() const { return variables_generation_; }
    /// The user variables the tree was compiled against; their values are the ones it reads.
    const formula_variable_set* variables() const { return variables_.get(); }

  private:
    friend formula_tree parse_formula(std::string_view text);
    std::vector<formula_node> nodes_;
    std::vector<formula_operand> operands_;
    std::vector<formula_step> steps_;
    std::int32_t root_ = -1;
    std::string text_;
    std::shared_ptr<const formula_variable_set> variables_;
    std::uint64_t variables_generation_ = 0;
    bool uses_user_variables_ = false;
};

/// Compiles a formula: blanks removed, upper-cased. No tree for an empty or invalid text; no message.
formula_tree parse_formula(std::string_view text);

/// The function named by an upper-case name of at most 6 characters; false for an unknown name.
bool formula_function_of(std::string_view name, formula_function& function);

} // namespace framework
