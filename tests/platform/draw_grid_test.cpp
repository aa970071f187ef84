/*
 * Checks a cell grid from the outside: geometry, scrolling, selection, in-cell editing, keyboard
 * and mouse input, and painting. The fixture puts one grid in a headless window, and the tests
 * drive it through setters or simulated input, then look at the current cell, the selection,
 * recorded handler calls or the calls made on a recording canvas. Cells have a 1-pixel line after
 * them, and the expected coordinates build on that. Options are bit flags that individual tests
 * switch on and off to show which gestures they permit.
 */
#include "platform/draw_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/form.h"
#include "platform/recording_canvas.h"
#include "platform/user_input.h"

namespace {

using namespace platform;

// A list-style grid: one fixed title row and column, widths 20, 117, 281, rows of 17 pixels.
class grid_test : public platform_test::headless
{
  protected:
    grid_test() : grid(window.add<draw_grid>("grid"))
    {
        window.set_client_size(500, 200);
        // Aligned to the client area, the grid takes the whole 500 by 200 pixels, which the row
        // counts and the clipping in later tests depend on.
        grid.set_align(align::client);
        grid.set_col_count(3);
        grid.set_row_count(4);
        grid.set_default_row_height(17);
        grid.set_col_width(0, 20);
        grid.set_col_width(1, 117);
        grid.set_col_width(2, 281);
        // Added to the default options with |=, so range selection and the other defaults remain
        // in force.
        grid.options |= grid_option::col_sizing | grid_option::editing;
        window.show();
    }
    form window;
    draw_grid& grid;
};

// One call of an edit text handler, with the comparison defaulted so that whole lists of calls can
// be compared at once.
struct edit_call
{
    int col;
    int row;
    std::string text;
    friend bool operator==(const edit_call&, const edit_call&) = default;
};

TEST_F(grid_test, selection_and_in_cell_edit_reach_the_set_edit_text_handler)
{
    std::vector<edit_call> set_calls;
    std::vector<edit_call> get_calls;
    // The text comes in by reference and is recorded before it is replaced, so the list shows that
    // the grid passes in an empty string for the handler to fill.
    grid.on_get_edit_text = [&](int c, int r, std::string& text) {
        get_calls.push_back({c, r, text});
        text = "old name";
    };
    grid.on_set_edit_text = [&](int c, int r, const std::string& text) { set_calls.push_back({c, r, text}); };

    ASSERT_TRUE(select_cell(grid, 2, 3));
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.selection(), (grid_rect{2, 3, 2, 3}));

    ASSERT_TRUE(edit_cell(grid, 1, 2, "Silver"));
    EXPECT_EQ(get_calls, (std::vector<edit_call>{{1, 2, ""}}));
    // edit_cell delivers the new text in a single call, unlike typing, which reports after each
    // character.
    EXPECT_EQ(set_calls, (std::vector<edit_call>{{1, 2, "Silver"}}));
    EXPECT_FALSE(grid.editor_mode());
    // Editing a cell also makes it the current one, so the position has moved from (2, 3).
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(grid_test, cells_that_cannot_be_selected_or_edited_are_left_alone)
{
    int sets = 0;
    grid.on_set_edit_text = [&](int, int, const std::string&) { ++sets; };
    // The handler vetoes column 2 through its reference argument, which also stops an edit there,
    // since editing has to select the cell first.
    grid.on_select_cell = [](int c, int, bool& can) { can = c != 2; };
    EXPECT_FALSE(select_cell(grid, 0, 1)); // fixed column
    EXPECT_FALSE(select_cell(grid, 1, 0)); // title row
    EXPECT_FALSE(select_cell(grid, 1, 4)); // beyond the rows
    EXPECT_FALSE(edit_cell(grid, 2, 1, "x"));
    grid.options &= ~grid_option::editing;
    EXPECT_FALSE(edit_cell(grid, 1, 1, "x"));
    EXPECT_EQ(sets, 0);
    // The current cell is still (1, 1), where a grid with one fixed row and one fixed column
    // starts.
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 1);
}

TEST_F(grid_test, cell_rectangles_and_the_cell_under_a_point_agree)
{
    EXPECT_EQ(grid.cell_rect(0, 0), (rect{0, 0, 20, 17}));
    // Each line pixel shifts the next cell: column 1 starts at 20 + 1 = 21 and ends at 21 + 117 =
    // 138, so column 2 runs from 139 to 420. Rows step by 18, which puts row 2 at 36 to 53.
    EXPECT_EQ(grid.cell_rect(1, 0), (rect{21, 0, 138, 17}));
    EXPECT_EQ(grid.cell_rect(2, 2), (rect{139, 36, 420, 53}));
    struct probe
    {
        point p;
        bool inside;
        int col;
        int row;
    };
    // The line to the right of and below a cell counts as part of it, so (20, 17) is still cell
    // (0, 0). Column 2 thus reaches x = 420, making 421 the first point outside, and four rows of
    // 18 end before y = 72.
    const probe probes[] = {
        {{0, 0}, true, 0, 0},     {{20, 17}, true, 0, 0},    {{21, 18}, true, 1, 1},
        {{419, 70}, true, 2, 3},  {{421, 5}, false, -1, -1}, {{10, 72}, false, -1, -1},
        {{-1, 5}, false, -1, -1},
    };
    for (const probe& p : probes) {
        // Starting from 7 shows that a miss really writes -1 to both outputs and does not leave
        // them untouched.
        int c = 7;
        int r = 7;
        EXPECT_EQ(grid.mouse_to_cell(p.p, c, r), p.inside) << p.p.x << "," << p.p.y;
        EXPECT_EQ(c, p.col) << p.p.x << "," << p.p.y;
        EXPECT_EQ(r, p.row) << p.p.x << "," << p.p.y;
    }
}

TEST_F(grid_test, scrolling_moves_rows_under_the_fixed_row)
{
    grid.set_row_count(100);
    const int visible = grid.visible_row_count();
    // The title row with its line takes 18 of the 200 pixels, and 182 / 18 leaves 10 full rows.
    EXPECT_EQ(visible, (grid.height() - 18) / 18);
    grid.set_row(50);
    // Moving to a row below the view scrolls just far enough to make it the last full row: with 10
    // visible rows, row 50 puts row 41 on top.
    EXPECT_EQ(grid.top_row(), 50 - visible + 1);
    // A cell scrolled out of view has an empty rectangle.
    EXPECT_TRUE(grid.cell_rect(1, 1).empty());
    EXPECT_EQ(grid.cell_rect(1, grid.top_row()).top, 18);
    int c = 0;
    int r = 0;
    ASSERT_TRUE(grid.mouse_to_cell({30, 20}, c, r));
    EXPECT_EQ(r, grid.top_row());
    // Row 0 is fixed and cannot be the first scrolling row, so the request is raised to 1.
    grid.set_top_row(0);
    EXPECT_EQ(grid.top_row(), 1);
}

TEST_F(grid_test, shrinking_the_row_count_keeps_a_valid_shape)
{
    grid.set_row(3);
    // At least one row must be able to scroll, so with a single row the fixed one is given up and
    // the current row falls back to 0.
    grid.set_row_count(1);
    EXPECT_EQ(grid.fixed_rows(), 0);
    EXPECT_EQ(grid.row(), 0);
    grid.set_row_count(2);
    // Fixing row 0 pushes the current cell out of it, to row 1.
    grid.set_fixed_rows(1);
    EXPECT_EQ(grid.fixed_rows(), 1);
    EXPECT_EQ(grid.row(), 1);
    // Five fixed columns are cut to two, because one of the three columns has to stay free.
    grid.set_fixed_cols(5);
    EXPECT_EQ(grid.fixed_cols(), 2);
}

TEST_F(grid_test, fewer_fixed_lines_show_the_freed_ones_first)
{
    // Without fixed lines the first column and row are the first scrolling ones, on screen.
    grid.set_fixed_cols(0);
    grid.set_fixed_rows(0);
    EXPECT_EQ(grid.left_col(), 0);
    EXPECT_EQ(grid.top_row(), 0);
    EXPECT_EQ(grid.cell_rect(0, 0), (rect{0, 0, 20, 17}));
    int col = -1, row = -1;
    ASSERT_TRUE(grid.mouse_to_cell({5, 5}, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    // Fixing the column again moves the first scrolling column on to 1.
    grid.set_fixed_cols(1);
    EXPECT_EQ(grid.left_col(), 1);
}

TEST_F(grid_test, paint_draws_fixed_cells_first_with_their_states)
{
    grid.set_cell(2, 1);
    // Without the focus no cell would carry the focused state that the expected list marks with a
    // star.
    grid.set_focus();
    std::vector<std::string> drawn;
    grid.on_draw_cell = [&](canvas& c, int col, int row, const rect& r, unsigned state) {
        // The grid exposes its canvas only while it paints: the handler sees the same object here,
        // and after paint the pointer is null.
        EXPECT_EQ(&c, grid.drawing_canvas());
        EXPECT_EQ(r, grid.cell_rect(col, row));
        std::string s = std::to_string(col) + "," + std::to_string(row);
        if (state & grid_state::fixed) s += "f";
        if (state & grid_state::selected) s += "s";
        if (state & grid_state::focused) s += "*";
        drawn.push_back(s);
    };
    recording_canvas canvas;
    grid.paint(canvas);
    EXPECT_EQ(grid.drawing_canvas(), nullptr);
    // The order is the title row, then the fixed column downwards, then the free cells row by row.
    // Only (2, 1) is both selected and focused.
    const std::vector<std::string> expected{"0,0f", "1,0f",  "2,0f", "0,1f", "0,2f", "0,3f",
                                            "1,1",  "2,1s*", "1,2",  "2,2",  "1,3",  "2,3"};
    EXPECT_EQ(drawn, expected);
    // The default drawing fills the background once for each of the twelve cells.
    EXPECT_EQ(canvas.calls("fill_rect").size(), expected.size());
}

// Far down a long grid the repaint draws the title row and column and the cells that reach into the
// control, the partly shown last row among them, each at its cell_rect.
TEST_F(grid_test, a_scrolled_repaint_draws_exactly_the_cells_on_screen)
{
    grid.set_row_count(30000);
    grid.set_top_row(20000);
    // Column 1 is scrolled away, so column 2 moves up to x = 21 and ends at 302.
    grid.set_left_col(2);
    std::vector<std::string> drawn;
    grid.on_draw_cell = [&](canvas&, int col, int row, const rect& r, unsigned) {
        EXPECT_EQ(r, grid.cell_rect(col, row)) << col << "," << row;
        drawn.push_back(std::to_string(col) + "," + std::to_string(row));
    };
    recording_canvas canvas;
    grid.paint(canvas);
    // 200 pixels: the title row, then rows of 17 + 1 from y = 18, the eleventh cut at the bottom.
    std::vector<std::string> expected{"0,0", "2,0"};
    for (int r = 20000; r <= 20010; ++r)
        expected.push_back("0," + std::to_string(r));
    for (int r = 20000; r <= 20010; ++r)
        expected.push_back("2," + std::to_string(r));
    // Both lists are sorted, so this test is about which cells are drawn and not about their
    // order.
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
    // Row 20010 is the eleventh below the title: 18 + 10 * 18 = 198. Its rectangle is not cut to
    // the 200 pixels of the control, and the next row, at 216, lies wholly outside and is empty.
    EXPECT_EQ(grid.cell_rect(2, 20010), (rect{21, 198, 302, 215}));
    EXPECT_TRUE(grid.cell_rect(2, 20011).empty());
}

TEST_F(grid_test, keys_move_the_current_cell_unless_a_handler_consumes_them)
{
    grid.set_focus();
    struct step
    {
        key_code key;
        shift_state shift;
        int col;
        int row;
    };
    // The steps build on each other, starting at (1, 1), so their order matters. The second right
    // stays in the last column, home stops at the first column that is not fixed, and page up
    // stops below the title row.
    const step steps[] = {
        {vk::down, ss::none, 1, 2},    {vk::right, ss::none, 2, 2}, {vk::right, ss::none, 2, 2},
        {vk::home, ss::none, 1, 2},    {vk::end, ss::ctrl, 2, 3},   {vk::up, ss::none, 2, 2},
        {vk::page_up, ss::none, 2, 1},
    };
    for (const step& s : steps) {
        press_key(window, s.key, s.shift);
        EXPECT_EQ(grid.col(), s.col) << s.key;
        EXPECT_EQ(grid.row(), s.row) << s.key;
    }
    // Setting the key to 0 tells the grid that it has been handled, so the current row does not
    // change.
    grid.on_key_down = [](key_code& k, shift_state) { k = 0; };
    press_key(window, vk::down);
    EXPECT_EQ(grid.row(), 1);
}

TEST_F(grid_test, typing_into_the_grid_opens_the_editor)
{
    std::vector<edit_call> set_calls;
    grid.on_set_edit_text = [&](int c, int r, const std::string& text) { set_calls.push_back({c, r, text}); };
    grid.set_focus();
    type_char(window, 'A');
    type_char(window, 'g');
    EXPECT_TRUE(grid.editor_mode());
    // The first character both opens the editor and becomes its text, and the handler gets the
    // whole text after each key.
    EXPECT_EQ(set_calls, (std::vector<edit_call>{{1, 1, "A"}, {1, 1, "Ag"}}));
    press_key(window, vk::escape);
    EXPECT_FALSE(grid.editor_mode());
}

TEST_F(grid_test, a_left_click_on_a_cell_selects_it_before_the_handler_runs)
{
    std::vector<std::string> seen;
    grid.on_mouse_down = [&](mouse_button b, shift_state s, int x, int y) {
        int c = 0;
        int r = 0;
        grid.mouse_to_cell({x, y}, c, r);
        seen.push_back(std::string(b == mouse_button::left ? "left " : "right ") + std::to_string(c) + "," +
                       std::to_string(r) + " current " + std::to_string(grid.row()) +
                       ((s & ss::right) ? " R" : ""));
    };
    mouse_down_on_cell(grid, mouse_button::left, ss::none, 2, 3);
    mouse_down_on_cell(grid, mouse_button::right, ss::none, 1, 2);
    // The left click had already moved the current row to 3 when its handler ran. The right click
    // on row 2 leaves it at 3, and its shift state includes the right button although none was
    // passed in.
    EXPECT_EQ(seen, (std::vector<std::string>{"left 2,3 current 3", "right 1,2 current 3 R"}));
}

TEST_F(grid_test, range_selection_column_sizing_and_scrolling_follow_the_options)
{
    grid.set_row_count(50);
    // The corners are given in reverse, column 2 to 1 and row 4 to 2; the selection comes out
    // ordered as left, top, right, bottom.
    ASSERT_TRUE(select_range(grid, {2, 4, 1, 2}));
    EXPECT_EQ(grid.selection(), (grid_rect{1, 2, 2, 4}));
    EXPECT_TRUE(grid.is_selected(2, 3));
    EXPECT_FALSE(grid.is_selected(1, 5));
    grid.options &= ~grid_option::range_select;
    ASSERT_TRUE(select_range(grid, {1, 1, 2, 9}));
    // Without range_select the call still succeeds but shrinks to the first corner.
    EXPECT_EQ(grid.selection(), (grid_rect{1, 1, 1, 1}));

    EXPECT_TRUE(resize_column(grid, 1, 200));
    EXPECT_EQ(grid.col_width(1), 200);
    // The columns are 0 to 2, so column 3 does not exist.
    EXPECT_FALSE(resize_column(grid, 3, 10));
    grid.options &= ~grid_option::col_sizing;
    EXPECT_FALSE(resize_column(grid, 1, 50));
    EXPECT_EQ(grid.col_width(1), 200);

    int moved = 0;
    grid.on_top_left_changed = [&] { ++moved; };
    EXPECT_TRUE(scroll_to_row(grid, 20));
    // Scrolling to the row already on top succeeds without a change, so the handler is called just
    // once.
    EXPECT_TRUE(scroll_to_row(grid, 20));
    EXPECT_EQ(grid.top_row(), 20);
    EXPECT_EQ(moved, 1);
}

// The user's ways of selecting a range: Shift with a click, a drag with the left button held, Shift
// with the cursor keys. A grid that edits its cells selects ranges only when it is a sheet; the current
// cell stays where the range began.
TEST_F(grid_test, the_user_selects_ranges_with_shift_and_drags_where_the_grid_allows_them)
{
    grid.set_col_count(6);
    grid.set_row_count(20);
    // With a width of 40 and no scrolling, column 4 runs from 462 to 502, so its centre at 482 can
    // still be reached by the mouse within the 500 pixels.
    for (int c = 3; c < 6; ++c)
        grid.set_col_width(c, 40);
    // Cell rectangles are relative to the grid while the mouse functions used below take window
    // coordinates, hence the added left and top.
    const auto centre = [&](int c, int r) {
        const rect cell = grid.cell_rect(c, r);
        return point{grid.left() + (cell.left + cell.right) / 2, grid.top() + (cell.top + cell.bottom) / 2};
    };
    const auto shift_click = [&](int c, int r) {
        mouse_down_on_cell(grid, mouse_button::left, ss::shift, c, r);
    };
    // The drag starts at the current cell and passes a point half way, as a real mouse would; both
    // ends are worked out before the button goes down.
    const auto drag = [&](int c, int r) {
        const point from = centre(grid.col(), grid.row());
        const point to = centre(c, r);
        mouse_down(window, mouse_button::left, ss::none, from.x, from.y);
        mouse_move(window, ss::left, (from.x + to.x) / 2, (from.y + to.y) / 2);
        mouse_move(window, ss::left, to.x, to.y);
        mouse_up(window, mouse_button::left, ss::none, to.x, to.y);
    };
    const auto shift_keys = [&](int c, int r) {
        // From the current cell (2, 3): left to column c, then down to row r.
        grid.set_focus();
        // For the target (1, 5) this presses left once and down twice. The starting numbers are
        // fixed, so the current cell must be (2, 3) beforehand.
        for (int k = 2; k > c; --k)
            press_key(window, vk::left, ss::shift);
        for (int k = 3; k < r; ++k)
            press_key(window, vk::down, ss::shift);
    };
    // Option sets and whether a range may result: editing alone forbids it, sheet_ranges permits
    // it again, and without range_select there is none.
    struct
    {
        const char* grid;
        unsigned options;
        bool ranges;
    } const grids[] = {
        {"list", grid_option::defaults | grid_option::editing, false},
        {"sheet", grid_option::defaults | grid_option::editing | grid_option::sheet_ranges, true},
        {"plain", grid_option::defaults, true},
        {"no ranges", grid_option::defaults & ~grid_option::range_select, false},
    };
    // The lambdas have different types, so std::function is what lets them share one array.
    const std::function<void(int, int)> gestures[] = {shift_click, drag, shift_keys};
    const char* const gesture_names[] = {"shift click", "drag", "shift keys"};
    for (const auto& g : grids)
        for (std::size_t k = 0; k < std::size(gestures); ++k) {
            SCOPED_TRACE(std::string(g.grid) + ", " + gesture_names[k]);
            grid.options = g.options;
            // This clears the range left by the previous gesture and provides the start that
            // shift_keys relies on.
            grid.set_cell(2, 3);
            gestures[k](1, 5);
            if (g.ranges) {
                // From (2, 3) to (1, 5) the ordered range is columns 1 to 2 and rows 3 to 5. The
                // end column and row keep the moving corner unordered, so the direction is not
                // lost.
                EXPECT_EQ(grid.selection(), (grid_rect{1, 3, 2, 5}));
                EXPECT_EQ(grid.col(), 2);
                EXPECT_EQ(grid.row(), 3);
                EXPECT_EQ(grid.selection_end_col(), 1);
                EXPECT_EQ(grid.selection_end_row(), 5);
            } else {
                // The gesture may move the current cell here, so the check only asks that the
                // selection is that single cell.
                EXPECT_EQ(grid.selection(), (grid_rect{grid.col(), grid.row(), grid.col(), grid.row()}));
            }
        }
    // A plain click ends the range; a drag onto a fixed cell keeps the range it had.
    grid.options = grids[1].options;
    grid.set_cell(2, 3);
    shift_click(4, 6);
    EXPECT_EQ(grid.selection(), (grid_rect{2, 3, 4, 6}));
    const point title = centre(3, 0);
    // Pressing without Shift starts a new range at (2, 3), so the result below comes from the drag
    // and not from the earlier Shift click.
    mouse_down(window, mouse_button::left, ss::none, centre(2, 3).x, centre(2, 3).y);
    mouse_move(window, ss::left, centre(4, 6).x, centre(4, 6).y);
    mouse_move(window, ss::left, title.x, title.y);
    EXPECT_EQ(grid.selection(), (grid_rect{2, 3, 4, 6}));
    mouse_up(window, mouse_button::left, ss::none, title.x, title.y);
    mouse_down_on_cell(grid, mouse_button::left, ss::none, 5, 7);
    EXPECT_EQ(grid.selection(), (grid_rect{5, 7, 5, 7}));
}

} // namespace

namespace {

// What the grid gives a cell before its handler draws: the fill (default drawing) and the text colour;
// every selected cell is highlighted, and the focused one gets a dotted frame besides.
TEST_F(grid_test, selected_cells_are_drawn_in_the_highlight_colours_and_the_focused_one_framed)
{
    const color highlight = system_color_value(system_color::highlight);
    const color highlight_text = system_color_value(system_color::highlight_text);
    // Highlighting does not depend on the focus, but the frame does, and selecting whole rows
    // suppresses it even with the focus.
    struct
    {
        bool focused;
        unsigned extra_options;
        color fill;
        color text_colour;
        bool framed;
    } const cases[] = {
        {false, 0, highlight, highlight_text, false},
        {true, 0, highlight, highlight_text, true},
        {true, grid_option::draw_focus_selected, highlight, highlight_text, true},
        {true, grid_option::row_select, highlight, highlight_text, false},
    };
    for (const auto& c : cases) {
        // Extra options are added for one case only and the saved value is put back at the end of
        // the loop, so row_select or draw_focus_selected cannot leak into another case.
        const unsigned options = grid.options;
        grid.options |= c.extra_options;
        grid.set_cell(2, 1);
        if (c.focused)
            grid.set_focus();
        else
            window.set_active_control(nullptr);
        color given = 0;
        grid.on_draw_cell = [&](canvas& cv, int col, int row, const rect&, unsigned) {
            // The colour is read inside the handler because it has to be set on the canvas before
            // the handler draws its text.
            if (col == 2 && row == 1) given = cv.text_color();
        };
        recording_canvas canvas({500, 200});
        grid.paint(canvas);
        const rect r = grid.cell_rect(2, 1);
        // The recorded call is matched as text: for cell (2, 1) it begins "fill_rect 139 18 420
        // 35", followed by the colour. The other cells are filled too, so the list is searched for
        // it.
        const std::string fill = "fill_rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                                 std::to_string(r.right) + " " + std::to_string(r.bottom) + " " +
                                 color_text(c.fill);
        const auto fills = canvas.calls("fill_rect");
        const bool filled = std::find(fills.begin(), fills.end(), fill) != fills.end();
        EXPECT_TRUE(filled) << c.focused << " " << c.extra_options;
        EXPECT_EQ(given, c.text_colour) << c.focused << " " << c.extra_options;
        // The frame appears as a rectangle call, and the count covers the whole paint, so no other
        // cell may be framed.
        EXPECT_EQ(canvas.calls("rectangle").size(), c.framed ? 1u : 0u)
            << c.focused << " " << c.extra_options;
        grid.options = options;
    }
}

} // namespace
