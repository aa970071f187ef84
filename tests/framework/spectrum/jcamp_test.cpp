/*
 * Checks the JCAMP-DX reader by building small files as text and reading them into a record that
 * already holds a spectrum. Each test then compares the grid, the axis texts and the messages with
 * what the file should give. Starting from a filled record matters: a successful read must replace
 * the old values completely, while a refused one must leave the range, count and values as they
 * were. The tests cover the data line dialects, header labels, a large file in another program's
 * layout and damaged input.
 */
#include "framework/spectrum/jcamp_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/spectrum_test_support.h"
#include "support/numeric_compare.h"

namespace {

namespace messages = framework::spectrum_messages;
using framework::spectrum_record;

// The unit and the axis text are set to values the tests can recognise, so it shows whether a read
// changes or keeps them. The grid under them runs from 10 to 40 with the values 9, 8, 7, 6.
spectrum_record existing_record()
{
    spectrum_record record = zento_test::existing_record();
    record.unit = framework::spectral_units::nanometre;
    record.x_axis_text = "x-axis";
    return record;
}

// A small file after the JCAMP-DX description: title, version, the grid labels, then the data lines.
std::string jcamp_file(const std::string& version, const std::string& grid_labels, const std::string& data)
{
    return "##TITLE=test\r\n##JCAMP-DX=" + version + "\r\n##DATA TYPE=INFRARED SPECTRUM\r\n" + grid_labels +
           "##XYDATA=(X++(Y..Y))\r\n" + data + "##END=\r\n";
}

// What a read leaves behind: the record after it and the messages the reader gave on the way. An
// accepted file gives no message, so the tests compare the whole list and not just its last entry.
struct read_result
{
    spectrum_record record;
    framework::scripted_import_ui ui;
};

read_result read(const std::string& text)
{
    read_result r{existing_record(), {}};
    // Held in a named object because the reader gets a span into it, which has to stay valid for
    // the whole call.
    const zento_test::text_bytes bytes(text);
    framework::read_jcamp(bytes.span(), r.record, r.ui);
    return r;
}

// The file runs from 4000 down to 400, so the ordinates are reversed along with the limits. The
// first one, 10 * 0.5 = 5, belongs to x = 4000 and ends up last.
TEST(Jcamp, DescendingFileIsStoredAscendingWithTheFactor)
{
    const auto r = read(jcamp_file("4.24", "##FIRSTX=4000\r\n##LASTX=400\r\n##NPOINTS=5\r\n##YFACTOR=0.5\r\n",
                                   "4000 10 20 30 40 50\r\n"));
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(r.record.grid.xmin, 400.0f);
    EXPECT_EQ(r.record.grid.xmax, 4000.0f);
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{25, 20, 15, 10, 5}, 0));
    // The unit, the comment and the changed mark stay.
    EXPECT_EQ(r.record.unit, framework::spectral_units::nanometre);
    EXPECT_EQ(r.record.comment, "old");
    EXPECT_FALSE(r.record.changed);
}

// One file body with the ordinates it must give. The version and the count go into the header, and
// the data lines are inserted unchanged.
struct data_case
{
    const char* name;
    std::string version;
    std::int32_t npoints;
    std::string data;
    std::vector<float> values;
};

// Without another number on its line, a number is an ordinate and not an abscissa. A missing or
// unreadable ordinate becomes 0 and surplus ones are dropped: with a count of 4, "4000 1 2" gives
// 1, 2, 0, 0. In the plus dialect of 5.00 a first line "4000+1+2" without a blank gives nothing,
// so the values 3, 4, 5 come from the line after it.
TEST(Jcamp, DataLinesOfBothDialects)
{
    // The record holds 9, 8, 7, 6 before: none of them stays, in either dialect.
    const data_case cases[] = {
        {"blanks", "4.24", 3, "4000 12 -5 7\r\n", {12, -5, 7}},
        {"packed signs", "4.24", 3, "4000+12-5+7\r\n", {12, -5, 7}},
        {"negative run", "4.24", 2, "4000-12-34\r\n", {-12, -34}},
        {"tabs", "4.24", 3, "4000\t12\t-5\t7\r\n", {12, -5, 7}},
        {"blanks around", "4.24", 3, "   4000   12  -5 7   \r\n", {12, -5, 7}},
        {"exponents", "4.24", 4, "4000 1.5E-3 2e+2-3 -1E2\r\n", {0.0015f, 200, -3, -100}},
        {"no number", "4.24", 3, "4000 12 ? 7\r\n", {12, 0, 7}},
        {"single number lines", "4.24", 3, "5\r\n6\r\n7\r\n", {5, 6, 7}},
        {"empty line is a zero", "4.24", 3, "4000 1\r\n\r\n4000 3\r\n", {1, 0, 3}},
        {"ends early", "4.24", 4, "4000 1 2\r\n", {1, 2, 0, 0}},
        {"more ordinates than points", "4.24", 2, "4000 1 2 3\r\n4000 4 5\r\n", {1, 2}},
        {"plus separated", "4.24 extra", 3, "4000 +12+34+56\r\n", {12, 34, 56}},
        {"plain AFFN, blanks", "5.00", 3, "4000 12 34\r\n4000 +1+2\r\n", {12, 34, 1}},
        {"plain AFFN, commas and tabs", "5.01", 4, "4000 1,2\t3 , 4\r\n", {1, 2, 3, 4}},
        {"plain AFFN, exponents", "5.01", 3, "4000 1.5E-3 -2e+2 7\r\n", {0.0015f, -200, 7}},
        {"plus dialect, ends early", "5.00", 4, "4000 +1+2\r\n", {1, 2, 0, 0}},
        {"packed signs", "5.01", 3, "4000 +1-2+3\r\n", {1, -2, 3}},
        {"plus dialect, no blank", "5.00", 3, "4000+1+2\r\n4000 +3+4+5\r\n", {3, 4, 5}},
        {"two per line",
         "4.24",
         10,
         "1 1 2\r\n2 3 4\r\n3 5 6\r\n4 7 8\r\n5 9 10\r\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits 1 and 2 are the same for every case and do not match the abscissas in the
        // data lines. The grid takes its range from the labels, so this does not disturb the
        // ordinates.
        const auto r = read(jcamp_file(
            c.version, "##FIRSTX=1\r\n##LASTX=2\r\n##NPOINTS=" + std::to_string(c.npoints) + "\r\n", c.data));
        EXPECT_TRUE(r.ui.messages.empty());
        EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, c.values, 1e-7));
    }
}

TEST(Jcamp, ReadingEndsAtTheCountWithTheLineThatReachesIt)
{
    // The lines after the count are not read: a label line there would otherwise give an ordinate.
    const auto r =
        read(jcamp_file("4.24", "##FIRSTX=1\r\n##LASTX=3\r\n##NPOINTS=3\r\n", "1 1 2\r\n2 3\r\n9 9 9\r\n"));
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{1, 2, 3}, 0));
}

TEST(Jcamp, HeaderLabels)
{
    // Units set the axis texts only; a missing factor is 1; blanks and a comment after a number are
    // allowed; labels may stand in any order, the later one counts.
    const auto r =
        read("##XUNITS=1/CM\r\n##YUNITS=TRANSMITTANCE\r\n##JCAMP-DX= 4.24 \r\n##LASTX=9 $$ last\r\n"
             "##FIRSTX=5\r\n##FIRSTX=3 \r\n##NPOINTS=2\r\n##XYDATA=(X++(Y..Y))\r\n3 7 8\r\n##END=\r\n");
    EXPECT_EQ(r.record.x_axis_text, "1/CM");
    EXPECT_EQ(r.record.y_axis_text, "TRANSMITTANCE");
    // The file says 1/CM, but the unit of the record must stay at nanometre.
    EXPECT_EQ(r.record.unit, framework::spectral_units::nanometre);
    // The second ##FIRSTX= replaces 5 by 3, and for the last x the text from "$$" on is ignored,
    // which leaves 9.
    EXPECT_EQ(r.record.grid.xmin, 3.0f);
    EXPECT_EQ(r.record.grid.xmax, 9.0f);
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{7, 8}, 0));
}

TEST(Jcamp, OrdinatesBeyondTheFloatRangeAreZero)
{
    // 3e38 by itself still fits a float, whose limit is about 3.4e38, but 6e38 does not. The range
    // therefore has to be checked after the factor is applied. The neighbour 3 * 2 = 6 must come
    // through unharmed.
    const auto r = read("##JCAMP-DX=4.24\r\n##FIRSTX=1\r\n##LASTX=7\r\n##YFACTOR=2\r\n##NPOINTS=2\r\n"
                        "##XYDATA=(X++(Y..Y))\r\n1 3e38 3\r\n");
    // 3e38 times 2 leaves the float range: no value.
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{0, 6}, 0));
}

TEST(Jcamp, HeaderGapsAreRefused)
{
    // Each file lacks a value its grid or its ordinates need, or has one that is no number: it is
    // refused with the label named, and the spectrum before keeps its range, count and values.
    const std::string first = "##FIRSTX=1\r\n", last = "##LASTX=2\r\n", count = "##NPOINTS=2\r\n";
    // A set of header labels with one defect, and the message that has to name the label
    // concerned.
    struct gap
    {
        const char* name;
        std::string labels;
        std::string message;
    };
    // A label without its equals sign counts as missing, while one with nothing after the sign
    // counts as having no number. So does 1e60, which a double can hold but a float cannot.
    const gap cases[] = {
        {"no first x", last + count, messages::jcamp_label_missing("##FIRSTX=")},
        {"no last x", first + count, messages::jcamp_label_missing("##LASTX=")},
        {"no count", first + last, messages::jcamp_label_missing("##NPOINTS=")},
        {"first x no number", "##FIRSTX=abc\r\n" + last + count, messages::jcamp_label_no_number("##FIRSTX=")},
        {"first x empty", "##FIRSTX=\r\n" + last + count, messages::jcamp_label_no_number("##FIRSTX=")},
        {"last x beyond the float range", first + "##LASTX=1e60\r\n" + count,
         messages::jcamp_label_no_number("##LASTX=")},
        {"count no number", first + last + "##NPOINTS=two\r\n", messages::jcamp_label_no_number("##NPOINTS=")},
        {"y factor no number", first + last + count + "##YFACTOR=abc\r\n",
         messages::jcamp_label_no_number("##YFACTOR=")},
        {"label without equals", "##FIRSTX 1\r\n" + last + count, messages::jcamp_label_missing("##FIRSTX=")},
    };
    // The header is judged the same way in both dialects, so every case runs with a version of
    // each.
    for (const char* version : {"4.24", "5.01"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(version) + ": " + c.name);
            const auto r = read(jcamp_file(version, c.labels, "1 5 6\r\n"));
            // Comparing the whole list also makes sure that one defect gives exactly one message.
            EXPECT_EQ(r.ui.messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, std::vector<float>{9, 8, 7, 6}, 0));
            EXPECT_EQ(r.record.grid.xmin, 10.0f);
            EXPECT_EQ(r.record.grid.xmax, 40.0f);
        }
    }
}

TEST(Jcamp, PlainAffnFileOfAnotherProgramReadsWhole)
{
    // As a 5.01 writer lays it out: an abscissa and up to nine ordinates with six decimals a line.
    const double first_x = 399.361384615384, delta_x = 1.92928205128237;
    const int n = 1867;
    std::vector<float> expected;
    std::string data;
    char buffer[64];
    // 1867 points at nine a line make 207 full lines and a last one with four ordinates, so the
    // end of a short line is covered too.
    for (int i = 0; i < n; ++i) {
        if (i % 9 == 0) {
            if (i > 0) data += "\r\n";
            std::snprintf(buffer, sizeof buffer, "%.12f", first_x + i * delta_x);
            data += buffer;
        }
        // 37 and 1000 have no common divisor, so the ordinates repeat only after 1000 points. A
        // lost or shifted value therefore shows up as a mismatch. The step of 1e-5 survives the
        // six decimals.
        const double y = 0.05 + 1e-5 * ((i * 37) % 1000);
        std::snprintf(buffer, sizeof buffer, " %.6f", y);
        data += buffer;
        // Taken back from the printed text and not from y, because printing rounds and the
        // comparison below allows no difference.
        expected.push_back(static_cast<float>(std::strtod(buffer, nullptr)));
    }
    data += "\r\n";
    // The last x belongs to point n - 1, not n: 399.36 + 1866 * 1.92928 is about 3999.40.
    std::snprintf(buffer, sizeof buffer, "%.12f", first_x + (n - 1) * delta_x);
    const std::string labels = "##XUNITS=1/CM\r\n##YUNITS=ABSORBANCE\r\n##XFACTOR=1.0\r\n##YFACTOR=1.0\r\n"
                               "##FIRSTX=399.361384615384\r\n##LASTX=" + std::string(buffer) +
                               "\r\n##DELTAX=1.92928205128237\r\n##NPOINTS=1867\r\n##FIRSTY=0.05\r\n";
    const auto r = read(jcamp_file("5.01", labels, data));
    EXPECT_TRUE(r.ui.messages.empty()) << (r.ui.messages.empty() ? "" : r.ui.messages.front());
    EXPECT_EQ(r.record.grid.no_points(), n);
    EXPECT_FLOAT_EQ(r.record.grid.xmin, 399.361384615384f);
    EXPECT_FLOAT_EQ(r.record.grid.xmax, static_cast<float>(first_x + (n - 1) * delta_x));
    EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, expected, 0));
}

TEST(Jcamp, DamagedFiles)
{
    // A whole file text with the messages and the grid it must lead to. The limits are listed as
    // well, since a refused file must not move them.
    struct damaged
    {
        const char* name;
        std::string text;
        std::vector<std::string_view> messages;
        std::vector<float> values;
        float xmin, xmax;
    };
    // A wrong count is reported by itself, even where the limits or the data label are missing
    // too. Without a count and without a data label the complaint is that no values were read, not
    // that a label is missing. A count of 1 is refused like a negative one, and 100000 is refused
    // because the few bytes of the file cannot hold so many ordinates.
    const damaged cases[] = {
        {"count beyond the file",
         jcamp_file("4.24", "##FIRSTX=1\r\n##LASTX=2\r\n##NPOINTS=100000\r\n", "1 2 3\r\n"),
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40},
        {"count of one",
         jcamp_file("4.24", "##FIRSTX=1\r\n##LASTX=2\r\n##NPOINTS=1\r\n", "1 2\r\n"),
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40},
        {"negative count",
         jcamp_file("4.24", "##NPOINTS=-4\r\n", "1 2\r\n"),
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40},
        {"no data label",
         "##JCAMP-DX=4.24\r\n##FIRSTX=1\r\n##LASTX=2\r\n1 2 3 4 5\r\n",
         {messages::no_values_read},
         {9, 8, 7, 6},
         10,
         40},
        {"no data label with count",
         "##JCAMP-DX=4.24\r\n##NPOINTS=3\r\n1 2 3 4 5\r\n",
         {messages::count_incorrect},
         {9, 8, 7, 6},
         10,
         40},
        {"empty", "", {messages::no_values_read}, {9, 8, 7, 6}, 10, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = read(c.text);
        EXPECT_EQ(r.ui.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        EXPECT_TRUE(zento_test::values_near(r.record.grid.y_values, c.values, 0));
        EXPECT_EQ(r.record.grid.xmin, c.xmin);
        EXPECT_EQ(r.record.grid.xmax, c.xmax);
    }
    spectrum_record record = existing_record();
    framework::scripted_import_ui ui;
    // No bytes at all, unlike the empty file above, stands for input that could not be obtained.
    // It has its own message and also leaves the four old points.
    framework::read_jcamp(std::nullopt, record, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::input_failed)});
    EXPECT_EQ(record.grid.no_points(), 4);
}

} // namespace
