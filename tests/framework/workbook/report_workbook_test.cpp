/*
 * Tests the workbook that reports are written into: range texts such as "A1:B2", sheets found by
 * name, cells and appended lines, fonts and column widths, and the block that carries it all
 * inside a configuration stream. Sheet names match without regard to case; a write creates a
 * missing sheet in front, a read does not. The block is an int32 length followed by that many
 * bytes. If it cannot be loaded, the workbook has to keep its content.
 */
#include "framework/workbook/report_workbook.h"

#include <gtest/gtest.h>

#include "framework/workbook/cell_range_text.h"
#include "platform/headless_host.h"

namespace {

using framework::report_workbook;

/// Each test starts with no recorded message boxes.
class workbook_test : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    // Comparing the whole list checks number, order and wording of the messages together.
    static std::vector<std::string> message_texts()
    {
        std::vector<std::string> out;
        for (const auto& m : host().messages())
            out.push_back(m.text);
        return out;
    }
};

// ---- range texts ----

TEST(cell_range_text, writes_one_or_two_letters)
{
    // The arguments are row, column, row, column. Letters count from A = 1 without a zero: 26 is
    // Z, 27 is AA, 52 is AZ and 702 = 26 * 26 + 26 is ZZ. The corners are not put in order, so
    // column 702 may stand before column 1.
    EXPECT_EQ(framework::cell_range_text(1, 1, 2, 2), "A1:B2");
    EXPECT_EQ(framework::cell_range_text(3, 26, 4, 27), "Z3:AA4");
    EXPECT_EQ(framework::cell_range_text(1, 52, 1, 53), "AZ1:BA1");
    EXPECT_EQ(framework::cell_range_text(10, 702, 100, 1), "ZZ10:A100");
}

TEST_F(workbook_test, range_texts_parse_back_without_a_message)
{
    // The second column is 703 - col, which runs against the first: 1 pairs with 702 and 26 with
    // 677. One- and two-letter columns so meet on both sides of the colon.
    for (int col : {1, 2, 25, 26, 27, 52, 53, 701, 702})
        for (int row : {1, 9, 10, 65536}) {
            const auto text = framework::cell_range_text(row, col, row + 1, 703 - col);
            const auto r = framework::parse_cell_range_text(text);
            EXPECT_EQ(r.error, 0) << text;
            EXPECT_EQ(r.row1, row) << text;
            EXPECT_EQ(r.col1, col) << text;
            EXPECT_EQ(r.row2, row + 1) << text;
            EXPECT_EQ(r.col2, 703 - col) << text;
        }
    EXPECT_TRUE(host().messages().empty());
}

struct parse_case
{
    const char* text;
    // Filled as row1, col1, row2, col2, error. "b12:ab3" is {12, 2, 3, 28, 0}, since ab is 1 * 26
    // + 2.
    framework::parsed_cell_range expected;
};

TEST_F(workbook_test, faulty_range_texts_name_the_failed_step_and_keep_what_was_read)
{
    // The error names the step that failed: 1 the first letters, 2 the first row, 3 the colon, 4
    // the second letters, 5 the second row. Values read before it stay and the others are 0, so
    // "A1:B" keeps column 2 and lacks only its row. A row too large for an int is held at
    // 2147483647 and is no error.
    const parse_case cases[] = {
        {"b12:ab3", {12, 2, 3, 28, 0}},
        {"A1", {1, 1, 0, 0, 3}},
        {"1:B2", {0, 0, 0, 0, 1}},
        {"", {0, 0, 0, 0, 1}},
        {"A", {0, 1, 0, 0, 2}},
        {"AB", {0, 28, 0, 0, 2}},
        {"A1:", {1, 1, 0, 0, 4}},
        {"A1:B", {1, 1, 0, 2, 5}},
        {"A1:BC", {1, 1, 0, 55, 5}},
        {"A1;B2", {1, 1, 0, 0, 3}},
        {"A1:2", {1, 1, 0, 0, 4}},
        {"A:B2", {0, 1, 0, 0, 3}},     // the character after the letters is dropped, then ":" is missing
        {"A.:B2", {0, 1, 2, 2, 2}},    // a non-digit row is dropped; the rest still reads
        {"C3:D4xyz", {3, 3, 4, 4, 0}}, // what follows a complete range is not looked at
        {"A99999999999:B1", {2147483647, 1, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host().clear_messages();
        // A copy without a terminator behind it: a read past the end would show under the sanitizer.
        const std::string text(c.text);
        // For the empty text this is an array of length zero, which is allowed and gives an empty
        // view.
        const auto heap = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), heap.get());
        const auto r = framework::parse_cell_range_text(std::string_view(heap.get(), text.size()));
        EXPECT_EQ(r.row1, c.expected.row1);
        EXPECT_EQ(r.col1, c.expected.col1);
        EXPECT_EQ(r.row2, c.expected.row2);
        EXPECT_EQ(r.col2, c.expected.col2);
        EXPECT_EQ(r.error, c.expected.error);
        if (c.expected.error == 0)
            EXPECT_TRUE(message_texts().empty());
        else
            EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in range conversion: " +
                                                                std::to_string(c.expected.error)});
    }
}

// ---- sheets and cells ----

TEST_F(workbook_test, a_new_workbook_has_object_info_in_front_and_finds_it_without_regard_to_case)
{
    report_workbook wb;
    EXPECT_EQ(wb.book().sheet_name(1), "Object info");
    EXPECT_TRUE(wb.select_sheet("object info"));
    EXPECT_EQ(wb.book().current_index(), 1);
    // A failed search must leave the current sheet as it was.
    EXPECT_FALSE(wb.select_sheet("no such sheet"));
    EXPECT_EQ(wb.book().current_index(), 1);
}

TEST_F(workbook_test, select_sheet_lets_the_last_match_win_and_compares_accented_letters_in_upper_case)
{
    report_workbook wb;
    wb.create_sheet("Übersicht");
    // New sheets go to the front, so the order becomes "results", "RESULTS", "Übersicht" and then
    // the initial sheets. "Results" matches the first two, and the later one, at index 2, is
    // chosen.
    wb.create_sheet("RESULTS");
    wb.create_sheet("results");
    ASSERT_TRUE(wb.select_sheet("Results"));
    EXPECT_EQ(wb.book().current_index(), 2);
    ASSERT_TRUE(wb.select_sheet("übersicht"));
    EXPECT_EQ(wb.book().current().name(), "Übersicht");
}

struct line_case
{
    const char* name;
    // Rows that hold a text in column 1 before the new line is written.
    std::vector<int> filled_rows;
    int expected_row;
};

TEST_F(workbook_test, line_writes_into_the_first_empty_row_from_row_2_on)
{
    // The first gap is taken, not the row behind the last used one: with 1, 2 and 4 filled it is
    // 3. Row 1 is passed over even when free, so an empty sheet gives 2, and rows 2 and 3 give 4.
    const line_case cases[] = {
        {"rows 1, 2 and 4", {1, 2, 4}, 3},
        {"row 1 only", {1}, 2},
        {"empty sheet", {}, 2},
        {"rows 2 and 3 without row 1", {2, 3}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report_workbook wb;
        for (int r : c.filled_rows)
            wb.book().current().set_text(r, 1, "x");
        wb.book().current().set_number(c.expected_row, 2, 5); // other columns do not count
        wb.line("new");
        EXPECT_EQ(wb.book().current().text(c.expected_row, 1), "new");
        // Writing a line also moves the current cell to it.
        EXPECT_EQ(wb.book().row(), c.expected_row);
        EXPECT_EQ(wb.book().col(), 1);
    }
}

TEST_F(workbook_test, an_empty_line_leaves_the_row_for_the_next_line)
{
    report_workbook wb;
    wb.line("_____ ZENTO object report _____");
    // An empty text does not fill its row, so the next call finds row 3 still free and the report
    // gets no blank row.
    wb.line("");
    wb.line("Name: x");
    EXPECT_EQ(wb.book().current().text(2, 1), "_____ ZENTO object report _____");
    EXPECT_EQ(wb.book().current().text(3, 1), "Name: x");
    EXPECT_EQ(wb.book().last_row(), 3);
}

TEST_F(workbook_test, cells_are_written_and_read_in_named_sheets)
{
    report_workbook wb;
    // The different case must find the existing sheet; a second one would raise the count above 2.
    wb.write_cell_text("object INFO", 2, 3, "abc");
    wb.write_cell_number("Object info", 4, 1, 2.5);
    EXPECT_EQ(wb.book().sheet_count(), 2);
    EXPECT_EQ(wb.read_cell_text("Object info", 2, 3), "abc");
    EXPECT_DOUBLE_EQ(wb.read_cell_number("Object info", 4, 1), 2.5);
    EXPECT_EQ(wb.read_cell_text("Object info", 4, 1), "2.5");
    // A text read as a number gives 0, just as a number can be read as text above.
    EXPECT_DOUBLE_EQ(wb.read_cell_number("Object info", 2, 3), 0.0);
    // The last write went to row 4, column 1, so this position comes from the read just before:
    // reading moves the current cell too.
    EXPECT_EQ(wb.book().row(), 2);
    EXPECT_EQ(wb.book().col(), 3);
}

TEST_F(workbook_test, a_missing_sheet_is_created_for_a_write_and_reads_as_empty)
{
    report_workbook wb;
    wb.select_sheet("Sheet1");
    wb.book().current().set_text(1, 1, "keep");
    // A position to recognise again. Reads from a missing sheet must leave both the sheet and this
    // cell alone, unlike reads from an existing one.
    wb.book().current().set_current(5, 5);

    EXPECT_EQ(wb.read_cell_text("Fit results", 1, 1), "");
    EXPECT_DOUBLE_EQ(wb.read_cell_number("Fit results", 1, 1), 0.0);
    EXPECT_EQ(wb.book().current().name(), "Sheet1");
    EXPECT_EQ(wb.book().row(), 5);

    // The write creates the sheet at index 1 and makes it current, which brings the count from two
    // to three.
    wb.write_cell_number("Fit results", 2, 2, 7);
    EXPECT_EQ(wb.book().sheet_name(1), "Fit results");
    EXPECT_EQ(wb.book().current().name(), "Fit results");
    EXPECT_DOUBLE_EQ(wb.read_cell_number("fit results", 2, 2), 7);
    EXPECT_EQ(wb.read_cell_text("Sheet1", 1, 1), "keep"); // nothing went into the other sheet
    EXPECT_EQ(wb.book().sheet_count(), 3);
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(workbook_test, clear_sheet_empties_the_used_range_only_of_the_current_sheet)
{
    report_workbook wb;
    wb.clear_sheet(); // an empty sheet: nothing to do
    wb.write_cell_text("Sheet1", 1, 1, "other");
    // Written after "Sheet1" because each write makes its sheet current, and the clearing below
    // works on the current sheet.
    wb.write_cell_text("Object info", 3, 4, "x");
    wb.write_cell_number("Object info", 1, 1, 1);
    wb.clear_sheet();
    EXPECT_EQ(wb.book().last_row(), 0);
    EXPECT_EQ(wb.read_cell_text("Sheet1", 1, 1), "other");
}

TEST_F(workbook_test, set_cell_color_keeps_the_face_and_maps_the_switches)
{
    report_workbook wb;
    auto& s = wb.book().current();
    // Face and strikeout are not among the arguments of set_cell_color, so they can come through
    // only if the cell's existing font is changed rather than replaced.
    platform::cell_font f;
    f.face = "Times New Roman";
    f.strikeout = true;
    s.set_font(2, 2, f);
    s.set_current(2, 2);
    // Works on the current cell. The switches stand for italic, bold and underline in that order,
    // so true, false, true must not give bold; swapping the first two would show at once.
    wb.set_cell_color(0xFF0000, 10, true, false, true);
    const auto got = s.font(2, 2);
    EXPECT_EQ(got.face, "Times New Roman");
    EXPECT_DOUBLE_EQ(got.size, 10);
    EXPECT_FALSE(got.bold);     // s2
    EXPECT_TRUE(got.italic);    // s1
    EXPECT_TRUE(got.underline); // s3
    EXPECT_TRUE(got.strikeout);
    EXPECT_EQ(got.color, 0xFF0000u);
}

TEST_F(workbook_test, autosize_cells_sizes_the_used_columns)
{
    report_workbook wb;
    // With no used columns there is nothing to size, and the call must cope with that.
    wb.autosize_cells();
    wb.write_cell_text("Object info", 1, 2, "twelve chars");
    wb.autosize_cells();
    // The text has 12 characters and its column must come out wider than that. Column 1 is empty
    // and stays at 0.
    EXPECT_GT(wb.book().current().column_width(2), 12.0);
    EXPECT_DOUBLE_EQ(wb.book().current().column_width(1), 0.0);
}

// ---- the block in configurations ----

TEST_F(workbook_test, an_empty_new_workbook_travels_as_a_block_and_comes_back_with_object_info)
{
    report_workbook a;
    platform::config_stream out;
    a.store_config(out);
    out.write_byte(0x5A); // whatever the configuration holds behind the block
    platform::config_stream in(out.bytes());
    // Reads the length through a stream of its own, so that the one to be loaded still stands at
    // the start.
    const std::int32_t n = platform::config_stream(out.bytes()).read_int32();
    EXPECT_GT(n, 0);
    // 4 bytes of length, n bytes of workbook and the 1 byte put behind them make n + 5.
    EXPECT_EQ(static_cast<std::size_t>(n) + 5, out.size());

    report_workbook b;
    // Loading replaces the sheets and does not merge them, so this one must be gone afterwards.
    b.create_sheet("Will be replaced");
    b.load_config(in);
    // The load has to stop exactly behind the block, or the fields that follow would be read from
    // the wrong place.
    EXPECT_EQ(in.read_byte(), 0x5A);
    EXPECT_EQ(b.book().sheet_names(), (std::vector<std::string>{"Object info", "Sheet1"}));
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(workbook_test, a_filled_workbook_round_trips_through_the_block)
{
    report_workbook a;
    a.write_cell_text("Fit results", 1, 1, "Fit results");
    // A third has no short decimal form, so digits lost on the way would show in the comparison
    // below.
    a.write_cell_number("Fit results", 4, 2, 1.0 / 3.0);
    a.write_cell_text("Object info", 2, 1, "Name: layer");
    // Done after the writes, since these change the current sheet and cell. Both travel with the
    // block, even though row 9 lies below the data.
    a.select_sheet("Fit results");
    a.book().current().set_current(9, 4);
    platform::config_stream out;
    a.store_config(out);

    report_workbook b;
    platform::config_stream in(out.bytes());
    b.load_config(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(b.book().sheet_names(), a.book().sheet_names());
    // Sheet and cell are checked before the reads below, because reading moves them.
    EXPECT_EQ(b.book().current().name(), "Fit results");
    EXPECT_EQ(b.book().row(), 9);
    EXPECT_EQ(b.book().col(), 4);
    EXPECT_DOUBLE_EQ(b.read_cell_number("Fit results", 4, 2), 1.0 / 3.0);
    EXPECT_EQ(b.read_cell_text("Object info", 2, 1), "Name: layer");
}

TEST_F(workbook_test, an_unreadable_block_is_skipped_with_a_warning_and_the_load_goes_on)
{
    platform::config_stream out;
    const std::string foreign = "\xD0\xCF\x11\xE0 a workbook in another program's own format";
    // The length is right and only the content is foreign, so the loader knows how far to skip.
    // Reading 12345 afterwards proves that it did.
    out.write_int32(static_cast<std::int32_t>(foreign.size()));
    out.write_bytes(foreign);
    out.write_int32(12345);

    report_workbook wb;
    wb.write_cell_text("Object info", 2, 1, "kept");
    platform::config_stream in(out.bytes());
    wb.load_config(in);
    EXPECT_EQ(in.read_int32(), 12345);
    EXPECT_EQ(wb.read_cell_text("Object info", 2, 1), "kept");
    // One warning and no exception: the rest of the configuration remains usable.
    ASSERT_EQ(host().messages().size(), 1u);
    EXPECT_EQ(host().messages()[0].text, framework::unreadable_workbook_warning);
    EXPECT_EQ(host().messages()[0].kind, platform::message_kind::warning);
}

TEST_F(workbook_test, a_block_that_ends_early_stops_the_load)
{
    struct block_case
    {
        const char* name;
        std::int32_t length;
        std::size_t bytes_present;
    };
    // Here the length itself cannot be honoured, so there is no known place to go on from and the
    // load throws instead of warning.
    const block_case cases[] = {
        {"length beyond the stream", 1000, 10},
        {"negative length", -1, 10},
        {"no room for the length", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::config_stream out;
        // The row with zeros for both values writes no length; its stream is replaced by two bytes
        // below.
        if (c.bytes_present > 0 || c.length != 0) out.write_int32(c.length);
        out.write_bytes(std::string(c.bytes_present, 'x'));
        std::vector<std::uint8_t> bytes = out.bytes();
        if (c.bytes_present == 0) bytes = {1, 2}; // half an int32
        platform::config_stream in(bytes);
        report_workbook wb;
        wb.write_cell_text("Object info", 2, 1, "kept");
        EXPECT_THROW(wb.load_config(in), platform::stream_error);
        // The failure must come before the old content is given up.
        EXPECT_EQ(wb.read_cell_text("Object info", 2, 1), "kept");
    }
}

} // namespace
