/*
 * Drives the report window without a display: through menu clicks, typing into the grid, the
 * clipboard, scripted file dialogs and painting onto a canvas that logs its calls. Results are
 * read from the workbook behind the window or from that log. Grid calls take the column first and
 * sheet calls the row first, so grid cell (2, 3) is sheet cell (3, 2). The host is one shared
 * instance, so its messages are cleared before each test.
 */
#include "framework/workbook/report_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/headless_host.h"
#include "platform/recording_canvas.h"

namespace {

using framework::Treport_window;

class report_window_test : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    // Looks an item up by its captions joined with "/", including any "&" in them. A wrong path
    // throws, which fails the test with the path in the message instead of using a null pointer.
    static platform::menu_item& item(Treport_window& w, const std::string& path)
    {
        auto* i = w.menu().find_path(platform::split_menu_path(path));
        if (!i) throw std::runtime_error("no menu item " + path);
        return *i;
    }
    // The folder is created on demand and its files outlive the run, so a test that checks for a
    // new file has to remove the old one first.
    static std::string scratch(const char* name)
    {
        const auto dir = std::filesystem::path(ZENTO_BINARY_DIR) / "test_scratch" / "report_window";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
};

TEST_F(report_window_test, has_the_caption_and_the_menus_of_the_workbook)
{
    Treport_window w;
    EXPECT_EQ(w.caption(), "Workbook");
    std::vector<std::string> bar;
    for (std::size_t i = 0; i < w.menu().count(); ++i)
        bar.push_back(w.menu().item(i).caption);
    EXPECT_EQ(bar, (std::vector<std::string>{"File", "&Copy", "&Paste", "Clear", "Graph", "Autosize cells",
                                             "Test"}));
    for (const char* path : {"File/Open", "File/SaveAs", "File/Show Edit bar"})
        EXPECT_TRUE(item(w, path).enabled);
    const char* graph[] = {
        "x,y downwards",
        "x, y1, y2, ... downwards",
        "_ , p1, p2, ... x, y1, y2, ... downwards",
        "x,y from left to right",
        "x, y1, y2, ... from left to right",
        "_ , p1, p2, ... , x, y1, y2, ... from left to right",
        "Open graphics window",
        "Clear graphics window",
    };
    // The loop below indexes the menu by the length of this table, so a different count has to end
    // the test here.
    ASSERT_EQ(item(w, "Graph").count(), std::size(graph));
    for (std::size_t i = 0; i < std::size(graph); ++i) {
        EXPECT_EQ(item(w, "Graph").item(i).caption, graph[i]);
        EXPECT_TRUE(item(w, "Graph").item(i).enabled);
    }
    // Sheets count from 1, menu items from 0.
    EXPECT_EQ(w.book().sheet_name(1), "Object info");
}

TEST_F(report_window_test, the_first_use_of_show_edit_bar_keeps_the_bar_and_the_second_hides_it)
{
    Treport_window w;
    EXPECT_TRUE(w.edit_bar.visible());
    // The bar starts visible although its item is unchecked. The first click only brings the check
    // mark into line with the bar; hiding it takes the second.
    EXPECT_FALSE(item(w, "File/Show Edit bar").checked);
    item(w, "File/Show Edit bar").click();
    EXPECT_TRUE(w.edit_bar.visible());
    EXPECT_TRUE(item(w, "File/Show Edit bar").checked);
    item(w, "File/Show Edit bar").click();
    EXPECT_FALSE(w.edit_bar.visible());
}

TEST_F(report_window_test, typing_into_the_grid_writes_texts_and_numbers)
{
    Treport_window w;
    // Selecting in the grid also moves the workbook's current cell, which the next two lines check
    // with row and column swapped back.
    ASSERT_TRUE(w.grid.select_cell_by_user(2, 3));
    EXPECT_EQ(w.book().row(), 3);
    EXPECT_EQ(w.book().col(), 2);
    ASSERT_TRUE(w.grid.show_editor());
    // Each editor text reaches the sheet at once, while the editor stays open. "1.5" becomes a
    // number; with " nm" behind it the same cell turns into a text.
    w.grid.set_editor_text("1.5");
    EXPECT_EQ(w.book().current().at(3, 2).type, platform::cell::kind::number);
    w.grid.set_editor_text("1.5 nm");
    EXPECT_EQ(w.book().current().text(3, 2), "1.5 nm");
    EXPECT_FALSE(w.grid.select_cell_by_user(0, 3)); // the row titles
}

TEST_F(report_window_test, copy_and_paste_through_the_clipboard_and_clear)
{
    Treport_window w;
    auto& s = w.book().current();
    s.set_number(1, 1, 1);
    s.set_text(1, 2, "a");
    s.set_number(2, 1, 2);
    w.refresh_grid();
    w.grid.set_selection({1, 1, 2, 2});
    item(w, "&Copy").click();
    // Columns are separated by a tab and each row, the last included, ends in CR LF. The empty
    // cell at row 2, column 2 still gets its place, hence the tab with nothing behind it.
    EXPECT_EQ(platform::clipboard_text(), std::optional<std::string>("1\ta\r\n2\t\r\n"));

    // The selected cell, row 5 and column 4, becomes the top left corner of the pasted block. The
    // numbers must arrive as numbers again although the clipboard holds text.
    ASSERT_TRUE(w.grid.select_cell_by_user(4, 5));
    item(w, "&Paste").click();
    EXPECT_DOUBLE_EQ(s.number(5, 4), 1);
    EXPECT_EQ(s.text(5, 5), "a");
    EXPECT_DOUBLE_EQ(s.number(6, 4), 2);

    // Clear empties the whole sheet and not just the selection: the copied cells in rows 1 and 2
    // have to go as well for the last row to be 0.
    item(w, "Clear").click();
    EXPECT_EQ(w.book().last_row(), 0);
}

TEST_F(report_window_test, the_grid_draws_the_cells_of_the_current_sheet)
{
    Treport_window w;
    w.line("Name: stack");
    w.book().current().set_number(2, 3, 42);
    w.grid.set_bounds(0, 0, 400, 200);
    platform::recording_canvas c;
    w.grid.paint(c);
    const auto texts = c.texts();
    // Compares whole texts, so "2" is not satisfied by the "42" in the cell; it has to be the row
    // title, as "C" is the column title.
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Name: stack"));
    EXPECT_TRUE(has("42"));
    EXPECT_TRUE(has("C"));
    EXPECT_TRUE(has("2"));
}

// A cell with a font colour of its own is drawn in it, except on the highlight of a selection, where
// it is drawn in the highlight's text colour so that it reads.
TEST_F(report_window_test, a_coloured_cell_reads_also_when_selected)
{
    Treport_window w;
    auto& s = w.book().current();
    s.set_text(1, 1, "Sample");
    platform::cell_font red;
    red.color = 0x0000FF; // $00BBGGRR
    s.set_font(1, 1, red);
    w.grid.set_bounds(0, 0, 400, 200);
    // Paints afresh and walks through the log, remembering the latest text colour until a line
    // ends in " Sample": that colour was in force when the text was drawn. A text that never
    // appears gives "not drawn", which matches no colour.
    const auto colour_of_sample = [&] {
        platform::recording_canvas c;
        w.grid.paint(c);
        std::string colour;
        for (const std::string& line : c.log()) {
            if (line.rfind("text_color ", 0) == 0) colour = line.substr(11);
            if (line.size() > 6 && line.compare(line.size() - 7, 7, " Sample") == 0) return colour;
        }
        return std::string("not drawn");
    };
    // Moves the selection away first, so that the cell is seen in its own colour. The sheet's
    // 0x0000FF has red in the lowest byte, while the log writes red first.
    w.grid.set_cell(2, 2);
    EXPECT_EQ(colour_of_sample(), "#ff0000");
    w.grid.set_cell(1, 1);
    EXPECT_EQ(colour_of_sample(),
              platform::color_text(platform::system_color_value(platform::system_color::highlight_text)));
}

// A text runs on over the empty cells to its right as far as it reaches, as in a spreadsheet; a filled
// cell stops it, and numbers stay in their cells.
TEST_F(report_window_test, a_long_text_runs_on_over_the_empty_cells_beside_it)
{
    Treport_window w;
    auto& s = w.book().current();
    const std::string line = "Name: a stack of ten layers on glass";
    s.set_text(1, 1, line); // B1, C1 ... empty
    s.set_text(2, 1, line); // B2 filled
    s.set_text(2, 2, "x");
    s.set_number(3, 1, 1.5e10); // B3 empty
    w.grid.set_bounds(0, 0, 600, 200);
    platform::recording_canvas c;
    w.grid.paint(c);
    // The cells (by the left and top of their clip rectangle) in which each text is drawn.
    std::vector<std::pair<int, int>> line_cells;
    // Starts outside the grid, so a text drawn before any clip rectangle is set cannot match an
    // expected cell.
    std::pair<int, int> clip{-1, -1};
    int numbers = 0;
    for (const std::string& l : c.log()) {
        int left = 0, top = 0;
        if (std::sscanf(l.c_str(), "clip %d %d", &left, &top) == 2) clip = {left, top};
        if (l.size() > line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0)
            line_cells.push_back(clip);
        // Searches for the exponent alone, because the number may be rounded to fit its column.
        if (l.rfind("text_out", 0) == 0 && l.find("e+10") != std::string::npos) ++numbers;
    }
    const platform::rect a1 = w.grid.cell_rect(1, 1), a2 = w.grid.cell_rect(1, 2);
    // The text starts 2 to the right of the cell's left edge. Each column of row 1 that begins
    // before its end must draw it once, clipped to that column; in row 2 the filled neighbour
    // leaves just the first cell.
    const int end = a1.left + 2 + c.text_extent(line).width; // where the text ends
    std::vector<std::pair<int, int>> expected;
    for (int col = 1; w.grid.cell_rect(col, 1).left < end; ++col)
        expected.push_back({w.grid.cell_rect(col, 1).left, a1.top});
    expected.push_back({a2.left, a2.top});
    // Three entries mean A1, at least one neighbour, and A2. With fewer, the text would fit its
    // own cell and nothing would be tested.
    ASSERT_GE(expected.size(), 3u);
    // Sorts by top and then by left, the order in which the expected cells were collected, so the
    // order of painting does not matter.
    std::sort(line_cells.begin(), line_cells.end(),
              [](auto x, auto y) { return std::pair(x.second, x.first) < std::pair(y.second, y.first); });
    EXPECT_EQ(line_cells, expected);
    EXPECT_EQ(numbers, 1); // the number of A3 only in A3
}

TEST_F(report_window_test, a_number_wider_than_its_column_is_drawn_rounded_and_kept_whole)
{
    Treport_window w;
    auto& s = w.book().current();
    s.set_number(2, 1, 401.2024048096192);
    w.grid.set_bounds(0, 0, 400, 200);
    platform::recording_canvas c;
    w.grid.paint(c);
    // Any text that starts with "401." is taken, since the number of decimals depends on the
    // font's width. It must be shorter than the full 17 characters, while the sheet goes on
    // returning all of them.
    std::string shown;
    for (const std::string& t : c.texts())
        if (t.rfind("401.", 0) == 0) shown = t;
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), std::string("401.2024048096192").size());
    EXPECT_LE(c.text_extent(shown).width, 64 - 4);
    EXPECT_EQ(s.text(2, 1), "401.2024048096192");
}

TEST_F(report_window_test, save_as_and_open_go_through_the_file_dialogs)
{
    const std::string path = scratch("window.xlsx");
    // Removes what an earlier run left, so that finding the file later proves this run saved it.
    std::filesystem::remove(path);
    {
        // This window is gone before the next one is made, so the text read there can come only
        // from the file.
        Treport_window w;
        w.write_cell_text("Fit results", 1, 1, "Fit results");
        // The answer has to be waiting before the click, because the dialog asks for it during the
        // click.
        host().script_text(path);
        item(w, "File/SaveAs").click();
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    Treport_window w;
    host().script_text(path);
    item(w, "File/Open").click();
    EXPECT_EQ(w.read_cell_text("Fit results", 1, 1), "Fit results");
    // The tabs must follow the sheets of the opened file, not those the window started with.
    EXPECT_EQ(w.sheet_tabs.items(), w.book().sheet_names());
    const auto dialogs = host().dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].caption, "Save Workbook");
    EXPECT_EQ(dialogs[1].caption, "Open workbook");
}

} // namespace
