/*
 * Feeds the ellipsometry readers with texts held in memory and checks the record they leave, the
 * messages they give and the questions they ask. The table tests pass each row to one helper,
 * which reads into a record already filled with known values and compares the result with the
 * expected outcome, so that a refused file shows by the old values staying. A scripted user
 * interface supplies the answers and collects messages and prompts. Resampling and the taking of
 * single OPUS curves are tested directly, and the OPUS import through a registry with a substitute
 * reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/spectrum/import_ui.h"
#include "layers/ellipsometry_files/ellipsometry_messages.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"
#include "layers/ellipsometry_files/ellipsometry_resampling.h"
#include "layers/ellipsometry_files/opus_curve.h"

namespace {

using layers::ellipsometry_record;
namespace msg = layers::ellipsometry_messages;

using reader = void (*)(layers::file_bytes, ellipsometry_record&, framework::import_ui&);

/// A measured grid that no file of the tables gives: what a refused file must leave.
ellipsometry_record start_record()
{
    // These values are repeated in the unchanged outcome and in the default angle of an outcome;
    // all three places have to be altered together.
    ellipsometry_record r;
    r.exp_min = 11;
    r.exp_max = 22;
    r.psi_exp = {7, 8, 9};
    r.delta_exp = {4, 5, 6};
    r.angle = 65;
    return r;
}

// What the record must hold after a read. The angle defaults to the one of the start record, so
// rows for layouts without an angle can leave it out.
struct outcome
{
    float exp_min;
    float exp_max;
    std::vector<float> psi;
    std::vector<float> delta;
    float angle = 65;
};

// One row of the tables. The answers are handed to the column questions in order, and the messages
// must match in number, order and text.
struct file_case
{
    const char* what;
    reader read;
    std::string text;
    std::vector<std::string> answers;
    std::vector<std::string> messages;
    outcome expected;
};

const outcome unchanged{11, 22, {7, 8, 9}, {4, 5, 6}};

// Reads one text into a fresh start record and compares everything that the reader may set. The
// trace puts the row's name into each failure, since the checks are shared by all rows.
void run(const file_case& c)
{
    SCOPED_TRACE(c.what);
    ellipsometry_record record = start_record();
    framework::scripted_import_ui ui;
    ui.answers.assign(c.answers.begin(), c.answers.end());
    // A named vector, because the span given to the reader does not own its bytes and they must
    // live through the call.
    const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
    c.read(std::span<const std::uint8_t>(bytes), record, ui);
    EXPECT_EQ(ui.messages, c.messages);
    // Expected for refused files too: a reader marks the record as changed even when it keeps the
    // old grid.
    EXPECT_TRUE(record.changed);
    EXPECT_EQ(record.exp_min, c.expected.exp_min);
    EXPECT_EQ(record.exp_max, c.expected.exp_max);
    EXPECT_EQ(record.psi_exp, c.expected.psi);
    EXPECT_EQ(record.delta_exp, c.expected.delta);
    EXPECT_EQ(record.angle, c.expected.angle);
    // Psi and Delta share one grid, so their lengths must agree whatever the expected outcome
    // says.
    EXPECT_EQ(record.psi_exp.size(), record.delta_exp.size());
}

const std::string in(msg::input_failed);
const std::string bad(msg::incorrect_file);

constexpr auto standard = layers::read_ellipsometry_standard;
constexpr auto xy = layers::read_ellipsometry_xy;
constexpr auto mm302 = layers::read_ellipsometry_mm302;
constexpr auto sopra = layers::read_ellipsometry_sopra;

std::string mm302_file(int lines)
{
    std::string text;
    for (int i = 1; i <= 6; ++i)
        text += "header " + std::to_string(i) + "\r\n";
    for (int i = 7; i <= lines; ++i)
        text += std::to_string(i * 100) + " " + std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    return text;
}

// Whole numbers from the first to the last, both included; a sign of -1 gives the Delta column of
// the mm302 text. From 7 to 19 makes 13 values.
std::vector<float> range(int from, int to, int sign = 1)
{
    std::vector<float> v;
    for (int i = from; i <= to; ++i)
        v.push_back(static_cast<float>(sign * i));
    return v;
}

// Rows with their own x are sorted and interpolated onto as many even steps as there are rows. For
// x of 0, 1 and 4 the grid is 0, 2, 4, and Psi at 2 is 10 + 30 / 3 = 20. With x = 1 given twice,
// as 5 and then 9, the value at 0.667 is 3.333 on the way to 5, and at 1.333 it is 9 - 7 / 3 =
// 6.667 on the way down from 9.
TEST(ellipsometry_files, good_files_fill_the_measured_grid)
{
    // In the standard layout, limits of 0 and 0 mean that each row begins with its x, which is not
    // counted among the columns. With more than two columns the user is asked for Psi and then
    // Delta. An answer of 0 or x is not accepted and the next one is taken, so 0, x, 4, 2 gives
    // Psi from column 4 and Delta from column 2.
    const file_case cases[] = {
        {"standard, equidistant", standard, "500\r\n5000\r\n3 2\r\ncomment\r\n1 2\r\n3 4\r\n5 6\r\n", {}, {},
         {500, 5000, {1, 3, 5}, {2, 4, 6}}},
        {"standard, rows continue over line ends", standard, "0.5\n1.5\n2 2\n\n1\n2 extra\n3 4\n", {}, {},
         {0.5f, 1.5f, {1, 3}, {2, 4}}},
        {"standard, x values sorted", standard, "0\n0\n3 2\nc\n3000 30 33\n1000 10 11\n2000 20 22\n", {}, {},
         {1000, 3000, {10, 20, 30}, {11, 22, 33}}},
        {"standard, chosen columns", standard, "1\n2\n2 4\nc\n1 2 3 4\n5 6 7 8\n", {"0", "x", "4", "2"}, {},
         {1, 2, {4, 8}, {2, 6}}},
        {"standard, x values and chosen columns", standard, "0\n0\n2 3\nc\n20 1 2 3\n10 4 5 6\n", {"3", "1"},
         {}, {10, 20, {6, 3}, {4, 1}}},
        {"standard, cancelled questions take columns 1 and 2", standard, "1\n2\n2 3\nc\n1 2 3\n4 5 6\n", {}, {},
         {1, 2, {1, 4}, {2, 5}}},
        {"xy, descending rows", xy, "3 30 33\r\n2 20 22\r\n1 10 11\r\n", {}, {},
         {1, 3, {10, 20, 30}, {11, 22, 33}}},
        {"xy, interpolated and trailing empty lines", xy, "0 0 0\n1 10 100\n4 40 400\n\n \r\n", {}, {},
         {0, 4, {0, 20, 40}, {0, 200, 400}}},
        {"xy, duplicate x inside", xy, "0 0 0\n1 5 5\n1 9 9\n2 2 2\n", {}, {},
         {0, 2, {0, 3.3333333f, 6.6666665f, 2}, {0, 3.3333333f, 6.6666665f, 2}}},
        {"mm302 of 20 lines", mm302, mm302_file(20), {}, {},
         {700, 1900, range(7, 19), range(7, 19, -1)}},
        {"mm302, a first line beginning with #", mm302, "#" + mm302_file(9), {}, {},
         {700, 800, {7, 8}, {-7, -8}}},
        {"sopra", sopra,
         "Points: 3\r\nMin : 1.5\r\nMax: 3.5 \r\nAngle: 70.5\r\n 9 1 2\r\n9 3  4 \r\n\t9\t5\t6\r\n", {}, {},
         {1.5f, 3.5f, {1, 3, 5}, {2, 4, 6}, 70.5f}},
        {"sopra, fewer points than lines", sopra, "n:2\nmin:1\nmax:2\nangle:45\n0 1 2\n0 3 4\n0 5 6\n", {}, {},
         {1, 2, {1, 3}, {2, 4}, 45}},
    };
    for (const auto& c : cases)
        run(c);
}

// The message depends on the damage: a wrong shape, such as too few rows or counts larger than the
// file, is an incorrect file, an unreadable number is a failed input, and equal x values have no
// extent. The grid stays whole in these cases. Only SOPRA texts with unreadable single values are
// still taken in part.
TEST(ellipsometry_files, damaged_files_give_their_message_and_keep_the_grid)
{
    // Serves the last row of the table, whose limits 1 and 2 and angle 50 are taken although some
    // of its points are unreadable.
    const std::string sopra_head = "n: 2\nmin: 1\nmax: 2\nangle: 50\n";
    // In the last SOPRA row x and y are no numbers, so Psi keeps the old 7 and 8, with one message
    // for both. Delta reads 2 from the first line, but the 4 5 left on the second is not a single
    // number, so the old 5 stays. The huge counts are the largest signed 64-bit value, whose
    // product would overflow, and must still be refused as an incorrect file.
    const file_case cases[] = {
        {"standard, empty file", standard, "", {}, {in}, unchanged},
        {"standard, n < 2", standard, "1\n2\n1 2\nc\n1 2\n", {}, {bad}, unchanged},
        {"standard, c < 2", standard, "1\n2\n2 1\nc\n1\n2\n", {}, {bad}, unchanged},
        {"standard, count beyond the file", standard, "1\n2\n1000000 2\nc\n1 2\n3 4\n", {}, {bad}, unchanged},
        {"standard, columns beyond the file", standard, "1\n2\n2 2000000000\nc\n1 2\n", {}, {bad}, unchanged},
        {"standard, huge counts", standard, "1\n2\n9223372036854775807 9223372036854775807\nc\n", {}, {bad},
         unchanged},
        {"standard, text for a number", standard, "1\n2\n2 2\nc\n1 2\n3 x\n", {}, {in}, unchanged},
        {"standard, header number unreadable", standard, "1,5\n2\n2 2\nc\n1 2\n3 4\n", {}, {in}, unchanged},
        {"standard, early end", standard, "1\n2\n3 2\nc\n1 2\n3 4\n5           ", {}, {in}, unchanged},
        {"standard, beyond float range", standard, "1\n2\n2 2\nc\n1 2\n3 1e39\n", {}, {in}, unchanged},
        {"xy, empty file", xy, "", {}, {bad}, unchanged},
        {"xy, one row", xy, "1 2 3\n\n", {}, {bad}, unchanged},
        {"xy, text for a number", xy, "1 2 3\n2 3 nan\n", {}, {in}, unchanged},
        {"xy, an empty line inside", xy, "1 2 3\n\n2 3 4\n", {}, {in}, unchanged},
        {"xy, all x equal", xy, "1 1 1\n1 2 2\n1 3 3\n", {}, {std::string(msg::no_extent)}, unchanged},
        {"standard with x values, all equal", standard, "0\n0\n2 2\nc\n5 1 2\n5 3 4\n", {},
         {std::string(msg::no_extent)}, unchanged},
        {"mm302, all x equal", mm302, "h\nh\nh\nh\nh\nh\n100 1 2\n100 3 4\n100 5 6\n", {},
         {std::string(msg::no_extent)}, unchanged},
        {"mm302, 7 lines", mm302, mm302_file(7), {}, {bad}, unchanged},
        {"mm302, empty file", mm302, "", {}, {bad}, unchanged},
        {"mm302, text for a number", mm302, mm302_file(8) + "x 1 2\n" + "1 2 3\n", {}, {in}, unchanged},
        {"sopra, empty file", sopra, "", {}, {std::string(msg::sopra_count)}, unchanged},
        {"sopra, header without colon", sopra, "2\nmin: 1\nmax: 2\nangle: 3\n0 1 2\n0 3 4\n", {},
         {std::string(msg::sopra_count)}, unchanged},
        {"sopra, count below 1", sopra, "n: 0\nmin: 1\nmax: 2\nangle: 3\n0 1 2\n", {},
         {std::string(msg::sopra_count)}, unchanged},
        {"sopra, count beyond the lines", sopra, "n: 3\nmin: 1\nmax: 2\nangle: 3\n0 1 2\n0 3 4\n", {},
         {std::string(msg::sopra_count)}, unchanged},
        {"sopra, count no integer", sopra, "n: 2.5\nmin: 1\nmax: 2\nangle: 3\n0 1 2\n0 3 4\n", {},
         {std::string(msg::sopra_count)}, unchanged},
        {"sopra, minimum equal to maximum", sopra, "n: 2\nmin: 1\nmax: 1\nangle: 50\n0 1 2\n0 3 4\n", {},
         {std::string(msg::no_extent)}, unchanged},
        {"sopra, unreadable header values keep the old ones", sopra,
         "n: 2\nmin 1\nmax: x\nangle:\n0 1 2\n0 3 4\n", {},
         {std::string(msg::sopra_minimum), std::string(msg::sopra_maximum), std::string(msg::sopra_angle)},
         {11, 22, {1, 3}, {2, 4}}},
        {"sopra, unreadable point values keep the old ones, one message each", sopra,
         sopra_head + "0 x 2\n0 y 4 5\n", {}, {std::string(msg::sopra_psi), std::string(msg::sopra_delta)},
         {1, 2, {7, 8}, {2, 5}, 50}},
    };
    for (const auto& c : cases)
        run(c);
}

// An empty optional stands for a file that could not be read, unlike an empty text, which is a
// file without content. SOPRA has a message of its own for this.
TEST(ellipsometry_files, unreadable_file_is_a_failure_of_every_reader)
{
    const struct
    {
        reader read;
        std::string_view message;
    } cases[] = {{standard, msg::input_failed},
                 {xy, msg::input_failed},
                 {mm302, msg::input_failed},
                 {sopra, msg::sopra_failed}};
    for (const auto& c : cases) {
        ellipsometry_record record = start_record();
        framework::scripted_import_ui ui;
        c.read(std::nullopt, record, ui);
        // Stops the test here if there is no message, since the next line takes the first one.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_EQ(record.psi_exp, start_record().psi_exp);
        EXPECT_TRUE(record.changed);
    }
}

TEST(ellipsometry_files, column_questions_name_the_column_count)
{
    ellipsometry_record record = start_record();
    framework::scripted_import_ui ui;
    // The 7 is beyond the three columns, so the first question is put again; 2 then goes to Psi
    // and 3 to Delta. This is why the first prompt is expected twice.
    ui.answers = {"7", "2", "3"};
    const std::string text = "1\n2\n2 3\nc\n1 2 3\n4 5 6\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    layers::read_ellipsometry_standard(std::span<const std::uint8_t>(bytes), record, ui);
    const std::vector<std::string> prompts = {"3 columns in the file. Read real part from column ",
                                              "3 columns in the file. Read real part from column ",
                                              "3 columns in the file. Read imaginary part from column "};
    EXPECT_EQ(ui.prompts, prompts);
    EXPECT_EQ(record.psi_exp, (std::vector<float>{2, 5}));
    EXPECT_EQ(record.delta_exp, (std::vector<float>{3, 6}));
}

TEST(ellipsometry_files, resampling_of_a_large_file_is_sorted_in_linear_time_order)
{
    // Reversed rows of a large file: a quadratic exchange sort would take minutes here.
    std::vector<layers::ellipsometry_row> rows;
    // Doubled, the largest value stays below 16777216, up to which a float holds every whole
    // number, so the results can be compared exactly.
    const int n = 200000;
    // Descending x is the worst order for an exchange sort: about 2e10 exchanges for 200000 rows.
    for (int i = n - 1; i >= 0; --i)
        rows.push_back({static_cast<float>(i), static_cast<float>(2 * i), static_cast<float>(-i)});
    ellipsometry_record record;
    layers::ellipsometry_resampling(std::move(rows), record);
    ASSERT_EQ(record.exp_count(), n);
    EXPECT_EQ(record.exp_min, 0);
    EXPECT_EQ(record.exp_max, n - 1);
    // There are n points from 0 to n - 1, so the step is 1 and each grid point falls on a row. Psi
    // at 12345 is therefore 2 * 12345 = 24690, without interpolation.
    EXPECT_EQ(record.psi_exp[12345], 24690);
    EXPECT_EQ(record.delta_exp[n - 1], -(n - 1));
}

// ---- OPUS curves ----

TEST(ellipsometry_files, opus_curves_take_the_count_and_keep_the_other_curve)
{
    ellipsometry_record record;
    const std::vector<float> delta(100, 3.0f);
    // Delta comes first with 100 points, then Psi with 200. The second call raises the common
    // count to 200, fills Delta up with zeros from index 100 on, and replaces the limits 100 and
    // 200 by 500 and 900.
    layers::take_opus_curve({100, 200, delta}, layers::opus_curve::delta, record);
    const std::vector<float> psi(200, 2.0f);
    layers::take_opus_curve({500, 900, psi}, layers::opus_curve::psi, record);
    ASSERT_EQ(record.exp_count(), 200);
    ASSERT_EQ(record.delta_exp.size(), 200u);
    EXPECT_EQ(record.psi_exp, psi);
    // Index 99 is the last value Delta was given, index 100 the first one filled in.
    EXPECT_EQ(record.delta_exp[99], 3.0f);
    EXPECT_EQ(record.delta_exp[100], 0.0f);
    EXPECT_EQ(record.delta_exp[199], 0.0f);
    EXPECT_EQ(record.exp_min, 500);
    EXPECT_EQ(record.exp_max, 900);
}

TEST(ellipsometry_files, opus_import_goes_through_the_spectrum_readers)
{
    framework::spectrum_reader_registry readers;
    ellipsometry_record record = start_record();
    framework::scripted_import_ui ui;
    // Without an OPUS reader: its message, and nothing taken.
    layers::import_opus_curve(readers, "/dev/null/none", layers::opus_curve::psi, record, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{framework::missing_reader_message(7)});
    EXPECT_EQ(record.psi_exp, start_record().psi_exp);
    EXPECT_TRUE(record.changed);

    // Drives both sides of the test: the loop takes the curve from it, and the substitute reader
    // the number of points. A count of 0 stands for a file that the reader refuses.
    const struct
    {
        int points;
        layers::opus_curve which;
    } reads[] = {{4, layers::opus_curve::delta}, {0, layers::opus_curve::psi}, {5, layers::opus_curve::psi}};
    // Counts the calls of the substitute reader, which must run once per import to stay in step
    // with the loop over the same table.
    int call = 0;
    readers.add(7, [&](const framework::spectrum_file&, std::int32_t, framework::spectrum_record& r,
                       framework::import_ui&) {
        const int n = reads[call++].points;
        if (n == 0) return framework::import_status::refused; // the record as it was
        r.grid.xmin = 10;
        r.grid.xmax = 50;
        // Every value equals the number of points, so a value in the record tells which of the
        // reads it came from.
        r.grid.y_values.assign(static_cast<std::size_t>(n), static_cast<float>(n));
        return framework::import_status::read;
    });
    ui.messages.clear();
    record = start_record();
    // The first read gives Delta four values of 4, the refused one changes nothing, and the third
    // gives Psi five values of 5. Delta is then lengthened to five with a 0 at its end.
    for (const auto& r : reads)
        layers::import_opus_curve(readers, "any", r.which, record, ui);
    // A refusal by a reader adds no message here; giving one is left to the reader, and this one
    // gives none.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(record.psi_exp, std::vector<float>(5, 5.0f));
    EXPECT_EQ(record.delta_exp, (std::vector<float>{4, 4, 4, 4, 0}));
    EXPECT_EQ(record.exp_min, 10);
    EXPECT_EQ(record.exp_max, 50);
}

} // namespace
