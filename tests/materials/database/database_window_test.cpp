// The database window as the user handles it: the keys that move the grid or the preview, the layout
// on resizing, where the page lies, and the drags between the grid and the material list.
#include "materials/database/database_fixture.h"
#include "materials/drag/database_entry_drag.h"
#include "platform/user_input.h"

namespace {

using materials::Tdf_list;
using zento_test::database_test;
namespace vk = platform::vk;

// Starts every test with three exported entries in the folder and a visible window of 900 by 600
// that has just read them. Tests then send mouse and key input to the window and look at the grid,
// the preview or the pending drag.
class database_window : public database_test
{
  protected:
    void SetUp() override
    {
        database_test::SetUp();
        for (const char* n : {"Alpha", "Beta", "Gamma"}) {
            auto& m = add("Imported dielectric function", n);
            // The answers must wait in the host before the export asks for them.
            answer_questions("me", "");
            ASSERT_TRUE(db().database_export_single(list.index_of(&m), "DF of"));
        }
        w().show();
        // The size is set after show, because a hidden window does not lay itself out again on
        // resizing.
        platform::user_resize(w(), 900, 600);
        w().refresh();
        // Tests that expect no message, or exactly one outcome, must not see anything from the
        // setup.
        host().clear_messages();
    }
    materials::TDF_Database& w() { return *db().window; }
    /// A client point inside the grid's cell.
    platform::point grid_cell_point(platform::draw_grid& g, int col, int row)
    {
        const auto at = platform::position_in_form(g);
        const auto r = g.cell_rect(col, row);
        // Cell rectangles are relative to the grid, so the grid's place in the form is added. Two
        // pixels inward keep the point off the cell's edge.
        return {at.x + r.left + 2, at.y + r.top + 2};
    }
    void press_in_preview()
    {
        // The area is asked for at each press, so the point stays in the middle of the page
        // whatever the layout is.
        const auto a = w().page_area();
        platform::mouse_down(w(), platform::mouse_button::left, {}, (a.left + a.right) / 2,
                             (a.top + a.bottom) / 2);
        platform::mouse_up(w(), platform::mouse_button::left, {}, (a.left + a.right) / 2,
                           (a.top + a.bottom) / 2);
    }
};

TEST_F(database_window, the_arrow_keys_move_the_grid_within_the_entries)
{
    struct key_case
    {
        platform::key_code key;
        int col, row;         // the current cell before
        int new_col, new_row; // and after
    };
    // Row 0 holds the headings, so three entries fill rows 1 to 3, and the columns run from 0 to
    // 5. Down from row 3, up from row 1, right from column 5 and left from column 0 therefore stay
    // where they are, while down from row 1 gives row 2.
    const key_case cases[] = {{vk::down, 0, 1, 0, 2}, {vk::down, 0, 3, 0, 3},  {vk::up, 0, 2, 0, 1},
                              {vk::up, 0, 1, 0, 1},   {vk::right, 4, 2, 5, 2}, {vk::right, 5, 2, 5, 2},
                              {vk::left, 1, 2, 0, 2}, {vk::left, 0, 2, 0, 2}};
    auto& g = *w().StringGrid;
    for (const auto& c : cases) {
        g.set_cell(c.col, c.row);
        // The grid has the focus: the key moves it once, not once by the window and once by itself.
        g.set_focus();
        platform::press_key(w(), c.key);
        EXPECT_EQ(g.col(), c.new_col) << c.key << " from " << c.col << "," << c.row;
        EXPECT_EQ(g.row(), c.new_row) << c.key << " from " << c.col << "," << c.row;
        // Grid row 1 shows entries[0], hence the row less one. The label must follow the current
        // row even when the key did not move it.
        EXPECT_EQ(w().name_label->caption(), w().entries[static_cast<std::size_t>(g.row() - 1)].name);
    }
}

TEST_F(database_window, the_keys_go_to_the_preview_after_a_press_inside_it)
{
    auto& g = *w().StringGrid;
    // The checks below rely on the grid starting at the first entry.
    ASSERT_EQ(g.row(), 1);
    press_in_preview();
    EXPECT_TRUE(w().plot_has_keyboard);
    // With the keys at the preview, the down key shifts the y range of the plot, so a changed
    // minimum shows that the key arrived there while the grid row stayed at 1.
    const auto y_before = w().preview->plotpara_re.y.minimum;
    platform::press_key(w(), vk::down);
    EXPECT_EQ(g.row(), 1);
    EXPECT_NE(w().preview->plotpara_re.y.minimum, y_before);

    // A press on the description or on the grid gives the keys back to the grid.
    const auto label = platform::position_in_form(*w().type_label);
    platform::mouse_down(w(), platform::mouse_button::left, {}, label.x + 1, label.y + 1);
    EXPECT_FALSE(w().plot_has_keyboard);
    press_in_preview();
    const auto cell = grid_cell_point(g, 0, 2);
    // The right button gives the keys back too, but does not select the cell. The press is on row
    // 2 and the down key afterwards ends on row 2, so the current row was still 1.
    platform::mouse_down(w(), platform::mouse_button::right, {}, cell.x, cell.y);
    EXPECT_FALSE(w().plot_has_keyboard);
    platform::press_key(w(), vk::down);
    EXPECT_EQ(g.row(), 2);
}

TEST_F(database_window, the_grid_takes_forty_percent_of_the_height_and_the_page_the_rest)
{
    struct size_case
    {
        int height;
        int window_height, grid_height;
    };
    // The grid height is 40 percent of the window height less 11: 600 gives 240 - 11 = 229, and
    // 800 gives 320 - 11 = 309. The window does not get lower than 405, so requests for 300 and 0
    // end with the same 162 - 11 = 151.
    const size_case cases[] = {
        {600, 600, 229}, {405, 405, 151}, {800, 800, 309}, {300, 405, 151}, {0, 405, 151}};
    for (const auto& c : cases) {
        platform::user_resize(w(), 900, c.height);
        EXPECT_EQ(w().height(), c.window_height) << c.height;
        EXPECT_EQ(w().Panel4->height(), c.grid_height) << c.height;
        EXPECT_EQ(w().StringGrid->top(), 0);
        // The page fills what the panels leave: right of Panel3, below Panel1 and above Panel4,
        // out to the client's right edge.
        const auto area = w().page_area();
        EXPECT_EQ(area.left, w().Panel3->width());
        EXPECT_EQ(area.top, w().Panel1->top() + w().Panel1->height());
        EXPECT_EQ(area.right, w().client_width());
        EXPECT_EQ(area.bottom, w().Panel4->top()) << c.height;
    }
    // A hidden window keeps its layout.
    w().hide();
    platform::user_resize(w(), 900, 1000);
    // The last case left the grid at 151. A visible window of height 1000 would have given 400 -
    // 11 = 389.
    EXPECT_EQ(w().Panel4->height(), 151);
}

TEST_F(database_window, an_entry_dragged_onto_a_material_list_is_imported)
{
    Tdf_list other(&main);
    other.df_database->update_database_path();
    other.show();
    auto& g = *w().StringGrid;
    // Grid row 2 is the second entry, entries[1].
    const auto row2 = grid_cell_point(g, 0, 2);
    // The right button starts nothing.
    platform::mouse_down(w(), platform::mouse_button::right, {}, row2.x, row2.y);
    EXPECT_FALSE(host().pending_drag());
    platform::mouse_down(w(), platform::mouse_button::left, {}, row2.x, row2.y);
    ASSERT_TRUE(host().pending_drag());
    // The pending drag is untyped, so it must be recognised as a database entry before its name
    // can be read.
    const auto* drag = materials::database_entry_drag_of(*host().pending_drag());
    ASSERT_TRUE(drag);
    const std::string second = w().entries[1].name; // the folder's order
    EXPECT_EQ(drag->name, second);
    const auto target = grid_cell_point(*other.grid, 1, 1);
    ASSERT_TRUE(platform::drop_pending(other, target.x, target.y));
    // The vacuum at index 0 and the imported entry at index 1.
    ASSERT_EQ(other.item_count(), 2);
    EXPECT_EQ(other.material(1)->caption(), second);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(database_window, a_dropped_entry_gives_a_layer_the_material_of_its_name)
{
    Tdf_list stack_materials(&main);
    stack_materials.df_database->update_database_path();
    stack_materials.new_item("Imported dielectric function");
    // Index 0 is the vacuum, so the first added material has index 1.
    auto& own = *stack_materials.material(1);
    own.set_caption("ALPHA");
    struct drop_case
    {
        const char* name;
        const char* caption; // of the material assigned
        std::size_t materials_after;
        bool message;
    };
    // Alpha finds the list's own ALPHA without regard to case, so the list keeps 2 materials.
    // Gamma is not in the list and is imported, which makes 3. Omega is in neither place: the
    // result is the vacuum with a message, never null, and the count stays 3.
    const drop_case cases[] = {
        {"Alpha", "ALPHA", 2, false}, {"Gamma", "Gamma", 3, false}, {"Omega", "Vacuum", 3, true}};
    for (const auto& c : cases) {
        host().clear_messages();
        auto* m = materials::material_of_entry_drop(stack_materials, {c.name});
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->caption(), c.caption);
        EXPECT_EQ(stack_materials.items.size(), c.materials_after) << c.name;
        EXPECT_EQ(!message_texts().empty(), c.message) << c.name;
    }
}

TEST_F(database_window, a_material_dragged_onto_the_grid_is_exported)
{
    auto& m = add("Dielectric function model", "Delta");
    list.show();
    const auto row = platform::position_in_form(*list.grid);
    // The list's grid has a heading row, so a material stands one row below its index.
    const auto r = list.grid->cell_rect(1, list.index_of(&m) + 1);
    platform::mouse_down(list, platform::mouse_button::left, {}, row.x + r.left + 2, row.y + r.top + 2);
    ASSERT_TRUE(host().pending_drag());
    // The export runs inside the drop, so its questions must be answered beforehand.
    answer_questions("me", "dropped");
    const auto target = grid_cell_point(*w().StringGrid, 0, 1);
    ASSERT_TRUE(platform::drop_pending(w(), target.x, target.y));
    EXPECT_TRUE(db().df_in_database("Delta"));
    // The three entries of the setup and Delta, without a refresh by the test: the drop itself
    // brings the window up to date.
    ASSERT_EQ(w().entries.size(), 4u);

    // A material of another list is no export of this one.
    Tdf_list other(&main);
    other.new_item("Imported dielectric function");
    other.material(1)->set_caption("Epsilon");
    // The drag data is made from the address of this local object, which must live until the drop
    // is done.
    materials::material_drag foreign{&other, other.material(1), 1};
    // The drop is accepted even though nothing is exported, so its result says nothing here and
    // the folder has to be asked.
    ASSERT_TRUE(platform::drop(w(), platform::drag_data::of_object(&foreign, materials::material_drag_type),
                               target.x, target.y));
    EXPECT_FALSE(db().df_in_database("Epsilon"));
}

} // namespace
