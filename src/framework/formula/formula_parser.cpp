// Compiling a formula text into a tree: blanks removed, upper-cased, split by the rules below.
#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <utility>

#include "framework/formula/formula_flat.h"
#include "framework/formula/formula_state.h"
#include "framework/formula/formula_tree.h"

namespace framework {

namespace {

// Texts nested deeper are refused rather than risking the stack of the parser and of the evaluation.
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

// The text of a node is split at the first rule that applies:
//   1. empty: invalid;  2. the name of a user variable;  3. the rightmost "+" or "-" outside
//   parentheses that is neither the first character nor follows "^";  4. the same for "*" or "/";
//   5. a leading "+" (dropped) or "-" (negation);  6. the rightmost "^" as in 3;  7. name(...) with an
//   empty name or a function name;  8. PI or a decimal number;  9. X, Y, Z, REA, IMA, C1..C6, REFERENCE.
// Splitting at the rightmost operator makes every operator left-associative, "^" included, and makes
// a signed exponent ("1E-5") invalid.
//
// The rules are applied as stated, top down, but without scanning: "outside parentheses" for a node
// ending at e means that the parentheses between the operator and e balance, that is, the running count
// of ")" minus "(" is the same at the operator as at e. One pass over the text links every position to
// the nearest splitting operator of each class before it at the same count, so each rule is a lookup.
// The left operands of one operator class are followed in a loop, so that a long flat sum or product
// costs no stack; the depth limit counts nesting only (parentheses, signs and the operands of chains).
class parser
{
  public:
    parser(std::string_view text, const formula_variable_set& variables, std::vector<formula_node>& nodes,
           std::vector<formula_operand>& operands)
        : t_(text), variables_(variables), nodes_(nodes), operands_(operands)
    {
        link_operators();
    }
    bool uses_user_variables = false;

    // The index of the node of the text [b, e), or -1 when it is no formula.
    std::int32_t node(std::int32_t b, std::int32_t e, int depth)
    {
        if (b >= e || depth > max_depth) return -1;
        const std::string_view t = t_.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b));
        if (const int user = variables_.find(t); user >= 0) return user_variable(user);
        if (before(sum_class, e) > b) return chain(sum_class, b, e, depth);
        if (before(product_class, e) > b) return chain(product_class, b, e, depth);
        if (t.front() == '+') return node(b + 1, e, depth + 1);
        if (t.front() == '-') {
            const std::int32_t child = node(b + 1, e, depth + 1);
            if (child < 0) return -1;
            formula_node n;
            n.kind = formula_node_kind::negation;
            n.left = child;
            return add(n);
        }
        if (before(power_class, e) > b) return chain(power_class, b, e, depth);
        if (t.back() == ')') {
            // Function names have at most 6 characters: a later "(" cannot follow one.
            const std::size_t open = t.substr(0, 7).find('(');
            formula_function function = formula_function::group;
            if (open != std::string_view::npos && (open == 0 || formula_function_of(t.substr(0, open), function))) {
                const std::int32_t child = node(b + static_cast<std::int32_t>(open) + 1, e - 1, depth + 1);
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
    // Operator classes in the order their rules are tried.
    enum operator_class { sum_class, product_class, power_class, class_count };

    std::string_view t_;
    const formula_variable_set& variables_;
    std::vector<formula_node>& nodes_;
    std::vector<formula_operand>& operands_;
    // before_[k][p]: the last position before p of a splitting operator of class k at the count of p, or -1.
    std::array<std::vector<std::int32_t>, class_count> before_;
    // The split positions and operand nodes of the chains being built (a stack shared by nested chains).
    std::vector<std::int32_t> work_;

    static int class_of(char c)
    {
        switch (c) {
        case '+':
        case '-':
            return sum_class;
        case '*':
        case '/':
            return product_class;
        case '^':
            return power_class;
        default:
            return -1;
        }
    }

    std::int32_t before(int k, std::int32_t p) const { return before_[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)]; }

    void link_operators()
    {
        const std::size_t n = t_.size();
        int count = 0, lowest = 0, highest = 0;
        for (char c : t_) {
            count += c == ')' ? 1 : c == '(' ? -1 : 0;
            lowest = std::min(lowest, count);
            highest = std::max(highest, count);
        }
        std::array<std::vector<std::int32_t>, class_count> last;
        for (int k = 0; k < class_count; ++k) {
            last[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(highest - lowest + 1), -1);
            before_[static_cast<std::size_t>(k)].resize(n + 1);
        }
        count = 0;
        for (std::size_t p = 0;; ++p) {
            const auto level = static_cast<std::size_t>(count - lowest);
            for (std::size_t k = 0; k < class_count; ++k)
                before_[k][p] = last[k][level];
            if (p == n) break;
            const char c = t_[p];
            if (c == ')')
                ++count;
            else if (c == '(')
                --count;
            else if (const int k = class_of(c); k >= 0 && p > 0 && t_[p - 1] != '^')
                last[static_cast<std::size_t>(k)][level] = static_cast<std::int32_t>(p);
        }
    }

    std::int32_t add(const formula_node& n)
    {
        nodes_.push_back(n);
        return static_cast<std::int32_t>(nodes_.size() - 1);
    }

    std::int32_t user_variable(int user)
    {
        uses_user_variables = true;
        formula_node n;
        n.kind = formula_node_kind::variable;
        n.variable = formula_variable::user;
        n.user_index = static_cast<std::uint8_t>(user);
        return add(n);
    }

    // Whether a rule before that of class k splits the text [b, e).
    bool earlier_rule_applies(int k, std::int32_t b, std::int32_t e) const
    {
        for (int j = 0; j < k; ++j)
            if (before(j, e) > b) return true;
        return k == power_class && (t_[static_cast<std::size_t>(b)] == '+' || t_[static_cast<std::size_t>(b)] == '-');
    }

    // The text [b, e) split at its rightmost operator of class k, and its left part again as long as the
    // same rule applies to it: one chain node whose operands are the parts between the operators.
    std::int32_t chain(int k, std::int32_t b, std::int32_t e, int depth)
    {
        const std::size_t base = work_.size();
        const auto fail = [&] {
            work_.resize(base);
            return -1;
        };
        std::int32_t split = before(k, e);
        work_.push_back(split);
        std::int32_t first = -1;
        for (;;) {
            const std::string_view left = t_.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(split - b));
            if (const int user = variables_.find(left); user >= 0) {
                first = user_variable(user);
                break;
            }
            const std::int32_t next = before(k, split);
            if (next <= b || earlier_rule_applies(k, b, split)) {
                first = node(b, split, depth + 1);
                if (first < 0) return fail();
                break;
            }
            split = next;
            work_.push_back(split);
        }
        // The splits lie in work_ from right to left; the operands follow them from left to right.
        const std::size_t splits = work_.size() - base;
        for (std::size_t i = splits; i-- > 0;) {
            const std::int32_t end = i == 0 ? e : work_[base + i - 1];
            const std::int32_t child = node(work_[base + i] + 1, end, depth + 1);
            if (child < 0) return fail();
            work_.push_back(child);
        }
        formula_node n;
        n.kind = k == sum_class ? formula_node_kind::sum
                 : k == product_class ? formula_node_kind::product
                                      : formula_node_kind::power;
        n.left = static_cast<std::int32_t>(operands_.size());
        n.right = static_cast<std::int32_t>(splits + 1);
        operands_.push_back({first, 0});
        for (std::size_t i = 0; i < splits; ++i)
            operands_.push_back({work_[base + splits + i], t_[static_cast<std::size_t>(work_[base + splits - 1 - i])]});
        work_.resize(base);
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
    tree.variables_ = formula_variables().current();
    tree.variables_generation_ = tree.variables_->generation();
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
    if (deepest > max_depth || t.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return tree;
    parser p(t, *tree.variables_, tree.nodes_, tree.operands_);
    const std::int32_t root = p.node(0, static_cast<std::int32_t>(t.size()), 0);
    if (root < 0) {
        tree.nodes_ = {};
        tree.operands_ = {};
        return tree;
    }
    tree.root_ = root;
    tree.uses_user_variables_ = p.uses_user_variables;
    detail::flatten_formula(tree.nodes_, tree.operands_, root, tree.steps_);
    return tree;
}

} // namespace framework
