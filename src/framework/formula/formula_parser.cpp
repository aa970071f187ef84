// Compiling a formula text into a tree: blanks removed, upper-cased, split by the rules below.
#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "framework/formula/formula_state.h"
#include "framework/formula/formula_tree.h"

namespace framework {

namespace {

// Deeper texts are refused rather than risking the stack of the parser and of the evaluation.
constexpr int max_depth = 2000;

struct function_name
{
    std::string_view name;
    formula_function function;
};
constexpr std::array<function_name, 22> function_names = {{
    {"ABS", formula_function::abs},   {"ATAN", formula_function::atan},    {"ASIN", formula_function::asin},
    {"ACOS", formula_function::acos}, {"COS", formula_function::cos},      {"EXP", formula_function::exp},
    {"FRAC", formula_function::frac}, {"INT", formula_function::int_part}, {"LN", formula_function::ln},
    {"SIN", formula_function::sin},   {"SI", formula_function::si},        {"LOG", formula_function::log},
    {"SQR", formula_function::sqr},   {"SQRT", formula_function::sqrt},    {"TAN", formula_function::tan},
    {"SINH", formula_function::sinh}, {"COSH", formula_function::cosh},    {"TANH", formula_function::tanh},
    {"RECT", formula_function::rect}, {"STEP", formula_function::step},    {"COT", formula_function::cot},
    {"RND", formula_function::rnd},
}};

struct variable_name
{
    std::string_view name;
    formula_variable variable;
};
constexpr std::array<variable_name, 12> variable_names = {{
    {"X", formula_variable::x},
    {"Y", formula_variable::y},
    {"Z", formula_variable::z},
    {"REA", formula_variable::rea},
    {"IMA", formula_variable::ima},
    {"C1", formula_variable::c1},
    {"C2", formula_variable::c2},
    {"C3", formula_variable::c3},
    {"C4", formula_variable::c4},
    {"C5", formula_variable::c5},
    {"C6", formula_variable::c6},
    {"REFERENCE", formula_variable::reference},
}};

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// digits [. digits] [E digits], or . digits [E digits]: the decimal numbers of the language.
bool is_number_text(std::string_view t)
{
    std::size_t i = 0, digits = 0;
    while (i < t.size() && is_digit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && t[i] == 'E') {
        ++i;
        std::size_t exp_digits = 0;
        while (i < t.size() && is_digit(t[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == t.size();
}

// The value of a number text in extended precision, read in the C locale whatever the process uses.
bool number_value(std::string_view t, long double& value)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!c_locale) return false;
    const std::string text(t);
    char* end = nullptr;
    value = strtold_l(text.c_str(), &end, c_locale);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// The rightmost operator of `ops` outside parentheses that is not the first character and does not
// follow "^"; npos when there is none.
std::size_t split_position(std::string_view t, std::string_view ops)
{
    int depth = 0;
    for (std::size_t i = t.size(); i-- > 0;) {
        const char c = t[i];
        if (c == ')')
            ++depth;
        else if (c == '(')
            --depth;
        else if (depth == 0 && i > 0 && ops.find(c) != std::string_view::npos && t[i - 1] != '^')
            return i;
    }
    return std::string_view::npos;
}

// The text of a node is split at the first rule that applies:
//   1. empty: invalid;  2. the name of a user variable;  3. the rightmost "+" or "-" outside
//   parentheses that is neither the first character nor follows "^";  4. the same for "*" or "/";
//   5. a leading "+" (dropped) or "-" (negation);  6. the rightmost "^" as in 3;  7. name(...) with an
//   empty name or a function name;  8. PI or a decimal number;  9. X, Y, Z, REA, IMA, C1..C6, REFERENCE.
// Splitting at the rightmost operator makes every operator left-associative, "^" included, and makes
// a signed exponent ("1E-5") invalid.
class parser
{
  public:
    explicit parser(std::vector<formula_node>& nodes) : nodes_(nodes) {}
    bool uses_user_variables = false;

    // The index of the node of t, or -1 when t is no formula.
    std::int32_t node(std::string_view t, int depth)
    {
        if (t.empty() || depth > max_depth) return -1;
        const int user = formula_variables().find(t);
        if (user >= 0) {
            uses_user_variables = true;
            formula_node n;
            n.kind = formula_node_kind::variable;
            n.variable = formula_variable::user;
            n.user_index = static_cast<std::uint8_t>(user);
            return add(n);
        }
        std::size_t at = split_position(t, "+-");
        if (at != std::string_view::npos)
            return binary(t[at] == '+' ? formula_node_kind::add : formula_node_kind::subtract, t, at, depth);
        at = split_position(t, "*/");
        if (at != std::string_view::npos)
            return binary(t[at] == '*' ? formula_node_kind::multiply : formula_node_kind::divide, t, at,
                          depth);
        if (t.front() == '+') return node(t.substr(1), depth + 1);
        if (t.front() == '-') {
            const std::int32_t child = node(t.substr(1), depth + 1);
            if (child < 0) return -1;
            formula_node n;
            n.kind = formula_node_kind::negation;
            n.left = child;
            return add(n);
        }
        at = split_position(t, "^");
        if (at != std::string_view::npos) return binary(formula_node_kind::power, t, at, depth);
        const std::size_t open = t.find('(');
        if (open != std::string_view::npos && t.back() == ')') {
            formula_function function = formula_function::group;
            if (open == 0 || formula_function_of(t.substr(0, open), function)) {
                const std::int32_t child = node(t.substr(open + 1, t.size() - open - 2), depth + 1);
                if (child < 0) return -1;
                formula_node n;
                n.kind = formula_node_kind::function;
                n.function = function;
                n.left = child;
                return add(n);
            }
        }
        long double value = 0;
        if (t == "PI" || (is_number_text(t) && number_value(t, value))) {
            formula_node n;
            n.kind = formula_node_kind::number;
            n.number = t == "PI" ? std::numbers::pi_v<long double> : value;
            return add(n);
        }
        for (const variable_name& v : variable_names)
            if (t == v.name) {
                formula_node n;
                n.kind = formula_node_kind::variable;
                n.variable = v.variable;
                return add(n);
            }
        return -1;
    }

  private:
    std::vector<formula_node>& nodes_;

    std::int32_t add(const formula_node& n)
    {
        nodes_.push_back(n);
        return static_cast<std::int32_t>(nodes_.size() - 1);
    }

    std::int32_t binary(formula_node_kind kind, std::string_view t, std::size_t at, int depth)
    {
        const std::int32_t left = node(t.substr(0, at), depth + 1);
        if (left < 0) return -1;
        const std::int32_t right = node(t.substr(at + 1), depth + 1);
        if (right < 0) return -1;
        formula_node n;
        n.kind = kind;
        n.left = left;
        n.right = right;
        return add(n);
    }
};

} // namespace

bool formula_function_of(std::string_view name, formula_function& function)
{
    for (const function_name& f : function_names)
        if (f.name == name) {
            function = f.function;
            return true;
        }
    return false;
}

formula_tree parse_formula(std::string_view text)
{
    formula_tree tree;
    tree.text_ = std::string(text);
    tree.generation_ = formula_variables().generation();
    std::string t;
    t.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        t += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Parentheses nested deeper than the parser descends fail at once instead of after a scan per level.
    int nesting = 0, deepest = 0;
    for (char c : t) {
        if (c == '(')
            deepest = std::max(deepest, ++nesting);
        else if (c == ')')
            --nesting;
    }
    if (deepest > max_depth) return tree;
    parser p(tree.nodes_);
    const std::int32_t root = p.node(t, 0);
    if (root < 0) {
        tree.nodes_.clear();
        tree.nodes_.shrink_to_fit();
        return tree;
    }
    tree.root_ = root;
    tree.uses_user_variables_ = p.uses_user_variables;
    return tree;
}

} // namespace framework
