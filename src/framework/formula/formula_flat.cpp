// Flattening a formula tree: chains in loops, nesting by recursion as deep as the parser went.
#include "framework/formula/formula_flat.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace framework::detail {

namespace {

class flattener
{
  public:
    flattener(const std::vector<formula_node>& nodes, const std::vector<formula_operand>& operands,
              std::vector<formula_step>& steps)
        : nodes_(nodes), operands_(operands), steps_(steps)
    {
    }

    std::int32_t deepest = 0;

    void node(std::int32_t index)
    {
        const formula_node& n = nodes_[static_cast<std::size_t>(index)];
        formula_step s;
        switch (n.kind) {
        case formula_node_kind::number:
            s.kind = formula_step_kind::number;
            s.number = n.number;
            emit(s, 1);
            return;
        case formula_node_kind::variable:
            s.kind = formula_step_kind::variable;
            s.variable = n.variable;
            s.user_index = n.user_index;
            emit(s, 1);
            return;
        case formula_node_kind::negation:
            node(n.left);
            s.kind = formula_step_kind::negate;
            emit(s, 0);
            return;
        case formula_node_kind::function:
            node(n.left);
            s.kind = formula_step_kind::function;
            s.function = n.function;
            emit(s, 0);
            return;
        case formula_node_kind::sum: {
            const std::span<const formula_operand> terms = chain(n);
            std::size_t i = 1;
            if (!leading_leaf(terms, term_kind(terms[1].op, true))) node(terms[0].node);
            else i = 2;
            for (; i < terms.size(); ++i)
                binary(term_kind(terms[i].op, false), terms[i].node);
            return;
        }
        case formula_node_kind::power: {
            const std::span<const formula_operand> factors = chain(n);
            std::size_t i = 1;
            if (!leading_leaf(factors, formula_step_kind::power_of)) node(factors[0].node);
            else i = 2;
            for (; i < factors.size(); ++i)
                binary(formula_step_kind::power, factors[i].node);
            return;
        }
        case formula_node_kind::product:
            product(chain(n));
            return;
        }
    }

  private:
    const std::vector<formula_node>& nodes_;
    const std::vector<formula_operand>& operands_;
    std::vector<formula_step>& steps_;
    std::int32_t depth_ = 0;

    std::span<const formula_operand> chain(const formula_node& n) const
    {
        return {operands_.data() + n.left, static_cast<std::size_t>(n.right)};
    }

    static formula_step_kind term_kind(char op, bool reversed)
    {
        if (op == '+') return formula_step_kind::add; // a + b and b + a are the same number
        return reversed ? formula_step_kind::subtract_from : formula_step_kind::subtract;
    }

    static bool leaf(const formula_node& n)
    {
        return n.kind == formula_node_kind::number || n.kind == formula_node_kind::variable;
    }

    // A chain whose first operand is a number or variable and whose second is not: the second is
    // evaluated first (the first has no effect whenever it is read) and the step reads the first itself.
    bool leading_leaf(std::span<const formula_operand> chain, formula_step_kind kind)
    {
        const formula_node& first = nodes_[static_cast<std::size_t>(chain[0].node)];
        if (!leaf(first) || leaf(nodes_[static_cast<std::size_t>(chain[1].node)])) return false;
        node(chain[1].node);
        emit(leaf_step(kind, first), 0);
        return true;
    }

    static formula_step leaf_step(formula_step_kind kind, const formula_node& n)
    {
        formula_step s;
        s.kind = kind;
        if (n.kind == formula_node_kind::number) {
            s.operand = formula_step_operand::number;
            s.number = n.number;
        } else {
            s.operand = formula_step_operand::variable;
            s.variable = n.variable;
            s.user_index = n.user_index;
        }
        return s;
    }

    // The second operand of a step: a number or variable is read by the step itself, as it has no effect
    // whenever it is evaluated; anything else is evaluated onto the stack first.
    void binary(formula_step_kind kind, std::int32_t operand)
    {
        const formula_node& n = nodes_[static_cast<std::size_t>(operand)];
        formula_step s;
        s.kind = kind;
        if (n.kind == formula_node_kind::number) {
            s.operand = formula_step_operand::number;
            s.number = n.number;
            emit(s, 0);
        } else if (n.kind == formula_node_kind::variable) {
            s.operand = formula_step_operand::variable;
            s.variable = n.variable;
            s.user_index = n.user_index;
            emit(s, 0);
        } else {
            node(operand);
            emit(s, -1);
        }
    }

    // A number divisor that does not vanish stops nothing and has no effect: it is read at its place.
    bool fixed_divisor(const formula_operand& f) const
    {
        const formula_node& n = nodes_[static_cast<std::size_t>(f.node)];
        return f.op == '/' && n.kind == formula_node_kind::number && !(std::fabs(n.number) <= 1e-3000L);
    }

    void emit(const formula_step& s, std::int32_t change)
    {
        steps_.push_back(s);
        depth_ += change;
        deepest = std::max(deepest, depth_);
    }

    // As the tree evaluates it: the divisors from right to left, each kept on the stack; a vanishing one
    // becomes the product so far (0) and the evaluation goes on after its own place, where the stack
    // holds the same divisors below the product as on the way without it. Then the first factor, and
    // the operators from the left, each division by the divisor just below the product.
    void product(std::span<const formula_operand> factors)
    {
        const std::size_t base = divisor_steps_.size();
        for (std::size_t i = factors.size(); i-- > 1;) {
            if (factors[i].op != '/' || fixed_divisor(factors[i])) continue;
            node(factors[i].node);
            formula_step s;
            s.kind = formula_step_kind::divisor;
            divisor_steps_.push_back({i, steps_.size()});
            emit(s, 0);
        }
        node(factors[0].node);
        // The divisor steps lie from right to left: the last one is the leftmost divisor.
        std::size_t next = divisor_steps_.size();
        const auto resolve = [&](std::size_t after) {
            if (next > base && divisor_steps_[next - 1].position == after) {
                steps_[divisor_steps_[next - 1].step].target = static_cast<std::int32_t>(steps_.size());
                --next;
            }
        };
        for (std::size_t i = 1; i < factors.size(); ++i) {
            resolve(i - 1);
            if (fixed_divisor(factors[i])) {
                formula_step s;
                s.kind = formula_step_kind::divide;
                s.operand = formula_step_operand::number;
                s.number = nodes_[static_cast<std::size_t>(factors[i].node)].number;
                emit(s, 0);
            } else if (factors[i].op == '/') {
                formula_step s;
                s.kind = formula_step_kind::divide;
                emit(s, -1);
            } else {
                binary(formula_step_kind::multiply, factors[i].node);
            }
        }
        resolve(factors.size() - 1);
        divisor_steps_.resize(base);
    }

    struct divisor_step
    {
        std::size_t position; // in the chain
        std::size_t step;
    };
    std::vector<divisor_step> divisor_steps_; // shared by nested products, as a stack
};

} // namespace

bool flatten_formula(const std::vector<formula_node>& nodes, const std::vector<formula_operand>& operands,
                     std::int32_t root, std::vector<formula_step>& steps)
{
    steps.clear();
    if (root < 0) return false;
    flattener f(nodes, operands, steps);
    f.node(root);
    if (f.deepest > formula_tree::formula_stack_limit) {
        steps = {};
        return false;
    }
    return true;
}

} // namespace framework::detail
