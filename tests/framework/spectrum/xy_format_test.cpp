/*
 * Covers text files with one point per line: the parser for a single line, the reader for two
 * columns, the reader for a chosen data column, and the writer. Lines that are no points are
 * passed over; the remaining points are sorted by x and resampled onto an evenly spaced grid with
 * as many points as were read. Fewer than three points, or points that all share one x, leave the
 * old record in place with a message. The two readers treat a bad y differently, which the tables
 * for damaged and multi-column files show.
 */
#include "framework/spectrum/xy_format_reader.h"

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

// Fixes the exact border between a point and a line to be skipped, because the two-column reader
// drops the latter without telling the user.
TEST(XyFormat, WhichLinesArePoints)
{
    struct line_case
    {
        std::string line;
        // Empty when the line must not count as a point.
        std::optional<std::pair<float, float>> point;
    };
    // x is the text before the separator and y the rest, so "1.5,2.5,3.5" fails on the y text
    // "2.5,3.5". Trimming runs once in a fixed order: in "2.5", blank, no-break space, the blank
    // is hidden at first and still there at the end, so the line fails. In the last case 4
    // characters and 300 blanks precede the 2, which lies past the 255 characters read, leaving no
    // y. The split literals stop a hex escape from taking the digits after it as its own.
    const line_case cases[] = {
        {"12,5", {{12, 5}}},       // the comma separates; it is no decimal comma
        {"1.5;2.5", std::nullopt}, // a semicolon does not
        {"   1.5\t2.5   ", {{1.5f, 2.5f}}},
        {"1.5 ,2.5", std::nullopt}, // x may not end in a blank
        {"1.5 2.5", {{1.5f, 2.5f}}},
        {"1.5   2.5", {{1.5f, 2.5f}}},
        {"1e3,-2.5E-2", {{1000, -0.025f}}},
        {"wavelength,reflectance", std::nullopt},
        {"", std::nullopt},
        {"17", std::nullopt},
        {"1.5,2.5,3.5", std::nullopt}, // y is everything after the first comma
        {"\xA0\xA0"
         "1.5\xA0"
         "2.5",
         {{1.5f, 2.5f}}},                 // no-break spaces
        {"1.5,2.5\xA0 ", {{1.5f, 2.5f}}}, // trailing blanks go first, then no-break spaces
        {"1.5,2.5 \xA0", std::nullopt},
        {"1.5,1e60", std::nullopt},                           // beyond the float range
        {"1.5," + std::string(300, ' ') + "2", std::nullopt}, // only 255 characters are read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto point = framework::parse_xy_line(c.line);
        // Must be an assertion: the branch below reads c.point, which is empty if the two
        // disagree.
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_EQ(point->x, c.point->first);
            EXPECT_EQ(point->y, c.point->second);
        }
    }
}

TEST(XyFormat, PointsAreResampledOntoTheirRange)
{
    spectrum_record record = existing_record();
    framework::scripted_import_ui ui;
    // The heading and the empty line are skipped, and the three points use a comma, a blank and a
    // tab as separators.
    const text_bytes file("x,y\r\n\r\n1,10\r\n2 20\r\n4\t40\r\n");
    framework::read_xy_format(file.span(), record, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(record.grid.xmin, 1.0f);
    EXPECT_EQ(record.grid.xmax, 4.0f);
    // Three points over 1 .. 4 give a step of 1.5. The middle one falls on x = 2.5, a quarter of
    // the way from (2, 20) to (4, 40), hence 20 + 0.25 * 20 = 25.
    EXPECT_TRUE(zento_test::values_near(record.grid.y_values, std::vector<float>{10, 25, 40}, 0));
    // Such a file has no comment to offer, so the old one stays; unlike the standard reader, this
    // one does not mark the record as changed.
    EXPECT_EQ(record.comment, "old");
    EXPECT_FALSE(record.changed);
}

TEST(XyFormat, TooFewPointsChangeNothing)
{
    // Two points, an empty file, headings alone, three points on the same x, and a file that could
    // not be read. All end in the same message; there is no separate one for an unreadable file.
    const std::optional<std::string> files[] = {"1,10\n2,20\n", "", "a,b\nc,d\ne,f\n", "3,1\n3,2\n3,3\n",
                                                std::nullopt};
    for (const auto& text : files) {
        SCOPED_TRACE(text.value_or("(unreadable)"));
        spectrum_record record = existing_record();
        framework::scripted_import_ui ui;
        const text_bytes file(text.value_or(""));
        // An empty file passes an empty span, an unreadable one passes no span; the byte object
        // exists in both cases so that the view has an owner.
        framework::read_xy_format(text ? file.span() : std::nullopt, record, ui);
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::not_enough_points)});
        EXPECT_TRUE(zento_test::values_near(record.grid.y_values, std::vector<float>{9, 8, 7, 6}, 0));
        EXPECT_EQ(record.grid.xmin, 10.0f);
    }
}

TEST(XyFormat, DamagedFilesKeepTheLinesThatArePoints)
{
    struct damaged
    {
        const char* name;
        std::string text;
        std::vector<float> values;
        float xmin, xmax;
    };
    // A final "5," has no y and "5." no separator, so both are dropped and the earlier points
    // survive. The junk text contains a zero byte, so its length of 24 is given explicitly;
    // without it the string would end after "1,10". In the last case "2,20 %" is rejected as a
    // whole and the extra point (2.5, 25) supplies the third point and the middle value.
    const damaged cases[] = {
        {"last line cut after the comma", "1,10\n2,20\n4,40\n5,", {10, 25, 40}, 1, 4},
        {"last line cut inside x", "1,10\n2,20\n4,40\n5.", {10, 25, 40}, 1, 4},
        {"binary junk between the points",
         std::string("1,10\n\x00\xff\x01,\x02\n2,20\n\xA0\xA0\n4,40\n", 24),
         {10, 25, 40},
         1,
         4},
        {"descending x", "4,40\n2,20\n1,10\n", {10, 25, 40}, 1, 4},
        {"numbers with text after them", "1,10\n2,20 %\n2.5,25\n4,40\n", {10, 25, 40}, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spectrum_record record = existing_record();
        framework::scripted_import_ui ui;
        const text_bytes file(c.text);
        framework::read_xy_format(file.span(), record, ui);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(record.grid.xmin, c.xmin);
        EXPECT_EQ(record.grid.xmax, c.xmax);
        EXPECT_TRUE(zento_test::values_near(record.grid.y_values, c.values, 1e-6));
    }
    // Line ends of CR alone make one line, which is no point.
    spectrum_record record = existing_record();
    // The earlier record and interface belonged to the loop, so this case starts with fresh ones.
    framework::scripted_import_ui ui;
    const text_bytes file("1,10\r2,20\r4,40\r");
    framework::read_xy_format(file.span(), record, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::not_enough_points)});
    EXPECT_EQ(record.grid.no_points(), 4);
}

TEST(XyFormat, WrittenLinesSeparateWideValues)
{
    const auto grid = zento_test::make_grid(1000, 3000, {0.547f, 12345.5f, -99999.25f});
    // Columns are 10 wide with five decimals. "0.54700" is padded and needs no further separator,
    // while "12345.50000" fills 11 characters, so a blank is put before it; otherwise x and y
    // would run together and the line could not be read back.
    EXPECT_EQ(framework::xy_format_text(grid, {}),
              "1000.00000   0.54700\r\n2000.00000 12345.50000\r\n3000.00000 -99999.25000\r\n");
    // Negative decimals give scientific numbers.
    const auto one = zento_test::make_grid(1, 2, {3, 4});
    // A width of 12 leaves 12 - 8 = 4 significant digits. The blank in the sign place of y already
    // separates the columns.
    EXPECT_EQ(framework::xy_format_text(one, {12, -1, 12, -1}),
              " 1.000E+0000 3.000E+0000\r\n 2.000E+0000 4.000E+0000\r\n");
}

TEST(XyFormat, RoundTripsKeepExactValues)
{
    zento_test::temp_folder folder;
    struct trip
    {
        const char* name;
        framework::equidistant_grid grid;
        framework::column_format format;
    };
    // Reading back resamples, so an exact match needs the grid positions to fall on the written x:
    // -2 .. 2.5 with three points gives -2, 0.25 and 2.5, all exact in binary. The first trip has
    // values that overflow their 10 characters and depend on the extra blank.
    const trip trips[] = {
        {"values of 10000 and more",
         zento_test::make_grid(0, 4, {12345.5f, -99999.25f, 0.5f, 100000, 7}),
         {}},
        {"scientific", zento_test::make_grid(-2, 2.5f, {1.0f / 3, -2e-20f, 7.77e12f}), {17, -1, 17, -1}},
        {"descending", zento_test::make_grid(40, 10, {1, 2, 3, 4}), {}},
    };
    framework::spectrum_reader_registry readers;
    framework::register_own_spectrum_readers(readers);
    for (const auto& t : trips) {
        SCOPED_TRACE(t.name);
        const std::string path = folder.file("spectrum.xy");
        framework::write_xy_format(path, t.grid, t.format);
        spectrum_record record = existing_record();
        framework::scripted_import_ui ui;
        // Reader number 2 is the two-column reader.
        ASSERT_EQ(framework::import_spectrum(readers, 2, path, 0, record, ui), framework::import_status::read);
        EXPECT_TRUE(ui.messages.empty());
        // The trip 40 .. 10 with 1, 2, 3, 4 comes back as 10 .. 40 with 4, 3, 2, 1, so a copy of
        // the grid is turned round before comparing.
        auto expected = t.grid;
        expected.make_ascending(); // the reader sorts by x
        EXPECT_EQ(record.grid.xmin, expected.xmin);
        EXPECT_EQ(record.grid.xmax, expected.xmax);
        EXPECT_TRUE(zento_test::values_near(record.grid.y_values, expected.y_values, 0));
    }
}

// A file with several data columns, the column asked for, and the expected values and messages.
struct multi_case
{
    const char* name;
    std::string text;
    // Counts data columns from 1; x is not included, so column 2 of "1,10,100" is 100.
    std::int32_t column;
    std::vector<float> values;
    std::vector<std::string_view> messages;
};

TEST(XyFormat, MultiColumnFiles)
{
    // A row too short for the requested column falls back to the last one it has: asking "1,10"
    // for column 3 gives 10 and a message. A row without a separator is left out, with a different
    // message. This reader is more lenient about y than the two-column one: "abc" counts as 0 and
    // keeps its row, and "10kg" gives 10. Empty lines at the end are neither points nor damage, so
    // two rows followed by them bring just the message about too few points.
    const multi_case cases[] = {
        {"commas", "1,10,100\n2,20,200\n3,30,300\n", 2, {100, 200, 300}, {}},
        {"first column", "1,10,100\n2,20,200\n3,30,300\n", 1, {10, 20, 30}, {}},
        {"tabs", "1\t10\t100\n2\t20\t200\n3\t30\t300\n", 2, {100, 200, 300}, {}},
        {"blanks", "  1 10 100  \n2 20 200\n3 30 300\n", 2, {100, 200, 300}, {}},
        {"a header and trailing empty lines",
         "x,a,b\n1,10,100\n2,20,200\n3,30,300\n\n\n",
         2,
         {100, 200, 300},
         {}},
        // Each kind of damage is reported once, however many rows carry it.
        {"too few columns", "1,10\n2,20\n3,30\n", 3, {10, 20, 30}, {messages::no_column_separator}},
        {"rows without separator",
         "1,10\n2,20\n17\n3,30\n18\n",
         1,
         {10, 20, 30},
         {messages::no_xy_separator}},
        {"both kinds",
         "1,10\n17\n2,20\n3,30\n",
         2,
         {10, 20, 30},
         {messages::no_column_separator, messages::no_xy_separator}},
        {"y not a number", "1,10\n2,abc\n3,30\n", 1, {10, 0, 30}, {}},
        {"y with text after it", "1,10kg\n2,20\n3,30\n", 1, {10, 20, 30}, {}},
        {"too few rows", "1,10\n2,20\n\n\n\n", 1, {9, 8, 7, 6}, {messages::not_enough_points}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spectrum_record record = existing_record();
        framework::scripted_import_ui ui;
        const text_bytes file(c.text);
        framework::read_multi_xy_format(file.span(), c.column, record, ui);
        // The order matters as well: the message about the missing column comes before the one
        // about the missing separator.
        EXPECT_EQ(ui.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        EXPECT_TRUE(zento_test::values_near(record.grid.y_values, c.values, 0));
    }
}

} // namespace
