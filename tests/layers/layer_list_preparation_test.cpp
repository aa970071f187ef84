// The prepared layer list of a stack: the entries from the exit to the incidence medium with their
// roughness links, the answer, the count of variable-thickness rows and the calculation mode, for rows
// given as short tokens; then the messages, the storage and the wavenumber walk.
#include <gtest/gtest.h>

#include <map>

#include "layer_fixture.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "support/allocation_counter.h"

namespace {

using layers::Tlayer_controller;

/// Tokens: "H:n" halfspace, "F:n" thin film, "T:n" thick layer, "S:n" simple layer, "V:n" variable
/// thickness, "W:n" thickness averaging, "G:n" gradient (sublayers n.1 .. n.3, n.1 uppermost), "R:n"
/// rough interface, "N:n" simple layer without material, "Z:n" anisotropic layer of material n, "[k" begin
/// superlattice repeated k times,
/// "]" end superlattice, "I:k" included stack k. A material row uses the material captioned n.
struct preparation_case
{
    // This is also the suffix of the generated test name, so it must be unique in the table and
    // hold nothing but letters, digits and underscores.
    const char* name;
    std::vector<std::vector<std::string>> stacks; ///< stack 0 is prepared
    bool back_side;
    const char* entries; ///< "name(link)" from element 0 up
    bool answer;
    int var_thick;
    // This is 0 throughout except for an anisotropic row in stack 0 itself, which gives 2 and cuts
    // the list down to the exit medium.
    int calc_mode;
    const char* message; ///< the one message shown, or ""
    bool inner_back_side = false;
};

// Element 0 is the exit medium, so a stack seen from the front lists its rows bottom up and one
// with back_side set lists them top down. A rough row gives no entry; it is linked to its
// neighbour on the exit side. In RoughFilmBetweenFilms the rows A, B, R, C, D give D C(R) B A, and
// from the back A B(R) C D. A superlattice is unrolled in place, so [3 around B and C gives C B
// three times. An included stack adds its rows without its halfspaces.
const std::vector<preparation_case> preparation_cases = {
    {"RoughFilmBetweenFilms", {{"H:A", "F:B", "R:R", "F:C", "H:D"}}, false, "D C(R) B A", true, 0, 0, ""},
    {"RoughFilmFromTheBack", {{"H:A", "F:B", "R:R", "F:C", "H:D"}}, true, "A B(R) C D", true, 0, 0, ""},
    {"Superlattice",
     {{"H:A", "[3", "F:B", "F:C", "]", "T:S", "H:D"}},
     false,
     "D S C B C B C B A",
     true,
     0,
     0,
     ""},
    {"SuperlatticeFromTheBack",
     {{"H:A", "[3", "F:B", "F:C", "]", "T:S", "H:D"}},
     true,
     "A B C B C B C S D",
     true,
     0,
     0,
     ""},
    {"RoughBelowSuperlattice",
     {{"H:A", "[2", "F:B", "F:C", "]", "R:R", "T:S", "H:D"}},
     false,
     "D S(R) C B C B A",
     true,
     0,
     0,
     ""},
    {"RoughBelowSuperlatticeFromTheBack",
     {{"H:A", "[2", "F:B", "F:C", "]", "R:R", "T:S", "H:D"}},
     true,
     "A B C B C(R) S D",
     true,
     0,
     0,
     ""},
    {"RoughAboveSuperlattice",
     {{"H:A", "R:R", "[2", "F:B", "F:C", "]", "H:D"}},
     false,
     "D C B C B(R) A",
     true,
     0,
     0,
     ""},
    {"RoughInsidePeriod",
     {{"H:A", "[2", "R:R", "F:B", "F:C", "]", "H:D"}},
     false,
     "D C B(R) C B(R) A",
     true,
     0,
     0,
     ""},
    {"RoughInsidePeriodFromTheBack",
     {{"H:A", "[2", "R:R", "F:B", "F:C", "]", "H:D"}},
     true,
     "A(R) B C(R) B C D",
     true,
     0,
     0,
     ""},
    {"RoughOnExitMedium", {{"H:A", "F:B", "R:R", "H:D"}}, false, "D(R) B A", true, 0, 0, ""},
    {"RoughBelowIncidenceMedium", {{"H:A", "R:R", "F:B", "H:D"}}, false, "D B(R) A", true, 0, 0, ""},
    {"EndWithoutBegin",
     {{"H:A", "F:B", "]", "F:C", "H:D"}},
     false,
     "D C B A",
     true,
     0,
     0,
     "Halfspace occured within superlattice!"},
    {"BeginWithoutEnd",
     {{"H:A", "[2", "F:B", "H:D"}},
     false,
     "D B A",
     true,
     0,
     0,
     "Begin superlattice occured in illegal position!"},
    {"SecondEndInsideSuperlattice",
     {{"H:A", "[2", "F:B", "]", "F:C", "]", "H:D"}},
     false,
     "D C B C B A",
     true,
     0,
     0,
     "End superlattice occured in illegal position!"},
    {"RepeatCountZeroWalksOnce", {{"H:A", "[0", "F:B", "]", "H:D"}}, false, "D B A", true, 0, 0, ""},
    {"HugeRepeatOfEmptyPeriod", {{"H:A", "[2000000000", "]", "H:D"}}, false, "D A", true, 0, 0, ""},
    {"Gradient", {{"H:A", "G:G", "H:D"}}, false, "D G.3 G.2 G.1 A", true, 0, 0, ""},
    {"GradientFromTheBack", {{"H:A", "G:G", "H:D"}}, true, "A G.1 G.2 G.3 D", true, 0, 0, ""},
    {"IncludedStack",
     {{"H:A", "I:1", "H:D"}, {"H:H1", "F:X", "F:Y", "H:H2"}},
     false,
     "D Y X A",
     true,
     0,
     0,
     ""},
    {"IncludedStackWithItsOwnBackSide",
     {{"H:A", "I:1", "H:D"}, {"H:H1", "F:X", "F:Y", "H:H2"}},
     false,
     "D Y X A",
     true,
     0,
     0,
     "",
     true},
    {"IncludedStackFromTheBack",
     {{"H:A", "I:1", "H:D"}, {"H:H1", "F:X", "F:Y", "H:H2"}},
     true,
     "A X Y D",
     true,
     0,
     0,
     ""},
    {"IncludedRoughInterfacesStayLinked",
     {{"H:A", "R:R0", "I:1", "H:D"}, {"H:H1", "F:X", "R:R1", "F:Y", "H:H2"}},
     false,
     "D Y(R1) X(R0) A",
     true,
     0,
     0,
     ""},
    {"IncludedInsideSuperlattice",
     {{"H:A", "[2", "I:1", "]", "H:D"}, {"H:H1", "F:X", "H:H2"}},
     false,
     "D X X A",
     true,
     0,
     0,
     ""},
    {"EmptyInclude", {{"H:A", "I:-1", "H:D"}}, false, "D A", true, 0, 0, ""},
    {"OneVariableThickness", {{"H:A", "W:W", "H:D"}}, false, "D W A", true, 1, 0, ""},
    {"TwoVariableThickness",
     {{"H:A", "V:V1", "V:V2", "H:D"}},
     false,
     "D V2 V1 A",
     false,
     2,
     0,
     "Error: More than one layer with variable thickness defined!"},
    {"IncludedVariableThicknessCounts",
     {{"H:A", "I:1", "V:V2", "H:D"}, {"H:H1", "V:V1", "H:H2"}},
     false,
     "D V2 V1 A",
     false,
     2,
     0,
     "Error: More than one layer with variable thickness defined!"},
    {"SelfInclusion",
     {{"H:A", "I:0", "H:D"}},
     false,
     "D A",
     false,
     0,
     0,
     "Error: Layer stack S0 includes itself!"},
    {"MutualInclusion",
     {{"H:A", "I:1", "H:D"}, {"H:B", "F:X", "I:0", "H:C"}},
     false,
     "D X A",
     false,
     0,
     0,
     "Error: Layer stack S0 includes itself!"},
    {"RowWithoutMaterial",
     {{"H:A", "N:B", "H:D"}},
     false,
     "D B A",
     false,
     0,
     0,
     "Error: Layer 2 of layer stack S0 has no dielectric function!"},
    {"IncludedRowWithoutMaterial",
     {{"H:A", "I:1", "H:D"}, {"H:H1", "N:X", "H:H2"}},
     false,
     "D X A",
     false,
     0,
     0,
     "Error: Layer 2 of layer stack S1 has no dielectric function!"},
    {"AnisotropicRowKeepsOnlyTheExitMedium", {{"H:A", "F:B", "Z:Q", "H:D"}}, true, "D", true, 0, 2, ""},
    {"IncludedAnisotropicRow",
     {{"H:A", "I:1", "H:D"}, {"H:H1", "Z:Q", "H:H2"}},
     false,
     "D A",
     false,
     0,
     0,
     "Error: The included layer stack S1 holds an anisotropic layer!"},
    {"OneRow", {{"H:A"}}, false, "", false, 0, 0, "Error: Layer stack S0 has fewer than two layers!"},
};

class preparation : public zento_test::layer_test, public ::testing::WithParamInterface<preparation_case>
{
  protected:
    void SetUp() override { zento_test::layer_test::SetUp(); }
    void TearDown() override { zento_test::layer_test::TearDown(); }

    void build(const preparation_case& c)
    {
        for (std::size_t k = 0; k < c.stacks.size(); ++k)
            new_stack();
        for (std::size_t k = 0; k < c.stacks.size(); ++k)
            for (const std::string& token : c.stacks[k])
                add_token(*stacks[k], token);
        // With a single stack there is no stacks[1] to set. IncludedStackWithItsOwnBackSide sets
        // the flag here and expects the same entries as IncludedStack, as the side of the outer
        // stack decides the order.
        if (c.stacks.size() > 1) stacks[1]->back_side = c.inner_back_side;
        stacks[0]->back_side = c.back_side;
    }

    void add_token(Tlayer_controller& s, const std::string& token)
    {
        // The caption starts after the colon, so F:B gives B and I:-1 gives -1. Bracket tokens
        // have no colon and make no use of n; the repeat count is cut from the token itself.
        const std::string n = token.size() > 2 ? token.substr(2) : std::string();
        auto with_material = [&](const char* type) {
            auto& row = append_row<layers::simple_layer>(s, type);
            row.df = &material(n);
            names[&row] = n;
        };
        switch (token[0]) {
        case 'H':
            with_material("Halfspace");
            break;
        case 'F':
            with_material("Thin film");
            break;
        case 'T':
            with_material("Thick layer");
            break;
        case 'S':
            with_material("Simple layer");
            break;
        case 'V':
            with_material("Variable thickness");
            break;
        case 'W':
            with_material("Thickness averaging");
            break;
        case 'N': {
            auto& row = append_row<layers::simple_layer>(s, "Simple layer");
            row.df = nullptr;
            names[&row] = n;
            break;
        }
        case 'G': {
            auto& g = append_row<layers::concentration_gradient>(s, "Concentration gradient");
            g.df = &material(n);
            // The prepared list points at the sublayers and not at the gradient row, so they must
            // exist before they can be named. They are named by address, so a preparation that
            // built new ones would leave entries_of without their names.
            g.make_sublayers();
            for (std::size_t k = 0; k < g.sublayers.size(); ++k)
                names[g.sublayers[k].get()] = n + "." + std::to_string(k + 1);
            break;
        }
        case 'Z': {
            auto& row = append_row<layers::anisotropic_layer>(s, "Anisotropic layer");
            row.set_df_xy(&material(n));
            row.set_df_z(&material(n));
            names[&row] = n;
            break;
        }
        case 'R':
            names[&append_row(s, "Rough interface")] = n;
            break;
        case '[':
            append_row<layers::begin_superlattice>(s, "Begin superlattice").repeat_count =
                std::stoi(token.substr(1));
            break;
        case ']':
            // End rows, like begin and include rows, get no name: none of them may appear as an
            // entry, and names.at would throw if one did.
            append_row(s, "End superlattice");
            break;
        case 'I': {
            auto& row = append_row<layers::sub_layer_stack>(s, "Include layer stack");
            row.stack = stack_list.stack_at(std::stoi(n));
            break;
        }
        default:
            // FAIL returns from add_token alone, so build goes on with the next token while the
            // case is already marked as failed.
            FAIL() << token;
        }
    }

    std::string entries_of(const Tlayer_controller& s)
    {
        std::string out;
        for (const auto& e : s.prepared_list) {
            if (!out.empty()) out += ' ';
            // at throws for a layer that was not named while building, so an unexpected entry
            // fails the test instead of adding an empty name as operator[] would.
            out += names.at(e.layer);
            if (e.roughness) out += "(" + names.at(e.roughness) + ")";
        }
        return out;
    }

    std::map<const void*, std::string> names;
};

TEST_P(preparation, GivesTheEntriesLinksAndAnswer)
{
    const auto& c = GetParam();
    build(c);
    Tlayer_controller& s = *stacks[0];
    EXPECT_EQ(s.prepare_layer_list(1), c.answer);
    EXPECT_EQ(entries_of(s), c.entries);
    EXPECT_EQ(s.var_thick_count, c.var_thick);
    EXPECT_EQ(s.calc_mode, c.calc_mode);
    const auto shown = message_texts();
    // An empty text starts with its terminating zero, so this asks whether a message is expected.
    // In the else branch shown.front() is evaluated on failure alone, when there is a message to
    // take.
    if (*c.message)
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
    else
        EXPECT_TRUE(shown.empty()) << shown.front();
    // Without messages the same list and answer, and nothing shown.
    host().clear_messages();
    // A second run on unchanged rows must rebuild the list and not add to it: OneVariableThickness
    // has to give D W A again, not D W A D W A.
    EXPECT_EQ(s.prepare_layer_list(0), c.answer);
    EXPECT_EQ(entries_of(s), c.entries);
    EXPECT_TRUE(message_texts().empty());
}

// The names come out as Rows/preparation.GivesTheEntriesLinksAndAnswer/Superlattice, so a single
// row of the table can be run by filter.
INSTANTIATE_TEST_SUITE_P(Rows, preparation, ::testing::ValuesIn(preparation_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class preparation_runs : public zento_test::layer_test
{
  protected:
    // Rows are appended with their default values. Row indices count from 0 in the order of the
    // names, and the casts of row(k) in the tests depend on that order.
    Tlayer_controller& stack_of(std::initializer_list<const char*> types)
    {
        auto& s = new_stack();
        for (const char* t : types)
            append_row(s, t);
        return s;
    }
};

TEST_F(preparation_runs, AMessageIsShownOncePerCauseUntilTheRowsChange)
{
    auto& s = stack_of({"Halfspace", "Variable thickness", "Variable thickness", "Halfspace"});
    // Two variable rows are refused on each call, but the cause has been shown after the first, so
    // three calls leave one message.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s.prepare_layer_list(1));
    EXPECT_EQ(message_texts().size(), 1u);
    // Editing a cell counts as a change of the rows even though the cause stays, so the same
    // message comes a second time.
    s.gridSetEditText(3, 2, "2");
    EXPECT_FALSE(s.prepare_layer_list(1));
    EXPECT_EQ(message_texts().size(), 2u);
    // Mended and broken again: shown again.
    s.grid->set_row(2);
    s.delete_item();
    EXPECT_TRUE(s.prepare_layer_list(1));
    s.grid->set_row(2);
    s.new_item("Variable thickness");
    EXPECT_FALSE(s.prepare_layer_list(1));
    EXPECT_EQ(message_texts().size(), 3u);
}

TEST_F(preparation_runs, PreparingAgainAndBringingRowsToAWavenumberAllocateNothing)
{
    auto& inner = stack_of({"Halfspace", "Thin film", "Rough interface", "Thin film", "Halfspace"});
    auto& s = stack_of({"Halfspace", "Begin superlattice", "Thin film", "Rough interface", "Thick layer",
                        "End superlattice", "Include layer stack", "Concentration gradient",
                        "Variable thickness", "Halfspace"});
    // Index 1 is the begin row in the names above, 6 the include row and 7 the gradient. The
    // static casts don't check this, so the indices must move with the names.
    static_cast<layers::begin_superlattice*>(s.row(1))->repeat_count = 5;
    static_cast<layers::sub_layer_stack*>(s.row(6))->stack = &inner;
    auto& fraction = adopt(std::make_unique<zento_test::fraction_material>(), "Mix");
    static_cast<layers::concentration_gradient*>(s.row(7))->df = &fraction;
    s.back_side = 1;
    // This first preparation may allocate, since it grows the storage that the counted calls below
    // reuse.
    ASSERT_TRUE(s.prepare_layer_list(1));
    // Two halfspaces, five periods of thin film and thick layer, two included films, three
    // gradient sublayers and the variable-thickness row make 18 entries. The rough interfaces
    // become links and add none.
    EXPECT_EQ(s.prepared_list.size(), 2 + 10 + 2 + 3 + 1u);
    EXPECT_EQ(zento_test::allocations_of([&] { EXPECT_TRUE(s.prepare_layer_list(1)); }), 0);
    // The walk covers 100 to 10000 in steps of 100. No call comes before the counter starts, so
    // even the first wavenumber must do without an allocation.
    EXPECT_EQ(zento_test::allocations_of([&] {
                  for (int i = 1; i <= 100; ++i)
                      s.prepare_wavenumber(100.0f * i);
              }),
              0);
}

TEST_F(preparation_runs, ABackSideStackKeepsIncidenceAndExitAtTheEnds)
{
    auto& s = stack_of({"Halfspace", "Thin film", "Halfspace"});
    auto& top = material("Top");
    auto& bottom = material("Bottom");
    static_cast<layers::simple_layer*>(s.row(0))->df = &top;
    static_cast<layers::simple_layer*>(s.row(2))->df = &bottom;
    ASSERT_TRUE(s.prepare_layer_list(0));
    EXPECT_EQ(s.prepared_list.front().layer->df, &bottom);
    EXPECT_EQ(s.prepared_list.back().layer->df, &top);
    s.back_side = 1;
    // The list is prepared again after the flag changes, and its two ends then trade places.
    ASSERT_TRUE(s.prepare_layer_list(0));
    EXPECT_EQ(s.prepared_list.front().layer->df, &top);
    EXPECT_EQ(s.prepared_list.back().layer->df, &bottom);
}

TEST_F(preparation_runs, AStackThatIncludesItselfIsBroughtToAWavenumberOnce)
{
    auto& s = stack_of({"Halfspace", "Include layer stack", "Halfspace"});
    static_cast<layers::sub_layer_stack*>(s.row(1))->stack = &s;
    // Coming back from this call is the test: a walk that followed the include without a guard
    // would recurse without end. It runs before the preparation, so it can't rely on that having
    // refused the stack.
    s.prepare_wavenumber(1000);
    EXPECT_FALSE(s.prepare_layer_list(0));
}

TEST_F(preparation_runs, ARepeatCountBeyondTheListsLimitIsRefused)
{
    auto& s = stack_of({"Halfspace", "Begin superlattice", "Thin film", "End superlattice", "Halfspace"});
    // Two billion still fits a 32-bit int, and with one film per period it asks for two billion
    // entries. The same count around an empty period is accepted in HugeRepeatOfEmptyPeriod.
    static_cast<layers::begin_superlattice*>(s.row(1))->repeat_count = 2000000000;
    EXPECT_FALSE(s.prepare_layer_list(1));
    EXPECT_EQ(s.prepared_list.size(), layers::max_prepared_layers);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error: Layer stack S0 has too many layers!"});
}

TEST_F(preparation_runs, RowsTakeTheirMaterialsEpsilonAtTheWavenumber)
{
    auto& s = stack_of({"Halfspace", "Thin film", "Rough interface", "Halfspace"});
    auto& glass = add_material("Glass", 2.25f, 0.01f);
    auto& film = *static_cast<layers::simple_layer*>(s.row(1));
    film.df = &glass;
    auto& rough = *static_cast<layers::roughness_layer*>(s.row(2));
    // X is the wavenumber, so at 500 the formula gives 500 / 1000 = 0.5 for both factors checked
    // below.
    ASSERT_TRUE(rough.set_formula("X/1000"));
    // This works on the rows themselves: prepare_layer_list has not been called, and film and
    // rough are brought to the wavenumber all the same.
    s.prepare_wavenumber(500);
    EXPECT_EQ(film.eps_re, 2.25f);
    EXPECT_EQ(film.eps_im, 0.01f);
    EXPECT_FLOAT_EQ(rough.factor_r, 0.5f);
    EXPECT_FLOAT_EQ(rough.factor_t, 0.5f);
}

} // namespace
