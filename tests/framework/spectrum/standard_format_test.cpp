/*
 * Pins down how a spectrum text file with a four-line header (first limit, last limit, point and
 * column counts, comment) is turned into an equidistant grid, and how such a file is written. Most
 * tests go through read(), which lets the reader work on a record that already holds data, so the
 * checks also show what a failed import leaves standing. Questions and messages go to a scripted
 * user interface that answers from a queue and records what it was asked and told. The last test
 * writes real files and imports them through the reader registry.
 */
#include "framework/spectrum/standard_format_reader.h"

#include <gtest/gtest.h>

#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/spectrum_test_support.h"
#include "framework/spectrum/text_format_writers.h"
#include "platform/temp_folder.h"
#include "support/numeric_compare.h"

namespace {

namespace messages = framework::spectrum_messages;
using framework::spectrum_record;
using zento_test::text_bytes;

using zento_test::existing_record;

// What one import leaves behind: the record as changed by the reader, and the interface with its
// recorded prompts and messages.
struct read_result
{
    spectrum_record record;
    framework::scripted_import_ui ui;
};

// With neither a column nor answers, a question about the column meets an empty queue, which acts
// as Cancel and gives the reader's default.
read_result read(const std::string& text, std::optional<std::int32_t> column = std::nullopt,
                 std::deque<std::string> answers = {})
{
    // The record starts with four points 9, 8, 7, 6 over 10 .. 40 and the comment "old"; the
    // damaged cases rely on these numbers to recognise untouched data.
    read_result r{existing_record(), {}};
    r.ui.answers = std::move(answers);
    // The reader gets a view of these bytes, so they have to live until it returns.
    const text_bytes bytes(text);
    framework::read_standard_format(bytes.span(), column, r.record, r.ui);
    return r;
}

TEST(StandardFormat, EquidistantFileGivesGridValuesAndComment)
{
    // Five points over 400 .. 800 make a step of (800 - 400) / (5 - 1) = 100, so xval(1), counted
    // from 0, is 500.
    const auto r = read("400\r\n800\r\n5 1\r\nglass\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(r.record.grid.xmin, 400.0f);
    EXPECT_EQ(r.record.grid.xmax, 800.0f);
    EXPECT_EQ(r.record.grid.xval(1), 500.0f);
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{1, 2, 3, 4, 5}, 0));
    EXPECT_EQ(r.record.comment, "glass");
    EXPECT_TRUE(r.record.changed);
}

TEST(StandardFormat, ExchangedLimitsGiveADescendingGridInFileOrder)
{
    // The limits are taken as they stand and the values are not turned round: the step is (400 -
    // 800) / 4 = -100 and the first value belongs to 800. The lines end in LF alone here, which is
    // read like CR LF.
    const auto r = read("800\n400\n5 1\nglass\n1\n2\n3\n4\n5\n");
    EXPECT_EQ(r.record.grid.xmin, 800.0f);
    EXPECT_EQ(r.record.grid.xmax, 400.0f);
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{1, 2, 3, 4, 5}, 0));
}

TEST(StandardFormat, ExplicitXRowsAreResampled)
{
    // Two limits of 0 announce rows that carry their own x. Neither list is ascending, so the
    // reader has to sort; the sorted x 1, 2, 3, 4 are already evenly spaced, so resampling must
    // return the y values exactly.
    for (const char* rows : {"3 30\n1 10\n4 40\n2 20\n", "4 40\n3 30\n2 20\n1 10\n"}) {
        SCOPED_TRACE(rows);
        const auto r = read(std::string("0.0\n0.0\n4 1\nrows\n") + rows);
        EXPECT_TRUE(r.ui.messages.empty());
        EXPECT_EQ(r.record.grid.xmin, 1.0f);
        EXPECT_EQ(r.record.grid.xmax, 4.0f);
        EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{10, 20, 30, 40}, 0));
        EXPECT_EQ(r.record.comment, "rows");
    }
}

TEST(StandardFormat, ColumnOfAMultiColumnFile)
{
    // The third line states 3 points with 3 data columns; x comes from the limits 1 and 3, so each
    // row holds data values alone.
    const std::string file = "1\n3\n3 3\nthree columns\n1 10 100\n2 20 200\n3 30 300\n";
    // Asked: answers outside 1 .. 3 ask again.
    const auto asked = read(file, std::nullopt, {"0", "4", "x", "2"});
    // Three refused answers and the accepted "2" make four prompts. The assertion ends the test
    // before prompts[0] is touched if there are none.
    ASSERT_EQ(asked.ui.prompts.size(), 4u);
    EXPECT_EQ(asked.ui.prompts[0], "The file has 3 data columns. Read from column:");
    EXPECT_TRUE(zento_test::values_near(asked.record.grid.y_values, std::vector<float>{10, 20, 30}, 0));
    // Cancel gives the default, the last column.
    const auto cancelled = read(file);
    EXPECT_TRUE(
        zento_test::values_near(cancelled.record.grid.y_values, std::vector<float>{100, 200, 300}, 0));
    // Given, without a question; a row may continue on the next line, and the rest of the line that
    // holds the value is skipped.
    const auto given = read("1\n3\n3 3\n\n1 10\n100 -1\n2 20 200 -2\n3 30 300\n", 3);
    // Row one takes 1 and 10, finds its third value 100 on the next line and drops the -1, so row
    // two starts cleanly at 2. A -1 left over would shift the later values.
    EXPECT_TRUE(given.ui.prompts.empty());
    EXPECT_TRUE(zento_test::values_near(given.record.grid.y_values, std::vector<float>{100, 200, 300}, 0));
    // Explicit x: the other prompt with the default 1.
    const auto explicit_x = read("0\n0\n2 2\n\n5 1 10\n6 2 20\n");
    // The limits 0 and 0 make the first number of a row its x and leave two data columns. The
    // default is now the first of them, not the last, so the empty answer queue gives 1 and 2.
    ASSERT_EQ(explicit_x.ui.prompts.size(), 1u);
    EXPECT_EQ(explicit_x.ui.prompts[0], "The file has 2 data columns. Read from column ");
    EXPECT_TRUE(zento_test::values_near(explicit_x.record.grid.y_values, std::vector<float>{1, 2}, 0));
}

// One damaged file together with the complete state expected afterwards, including the parts that
// must keep their old values.
struct damaged_case
{
    const char* name;
    std::string text;
    // Expected messages in the order shown; an empty list means the damage is accepted silently.
    std::vector<std::string_view> messages;
    std::vector<float> values; // the values afterwards
    // Limits afterwards; 10 and 40 mean that the old grid was kept.
    float xmin, xmax;
    std::string comment;
};

TEST(StandardFormat, DamagedFiles)
{
    // After a read error this text stands in the comment, replacing even a comment the file had
    // already supplied.
    const std::string bad = std::string(messages::bad_data_comment);
    // A refused count leaves grid and comment alone. A read error in the values comes after limits
    // and size are set: old values 9, 8, 7, 6 resized to five points and overwritten by 1 and 2
    // give 1, 2, 7, 6, 0. Missing values at the end of the file become 0 without a message, though
    // five points with just "1 2 3" behind them are refused as a wrong count. With equal x the
    // comment "c" has already been taken when the points are rejected, so the old grid stands
    // beside a new comment.
    const damaged_case cases[] = {
        {"one point", "1\n2\n1 1\nc\n5\n", {messages::count_incorrect}, {9, 8, 7, 6}, 10, 40, "old"},
        {"no points", "1\n2\n0 1\nc\n", {messages::count_incorrect}, {9, 8, 7, 6}, 10, 40, "old"},
        {"count too large",
         "1\n2\n1000000 1\nc\n1\n2\n",
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40,
         "old"},
        {"negative count", "1\n2\n-5 1\nc\n1\n2\n", {messages::count_incorrect}, {9, 8, 7, 6}, 10, 40, "old"},
        {"empty file", "", {messages::count_incorrect}, {9, 8, 7, 6}, 10, 40, "old"},
        {"header without data", "1\n5\n5 1\nc\n", {messages::count_incorrect}, {9, 8, 7, 6}, 10, 40, "old"},
        // A row cut after its x reads y as 0; rows the file does not reach, or that follow a read error,
        // are no points.
        {"explicit x cut in a row", "0\n0\n3 1\nc\n1 10\n3 30\n2", {}, {10, 0, 30}, 1, 3, "c"},
        {"explicit x ends early", "0\n0\n4 1\nc\n2 20\n3 30\n1 10\n", {}, {10, 20, 30}, 1, 3, "c"},
        {"explicit x with a word",
         "0\n0\n4 1\nc\n2 20\n3 30\n1 glass\n4 40\n",
         {messages::input_failed},
         {20, 30},
         2,
         3,
         bad},
        {"more points than bytes",
         "1\n5\n5 1\nc\n1\n2\n3\n",
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40,
         "old"},
        {"truncated", "1\n5\n5 1\nc\n1.000\n2.000\n3.000\n", {}, {1, 2, 3, 0, 0}, 1, 5, "c"},
        {"word in the data",
         "1\n5\n5 1\nc\n1\n2\nglass\n4\n5\n",
         {messages::input_failed},
         {1, 2, 7, 6, 0},
         1,
         5,
         bad},
        {"word in the header",
         "abc\n5\n5 1\nc\n1\n2\n3\n4\n5\n",
         {messages::input_failed},
         {9, 8, 7, 6},
         10,
         40,
         bad},
        {"count no integer", "1\n5\n5.5 1\nc\n1\n2\n", {messages::input_failed}, {9, 8, 7, 6}, 10, 40, bad},
        {"value beyond float", "1\n3\n3 1\nc\n1\n1e60\n3\n", {messages::input_failed}, {1, 8, 7}, 1, 3, bad},
        {"token too long",
         "1\n3\n3 1\nc\n1\n" + std::string(70, '1') + "\n3\n",
         {messages::input_failed},
         {1, 8, 7},
         1,
         3,
         bad},
        {"explicit x all equal",
         "0\n0\n3 1\nc\n2 1\n2 2\n2 3\n",
         {messages::not_enough_points},
         {9, 8, 7, 6},
         10,
         40,
         "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = read(c.text);
        // Comparing whole lists also catches a message that is repeated or should not have
        // appeared.
        EXPECT_EQ(r.ui.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, c.values, 0));
        EXPECT_EQ(r.record.grid.xmin, c.xmin);
        EXPECT_EQ(r.record.grid.xmax, c.xmax);
        EXPECT_EQ(r.record.comment, c.comment);
        EXPECT_TRUE(r.record.changed); // the standard reader marks the window changed in every case
    }
}

TEST(StandardFormat, UnreadableFileFailsTheInput)
{
    // A missing byte span stands for a file that could not be read. It is handled like a read
    // error in the header: message and comment change, the four old points stay.
    spectrum_record record = existing_record();
    framework::scripted_import_ui ui;
    framework::read_standard_format(std::nullopt, std::nullopt, record, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::input_failed)});
    EXPECT_EQ(record.comment, messages::bad_data_comment);
    EXPECT_EQ(record.grid.no_points(), 4);
}

TEST(StandardFormat, DefaultSpectrumIsWrittenInTheFixedForms)
{
    // A default grid runs from 1000 to 5000 with 20 points of value 0.
    const framework::equidistant_grid grid;
    const std::string text = framework::standard_format_text(grid, "", {});
    // Header numbers have 15 significant digits, a four-digit exponent and a leading place for the
    // sign, blank when positive. An empty comment still takes its own line; without it the first
    // value would be read as the comment.
    std::string expected = " 1.00000000000000E+0003\r\n 5.00000000000000E+0003\r\n20 1\r\n\r\n";
    // Each value is right-aligned in 10 characters with five decimals.
    for (int i = 0; i < 20; ++i)
        expected += "   0.00000\r\n";
    EXPECT_EQ(text, expected);
    // A negative number puts its minus where the blank would be: -0.125 is -1.25E-0001.
    EXPECT_EQ(framework::standard_header_number(-0.125f), "-1.25000000000000E-0001");
}

TEST(StandardFormat, RoundTripsKeepExactValues)
{
    zento_test::temp_folder folder;
    struct trip
    {
        const char* name;
        framework::equidistant_grid grid;
        framework::column_format format;
    };
    // The checks below allow no deviation, so the formats must lose nothing. The first trip uses
    // values that five decimals hold exactly. In the second, a width of 17 with negative decimals
    // gives 17 - 8 = 9 significant digits, enough to identify any float. The third must come back
    // descending, since the header keeps the order of the limits.
    const trip trips[] = {
        {"five decimals", zento_test::make_grid(400, 800, {0.5f, -0.25f, 12345.5f, 0, 3.125f}), {}},
        {"scientific",
         zento_test::make_grid(-3.25f, 7.1f, {1.0f / 3, 2e-20f, -7.77e12f, 0.1f}),
         {10, 5, 17, -1}},
        {"descending", zento_test::make_grid(5000, 1000, {1, 2, 3}), {}},
    };
    for (const auto& t : trips) {
        SCOPED_TRACE(t.name);
        const std::string path = folder.file("spectrum.std");
        framework::write_standard_format(path, t.grid, "Glas \xC3\xA4",
                                         t.format); // a comment with a non-ASCII letter
        framework::spectrum_reader_registry readers;
        framework::register_own_spectrum_readers(readers);
        // Starting from the old record makes an import that changes nothing fail the comparisons.
        spectrum_record record = existing_record();
        framework::scripted_import_ui ui;
        // Reader number 1 is the one for this format; the XY files are imported with 2.
        ASSERT_EQ(framework::import_spectrum(readers, 1, path, 0, record, ui), framework::import_status::read);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(record.grid.xmin, t.grid.xmin);
        EXPECT_EQ(record.grid.xmax, t.grid.xmax);
        EXPECT_TRUE(zento_test::values_near(record.grid.y_values, t.grid.y_values, 0));
        EXPECT_EQ(record.comment, "Glas \xC3\xA4");
    }
}

} // namespace
