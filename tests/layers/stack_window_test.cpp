// The layer-stack window as a user works it: the type selector, keys, cell edits, drops of materials
// and stacks, the flip of a range, the redraw of gradient windows after a fit thread's changes, and
// the value requests.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "layer_fixture.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/stack/stack_drags.h"
#include "platform/user_input.h"

namespace {

using layers::Tlayer_controller;

// Drives the stack window through simulated input such as keys, cell edits, menu picks and drops,
// then checks rows, cell texts, the modified flag and the messages. Grid rows count from 1 and
// row() from 0, which the helpers convert. The flip tests follow rows by their addresses, so they
// see which object went where and whether superlattice markers still enclose their layers. The
// last test changes a gradient from another thread and redraws from its own.
class stack_window : public zento_test::layer_test
{
  protected:
    /// Halfspace, the given rows, Halfspace; every row named by its type name.
    Tlayer_controller& stack_of(std::initializer_list<const char*> inner)
    {
        auto& s = new_stack();
        append_row(s, "Halfspace");
        for (const char* t : inner)
            append_row(s, t);
        append_row(s, "Halfspace");
        s.show();
        return s;
    }
    static std::vector<std::string> column(Tlayer_controller& s, int c)
    {
        std::vector<std::string> texts;
        for (int r = 1; r <= s.item_count(); ++r)
            texts.push_back(s.cell_name(r, c));
        return texts;
    }
    // Takes a grid row, counted from 1. The cast to a reference throws std::bad_cast for a row of
    // another family, so a wrong row number ends the test instead of touching the wrong object.
    static layers::simple_layer& simple(Tlayer_controller& s, int grid_row)
    {
        return dynamic_cast<layers::simple_layer&>(*s.row(static_cast<std::size_t>(grid_row - 1)));
    }
    /// Drops the data on the centre of a grid cell of the stack.
    static bool drop_on_row(Tlayer_controller& s, const platform::drag_data& data, int grid_row)
    {
        const platform::rect r = s.grid->cell_rect(2, grid_row);
        return platform::drop_on(*s.grid, data, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(stack_window, TheSelectorsTypeGoesBeforeTheSelectedRow)
{
    auto& s = stack_of({"Thick layer", "Simple layer"});
    // Index 2 is grid row 3. The pointer is kept to show that the new row pushes this very object
    // down to index 3.
    auto* old_third = s.row(2);
    ASSERT_TRUE(platform::select_cell(*s.grid, 1, 3));
    ASSERT_TRUE(platform::pick_item(*s.Type_selection, std::string_view("Rough interface")));
    s.NewClick();
    EXPECT_EQ(s.row(2)->type_name, "Rough interface");
    EXPECT_EQ(s.row(3), old_third);
    // An empty entry warns with an empty name and adds nothing.
    ASSERT_TRUE(platform::pick_item(*s.Type_selection, 3));
    EXPECT_EQ(s.Type_selection->text(), "");
    s.NewClick();
    EXPECT_EQ(s.item_count(), 5);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Layer controller warning: Object of type  could not be created!"});
}

TEST_F(stack_window, F4AndF5CycleMaterialsAndCoherence)
{
    // Created in this order after vacuum, which is material 0, so the list runs vacuum, A, B and
    // the keys step through it.
    auto& a = material("A");
    auto& b = material("B");
    auto& vacuum = *df_list.material(0);
    struct key_case
    {
        int row;
        int column;
        platform::key_code key;
        const materials::TDielectric_function* material; ///< of the row afterwards
        std::uint8_t coherent;
    };
    // The cases build on one another, so their order matters: the row starts with vacuum and
    // coherent 1, and each key works on what the last one left. In column 5 either key switches
    // the coherence and leaves the material alone.
    const key_case cases[] = {
        {2, 2, platform::vk::f4, &a, 1},      {2, 2, platform::vk::f4, &b, 1},
        {2, 2, platform::vk::f4, &vacuum, 1}, // after the last comes the first
        {2, 2, platform::vk::f5, &b, 1},      // before the first comes the last
        {2, 5, platform::vk::f4, &b, 0},      {2, 5, platform::vk::f5, &b, 1},
        {2, 3, platform::vk::f4, &b, 1}, // other columns do nothing
    };
    // Every row of the simple family, the anisotropic one too.
    for (const char* type : {"Simple layer", "Anisotropic layer"}) {
        SCOPED_TRACE(type);
        auto& s = stack_of({type, "Begin superlattice", "End superlattice"});
        simple(s, 2).df = &vacuum;
        simple(s, 2).coherent = 1;
        for (const auto& c : cases) {
            ASSERT_TRUE(platform::select_cell(*s.grid, c.column, c.row));
            s.grid->set_focus();
            // Cleared before each key, so the flag checked below belongs to this key alone.
            s.modified = 0;
            platform::press_key(s, c.key);
            EXPECT_EQ(simple(s, c.row).df, c.material) << c.column << " " << c.key;
            EXPECT_EQ(simple(s, c.row).coherent, c.coherent) << c.column << " " << c.key;
            EXPECT_EQ(s.modified, c.column == 3 ? 0 : 1) << c.column << " " << c.key;
        }
        // A row without a material gets the first (F4) or the last (F5).
        simple(s, 2).df = nullptr;
        s.cycle_cell(2, 2, true);
        EXPECT_EQ(simple(s, 2).df, &vacuum);
        simple(s, 2).df = nullptr;
        s.cycle_cell(2, 2, false);
        EXPECT_EQ(simple(s, 2).df, &b);
        // Rows without a material: nothing.
        const auto before = column(s, 2);
        for (int r : {3, 4})
            for (bool forward : {true, false})
                s.cycle_cell(2, r, forward);
        EXPECT_EQ(column(s, 2), before);
    }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(stack_window, CellEditsMarkTheStackModified)
{
    auto& s = stack_of({"Thin film", "Begin superlattice", "End superlattice"});
    struct edit_case
    {
        int row, column;
        const char* text;
        bool taken;
    };
    // Refused texts have to leave the cell as the case before set it: "thick" keeps the 250 nm,
    // "0" and "2.5" keep the repeat count of 3, which has to be a whole number above 0.
    const edit_case cases[] = {
        {2, 3, "250", true}, {2, 3, "thick", false}, {3, 4, "3", true}, {3, 4, "0", false}, {3, 4, "2.5", false},
    };
    for (const auto& c : cases) {
        s.modified = 0;
        const std::string before = s.cell_name(c.row, c.column);
        ASSERT_TRUE(platform::edit_cell(*s.grid, c.column, c.row, c.text));
        EXPECT_EQ(s.modified, c.taken ? 1 : 0) << c.text;
        // Compares the cell before and after, so a case that types the value already there would
        // fail even if it is taken.
        EXPECT_EQ(s.cell_name(c.row, c.column) != before, c.taken) << c.text;
    }
    EXPECT_EQ(simple(s, 2).thickness, 2.5e-5f);
}

TEST_F(stack_window, AMaterialDroppedOnARowIsItsMaterial)
{
    auto& glass = material("Glass");
    auto& s = stack_of({"Thin film", "Rough interface"});
    materials::material_drag drag{&df_list, &glass, 1};
    const auto data = platform::drag_data::of_object(&drag, materials::material_drag_type);
    ASSERT_TRUE(drop_on_row(s, data, 2));
    EXPECT_EQ(simple(s, 2).df, &glass);
    EXPECT_EQ(s.modified, 1);
    // A rough row has no material: the drop changes nothing.
    const auto texts = column(s, 2);
    drop_on_row(s, data, 3);
    EXPECT_EQ(column(s, 2), texts);
}

TEST_F(stack_window, AStackDroppedOnTheGridIsIncludedButNeverInItself)
{
    auto& inner = stack_of({"Thin film"});
    auto& outer = stack_of({});
    layers::stack_drag drag{nullptr, &inner};
    const auto data = platform::drag_data::of_object(&drag, layers::stack_drag_type);
    // The include goes in before grid row 2, so it sits at index 1 and the bottom halfspace
    // becomes number 3.
    ASSERT_TRUE(drop_on_row(outer, data, 2));
    ASSERT_EQ(outer.item_count(), 3);
    auto& include = dynamic_cast<layers::sub_layer_stack&>(*outer.row(1));
    EXPECT_EQ(include.stack, &inner);
    EXPECT_EQ(include.owner_list, &stack_list);
    EXPECT_EQ(outer.cell_name(2, 4), inner.caption());
    EXPECT_EQ(outer.row(2)->layer_number, 3);
    EXPECT_TRUE(message_texts().empty());
    // outer includes inner: inner may include neither outer nor itself.
    for (Tlayer_controller* target : {&inner}) {
        // With inner inside outer, dropping outer here would close a circle, and dropping inner
        // would make it contain itself. Each try gives a message and adds no row, so inner keeps
        // its three rows.
        for (Tlayer_controller* dropped : {&outer, &inner}) {
            layers::stack_drag d{nullptr, dropped};
            drop_on_row(*target, platform::drag_data::of_object(&d, layers::stack_drag_type), 2);
        }
    }
    EXPECT_EQ(inner.item_count(), 3);
    EXPECT_EQ(message_texts().size(), 2u);
    EXPECT_TRUE(outer.prepare_layer_list(1));
}

// One flip as a user enters it, with the order expected afterwards: {1, 5, 4, 3, 2, 6} says that
// the old row 5 is now second. A refused flip lists the rows in their old order.
struct flip_case
{
    // Also names the test instance, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<const char*> rows; ///< type names; "B2" a superlattice of 2 repeats
    int top, bottom;               ///< 1-based as the user types them
    std::vector<const char*> after; ///< the original 1-based rows in their new order
    bool refused;
};

class stack_flip : public stack_window, public ::testing::WithParamInterface<flip_case>
{
};

TEST_P(stack_flip, ReversesTheRangeOrRefusesIt)
{
    const flip_case& c = GetParam();
    auto& s = new_stack();
    s.show();
    for (const char* t : c.rows) {
        const std::string name = t;
        // The length check keeps "Begin superlattice" out of this branch. '2' - '0' is 2, so a
        // count has one digit.
        if (name[0] == 'B' && name.size() == 2) {
            append_row<layers::begin_superlattice>(s, "Begin superlattice").repeat_count = name[1] - '0';
        } else {
            append_row(s, name == "E" ? "End superlattice" : name);
        }
    }
    // Addresses taken before the flip identify the rows afterwards, which works because a flip has
    // to move rows, not recreate them. An unknown row would get the number size + 1 and fail the
    // comparison.
    std::vector<layers::generic_layer*> original;
    for (std::size_t k = 0; k < s.row_count(); ++k)
        original.push_back(s.row(k));
    // The menu command asks for the top and then the bottom row, so both answers are queued before
    // the click.
    host().script_text(std::to_string(c.top));
    host().script_text(std::to_string(c.bottom));
    ASSERT_TRUE(platform::click_menu(s, {"Manipulate", "Flip part of layer stack"}));
    std::vector<std::string> in_order;
    for (std::size_t k = 0; k < s.row_count(); ++k) {
        const auto it = std::find(original.begin(), original.end(), s.row(k));
        in_order.push_back(std::to_string(it - original.begin() + 1));
    }
    std::vector<std::string> wanted(c.after.begin(), c.after.end());
    EXPECT_EQ(in_order, wanted);
    EXPECT_EQ(!message_texts().empty(), c.refused);
    for (std::size_t k = 0; k < s.row_count(); ++k)
        EXPECT_EQ(s.row(k)->layer_number, static_cast<int>(k + 1));
}

// Plain reversal of two_superlattices would give 7 6 5 4 3 2, with each end ahead of its begin;
// exchanging the markers of each pair gives 5 6 7 2 3 4. In nested_superlattices the outer pair 2
// and 7 stays outside while its contents turn round, 6 before the inner 3 4 5. The range 1 to 3
// would move one halfspace into the stack and is refused, while 1 to 6 exchanges both. The range
// across levels would tear a superlattice apart.
INSTANTIATE_TEST_SUITE_P(
    Ranges, stack_flip,
    ::testing::Values(
        flip_case{"inner_rows",
                  {"Halfspace", "Thin film", "Thick layer", "Simple layer", "Thin film", "Halfspace"},
                  2, 5, {"1", "5", "4", "3", "2", "6"}, false},
        flip_case{"halfspace_alone",
                  {"Halfspace", "Thin film", "Thick layer", "Simple layer", "Thin film", "Halfspace"},
                  1, 3, {"1", "2", "3", "4", "5", "6"}, true},
        flip_case{"whole_stack",
                  {"Halfspace", "Thin film", "Thick layer", "Simple layer", "Thin film", "Halfspace"},
                  1, 6, {"6", "5", "4", "3", "2", "1"}, false},
        flip_case{"across_levels",
                  {"Halfspace", "Thin film", "B2", "Thick layer", "E", "Halfspace"},
                  2, 4, {"1", "2", "3", "4", "5", "6"}, true},
        flip_case{"bottom_above_top",
                  {"Halfspace", "Thin film", "Thick layer", "Halfspace"},
                  3, 2, {"1", "2", "3", "4"}, true},
        // Reversed, each superlattice gets its own markers back in order, so each keeps its count.
        flip_case{"two_superlattices",
                  {"Halfspace", "B2", "Thin film", "E", "B3", "Thick layer", "E", "Halfspace"},
                  2, 7, {"1", "5", "6", "7", "2", "3", "4", "8"}, false},
        flip_case{"nested_superlattices",
                  {"Halfspace", "B2", "B3", "Thin film", "E", "Thick layer", "E", "Halfspace"},
                  2, 7, {"1", "2", "6", "3", "4", "5", "7", "8"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(stack_window, FlipsKeepEachSuperlatticesCount)
{
    auto& s = new_stack();
    append_row(s, "Halfspace");
    append_row<layers::begin_superlattice>(s, "Begin superlattice").repeat_count = 2;
    append_row(s, "Thin film");
    append_row(s, "End superlattice");
    append_row<layers::begin_superlattice>(s, "Begin superlattice").repeat_count = 3;
    append_row(s, "Thick layer");
    append_row(s, "End superlattice");
    append_row(s, "Halfspace");
    // The same layout as the two_superlattices case, but the direct call counts from 0: 1 to 6
    // here is 2 to 7 in the menu command.
    ASSERT_TRUE(s.flip_layerstack(1, 6));
    EXPECT_EQ(column(s, 1)[1], "_Begin superlattice");
    EXPECT_EQ(s.cell_name(2, 4), "     3");
    EXPECT_EQ(s.cell_name(3, 1), "Thick layer");
    EXPECT_EQ(s.cell_name(5, 4), "     2");
    EXPECT_EQ(s.cell_name(6, 1), "Thin film");
    ASSERT_TRUE(s.prepare_layer_list(1));
    // 1 exit medium + 2 films + 3 thick layers + incidence medium.
    EXPECT_EQ(s.prepared_list.size(), 7u);
}

TEST_F(stack_window, AFitThreadsGradientConstantsShowAtTheNextRedraw)
{
    auto& s = stack_of({});
    s.grid->set_row(2);
    s.new_item("Concentration gradient");
    auto& g = dynamic_cast<layers::concentration_gradient&>(*s.last_new_layer);
    g.definition->formula_editor->set_text("C1*X");
    g.edit();
    ASSERT_TRUE(g.definition->visible());
    host().clear_messages();
    // Joined at once, so nothing runs in parallel: what matters is that the change comes from
    // another thread while the window is visible. Parameter 2 is C1 here, as C1 * 1 = 0.5 below
    // shows.
    std::thread fit([&] { g.set_fit_parameter(2, 0.5f); });
    fit.join();
    EXPECT_FLOAT_EQ(g.definition->interpol(1.0f), 0.5f);
    // The profile already holds the new value; the redraw is called on the test's own thread and
    // has to pass without a message.
    s.update_plot();
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
