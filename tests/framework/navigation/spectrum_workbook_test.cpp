// A spectrum's x,y columns and rows exchanged with the workbook from its current cell.
#include <gtest/gtest.h>

#include "framework/navigation/spectrum_workbook.h"
#include "framework/spectrum/spectrum_messages.h"
#include "support/numeric_compare.h"

namespace {

using namespace framework;

// y rises by 0.05 per point, so the last point, index 19, pairs x = 5000 with y = 0.95.
equidistant_grid twenty_points()
{
    equidistant_grid g; // 20 points on 1000 .. 5000
    for (int i = 0; i < g.no_points(); ++i)
        g.y_values[i] = 0.05f * i;
    return g;
}

// Pairs an export with the import that reads the same layout, so that one test body covers both.
// With `rows` false each point takes a sheet row, x in the current column and y in the next; with
// `rows` true each point takes a column, x above y.
struct direction
{
    const char* name;
    void (*export_to)(platform::spreadsheet&, const equidistant_grid&);
    bool (*import_from)(platform::spreadsheet&, equidistant_grid&, import_ui&);
    bool rows;
};
const direction directions[] = {
    {"columns", export_workbook, import_workbook, false},
    {"rows", export_workbook_row, import_workbook_row, true},
};

TEST(spectrum_workbook, export_then_import_gives_the_same_pairs)
{
    for (const auto& d : directions) {
        platform::spreadsheet book;
        book.current().set_current(2, 1);
        const auto g = twenty_points();
        d.export_to(book, g);
        auto& s = book.current();
        // The export leaves the current cell one past the last pair: 2 + 20 = 22 going down, or 1
        // + 20 = 21 going across.
        EXPECT_EQ(s.row(), d.rows ? 2 : 22) << d.name;
        EXPECT_EQ(s.col(), d.rows ? 21 : 1) << d.name;
        // Point 19 sits in row 21 (columns) or column 20 (rows).
        EXPECT_EQ(d.rows ? s.number(2, 20) : s.number(21, 1), 5000) << d.name;
        EXPECT_FLOAT_EQ(d.rows ? s.number(3, 20) : s.number(21, 2), 0.95f) << d.name;
        EXPECT_EQ(d.rows ? s.last_col() : s.last_row(), d.rows ? 20 : 21) << d.name;

        // The import reads from the current cell, which the export moved behind the data, so it
        // has to go back to the first pair.
        s.set_current(2, 1);
        equidistant_grid back;
        // Three points of 9 differ from the sheet in number and in value, so the import must
        // replace the size as well as the contents.
        back.y_values.assign(3, 9);
        scripted_import_ui ui;
        ASSERT_TRUE(d.import_from(book, back, ui)) << d.name;
        EXPECT_EQ(back.no_points(), 20);
        EXPECT_EQ(back.xmin, 1000);
        EXPECT_EQ(back.xmax, 5000);
        EXPECT_TRUE(zento_test::values_near(back.y_values, g.y_values, 1e-6)) << d.name;
        EXPECT_EQ(s.row(), d.rows ? 2 : 22) << d.name;
        EXPECT_EQ(s.col(), d.rows ? 21 : 1) << d.name;
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(spectrum_workbook, import_resamples_descending_and_uneven_columns)
{
    platform::spreadsheet book;
    auto& s = book.current();
    const double x[] = {4, 2, 1}, y[] = {40, 20, 10};
    for (int i = 0; i < 3; ++i)
        s.set_number(5 + i, 3, x[i]), s.set_number(5 + i, 4, y[i]);
    s.set_current(5, 3);
    equidistant_grid g;
    scripted_import_ui ui;
    ASSERT_TRUE(import_workbook(book, g, ui));
    EXPECT_EQ(g.xmin, 1);
    EXPECT_EQ(g.xmax, 4);
    // Three points span 1 to 4 evenly, at 1, 2.5 and 4. The middle one is interpolated between (2,
    // 20) and (4, 40): 20 + 20 * 0.5 / 2 = 25.
    EXPECT_TRUE(zento_test::values_near(g.y_values, std::vector<float>{10, 25, 40}, 1e-5));
}

TEST(spectrum_workbook, fewer_than_three_cells_leave_the_spectrum)
{
    for (const auto& d : directions) {
        platform::spreadsheet book;
        auto& s = book.current();
        // Two x cells, the second holding its 2 as text. The current cell ends at 4, past both, so
        // a text cell does not stop the reading.
        s.set_number(2, 2, 1);
        s.set_text(d.rows ? 2 : 3, d.rows ? 3 : 2, "2");
        s.set_current(2, 2);
        equidistant_grid g;
        const auto before = g.y_values;
        scripted_import_ui ui;
        EXPECT_FALSE(d.import_from(book, g, ui)) << d.name;
        EXPECT_EQ(g.y_values, before);
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(spectrum_messages::not_enough_points)});
        EXPECT_EQ(s.row(), d.rows ? 2 : 4) << d.name;
        EXPECT_EQ(s.col(), d.rows ? 4 : 2) << d.name;
    }
}

TEST(spectrum_workbook, cells_filled_to_the_sheets_edge_are_read_to_the_edge)
{
    for (const auto& d : directions) {
        platform::spreadsheet book;
        auto& s = book.current();
        // Four pairs whose last one lies in the last row (columns) or the last column (rows).
        const int r0 = d.rows ? 1 : platform::spreadsheet_max_row - 3;
        const int c0 = d.rows ? platform::spreadsheet_max_col - 3 : 1;
        for (int i = 0; i < 4; ++i) {
            const int r = r0 + (d.rows ? 0 : i), c = c0 + (d.rows ? i : 0);
            s.set_number(r, c, 1 + i);
            s.set_number(r + (d.rows ? 1 : 0), c + (d.rows ? 0 : 1), 10.0 * (1 + i));
        }
        s.set_current(r0, c0);
        equidistant_grid g;
        g.y_values.assign(4, 0);
        scripted_import_ui ui;
        ASSERT_TRUE(d.import_from(book, g, ui)) << d.name;
        EXPECT_EQ(g.xmax, 4) << d.name;
        EXPECT_TRUE(zento_test::values_near(g.y_values, std::vector<float>{10, 20, 30, 40}, 1e-5)) << d.name;
        // No cell lies beyond the edge, so here the current cell stays on the last pair instead of
        // moving one past it.
        EXPECT_EQ(s.row(), d.rows ? 1 : platform::spreadsheet_max_row) << d.name;
        EXPECT_EQ(s.col(), d.rows ? platform::spreadsheet_max_col : 1) << d.name;
    }
}

TEST(spectrum_workbook, export_past_the_last_row_writes_nothing)
{
    platform::spreadsheet book;
    // Six rows are left for twenty pairs. The sheet must stay empty, so the pairs that would still
    // fit may not be written before the throw.
    book.current().set_current(platform::spreadsheet_max_row - 5, 1);
    EXPECT_THROW(export_workbook(book, twenty_points()), std::out_of_range);
    EXPECT_EQ(book.current().last_row(), 0);
}

} // namespace
