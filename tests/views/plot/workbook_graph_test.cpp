// Workbook graphs: the range taken from a selection, the values read from the graph's own sheet at
// each drawing, ranges that give no values, and the legend of several curves.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "views/pages/view_page.h"
#include "views/plot/workbook_graph.h"
#include "views/view_fixture.h"

namespace {

using platform::cell_range;

// Gives each test a workbook sheet to fill and select, and a canvas to draw on. The usual order is
// cells, selection, graph, drawing: the graph takes its range from the selection, but reads the
// values only in `draw`.
class workbook_graphs : public views_test::views_test
{
  protected:
    // Looked up anew at each call, so it follows every change of the current sheet, including one
    // made by a graph's drawing.
    platform::sheet& sheet() { return workbook_window.book().current(); }
    /// x = 1..rows in column A, column c holds c * 10 + row.
    void fill(int rows, int columns)
    {
        // Rows and columns count from 1. The formula makes each value tell its cell: 40 in column
        // 3 can only be row 10.
        for (int r = 1; r <= rows; ++r) {
            sheet().set_number(r, 1, r);
            for (int c = 2; c <= columns; ++c)
                sheet().set_number(r, c, c * 10 + r);
        }
    }
    // Select the range before calling this. The workbook is set first because `take_selection`
    // reads the selection from it.
    template <class Graph> std::unique_ptr<Graph> graph_of_selection()
    {
        auto g = std::make_unique<Graph>();
        g->workbook = &workbook_window;
        g->take_selection();
        return g;
    }
    platform::recording_canvas canvas{{1000, 800}};
    const views::view_scales scales = views::view_scales::of_picture(1000, 800);
};

TEST_F(workbook_graphs, one_selection_of_three_columns_gives_two_curves)
{
    fill(10, 3);
    // The corners are given as top row, left column, bottom row, right column.
    sheet().select_range({1, 1, 10, 3});
    auto g = graph_of_selection<views::workbook_col_view>();
    EXPECT_EQ(g->x_column, 1);
    EXPECT_EQ(g->first_row, 1);
    EXPECT_EQ(g->last_row, 10);
    EXPECT_EQ(g->first_y_column, 2);
    EXPECT_EQ(g->last_y_column, 3);
    EXPECT_EQ(g->sheet_name, sheet().name());
    ASSERT_TRUE(g->multi_curve);
    ASSERT_EQ(g->curves->item_count(), 2);
    // Row 1 holds numbers, so there are no header texts and the curves are named by their count.
    EXPECT_EQ(g->curves->spectrum(0)->name, "1");
    EXPECT_EQ(g->curves->spectrum(1)->name, "2");
    EXPECT_TRUE(g->curves->spectrum(1)->active);
    g->draw(canvas, scales);
    EXPECT_EQ(g->x_values.size(), 10u);
    // Index 9 is row 10, and the second curve is column 3: 3 * 10 + 10 = 40.
    EXPECT_EQ(g->curves->spectrum(1)->values[9], 40.0f);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(workbook_graphs, two_selections_inform_and_take_their_values)
{
    fill(10, 3);
    // With two selections the first gives x and the second y. This one is a column too wide, and
    // the next covers rows 2 to 9 instead of 1 to 10, which makes the three messages. They only
    // inform: the first column of the x region and the y column are taken all the same.
    sheet().select_range({1, 1, 10, 2});
    sheet().add_selection({2, 3, 9, 3});
    auto g = graph_of_selection<views::workbook_col_view>();
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Selected region of x-values has too many columns!",
                                                         "Selected region of y-values starts at wrong row!",
                                                         "Selected region of y-values ends at wrong row!"}));
    EXPECT_EQ(g->x_column, 1);
    EXPECT_EQ(g->first_y_column, 3);
    EXPECT_EQ(g->last_y_column, 3);
    // A single y column is a plain graph and fills no curve list.
    EXPECT_FALSE(g->multi_curve);
    EXPECT_EQ(g->curves->item_count(), 0);
}

TEST_F(workbook_graphs, the_row_forms_exchange_rows_and_columns)
{
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 3; ++r)
            sheet().set_number(r, c, r * 100 + c);
    // The same shape of selection as in the column form, read the other way: the first row is x
    // and each further row is a curve.
    sheet().select_range({1, 1, 3, 5});
    auto g = graph_of_selection<views::workbook_row_view>();
    EXPECT_EQ(g->x_row, 1);
    EXPECT_EQ(g->first_column, 1);
    EXPECT_EQ(g->last_column, 5);
    EXPECT_EQ(g->first_y_row, 2);
    EXPECT_EQ(g->last_y_row, 3);
    EXPECT_EQ(g->legend.top, 200);
    g->draw(canvas, scales);
    EXPECT_EQ(g->x_values, (std::vector<float>{101, 102, 103, 104, 105}));
    // Row 3, column 5: 3 * 100 + 5 = 305.
    EXPECT_EQ(g->curves->spectrum(1)->values[4], 305.0f);

    // The x region is one row high and brings no message about its size. The y region covers
    // columns 2 to 4 against 1 to 5, so both of its ends are told.
    sheet().select_range({1, 1, 1, 5});
    sheet().add_selection({2, 2, 2, 4});
    auto two = graph_of_selection<views::workbook_row_view>();
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Selected region of y-values starts at wrong column!",
                                        "Selected region of y-values ends at wrong column!"}));
    EXPECT_EQ(two->first_y_row, 2);
    EXPECT_EQ(two->last_y_row, 2);
}

TEST_F(workbook_graphs, the_header_comes_from_the_graphs_own_sheet)
{
    workbook_window.create_sheet("Data");
    // Makes "Data" the current sheet, so that the cells below go there and the graph notes this
    // name with its range.
    workbook_window.select_sheet("Data");
    sheet().set_text(1, 1, "Wavelength");
    sheet().set_text(1, 2, "Reflectance");
    for (int r = 2; r <= 5; ++r) {
        sheet().set_number(r, 1, 400 + r);
        sheet().set_number(r, 2, r * 0.1);
    }
    sheet().select_range({1, 1, 5, 2});
    auto g = graph_of_selection<views::workbook_col_view>();
    EXPECT_EQ(g->sheet_name, "Data");
    // Another sheet is current, with a number where the graph's header is.
    workbook_window.select_sheet("Object info");
    // If the graph read the current sheet, this number would stand in its header cell and `header`
    // would be false.
    sheet().set_number(1, 1, 3);
    g->draw(canvas, scales);
    EXPECT_TRUE(g->header);
    EXPECT_EQ(g->plot_record.x.text.get(), "Wavelength");
    EXPECT_EQ(g->plot_record.y.text.get(), "Reflectance");
    // With a header the values start one row lower: rows 2 to 5 give 400 + 2 to 400 + 5.
    EXPECT_EQ(g->x_values, (std::vector<float>{402, 403, 404, 405}));
    // Drawing leaves the graph's own sheet current. The deletion that follows relies on this to
    // hit "Data" and not "Object info".
    EXPECT_EQ(workbook_window.book().current().name(), "Data");

    // The sheet goes: the old values are drawn.
    workbook_window.book().delete_sheet(workbook_window.book().current_index());
    g->draw(canvas, scales);
    EXPECT_EQ(g->x_values.size(), 4u);
    // Without a workbook no cell is read.
    g->workbook = nullptr;
    g->draw(canvas, scales);
    EXPECT_EQ(g->x_values.size(), 4u);
}

TEST_F(workbook_graphs, ranges_out_of_order_or_beyond_the_sheet_give_no_values)
{
    fill(5, 2);
    views::workbook_col_view g;
    g.workbook = &workbook_window;
    // Draws the default range first, so that there are values which the first bad range has to
    // clear.
    g.draw(canvas, scales);
    ASSERT_EQ(g.x_values.size(), 5u);
    // Rows run from 1 to 1048576 and columns from 1 to 16384. The cases are a reversed range, then
    // a row or column just outside one of these limits.
    const struct
    {
        std::int32_t first, last, x, y;
    } cases[] = {{5, 1, 1, 2},     {1, 1048577, 1, 2}, {0, 5, 1, 2},
                 {1, 5, 16385, 2}, {1, 5, 1, 0},       {1, 5, 1, 16385}};
    for (const auto& c : cases) {
        // All four fields are set anew in each round, so a case is not spoilt by the bad value of
        // the one before.
        g.first_row = c.first;
        g.last_row = c.last;
        g.x_column = c.x;
        g.first_y_column = c.y;
        g.draw(canvas, scales);
        // A bad range empties the values, unlike a missing sheet or workbook, which keeps the old
        // ones.
        EXPECT_TRUE(g.x_values.empty()) << c.first << " " << c.last;
        EXPECT_TRUE(g.y_values.empty());
    }
    // The largest range that fits is read (its cells are empty).
    g.first_row = 1048570;
    // Both ends count: 1048576 - 1048570 + 1 = 7. Empty cells still give points.
    g.last_row = 1048576;
    g.first_y_column = 16384;
    g.x_column = 1;
    g.draw(canvas, scales);
    EXPECT_EQ(g.x_values.size(), 7u);
}

TEST_F(workbook_graphs, a_legend_for_up_to_fifty_curves_with_a_mode)
{
    sheet().set_text(1, 1, "x");
    sheet().set_text(1, 2, "alpha");
    sheet().set_text(1, 3, "beta");
    fill(0, 0);
    for (int r = 2; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c)
            sheet().set_number(r, c, r + c);
    sheet().select_range({1, 1, 6, 3});
    auto g = graph_of_selection<views::workbook_col_view>();
    // Switched off before drawing, because the drawing copies each curve's state into the legend's
    // entry flags and leaves out the names of inactive curves.
    g->curves->spectrum(1)->active = false;
    g->draw(canvas, scales);
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "alpha"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "beta"), texts.end());
    EXPECT_EQ(g->legend.entry_flags[0], 1);
    EXPECT_EQ(g->legend.entry_flags[1], 0);

    // The canvas collects texts over all drawings; without this the "alpha" of the first one would
    // still be found.
    canvas.clear();
    // Mode 0 turns the legend off although the curve stays active.
    g->legend.mode = 0;
    g->draw(canvas, scales);
    const auto without = canvas.texts();
    EXPECT_EQ(std::find(without.begin(), without.end(), "alpha"), without.end());

    // 51 curves: no legend.
    for (int c = 2; c <= 52; ++c)
        sheet().set_text(1, c, "c" + std::to_string(c));
    // One x column and 51 curves, one more than a legend takes. Their header cells now read c2 to
    // c52, in place of alpha and beta.
    sheet().select_range({1, 1, 6, 52});
    auto many = graph_of_selection<views::workbook_col_view>();
    // The limit concerns the legend only: all the curves are still created.
    ASSERT_EQ(many->curves->item_count(), 51);
    canvas.clear();
    many->draw(canvas, scales);
    const auto crowded = canvas.texts();
    EXPECT_EQ(std::find(crowded.begin(), crowded.end(), "c2"), crowded.end());
}

TEST_F(workbook_graphs, the_range_boxes_take_corners_in_either_order)
{
    views::workbook_col_view g;
    // Each `edit` asks for the x range first and then for the y range. From the x text come the
    // rows, 9 and 2 put in order as 2 to 9, and the column A = 1.
    host().script_text("A9:A2");
    host().script_text("D1:B1");
    // D1:B1 becomes columns 2 to 4. Its row number does not count: the rows stay those of the x
    // range.
    g.edit();
    EXPECT_EQ(g.first_row, 2);
    EXPECT_EQ(g.last_row, 9);
    EXPECT_EQ(g.x_column, 1);
    EXPECT_EQ(g.first_y_column, 2);
    EXPECT_EQ(g.last_y_column, 4);
    // A text that is no range keeps the range.
    host().script_text("9A");
    g.edit();
    EXPECT_EQ(g.first_row, 2);
    EXPECT_EQ(g.last_row, 9);
}

} // namespace
