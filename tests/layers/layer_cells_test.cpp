// What every row class shows in the stack's grid, which edits it takes, and its fit parameters: names,
// digits and values, and what setting them stores.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/rows/var_thick_layer.h"

namespace {

// Compares rows of a layer stack with three tables: cell texts of columns 1 to 8, fit parameters,
// and edits sent through the grid. Each table test calls row_of for every case, which puts a fresh
// row of the named class below five halfspaces, so a case starts from the class defaults. The
// expected names rest on that place: third stack, sixth row. A row stays in the stack only until
// the next call of row_of, so each case ends its checks first. Colours are checked last, without a
// table.
struct cells_case
{
    const char* type;
    std::vector<std::string> cells; ///< columns 1 to 8
};

// A fit parameter of a fresh row, before and after setting. The cell may be expected unchanged:
// setting number 2 of Variable thickness leaves the thickness in column 3 at 1.0000 micron.
struct parameter_case
{
    const char* type;
    std::int32_t number;
    const char* name;
    // For a thickness this equals the decimals in cell_after: 1 goes with 55.5 nm, 3 with 2.000
    // mm.
    std::int32_t digits;
    float value;
    float set_to;
    const char* cell_after; ///< column 3 (or 6 for the rough interface) after setting
};

struct edit_case
{
    const char* type;
    int column;
    const char* text;
    // Compared with the stack's modified mark, not with the text: "thick" in column 3 of a simple
    // layer counts as accepted although the cell still shows 1.0000 micron.
    bool accepted;
    // Differs from column where an edit shows elsewhere: editing column 2 of a simple layer
    // changes the coherence in column 5.
    int shown_column;
    std::string shown; ///< the column's text after the edit
};

class layer_cells : public zento_test::layer_test
{
  protected:
    void SetUp() override
    {
        layer_test::SetUp();
        stack = &new_stack();
        new_stack();
        stack = &new_stack(); // the third stack of the list: "Stack 3"
        for (int i = 0; i < 5; ++i)
            append_row(*stack, "Halfspace"); // the rows under test are row 6 on
    }
    /// A new row of the class as row 6, the only one below the halfspaces.
    layers::generic_layer& row_of(const std::string& type)
    {
        // Rows of earlier cases go first, so a reference from an earlier call must not be used
        // after this.
        while (stack->item_count() > 5)
            stack->items.pop_back();
        auto& row = append_row(*stack, type);
        // Column 4 of an include row shows the caption of this stack: Inner where a test has
        // renamed it, otherwise S0.
        if (auto* include = dynamic_cast<layers::sub_layer_stack*>(&row)) include->stack = stacks[0].get();
        return row;
    }
    // Not owned: the fixture's stacks hold the object and free it in TearDown.
    layers::Tlayer_controller* stack = nullptr;
};

const std::string vac = "Vacuum";

TEST_F(layer_cells, EveryClassShowsItsColumns)
{
    stacks[0]->set_caption("Inner");
    const std::vector<cells_case> cases = {
        {"Generic layer", {"Generic layer", "", "", "", "", "", "", ""}},
        {"Simple layer", {"Simple layer", vac, "      1.0000 micron", "", "Coherent", "", "", ""}},
        {"Halfspace", {"Halfspace", vac, "", "", "", "", "", ""}},
        {"Thin film", {"Thin film", vac, "       100.0 nm", "", "", "", "", ""}},
        {"Thick layer", {"Thick layer", vac, "       1.000 mm", "", "", "", "", ""}},
        {"Variable thickness",
         {"Variable thickness", vac, "      1.0000 micron", "      0.0000 micron", "", " 1", "", ""}},
        {"Thickness averaging",
         {"Thickness averaging", vac, "   1000.0000 nm", "     50.0000 nm", "", " 2", "", ""}},
        {"Rough interface", {"Rough interface", "", "", "", "", "    1.0000", "    1.0000", "1.0"}},
        {"Concentration gradient",
         {"Concentration gradient", vac, "      0.0000 micron", "", "", "     3", "", ""}},
        {"Begin superlattice", {"_Begin superlattice", "", "Repeat", "     1", "times", "", "", ""}},
        {"End superlattice", {"_End superlattice", "", "", "", "", "", "", ""}},
        {"Include layer stack", {"Included layer stack", "", "", "Inner", "", "", "", ""}},
        {"Anisotropic layer",
         {"Anisotropic layer", "see parameters", "      1.0000 micron", "", "Coherent", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        row_of(c.type); // appends the row whose cells are read below
        std::vector<std::string> shown;
        // cell_name counts grid rows from 1, so item_count() names the last row, here 6.
        for (int col = 1; col <= 8; ++col)
            shown.push_back(stack->cell_name(stack->item_count(), col));
        EXPECT_EQ(shown, c.cells);
    }
}

TEST_F(layer_cells, FitParametersAreNamedAndScaledPerClass)
{
    // Some numbers lie outside the plain cases: number 5 of a simple layer acts on the thickness
    // just as number 1 does, and a halfspace answers with "noname" and 0.
    const std::vector<parameter_case> cases = {
        {"Simple layer", 1, "Stack 3 Layer  6 Vacuum: Layer thickness", 4, 1.0f, 2.5f, "      2.5000 micron"},
        {"Simple layer", 5, "Stack 3 Layer  6 Vacuum: Layer thickness", 4, 1.0f, 0.5f, "      0.5000 micron"},
        {"Thin film", 1, "Stack 3 Layer  6 Vacuum: Layer thickness", 1, 100.0f, 55.5f, "        55.5 nm"},
        {"Thin film", 2, "Stack 3 Layer  6 Vacuum: Layer thickness", -1, -1.0f, 55.5f, "       100.0 nm"},
        {"Thick layer", 1, "Stack 3 Layer  6 Vacuum: Layer thickness", 3, 1.0f, 2.0f, "       2.000 mm"},
        {"Variable thickness", 1, "Stack 3 Layer  6 Vacuum: Thickness", 4, 1.0f, 3.0f, "      3.0000 micron"},
        {"Variable thickness", 2, "Stack 3 Layer  6 Vacuum: Thickness variation", 4, 0.0f, 0.2f,
         "      1.0000 micron"},
        {"Thickness averaging", 2, "Stack 3 Layer  6 Vacuum: Thickness variation", 4, 50.0f, 20.0f,
         "   1000.0000 nm"},
        {"Rough interface", 1, "Stack 3 Layer  6:  Roughness parameter C1", 4, 1.0f, 0.125f, "    0.1250"},
        {"Rough interface", 2, "Stack 3 Layer  6:  Roughness parameter C2", 4, 1.0f, 0.125f, "    1.0000"},
        {"Concentration gradient", 1, "Stack 3 Layer  6: Thickness", 4, 0.0f, 0.3f, "      0.3000 micron"},
        {"Concentration gradient", 3, "Stack 3 Layer  6: Noname", 6, 0.0f, 0.5f, "      0.0000 micron"},
        {"Halfspace", 1, "noname", 3, 0.0f, 2.0f, ""},
        {"Anisotropic layer", 1, "Stack 3 Layer  6: Layer thickness", 4, 1.0f, 0.5f, "      0.5000 micron"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.number));
        auto& row = row_of(c.type);
        // The formula uses C2, which is parameter 3: the thickness is parameter 1 and the
        // constants follow it.
        if (auto* g = dynamic_cast<layers::concentration_gradient*>(&row))
            g->definition->formula_editor->set_text("C2");
        std::string name = "unchanged";
        // The start values reveal an output that is never written: for number 2 of a thin film
        // both are still -1 after the call.
        std::int32_t digits = -1;
        float value = -1;
        row.name_of_fit_parameter(c.number, name);
        row.get_fit_parameter(c.number, digits, value);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(digits, c.digits);
        EXPECT_FLOAT_EQ(value, c.value);
        row.set_fit_parameter(c.number, c.set_to);
        // The rough interface shows its first parameter in column 6, so setting the second to
        // 0.125 must leave 1.0000 there.
        const int column = std::string(c.type) == "Rough interface" ? 6 : 3;
        EXPECT_EQ(row.cell_text(column), c.cell_after);
    }
    // Without a material the blank and the caption are left out.
    auto& bare = static_cast<layers::simple_layer&>(row_of("Thin film"));
    bare.df = nullptr;
    std::string name;
    bare.name_of_fit_parameter(1, name);
    EXPECT_EQ(name, "Stack 3 Layer  6: Layer thickness");
    // A gradient's constants recompute its profile at once.
    auto& g = static_cast<layers::concentration_gradient&>(row_of("Concentration gradient"));
    g.definition->formula_editor->set_text("C2*X");
    // With C2*X this sets the slope: the last point, at X = 1, must become 0.5 without a separate
    // call to recompute.
    g.set_fit_parameter(3, 0.5f);
    EXPECT_FLOAT_EQ(g.definition->y_values.back(), 0.5f);
    EXPECT_EQ(g.no_of_fit_parameters(), 7);
}

TEST_F(layer_cells, EditsAreTakenWhereTheClassTakesThem)
{
    // Refusal differs by class. A thin film refuses 1e99, which is beyond the range of a float,
    // while column 6 of a variable thickness accepts 1e30 but still shows 1, and rounds 1.6 to 2.
    // The gradient and the superlattice refuse fractions such as 4.5 and 2.5. An incomplete
    // formula is refused, yet its cell shows the new text in capitals.
    const std::vector<edit_case> cases = {
        {"Simple layer", 3, "2.5", true, 3, "      2.5000 micron"},
        {"Simple layer", 3, "thick", true, 3, "      1.0000 micron"},
        {"Simple layer", 2, "anything", true, 5, "Incoherent"},
        {"Simple layer", 4, "1", true, 4, ""},
        {"Halfspace", 2, "", true, 2, vac},
        {"Thin film", 3, " 55 ", true, 3, "        55.0 nm"},
        {"Thin film", 3, "1e99", false, 3, "       100.0 nm"},
        {"Thin film", 2, "x", false, 2, vac},
        {"Thick layer", 3, "3", true, 3, "       3.000 mm"},
        {"Thick layer", 5, "Coherent", false, 5, ""},
        {"Variable thickness", 4, "0.25", true, 4, "      0.2500 micron"},
        {"Variable thickness", 6, "1.6", true, 6, " 2"},
        {"Variable thickness", 6, "1e30", true, 6, " 1"},
        {"Variable thickness", 3, "no", true, 3, "      1.0000 micron"},
        {"Thickness averaging", 3, "120", true, 3, "    120.0000 nm"},
        {"Rough interface", 6, "0.5", true, 6, "    0.5000"},
        {"Rough interface", 7, "x", false, 7, "    1.0000"},
        {"Rough interface", 8, "exp(-c1*x)", true, 8, "EXP(-C1*X)"},
        {"Rough interface", 8, "exp(", false, 8, "EXP("},
        {"Rough interface", 3, "1", false, 3, ""},
        {"Concentration gradient", 6, "4", true, 6, "     4"},
        {"Concentration gradient", 6, "4.5", false, 6, "     3"},
        {"Concentration gradient", 6, "20000", false, 6, "     3"},
        {"Concentration gradient", 3, "0.3", true, 3, "      0.3000 micron"},
        {"Concentration gradient", 2, "x", false, 2, vac},
        {"Begin superlattice", 4, "5", true, 4, "     5"},
        {"Begin superlattice", 4, "2.5", false, 4, "     1"},
        {"Begin superlattice", 4, "0", false, 4, "     1"},
        {"Begin superlattice", 4, "-3", false, 4, "     1"},
        {"Begin superlattice", 3, "5", false, 3, "Repeat"},
        {"End superlattice", 1, "x", false, 1, "_End superlattice"},
        {"Include layer stack", 4, "x", false, 4, "S0"},
        {"Generic layer", 1, "x", false, 1, "Generic layer"},
        {"Anisotropic layer", 2, "x", true, 5, "Incoherent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " column " + std::to_string(c.column) + " <" + c.text + ">");
        auto& row = row_of(c.type);
        // Cleared after the row is added, so that only the edit below counts.
        stack->modified = 0;
        // The column comes first here, whereas cell_name and cell_color take the row first.
        stack->gridSetEditText(c.column, stack->item_count(), c.text);
        EXPECT_EQ(stack->modified, c.accepted ? 1 : 0);
        EXPECT_EQ(row.cell_text(c.shown_column), c.shown);
    }
    // The material edit of a simple layer toggles the coherence and keeps the material.
    auto& s = static_cast<layers::simple_layer&>(row_of("Simple layer"));
    auto* m = s.df;
    // Two toggles bring the coherence back to 1, the state of a new simple layer.
    s.set_cell_text(2, "");
    s.set_cell_text(2, "");
    EXPECT_EQ(s.coherent, 1);
    EXPECT_EQ(s.df, m);
}

TEST_F(layer_cells, RowsPaintInTheirMaterialsColour)
{
    auto& film = static_cast<layers::simple_layer&>(row_of("Thin film"));
    film.df->object_color = 0x123456;
    EXPECT_EQ(film.cell_color(), 0x123456u);
    film.df = nullptr;
    // Without a material the row falls back to a fixed grey.
    EXPECT_EQ(film.cell_color(), 0xC0C0C0u);
    EXPECT_EQ(row_of("Rough interface").cell_color(), 0x808080u);
    EXPECT_EQ(row_of("Begin superlattice").cell_color(), 0xFFFFFFu);
    // The colour can be set before the row exists, because row_of links the include row to this
    // stack.
    stacks[0]->object_color = 0x0000FF;
    EXPECT_EQ(row_of("Include layer stack").cell_color(), 0x0000FFu);
    // The row number is one past the last layer, so there is no layer to give a colour.
    EXPECT_EQ(stack->cell_color(stack->item_count() + 1, 1), framework::button_face_color);
}

} // namespace
