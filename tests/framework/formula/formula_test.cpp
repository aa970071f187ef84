/*
 * Checks how formula texts become trees and how trees become numbers. A text is parsed once and
 * may be evaluated many times; names of user variables come from a table shared by all threads,
 * while constants and random numbers belong to the thread that uses them. A text that cannot be
 * parsed gives an empty tree, and evaluating that returns a marker value too large for a 32-bit
 * float. A tree also has a flat form that is faster to run, and the last test holds it to the
 * results of the tree walk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_state.h"
#include "framework/formula/formula_tree.h"
#include "framework/text/comma_locale.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace {

using namespace framework;
constexpr double pi = std::numbers::pi;

// Every test starts with no user variables and the constants at 0.
class Formula : public ::testing::Test
{
  protected:
    // Variables and constants outlive a test, so they are cleared before and after it. Clearing
    // before protects against tests outside this fixture, clearing after protects the ones that
    // follow.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        formula_variables().clear();
        formula_constants() = {};
    }
    // Replaces the whole table, so names missing from the new list are gone afterwards. The order
    // of the entries sets their index.
    static void set_variables(const std::vector<std::pair<std::string, float>>& entries)
    {
        std::vector<formula_variable_entry> table;
        for (const auto& [name, value] : entries)
            table.push_back({name, value});
        formula_variables().assign(table);
    }
};

// A text, its expected value and the X it is evaluated at. Without a value, most tables expect no
// tree; the division table uses that state for a computation error.
struct formula_case
{
    const char* text;
    std::optional<double> value; // nullopt: no tree
    double x = 0;
};

constexpr std::nullopt_t no_tree = std::nullopt;

TEST_F(Formula, TextsAndTheirValues)
{
    // The table fixes rules that differ from common ones. Powers group from the left, so 2^3^2 is
    // 8^2 = 64. A leading sign applies to the whole first term, so -2^2 is -4, and a sign after an
    // operator needs parentheses, except behind ^. An exponent in a number takes no sign. Results
    // outside a function's domain are 0 and not errors, and a negative base with a broken exponent
    // gives the negative of the power of its magnitude.
    const formula_case cases[] = {
        // empty texts, associativity and signs
        {"", no_tree},
        {"   ", no_tree},
        {"2^3^2", 64},
        {"8/4/2", 1},
        {"5-3-1", 1},
        {"2^-1", 0.5},
        {"-2^2", -4},
        {"-(2)^2", -4},
        {"(-2)^2", 4},
        {"-2*3", -6},
        {"-2+5", 3},
        {"+3", 3},
        {"--3", no_tree},
        {"-(-3)", 3},
        {"2*3+4*5", 26},
        {"2+3*4^2", 50},
        {"(1+2)*(3+4)", 21},
        {"X*-2", no_tree},
        {"X*(-2)", -6, 3},
        {"X/-2", no_tree},
        {"X+", no_tree},
        {"*X", no_tree},
        {"()", no_tree},
        {"(X", no_tree},
        {"X)", no_tree},
        // numbers
        {"1E-5", no_tree},
        {"1E+5", no_tree},
        {"1E5", 100000},
        {"1.5E3", 1500},
        {"1,5", no_tree},
        {"1/1E5", 1e-5},
        {"10^-5", 1e-5},
        {".5", 0.5},
        {"2.", 2},
        {"1E", no_tree},
        {"1.2.3", no_tree},
        {"INF", no_tree},
        {"NAN", no_tree},
        {"0X10", no_tree},
        {"PI", pi},
        {"pi/2", pi / 2},
        // case, blanks, tabs
        {"sin(x)", 0, 0},
        {"SIN (X)", 0, 0},
        {"SIN X", no_tree},
        {"SIN(X)2", no_tree},
        {"X\t+1", no_tree},
        {"UNKNOWN(X)", no_tree},
        {"x x", no_tree},
        // operators' domain rules
        {"1/0", 0},
        {"(1/0)+5", 5},
        {"0^0", 1},
        {"0^2", 0},
        {"2^5000", 0},
        {"2^-5000", 0},
        {"2^3001", 0},
        {"(-2)^3", -8},
        {"(-8)^(1/3)", -2},
        {"(-2)^0.5", -std::sqrt(2.0)},
        {"10^4000", 0},
        // functions and their domain rules
        {"ABS(-3)", 3},
        {"ATAN(1)", pi / 4},
        {"ASIN(0.5)", pi / 6},
        {"ASIN(1)", pi / 2},
        {"ASIN(-1)", -pi / 2},
        {"ASIN(1.5)", 0},
        {"ACOS(0.5)", pi / 3},
        {"ACOS(-1)", pi},
        {"ACOS(1)", 0},
        {"ACOS(-2)", 0},
        {"COS(0)", 1},
        {"EXP(1)", std::exp(1.0)},
        {"EXP(3000)", 0},
        {"EXP(-3000)", 0},
        {"FRAC(-2.25)", -0.25},
        {"FRAC(-1.5)", -0.5},
        {"INT(-2.75)", -2},
        {"INT(2.75)", 2},
        {"LN(0)", 0},
        {"LN(-1)", 0},
        {"LN(EXP(2))", 2},
        {"SIN(PI/2)", 1},
        {"SI(0)", 1},
        {"SI(PI)", 0},
        {"LOG(100)", 2},
        {"LOG(0)", 0},
        {"SQR(-3)", 9},
        {"SQRT(16)", 4},
        {"SQRT(-4)", 0},
        {"TAN(PI/4)", 1},
        {"SINH(1)", std::sinh(1.0)},
        {"COSH(1)", std::cosh(1.0)},
        {"TANH(1)", std::tanh(1.0)},
        {"RECT(0.5)", 1},
        {"RECT(-0.5)", 1},
        {"RECT(0.51)", 0},
        {"STEP(0)", 0},
        {"STEP(0.1)", 1},
        {"COT(PI/4)", 1},
        {"COT(0)", 0},
        {"RND(0)", 0},
        {"((X))", 7, 7},
        {"SQRT(SQR(X))", 3, -3},
        // variables
        {"Y", 0},
        {"REA+IMA", 0},
        {"C1", 0},
        {"REFERENCE", 0},
        {"C7", no_tree},
        {"THICK", no_tree},
    };
    for (const formula_case& c : cases) {
        formula_tree tree = parse_formula(c.text);
        // For a refused text two things must hold: the tree is empty, and evaluating it anyway is
        // allowed and returns the marker.
        if (!c.value) {
            EXPECT_TRUE(tree.empty()) << '"' << c.text << '"';
            EXPECT_EQ(evaluate_formula(tree, c.x, 0, 0, 0, 0), formula_no_tree_value) << c.text;
            continue;
        }
        // The case is reported and skipped, so one broken text does not hide the results of the
        // rest of the table.
        if (tree.empty()) {
            ADD_FAILURE() << "no tree for \"" << c.text << '"';
            continue;
        }
        // The tolerance is relative for values above 1 and absolute below. For 100000 it is 1e-7,
        // while for results near 0, such as SI(PI), it stays at 1e-12.
        EXPECT_NEAR(static_cast<double>(evaluate_formula(tree, c.x, 0, 0, 0, 0)), *c.value,
                    1e-12 * std::max(1.0, std::fabs(*c.value)))
            << '"' << c.text << '"';
    }
}

TEST_F(Formula, ArgumentsAreReadByName)
{
    // The arguments 1 to 5 are weighted by powers of ten, so each one has its own digit in 54321.
    // Two arguments exchanged would show as two digits exchanged.
    formula_tree tree = parse_formula("X + 10*Y + 100*Z + 1000*REA + 10000*IMA");
    EXPECT_EQ(evaluate_formula(tree, 1, 2, 3, 4, 5), 54321);
}

TEST_F(Formula, NoTreeFailsWhenStoredIntoAFloat)
{
    formula_tree none = parse_formula("X+");
    const long double v = evaluate_formula(none, 1, 0, 0, 0, 0);
    // The marker fits into the extended type but is far above the largest 32-bit float, about
    // 3.4e38. The conversion therefore throws, and a missing formula cannot slip into stored data
    // as a number.
    EXPECT_EQ(v, 1e3000L);
    EXPECT_THROW(platform::to_float32(v), platform::computation_error);
    EXPECT_EQ(evaluate_formula_with_constants(none, 1, 0, 0, 0, 0, 0, 0), 1e3000L);
    EXPECT_EQ(evaluate_formula_with_reference(none, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 1e3000L);
    // A tree that was never given a text behaves like one whose text was refused.
    formula_tree never_compiled;
    EXPECT_EQ(evaluate_formula(never_compiled, 1, 0, 0, 0, 0), 1e3000L);
}

TEST_F(Formula, OverflowOfTheExtendedRangeIsAComputationError)
{
    // The extended type ends near 1.2e4932. SINH(20000) is about 10^8685 and the product is
    // 10^6000, so both leave the range. The texts themselves are valid, so the error comes from
    // evaluating and not from parsing.
    for (const char* text : {"SINH(20000)", "COSH(-20000)", "TANH(20000)", "1E3000*1E3000"}) {
        formula_tree tree = parse_formula(text);
        ASSERT_FALSE(tree.empty()) << text;
        EXPECT_THROW(evaluate_formula(tree, 0, 0, 0, 0, 0), platform::computation_error) << text;
    }
}

TEST_F(Formula, ConstantsAreKeptBetweenCalls)
{
    formula_tree c1 = parse_formula("C1");
    formula_tree all = parse_formula("C1+10*C2+100*C3+1000*C4+10000*C5+100000*C6+X");
    // The six values passed are stored and stay in force, so the plain call on the next line still
    // reads 3 for C1.
    EXPECT_EQ(evaluate_formula_with_constants(c1, 0, 3, 0, 0, 0, 0, 0), 3);
    EXPECT_EQ(evaluate_formula(c1, 0, 0, 0, 0, 0), 3);
    // The constants get one digit each and X the half behind the point. The sum of 654321.5 is
    // exact in the extended type.
    EXPECT_EQ(evaluate_formula_with_constants(all, 0.5L, 1, 2, 3, 4, 5, 6), 654321.5L);

    formula_tree ref = parse_formula("REFERENCE*2+C6+Y");
    // The value after the five arguments is REFERENCE, followed by C1 to C6: 21 * 2 + 7 + 1 = 50.
    // The next call passes Y = 0 and keeps the stored values, which gives 49.
    EXPECT_EQ(evaluate_formula_with_reference(ref, 0, 1, 0, 0, 0, 21, 0, 0, 0, 0, 0, 7), 50);
    EXPECT_EQ(evaluate_formula(ref, 0, 0, 0, 0, 0), 49);
    // The constants variant leaves REFERENCE alone.
    EXPECT_EQ(evaluate_formula_with_constants(ref, 0, 0, 0, 0, 0, 0, 0), 42);
    // Constants are stored as 32-bit floats.
    EXPECT_EQ(evaluate_formula_with_constants(c1, 0, 0.1L, 0, 0, 0, 0, 0), static_cast<long double>(0.1f));
}

TEST_F(Formula, UserVariables)
{
    // User names are looked up before anything else. X hides the argument of that name, so the
    // result is 2 although 100 is passed, and PI hides the number. A name may even contain an
    // operator: "A+B" is then a single variable, with or without blanks.
    set_variables({{"Thick", 5}, {"X", 2}, {"A+B", 7}, {"PI", 3}});
    const formula_case cases[] = {
        {"2*THICK", 10},      {"2*thick", 10}, {"X", 2, 100}, {"A+B", 7},
        {"A + B", 7},         {"(A+B)*2", 14}, {"PI", 3},     {"SIN(PI)", std::sin(3.0)},
        {"THICKER", no_tree},
    };
    for (const formula_case& c : cases) {
        formula_tree tree = parse_formula(c.text);
        if (!c.value) {
            EXPECT_TRUE(tree.empty()) << c.text;
            continue;
        }
        ASSERT_FALSE(tree.empty()) << c.text;
        EXPECT_NEAR(static_cast<double>(evaluate_formula(tree, c.x, 0, 0, 0, 0)), *c.value, 1e-12) << c.text;
    }
    // Of two equal names the later one counts.
    set_variables({{"D", 1}, {"d", 2}});
    // Names are compared without regard to case, so "D" and "d" are the same name and the value 2
    // of the second entry is found.
    formula_tree d = parse_formula("D");
    EXPECT_EQ(evaluate_formula(d, 0, 0, 0, 0, 0), 2);
}

TEST_F(Formula, TableHoldsTwentyNamesOfThirtyCharacters)
{
    // The list has one entry more than the table takes, and the first is replaced by a name five
    // characters too long. This tests both limits at once: P20 is the last entry kept, and the
    // long name is stored with 30 characters.
    std::vector<formula_variable_entry> names;
    for (int i = 1; i <= 21; ++i)
        names.push_back({"P" + std::to_string(i), 0});
    names[0].name = std::string(35, 'L');
    formula_variables().assign(names);
    EXPECT_EQ(formula_variables().count(), 20u);
    EXPECT_TRUE(parse_formula("P21").empty()); // the 21st master parameter is not in the table
    EXPECT_FALSE(parse_formula("P20").empty());
    EXPECT_FALSE(parse_formula(std::string(30, 'L')).empty());
    // The text of a formula is not cut in the same way, so the full 35 letters match nothing.
    EXPECT_TRUE(parse_formula(std::string(35, 'L')).empty());
}

TEST_F(Formula, ValuesRefreshWithoutRecompiling)
{
    set_variables({{"M", 1}});
    formula_tree tree = parse_formula("M*10");
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 10);
    // The generation is read before both kinds of change, a new assignment with the same names and
    // a single value. It has to survive both, since a new number would tell the trees to compile
    // again for nothing.
    const auto generation = formula_variables().generation();
    set_variables({{"M", 3}});
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 30);
    formula_variables().set_value(0, 4);
    EXPECT_EQ(formula_variables().generation(), generation); // same names: no new generation
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 40);
}

TEST_F(Formula, MasterParametersMovedOrDeletedAreFollowed)
{
    set_variables({{"A", 1}, {"B", 2}});
    // The tree must follow the name and not the index it had when it was compiled. The steps below
    // put B at index 1, 0 and 2, and then remove it.
    formula_tree tree = parse_formula("B");
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 2);
    set_variables({{"B", 20}, {"A", 10}}); // moved
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 20);
    set_variables({{"NEW", 5}, {"A", 10}, {"B", 30}}); // one added before it
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 30);
    set_variables({{"A", 10}}); // deleted: the formula no longer compiles
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), formula_no_tree_value);
    // The tree is now empty but still knows its text. That is why the name coming back is enough
    // to make it work again.
    EXPECT_TRUE(tree.empty());
    set_variables({{"B", 8}}); // back again
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 8);
}

TEST_F(Formula, RenamedMasterParametersTakeTheirNewValuesAtOnce)
{
    set_variables({{"A", 1}, {"B", 2}});
    formula_tree a = parse_formula("A");
    formula_tree b = parse_formula("B");
    EXPECT_EQ(evaluate_formula(b, 0, 0, 0, 0, 0), 2);
    // The names swap places while the values move with them. A tree that kept its old index would
    // read the other variable here, 1 instead of 2 for B.
    set_variables({{"B", 2}, {"A", 1}}); // names and values change in one step
    EXPECT_EQ(evaluate_formula(b, 0, 0, 0, 0, 0), 2);
    EXPECT_EQ(evaluate_formula(a, 0, 0, 0, 0, 0), 1);
    // Index 0 now belongs to B, so only that tree may see the 5.
    formula_variables().set_value(0, 5); // a refresh reaches the renamed entry
    EXPECT_EQ(evaluate_formula(b, 0, 0, 0, 0, 0), 5);
    EXPECT_EQ(evaluate_formula(a, 0, 0, 0, 0, 0), 1);
}

// The fit thread rewrites the table while the window compiles and evaluates: every result belongs to one
// state of the table, never to the names of one and the values of another.
TEST_F(Formula, TableChangesWhileAnotherThreadCompiles)
{
    // The second list swaps the order, adds a name and uses other values, so names, indexes and
    // length all change at once. A*100+B is 102 for the first list and 1020 for the second. Names
    // of the first with values of the second would give 20 * 100 + 10 = 2010, which is counted as
    // wrong.
    const std::vector<formula_variable_entry> first = {{"A", 1}, {"B", 2}};
    const std::vector<formula_variable_entry> second = {{"B", 20}, {"A", 10}, {"C", 7}};
    formula_variables().assign(first);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i)
            formula_variables().assign(i % 2 ? first : second);
    });
    int wrong = 0;
    // This tree is compiled once and has to follow the changes in the loop, while a fresh one is
    // compiled in each round. Together they cover compiling and evaluating during a change.
    formula_tree kept = parse_formula("A*100+B");
    for (int i = 0; i < 1000; ++i) {
        formula_tree fresh = parse_formula("A*100+B");
        for (formula_tree* tree : {&fresh, &kept}) {
            const long double v = evaluate_formula(*tree, 0, 0, 0, 0, 0);
            if (v != 102 && v != 1020) ++wrong;
        }
    }
    // The flag has to be set before the join, because the writer runs until it sees it.
    stop = true;
    writer.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Formula, DivisionDoesNotEvaluateTheDividendOfAZeroDivisor)
{
    // The dividend would overflow if it were evaluated.
    formula_tree tree = parse_formula("SINH(20000)/0");
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 0);
    // In a chain each division is ((...) / d): a zero divisor drops what stands before it, the factors
    // after it still count, and divisors are read before the dividend's overflow could be met.
    const formula_case cases[] = {
        // no value: the overflow is met
        {"SINH(20000)*2/0*3+1", 1},  {"SINH(20000)/2/0/4", 0}, {"2*3/0*SINH(20000)", no_tree},
        {"1/0*5", 0},                {"12/2/3*4/8", 1},       {"2/4*3/X", 0.375, 4},
        {"X/0.5/0.25*2/(X-X)*7", 0}, {"X/2/0+X", 3, 3},
    };
    // For "SINH(20000)*2/0*3+1" the zero divisor turns everything before it into 0, and 0 * 3 + 1
    // gives 1. In "2*3/0*SINH(20000)" the overflowing factor stands behind the divisor, so it is
    // still evaluated and throws. The comparison is exact because these results have exact binary
    // values.
    for (const formula_case& c : cases) {
        formula_tree t = parse_formula(c.text);
        ASSERT_FALSE(t.empty()) << c.text;
        if (c.value)
            EXPECT_EQ(static_cast<double>(evaluate_formula(t, c.x, 0, 0, 0, 0)), *c.value) << c.text;
        else
            EXPECT_THROW(evaluate_formula(t, c.x, 0, 0, 0, 0), platform::computation_error) << c.text;
    }
}

TEST_F(Formula, RandomFunctionDrawsOncePerEvaluation)
{
    // The argument is the half width of the interval: RND(2) lies between -2, included, and 2,
    // excluded. The limits are checked on many draws, and one draw that differs from the first is
    // enough to show that the tree does not hold a fixed number.
    formula_tree spread = parse_formula("RND(2)");
    bool differs = false;
    const long double first = evaluate_formula(spread, 0, 0, 0, 0, 0);
    for (int i = 0; i < 2000; ++i) {
        const long double v = evaluate_formula(spread, 0, 0, 0, 0, 0);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
        differs = differs || v != first;
    }
    EXPECT_TRUE(differs);
    // Each holds for a single draw only: a function that evaluated its argument twice would mix draws.
    formula_tree absolute = parse_formula("SQRT(SQR(RND(1)))");
    formula_tree sinc = parse_formula("SI(RND(1))");
    for (int i = 0; i < 200; ++i) {
        const long double v = evaluate_formula(absolute, 0, 0, 0, 0, 0);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
        // SI of one draw a in [-1, 1) lies in (0.84, 1]; sin(a)/b of two draws would not.
        const long double s = evaluate_formula(sinc, 0, 0, 0, 0, 0);
        EXPECT_GT(s, 0.84L);
        EXPECT_LE(s, 1.0L);
    }
}

TEST_F(Formula, DeepTextsAreRefusedNotOverflowingTheStack)
{
    // A parser that calls itself for each parenthesis would use up the stack here. Counting the
    // depth turns the text into an ordinary refusal.
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_TRUE(parse_formula(deep).empty());
    // Each round adds one pair of parentheses and one addition, so 100 rounds on top of the 1 give
    // 101. This depth must still work.
    std::string nested = "1";
    for (int i = 0; i < 100; ++i)
        nested = "(" + nested + "+1)";
    formula_tree tree = parse_formula(nested);
    EXPECT_EQ(evaluate_formula(tree, 0, 0, 0, 0, 0), 101);
    // Operators of one level in a row are no nesting: a flat sum or product of any length compiles.
    std::string chain = "1";
    for (int i = 0; i < 1500; ++i)
        chain += "+1";
    formula_tree long_chain = parse_formula(chain);
    EXPECT_EQ(evaluate_formula(long_chain, 0, 0, 0, 0, 0), 1501);
    // The same text is extended instead of starting anew: 1501 - 5000 = -3499. It also shows that
    // a long mixed row of + and - is worked off from the left.
    for (int i = 0; i < 5000; ++i)
        chain += "-1";
    formula_tree longer_chain = parse_formula(chain);
    EXPECT_EQ(evaluate_formula(longer_chain, 0, 0, 0, 0, 0), -3499);
    // With X = 3 each added term is 3 * 2 / 4 = 1.5, so the sum is 3 + 100000 * 1.5 = 150003. The
    // product multiplies and divides by X in turn and stays at 2, and the power stays at 1. Sum,
    // product and power rows are all tried because each has its own operator level.
    std::string sum = "X", product = "2", power = "1";
    for (int i = 0; i < 100000; ++i) {
        sum += "+X*2/4^1";
        product += "*X/X";
        power += "^2";
    }
    for (const auto& [text, value] : {std::pair{sum, 150003.0}, {product, 2.0}, {power, 1.0}}) {
        formula_tree flat = parse_formula(text);
        EXPECT_EQ(evaluate_formula(flat, 3, 0, 0, 0, 0), value) << text.substr(0, 20);
    }
    // Nesting is what counts: parentheses within sums nest twice as deep as plain parentheses.
    const auto nested_sums = [](int levels) {
        std::string text = "1";
        for (int i = 0; i < levels; ++i)
            text = "(" + text + "+1)";
        return text;
    };
    // 900 levels pass and 1500 do not, while 2000 plain parentheses pass below. Counted double,
    // the sums reach 1800 and 3000, so the limit lies between 2000 and 3000.
    formula_tree within_limit = parse_formula(nested_sums(900));
    EXPECT_EQ(evaluate_formula(within_limit, 0, 0, 0, 0, 0), 901);
    EXPECT_TRUE(parse_formula(nested_sums(1500)).empty());
    formula_tree plain = parse_formula(std::string(2000, '(') + "X" + std::string(2000, ')'));
    EXPECT_EQ(evaluate_formula(plain, 4, 0, 0, 0, 0), 4);
}

// Runs with a locale whose decimal sign is a comma, as number conversions that follow the locale
// would then read and write it.
class FormulaWithDecimalComma : public zento_test::comma_locale
{
};

TEST_F(FormulaWithDecimalComma, NumbersUseThePoint)
{
    // The point must keep its meaning under this locale. If the comma were taken instead, stored
    // formulas would read differently from one computer to the next.
    formula_tree point = parse_formula("1.25*X");
    EXPECT_EQ(evaluate_formula(point, 2, 0, 0, 0, 0), 2.5L);
    EXPECT_TRUE(parse_formula("1,25*X").empty());
}

TEST(formula_threads, constants_and_random_numbers_belong_to_their_thread)
{
    formula_tree c1 = parse_formula("C1+REFERENCE");
    formula_constants() = {};
    // Sets C1 for the main thread only. The other thread is expected to start from zeros and not
    // from this 5.
    formula_constants().c[0] = 5;
    float seen = 0;
    std::thread other([&] {
        formula_tree t = parse_formula("C1+REFERENCE");
        seen = float(evaluate_formula(t, 0, 0, 0, 0, 0));
        // This stores REFERENCE = 2 and C1 = 7 in the other thread. The main thread must still get
        // 5 + 0 afterwards.
        evaluate_formula_with_reference(t, 0, 0, 0, 0, 0, 2, 7, 0, 0, 0, 0, 0);
    });
    // The join comes before reading the result, which is a plain float and may not be read while
    // the other thread could still write it.
    other.join();
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(evaluate_formula(c1, 0, 0, 0, 0, 0), 5);

    // A seeded thread repeats its sequence whatever another thread draws in between.
    const auto draws = [](std::uint64_t seed, bool disturb) {
        std::vector<long double> out;
        std::thread t([&] {
            set_formula_random_seed(seed);
            formula_tree r = parse_formula("RND(1)");
            for (int i = 0; i < 5; ++i) {
                if (disturb) std::thread([] { (void)formula_random_uniform(); }).join();
                out.push_back(evaluate_formula(r, 0, 0, 0, 0, 0));
            }
        });
        t.join();
        return out;
    };
    EXPECT_EQ(draws(11, false), draws(11, true));
    EXPECT_NE(draws(11, false), draws(12, false));
}

} // namespace

// The flat form against the tree walk: the same bits, the same errors, the same draws of RND.
TEST_F(Formula, FlatFormGivesTheTreeWalksValues)
{
    // The values are chosen to reach special paths: B is zero for divisions through a variable,
    // and the constants include a zero and very small and very large numbers.
    set_variables({{"A", 2.5f}, {"B", 0.0f}, {"LONGNAME", -3.25f}});
    formula_constants().c = {1.5f, -2, 0, 1e-30f, 3e30f, 7};
    formula_constants().reference = 0.75f;
    std::vector<std::string> texts = {
        "X", "Y", "Z", "REA", "IMA", "C1+C2*C3-C4/C5^C6", "REFERENCE*X", "A*B-LONGNAME", "PI", "2.5E3",
        "X+Y", "X-Y", "X-Y+Z-REA", "1-X", "X*Y", "X/Y", "X/Y/Z", "1/X", "2/X/Y*3", "X*Y/Z*REA/IMA",
        "X/0", "X/(Y-Y)*2", "X/B", "A/B/X", "X/0.5/0.25*2/(X-X)*7", "X/2/0+X", "SINH(20000)/0",
        "SINH(20000)*2/0*3+1", "2*3/0*SINH(20000)", "(X+1)/(Y+2)/(Z+3)", "X/(Y/(Z/(REA+1)))",
        "X^Y", "X^2", "2^X", "2^3^2", "(X+1)^(Y+1)", "2^(X+1)", "X^Y^Z", "-X^2", "(-X)^3", "(-8)^(1/3)",
        "0^0", "X^5000", "10^4000", "(-2)^0.5", "-X", "-(X+Y)", "-(-X)", "+X", "X*(-2)", "1E3000*1E3000",
        "ABS(X-Y)", "ATAN(X)", "ASIN(X/4)", "ASIN(1)", "ASIN(-1)", "ASIN(X)", "ACOS(X/4)", "ACOS(-1)",
        "ACOS(1)", "ACOS(X)", "COS(X)", "EXP(X)", "EXP(3000)", "EXP(X*1000)", "FRAC(X*1.7)", "INT(X*1.7)",
        "LN(X)", "LN(0)", "LN(-X)", "SIN(X)", "SI(X)", "SI(0)", "LOG(X)", "LOG(0)", "SQR(X)", "SQRT(X)",
        "SQRT(-X)", "TAN(X)", "TAN(PI/2)", "SINH(X)", "COSH(X)", "TANH(X)", "SINH(20000)", "COSH(-20000)",
        "TANH(20000)", "RECT(X)", "RECT(0.5)", "STEP(X)", "STEP(0)", "COT(X)", "COT(0)", "(X+Y)*(X-Y)",
        "RND(X)", "RND(1)+RND(2)*RND(3)", "RND(1)*RND(2)/RND(3)*RND(4)/RND(5)", "RND(1)*RND(2)/0*RND(3)/RND(4)",
        "RND(1)/(Y-Y)*RND(2)/RND(3)", "RND(2)^RND(3)^RND(4)", "1-RND(1)", "2^RND(1)", "C1-SIN(X)",
        "EXP(2999)*EXP(2999)*EXP(2999)*EXP(2999)", "1+X/10000", "Y*C1", "SIN(X)^2+COS(X)^2",
        "ABS(ATAN(ASIN(X/9)*ACOS(X/9)))+FRAC(INT(X)*LN(X+1))-LOG(SQR(X)+1)/SQRT(ABS(X)+1)",
    };
    // Nested deeper than the flat form's stack: the tree is walked instead.
    std::string deep = "X";
    // Forty levels are well within what the parser accepts, so the text has a tree but no flat
    // steps. It is the one text for which the check on empty steps below expects true.
    for (int i = 0; i < 40; ++i)
        deep = "X*(" + deep + "+1)";
    texts.push_back(deep);
    // The points include zeros, negative numbers and sizes such as 1e-3001 and -1e4000, which
    // exist only in the extended type. A flat form that stored a step as a double would turn them
    // into 0 or infinity.
    const long double points[][2] = {{0, 0}, {1, 2}, {-1, 0.5L}, {3.7L, -2}, {1e-3001L, 1e-3001L}, {40, 1e300L},
                                     {-1e4000L, 2}, {0.5L, 0}};
    for (const std::string& text : texts) {
        formula_tree tree = parse_formula(text);
        ASSERT_FALSE(tree.empty()) << text;
        EXPECT_EQ(tree.steps().empty(), text == deep) << text;
        for (const auto& p : points) {
            // The seed is set before every run so that both forms see the same random numbers. An
            // error is caught and its text kept, and the value is then 0 on both sides, so the
            // comparison goes on with the texts.
            const auto run = [&](bool flat, std::string& error) -> long double {
                set_formula_random_seed(17);
                try {
                    return flat ? evaluate_formula(tree, p[0], p[1], p[1] - 1, p[0] * 2, 0.25L)
                                : evaluate_formula_walking_tree(tree, p[0], p[1], p[1] - 1, p[0] * 2, 0.25L);
                } catch (const platform::computation_error& e) {
                    error = e.what();
                }
                return 0;
            };
            std::string flat_error, tree_error;
            const long double flat = run(true, flat_error);
            const long double walked = run(false, tree_error);
            // The next number drawn tells how far the generator was advanced by the tree walk. The
            // flat form is then run again from the same seed, and its next number must be the same
            // one.
            const double after = formula_random_uniform(); // the same number of draws
            set_formula_random_seed(17);
            run(true, flat_error);
            EXPECT_EQ(formula_random_uniform(), after) << text;
            EXPECT_EQ(flat_error, tree_error) << text << " at " << static_cast<double>(p[0]);
            // The bytes are compared, not the numbers, so a zero with another sign counts as a
            // difference and equal NaNs do not. The extended value has 10 bytes; the rest of the
            // variable is padding with no defined content.
            EXPECT_EQ(std::memcmp(&flat, &walked, 10), 0)
                << text << " at " << static_cast<double>(p[0]) << ": " << static_cast<double>(flat) << " "
                << static_cast<double>(walked);
            // X and Y as 32-bit floats, Z = REA = IMA = 0.
            const float fx = static_cast<float>(p[0]), fy = static_cast<float>(p[1]);
            // Repeats the comparison for the entry that takes only X and Y as 32-bit floats. The
            // tree walk gets the same rounded numbers, with 1e-3001 already turned into 0, so a
            // difference can only come from the evaluation.
            const auto run_floats = [&](bool flat_form, std::string& error) -> long double {
                set_formula_random_seed(17);
                try {
                    return flat_form ? evaluate_formula_of_floats(tree, fx, fy)
                                     : evaluate_formula_walking_tree(tree, fx, fy, 0, 0, 0);
                } catch (const platform::computation_error& e) {
                    error = e.what();
                }
                return 0;
            };
            std::string float_error, float_tree_error;
            const long double of_floats = run_floats(true, float_error);
            const long double of_floats_walked = run_floats(false, float_tree_error);
            EXPECT_EQ(float_error, float_tree_error) << text;
            EXPECT_EQ(std::memcmp(&of_floats, &of_floats_walked, 10), 0) << text << " at " << fx;
        }
    }
}
