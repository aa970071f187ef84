// The instrument and customer text formats, each from a small file read through the import
// dispatch: the points, the unit, the messages, and the record left alone when a file is refused.
#include <gtest/gtest.h>

#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/text_format_readers.h"
#include "framework/spectrum/spectrum_readers.h"
#include "platform/temp_folder.h"

namespace {

namespace messages = framework::instrument_messages;
using framework::import_status;
// Stands in the unit column for a record whose unit the import has not touched: the refused cases,
// and the formats whose files are read without setting a unit.
constexpr framework::spectral_unit unchanged = framework::spectral_units::none;
constexpr framework::spectral_unit nm = framework::spectral_units::nanometre;

// One row of the table. The first group of members is the input of import_spectrum, the rest is
// what must come back. The rows are brace-initialised by position, so a new member in the middle
// shifts each value behind it.
struct text_case
{
    const char* what;
    // Selects the reader in the registry; nothing in the file name or text does.
    std::int32_t format;
    std::string text;
    // For UltraScan the data row to read, counted from 1 below the header line; the rows of the
    // other formats pass 0.
    std::int32_t variant;
    import_status status;
    std::vector<float> values; ///< read: the values; xmin and xmax are the first and last entries of x
    // Stays empty in refused rows, so front() and back() may be taken only after checking that the
    // status is read.
    std::vector<float> x;
    framework::spectral_unit unit;
    // The complete list in order, not a selection. A file that is read can still have an entry
    // here, as when lines were skipped.
    std::vector<std::string> messages;
};

// Ends the last line with CR LF as well, so a file never stops in the middle of a line.
std::string crlf(std::initializer_list<const char*> lines)
{
    std::string t;
    for (const char* l : lines)
        t += std::string(l) + "\r\n";
    return t;
}

// Puts 15 lines in front of the data. They hold numbers of their own (0 to 14), so a reader that
// started too early could not count on them being free of digits.
std::string customer_1(std::initializer_list<const char*> data)
{
    std::string t;
    for (int i = 0; i < 15; ++i)
        t += "header line " + std::to_string(i) + "\r\n";
    return t + crlf(data);
}

const std::string not_enough(messages::not_enough_points);
const std::string unexpected(messages::unexpected_structure);
const std::string bad_counts(messages::bad_counts);

// Builds the one message that covers all the bad lines of a file. The first bad line is quoted
// with a point number, the others are only counted. For "410 2" and "420 3" after the single good
// line "400,1" the arguments are "410 2", point 1 and 1 more.
std::string bad_lines(const std::string& text, int point, int more)
{
    std::string m = std::string(messages::format_differs) + "\n" + std::string(messages::problem_string) + text +
                    "\n" + std::string(messages::data_point) + std::to_string(point);
    // A single bad line gets no count, so the message then ends with the point number.
    if (more > 0) m += "\n" + std::to_string(more) + std::string(messages::bad_lines_after);
    return m;
}

// Shared by the table and the choice test. The first four columns describe the sample and the
// three headed in nm hold the spectrum. Row 1 has quoted fields, row 2 has one field more than the
// header, and the closing blank line is no data row, so asking for row 3 is refused.
const char* const ultrascan_file = "Name,Date,Mode,Id,400 nm,410 nm,420 nm\r\n"
                                   "\"first\",\"1.1.2020\",R,7,0.1,0.2,0.3\r\n"
                                   "second,2.1.2020,T,8,0.5,0.6,0.7,0.9\r\n"
                                   "\r\n";

// Groups the rows by format, mostly a good file first and then the ways it can fail. Where a file
// lists its own x, the accepted points are evenly spaced, so the expected values are the numbers
// of the file and not interpolated ones. In the NanoCalc case with bad lines this holds for what
// remains: 400, 420 and 440.
std::vector<text_case> cases()
{
    using s = import_status;
    // Descending files come back ascending: 500, 400, 300 with 0.5, 0.4, 0.3 gives xmin 300 and
    // values 0.3, 0.4, 0.5. PE ASCII, NanoSpec, NanoCalc and UltraScan refuse two points. Customer
    // format 2 takes its range and count from the header: 300, 800 and 6 in the good case, where
    // the sixth line "x" counts as 0, while a count of 10 with three values is refused.
    return {
        {"PE ASCII", 9, crlf({"PE header", "#DATA", "500,0.5", "400,0.4", "300,0.3"}), 0, s::read,
         {0.3f, 0.4f, 0.5f}, {300, 500}, unchanged, {}},
        {"PE ASCII with tabs, blanks and lines that do not parse", 9,
         crlf({"#DATA", "  1\t10", "2 20", "none", "3, 30 ", ""}), 0, s::read, {10, 20, 30}, {1, 3}, unchanged, {}},
        {"PE ASCII with 2 points", 9, crlf({"#DATA", "1,1", "2,2"}), 0, s::refused, {}, {}, unchanged,
         {not_enough}},
        {"PE ASCII without #DATA", 9, crlf({"1,1", "2,2", "3,3"}), 0, s::refused, {}, {}, unchanged,
         {std::string(messages::pe_ascii_no_data)}},
        {"PE ASCII empty", 9, "", 0, s::refused, {}, {}, unchanged, {std::string(messages::pe_ascii_no_data)}},
        {"NanoSpec", 10, crlf({"title", "columns", "1 400 7 0.25", "2 500 7 0.5", "3 600 7 0.75"}), 0, s::read,
         {0.25f, 0.5f, 0.75f}, {400, 600}, nm, {}},
        {"NanoSpec with many lines without fields", 10,
         crlf({"title", "columns", "1 400 7 0.25", "x", "2 500 7 0.5", "yy", "zz", "3 600 7 0.75", ""}), 0,
         s::read, {0.25f, 0.5f, 0.75f}, {400, 600}, nm, {bad_lines("", 1, 2)}},
        {"NanoSpec with 2 points leaves the unit", 10, crlf({"title", "columns", "1 400 7 1", "2 500 7 2"}), 0,
         s::refused, {}, {}, unchanged, {not_enough}},
        {"NanoCalc", 13, crlf({"NanoCalc", "[data]", "400, 1", " 410,2 ", "420,3", ""}), 0, s::read, {1, 2, 3},
         {400, 420}, nm, {}},
        {"NanoCalc with lines without a comma", 13,
         crlf({"[data]", "400,1", "410 2", "420 3", "420,2", "440,3"}), 0, s::read, {1, 2, 3},
         {400, 440}, nm, {bad_lines("410 2", 1, 1)}},
        {"NanoCalc with 2 points", 13, crlf({"[data]", "400,1", "410,2"}), 0, s::refused, {}, {}, unchanged,
         {not_enough}},
        {"NanoCalc without [data]", 13, crlf({"400,1", "410,2", "420,3"}), 0, s::refused, {}, {}, unchanged,
         {not_enough}},
        {"UltraScan row 2, its extra field ignored", 14, ultrascan_file, 2, s::read, {0.5f, 0.6f, 0.7f},
         {400, 420}, nm, {}},
        {"UltraScan row 1, quotes removed", 14, ultrascan_file, 1, s::read, {0.1f, 0.2f, 0.3f}, {400, 420}, nm,
         {}},
        {"UltraScan row beyond the data lines", 14, ultrascan_file, 3, s::refused, {}, {}, unchanged,
         {std::string(messages::no_such_row)}},
        {"UltraScan with 2 wavelengths", 14, crlf({"Name,400 nm,410 nm", "a,1,2"}), 1, s::refused, {}, {},
         unchanged, {not_enough}},
        {"UltraScan without wavelength columns", 14, crlf({"Name,Date", "a,1"}), 1, s::refused, {}, {}, unchanged,
         {not_enough}},
        {"customer format 1", 8, customer_1({"1 10", "2,20", "3\t30", "bad", ""}), 0, s::read, {10, 20, 30},
         {1, 3}, unchanged, {}},
        {"customer format 1 with 1 point", 8, customer_1({"1 10"}), 0, s::refused, {}, {}, unchanged,
         {not_enough}},
        {"customer format 2", 11,
         crlf({"some header", "file: test", "300 800", "0 6 rest", "other", "Intensity", "1", "2", "3", "4", "5",
               "x"}),
         0, s::read, {1, 2, 3, 4, 5, 0}, {300, 800}, nm, {}},
        {"customer format 2 with fewer values than its count", 11,
         crlf({"FILE", "300 800 0 10", "INTENSITY", "1", "2", "3"}), 0, s::refused, {}, {}, unchanged,
         {bad_counts}},
        {"customer format 2 with a count of 1", 11, crlf({"FILE", "300 800 0 1", "INTENSITY", "1"}), 0,
         s::refused, {}, {}, unchanged, {bad_counts}},
        {"customer format 2 with a count that is no number", 11, crlf({"FILE", "300 800 0 q", "INTENSITY", "1"}),
         0, s::refused, {}, {}, unchanged, {bad_counts}},
        {"customer format 2 without FILE", 11, crlf({"300 800 0 2", "INTENSITY", "1", "2"}), 0, s::refused, {},
         {}, unchanged, {unexpected}},
        {"customer format 2 without INTENSITY", 11, crlf({"FILE", "300 800 0 2", "1", "2"}), 0, s::refused, {},
         {}, unchanged, {unexpected}},
        {"customer format 3", 12,
         crlf({"header", "Lambda  a b c d e", "units", "400 0 0 0 0 1", "500 0 0 0 0 2", "600 0 0 0 0 3", "short"}),
         0, s::read, {1, 2, 3}, {400, 600}, unchanged, {}},
        {"customer format 3 with descending x", 12,
         crlf({"Lambda", "units", "600 0 0 0 0 3", "500 0 0 0 0 2", "400 0 0 0 0 1"}), 0, s::read, {1, 2, 3},
         {400, 600}, unchanged, {}},
        {"customer format 3 without Lambda", 12, crlf({"400 0 0 0 0 1", "500 0 0 0 0 2"}), 0, s::refused, {}, {},
         unchanged, {unexpected}},
        {"customer format 3 without lines", 12, crlf({"Lambda", "units"}), 0, s::refused, {}, {}, unchanged,
         {not_enough}},
    };
}

// Sends each row through the same dispatch the program's import uses, with a real file on disk.
// The checks are EXPECT, so one failing row does not hide the results of those after it.
TEST(InstrumentTextFormats, EachFormatFromASmallFile)
{
    zento_test::temp_folder folder;
    for (const auto& c : cases()) {
        // The checks below are the same lines for each row, so only this text tells which row
        // failed.
        SCOPED_TRACE(c.what);
        // The name has no extension, which leaves the format number as the only hint to the
        // reader.
        const std::string path = folder.write("file", c.text);
        // Made anew in each round; otherwise values, unit or messages of the previous row could
        // pass for a result of this one.
        framework::spectrum_record record;
        framework::scripted_import_ui ui;
        const import_status status =
            framework::import_spectrum(framework::spectrum_readers(), c.format, path, c.variant, record, ui);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(record.unit, c.unit);
        if (c.status == import_status::read) {
            // Compares floats exactly, so bringing evenly spaced points onto the grid must not
            // change them even in the last bit.
            EXPECT_EQ(record.grid.y_values, c.values);
            EXPECT_EQ(record.grid.xmin, c.x.front());
            EXPECT_EQ(record.grid.xmax, c.x.back());
        } else {
            // A refused import must leave the defaults of a new record, whatever they are, so they
            // are taken from one instead of being written out here. The unit has been compared
            // above.
            const framework::spectrum_record fresh;
            EXPECT_EQ(record.grid.y_values, fresh.grid.y_values);
            EXPECT_EQ(record.grid.xmin, fresh.grid.xmin);
            EXPECT_EQ(record.grid.xmax, fresh.grid.xmax);
        }
    }
}

// Calls the reader directly, because std::nullopt in place of the bytes is how it is told that the
// file could not be read. That must give a different message from a file that was read but has no
// data.
TEST(InstrumentTextFormats, AFileThatCouldNotBeReadIsRefusedWithItsReason)
{
    framework::spectrum_record record;
    const auto before = record.grid.y_values;
    framework::scripted_import_ui ui;
    EXPECT_EQ(framework::instruments::read_pe_ascii(std::nullopt, record, ui), import_status::refused);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::unreadable_file)});
    EXPECT_EQ(record.grid.y_values, before);
}

// Three points at x = 0, 1 and 4 become three at 0, 2 and 4. The middle one lies a third of the
// way from (1, 10) to (4, 40), which gives 10 + 30 / 3 = 20. Values copied without resampling
// would be 0, 10, 40.
TEST(InstrumentTextFormats, UnevenPointsAreResampledOntoAnEquidistantGrid)
{
    const std::string text = "#DATA\r\n0,0\r\n1,10\r\n4,40\r\n";
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    // Only a view of the characters in text, which therefore has to live until the reader returns.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ASSERT_EQ(framework::instruments::read_pe_ascii(bytes, record, ui), import_status::read);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{0, 20, 40}));
}

TEST(InstrumentTextFormats, TheUltraScanChoiceOffersTheSamplesAndItsCancelChangesNothing)
{
    // The length is counted up to the terminating zero and leaves it out. sizeof would give the
    // size of the pointer.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(ultrascan_file),
                                 std::char_traits<char>::length(ultrascan_file));
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    // Used up in order, one per question. The answer is an index from 0, so 1 means the second
    // sample, the same row that variant 2 selects directly; std::nullopt is the cancel of the
    // second call.
    ui.choice_answers = {1, std::nullopt};
    // Variant 0 names no row, which makes the reader ask.
    ASSERT_EQ(framework::instruments::read_ultrascan(bytes, 0, record, ui), import_status::read);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{0.5f, 0.6f, 0.7f}));
    ASSERT_EQ(ui.choices.size(), 1u);
    // Each entry joins the columns in front of the wavelengths, with the quotes of row 1 already
    // removed.
    EXPECT_EQ(ui.choices[0], (std::vector<std::string>{"first | 1.1.2020 | R | 7", "second | 2.1.2020 | T | 8"}));
    EXPECT_EQ(ui.prompts, std::vector<std::string>{std::string(messages::ultrascan_prompt)});

    // The record now holds a spectrum and a unit, so a cancel that reset it to defaults would be
    // noticed too.
    const framework::spectrum_record before = record;
    EXPECT_EQ(framework::instruments::read_ultrascan(bytes, 0, record, ui), import_status::refused);
    EXPECT_EQ(record.grid.y_values, before.grid.y_values);
    EXPECT_EQ(record.unit, before.unit);
    // Covers both calls: a cancel is refused without a message, unlike the refusals in the table.
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
