/*
 * Checks the ways a complex field leaves and re-enters memory: the binary record in a
 * configuration stream, SPC files for one part at a time, and the cells of a workbook. Most tests
 * write a small sample field, look at the raw bytes or cells, and read them back. Sample values
 * are chosen so that rounding and range limits show up where they matter. Transfers that cannot be
 * completed must leave the target's data unchanged, and an export that does not fit the sheet must
 * not write a single cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_field_record.h"
#include "framework/complex_field/complex_part_spc.h"
#include "framework/complex_field/complex_workbook_exchange.h"
#include "framework/spc/spc_format.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"
#include "support/numeric_compare.h"

namespace {

using framework::complex_field_data;
using framework::complex_field_plots;
using v = std::vector<float>;

// A field from 400 to 4000 with re = 1.5, 2.5, ... and im falling by 0.25 per point; these
// fractions are exact in binary, so they can be compared without tolerance.
complex_field_data sample(int n)
{
    complex_field_data d;
    d.xmin = 400;
    d.xmax = 4000;
    d.change_no_points(n);
    for (int i = 0; i < n; ++i) {
        d.re_values()[i] = 1.5f + i;
        d.im_values()[i] = -0.25f * i;
    }
    return d;
}

TEST(complex_field_record, stores_and_loads_every_byte_of_its_level)
{
    auto d = sample(4);
    d.formats = {12, 3, 11, -1, 9, 7};
    complex_field_plots plots;
    plots.plotpara_re.title.set("real");
    plots.plotpara_im.pen_data = 9;
    plots.plotpara_re.reserved[17] = 0xAB; // kept byte for byte
    platform::config_stream out;
    framework::store_complex_field_level(out, d, plots);
    ASSERT_EQ(out.size(), framework::complex_field_level_size(4));
    // For four points: two limits of 4 bytes, four pairs of floats (32), two plot records of 2380
    // each, 24 for the six formats and a closing byte, 4825 in all. Spelled out as numbers so that
    // a change of a struct's size cannot slip through with the size function.
    ASSERT_EQ(out.size(), 4 + 4 + 32 + 2380 + 2380 + 24 + 1u);
    EXPECT_EQ(out.bytes().back(), 1);

    complex_field_data back;
    back.change_no_points(4); // as the generic field's level leaves it
    complex_field_plots back_plots;
    // The backup settings are not part of the record, so loading must leave them alone.
    back_plots.plotpara_re_backup.title.set("backup stays");
    platform::config_stream in(out.bytes());
    framework::load_complex_field_level(in, back, back_plots);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.xmin, 400.0f);
    EXPECT_EQ(back.xmax, 4000.0f);
    EXPECT_TRUE(zento_test::values_near(back.re_values(), d.re_values(), 0));
    EXPECT_TRUE(zento_test::values_near(back.im_values(), d.im_values(), 0));
    EXPECT_EQ(back.formats, d.formats);
    EXPECT_EQ(back_plots.plotpara_re_backup.title.get(), "backup stays");

    platform::config_stream again;
    framework::store_complex_field_level(again, back, back_plots);
    // Comparing the bytes of a second store covers what is not checked one by one above, such as
    // the pen data and the reserved byte.
    EXPECT_EQ(again.bytes(), out.bytes());
}

TEST(complex_field_record, values_are_stored_as_pairs)
{
    auto d = sample(2);
    platform::config_stream out;
    framework::store_complex_field_level(out, d, complex_field_plots{});
    float pairs[4];
    // The values begin after the two limits, at byte 8, with each real part followed directly by
    // its imaginary part.
    std::memcpy(pairs, out.bytes().data() + 8, sizeof pairs);
    EXPECT_TRUE(zento_test::values_near(pairs, v{1.5f, 0, 2.5f, -0.25f}, 0));
}

TEST(complex_field_record, a_short_stream_changes_nothing)
{
    auto d = sample(3);
    platform::config_stream out;
    framework::store_complex_field_level(out, d, complex_field_plots{});
    auto bytes = out.bytes();
    // Only the last byte is missing, so everything before it could be read. The load must still
    // throw before it changes the field, and leave the stream at its start for the caller.
    bytes.pop_back();
    complex_field_data back;
    back.change_no_points(3);
    complex_field_plots plots;
    platform::config_stream in(bytes);
    EXPECT_THROW(framework::load_complex_field_level(in, back, plots), platform::stream_error);
    EXPECT_EQ(back.xmax, 1.0f);
    EXPECT_EQ(back.re_values()[0], 1.0f);
    EXPECT_EQ(in.position(), 0u);
}

TEST(complex_part_spc, either_part_as_an_spc_file)
{
    zento_test::temp_folder folder;
    auto d = sample(10);
    // Stored integers have 32 bits with sign and count in steps of 2^(exponent - 32), so the
    // exponent 16 reaches only 2^15 = 32768. This value needs at least 17, which reaches 65536.
    d.re_values()[3] = 40000.5f; // a metal's real part: beyond what the exponent 16 holds
    d.im_values()[5] = -0.123456f;
    for (const auto part : {framework::complex_part::real, framework::complex_part::imaginary}) {
        const std::string file = folder.file("part.spc");
        ASSERT_TRUE(framework::export_complex_part_spc(file, d, part));
        const std::string bytes = zento_test::temp_folder::read(file);
        // A header of 512 bytes, a subheader of 32 and ten values of 4 bytes.
        ASSERT_EQ(bytes.size(), 512u + 32 + 40);
        // The new format with one subfile: flags 0, version 0x4B, experiment 0, the exponent, n.
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 0x4B);
        EXPECT_EQ(bytes[2], 0);
        std::int32_t n = 0, subfiles = 0;
        // Copied out of the text because the count at byte 4 and the number of subfiles at byte 24
        // are binary integers.
        std::memcpy(&n, bytes.data() + 4, 4);
        std::memcpy(&subfiles, bytes.data() + 24, 4);
        EXPECT_EQ(n, 10);
        EXPECT_EQ(subfiles, 1);
        const int exponent = static_cast<std::int8_t>(bytes[3]);
        const auto expected = part == framework::complex_part::real ? d.re_values() : d.im_values();
        if (part == framework::complex_part::real) {
            EXPECT_GT(exponent, 16);
        }

        const auto outcome = framework::spc::read_spc(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
        // An assertion that ends the test, since the lines below dereference the result.
        ASSERT_TRUE(outcome.values);
        EXPECT_EQ(outcome.values->no_points, 10);
        EXPECT_EQ(outcome.values->xmin, 400.0f);
        EXPECT_EQ(outcome.values->xmax, 4000.0f);
        // Each value comes back as the nearest multiple of 2^(exponent - 32), exactly.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // With the exponent 17 the step is 2^-15, about 3.1e-5. The expected value is rounded
            // in double and only then cut to float.
            const double step = std::ldexp(1.0, exponent - 32);
            const auto stored = static_cast<float>(std::nearbyint(expected[i] / step) * step);
            EXPECT_EQ(outcome.values->y_values[i], stored) << i;
            EXPECT_NEAR(outcome.values->y_values[i], expected[i], step) << i;
        }
    }
}

// The host is shared by the whole program, so messages are cleared before and after each test. The
// workbook is a member and therefore new for each test.
class complex_workbook : public ::testing::Test
{
  protected:
    void SetUp() override { platform::headless_host::instance().clear_messages(); }
    void TearDown() override { platform::headless_host::instance().clear_messages(); }
    static std::vector<std::string> messages() { return platform::headless_host::instance().message_texts(); }
    framework::report_workbook book;
    platform::sheet& sheet() { return book.book().current(); }
};

TEST_F(complex_workbook, export_writes_three_columns_downwards)
{
    // The current cell is the top left corner of the export. Four points fill rows 2 to 5, and the
    // cell then moves to row 6 in the same column, ready for whatever is to follow.
    sheet().set_current(2, 3);
    framework::export_complex_workbook(sample(4), book);
    EXPECT_EQ(sheet().row(), 6);
    EXPECT_EQ(sheet().col(), 3);
    EXPECT_EQ(sheet().number(2, 3), 400.0);
    // The step is (4000 - 400) / 3 = 1200, which puts the second point at 1600.
    EXPECT_EQ(sheet().number(3, 3), 1600.0);
    EXPECT_EQ(sheet().number(5, 4), 4.5);
    EXPECT_EQ(sheet().number(5, 5), -0.75);
    EXPECT_EQ(sheet().text(6, 3), "");
}

TEST_F(complex_workbook, import_reads_the_columns_back_and_sorts_them)
{
    sheet().set_current(2, 1);
    // The rows are out of order on purpose: the import has to sort by the first column and carry
    // both parts along.
    const double rows[][3] = {{3, 30, 300}, {1, 10, 100}, {2, 20, 200}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            sheet().set_number(2 + r, 1 + c, rows[r][c]);
    sheet().set_text(5, 2, "below the column: not read");
    complex_field_data d;
    framework::import_complex_workbook(book, d);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(d.no_points(), 3);
    EXPECT_EQ(d.xmin, 1.0f);
    EXPECT_EQ(d.xmax, 3.0f);
    EXPECT_TRUE(zento_test::values_near(d.re_values(), v{10, 20, 30}, 0));
    EXPECT_TRUE(zento_test::values_near(d.im_values(), v{100, 200, 300}, 0));
    EXPECT_EQ(sheet().row(), 5);
    EXPECT_EQ(sheet().col(), 1);

    // A round trip through the workbook.
    sheet().set_current(10, 4);
    const auto original = sample(6);
    framework::export_complex_workbook(original, book);
    // The export left the current cell below its last row, so it must go back to the first one
    // before reading.
    sheet().set_current(10, 4);
    framework::import_complex_workbook(book, d);
    EXPECT_EQ(d.xmin, 400.0f);
    EXPECT_EQ(d.xmax, 4000.0f);
    EXPECT_TRUE(zento_test::values_near(d.re_values(), original.re_values(), 1e-4));
}

TEST_F(complex_workbook, too_few_rows_change_nothing)
{
    sheet().set_number(1, 1, 1);
    sheet().set_number(2, 1, 2);
    complex_field_data d;
    framework::import_complex_workbook(book, d);
    EXPECT_EQ(messages(),
              std::vector<std::string>{std::string(framework::complex_field_messages::not_enough_points)});
    EXPECT_EQ(d.no_points(), 20);
    // The field stays as it was, but the current cell has still moved past the two rows that were
    // read.
    EXPECT_EQ(sheet().row(), 3);
}

TEST_F(complex_workbook, export_that_does_not_fit_the_sheet_writes_nothing)
{
    const struct
    {
        int row, col, points;
    } cases[] = {
        {1, platform::spreadsheet_max_col - 1, 4},     // the imaginary part would lie right of the sheet
        {platform::spreadsheet_max_row - 3, 1, 4},     // the current cell would lie below the last row
        {platform::spreadsheet_max_row - 10, 1, 1000}, // the points run past the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A fresh workbook for each case, so that an empty sheet afterwards proves nothing was
        // written. The whole block has to be checked against the sheet before the first cell is
        // set.
        framework::report_workbook fresh;
        platform::sheet& s = fresh.book().current();
        s.set_current(c.row, c.col);
        EXPECT_THROW(framework::export_complex_workbook(sample(c.points), fresh), std::out_of_range);
        EXPECT_TRUE(s.cells().empty());
        EXPECT_EQ(s.row(), c.row);
        EXPECT_EQ(s.col(), c.col);
    }
    // The outermost block that fits: four rows ending one above the last, which leaves the last
    // row for the current cell, and three columns ending at the last one.
    sheet().set_current(platform::spreadsheet_max_row - 4, platform::spreadsheet_max_col - 2);
    framework::export_complex_workbook(sample(4), book); // the last cells of the sheet
    EXPECT_EQ(sheet().row(), platform::spreadsheet_max_row);
    EXPECT_EQ(sheet().number(platform::spreadsheet_max_row - 1, platform::spreadsheet_max_col), -0.75);
}

TEST_F(complex_workbook, import_of_a_column_filled_to_the_last_row_reads_every_row)
{
    // The data ends with the sheet, so no empty cell follows to stop the reading. The import must
    // take the last row too and leave the current cell there, not one row beyond the sheet.
    const int row0 = platform::spreadsheet_max_row - 3;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            sheet().set_number(row0 + r, 1 + c, (r + 1) * std::pow(10.0, c));
    sheet().set_current(row0, 1);
    complex_field_data d;
    framework::import_complex_workbook(book, d);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(d.no_points(), 4);
    EXPECT_TRUE(zento_test::values_near(d.re_values(), v{10, 20, 30, 40}, 0));
    EXPECT_TRUE(zento_test::values_near(d.im_values(), v{100, 200, 300, 400}, 0));
    EXPECT_EQ(sheet().row(), platform::spreadsheet_max_row);
}

} // namespace
