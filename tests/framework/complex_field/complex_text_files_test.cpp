/*
 * Checks the reading and writing of complex fields as text in two layouts, the standard format
 * with a header and a table with one point per line. Rows that carry their own x become triples,
 * which are put in ascending order and interpolated onto an equidistant grid; a standard file with
 * two different limits in its header fills the grid directly. Faults are reported as messages to
 * the headless host, which also supplies the scripted dialog answers, so the tests compare
 * messages, grid and comment together. Export tests feed the written text back to the readers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_number_columns_impl.h"
#include "framework/complex_field/complex_standard_file.h"
#include "framework/complex_field/complex_table_file.h"
#include "framework/complex_field/complex_triples.h"
#include "framework/text/number_text.h"
#include "platform/headless_fixture.h"
#include "platform/headless_host.h"
#include "support/numeric_compare.h"

namespace {

namespace msg = framework::complex_field_messages;
using framework::complex_field_data;
using v = std::vector<float>;

// The span does not own its bytes: the string has to live until the reader returns.
std::span<const std::uint8_t> bytes_of(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class complex_text_files : public platform_test::headless
{
  protected:
    static std::vector<std::string> messages() { return host().message_texts(); }

    void read_standard(const std::string& text)
    {
        framework::read_complex_standard(bytes_of(text), data, comment, "field caption");
    }

    complex_field_data data;
    // A recognisable start value, so a test can tell a comment left untouched from one replaced by
    // an empty line.
    std::string comment = "old comment";
};

TEST_F(complex_text_files, standard_file_with_explicit_x_is_sorted_and_resampled)
{
    // The two equal limits in the header announce an x value in front of each row. The column
    // count 2 does not include it, so the rows hold three numbers.
    read_standard("0.0\r\n0.0\r\n3 2\r\nsample\r\n3 30 300\r\n1 10 100\r\n2 20 200\r\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.no_points(), 3);
    EXPECT_EQ(data.xmin, 1.0f);
    EXPECT_EQ(data.xmax, 3.0f);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{10, 20, 30}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{100, 200, 300}, 0));
    EXPECT_EQ(comment, "sample");
}

TEST_F(complex_text_files, equidistant_standard_file_keeps_a_descending_grid)
{
    // Different limits mean rows without x. Text after the needed numbers of a line is skipped
    // ("extra"), and a row may continue on the next line, as 3 and -3 do. The limits stay in file
    // order, 800 down to 400, unlike the sorted rows of an explicit x.
    read_standard("800\n400\n3 2\n\n1 -1\n2 -2 extra\n3\n-3\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.xmin, 800.0f);
    EXPECT_EQ(data.xmax, 400.0f);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{1, 2, 3}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{-1, -2, -3}, 0));
    EXPECT_EQ(comment, "");
}

TEST_F(complex_text_files, more_columns_ask_for_the_real_and_the_imaginary_column)
{
    // Cancel and answers outside 1 .. 4 ask again; the edit offers the column in force.
    host().script_cancel();
    host().script_text("5");
    host().script_text("4");
    host().script_text("0");
    host().script_text("2");
    // The answers are used up in order: cancel and 5 are refused, 4 becomes the real column; 0 is
    // refused, 2 becomes the imaginary column. That makes three dialogs for the first question and
    // two for the second.
    read_standard("100\n500\n5 4\nfour\n"
                  "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n17 18 19 20\n");
    const auto dialogs = host().dialogs();
    ASSERT_EQ(dialogs.size(), 5u);
    EXPECT_EQ(dialogs[0].caption, "Import from standard format");
    EXPECT_EQ(dialogs[0].text, "4 columns in the file. Read real part from column ");
    EXPECT_EQ(dialogs[0].value, "1");
    EXPECT_EQ(dialogs[3].text, "4 columns in the file. Read imaginary part from column ");
    EXPECT_EQ(dialogs[3].value, "2");
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{4, 8, 12, 16, 20}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{2, 6, 10, 14, 18}, 0));
}

// The old comment shows how far the reader came: a refused count or column number leaves it, an
// unreadable header replaces it by the bad data text, and equal x values are noticed after the
// file's comment "c" has been stored.
TEST_F(complex_text_files, damaged_standard_files)
{
    struct
    {
        const char* what;
        std::string text;
        std::vector<std::string> messages;
        bool grid_kept;
        std::string comment;
    } const cases[] = {
        {"one point", "0\n1\n1 2\nc\n1 2\n", {std::string(msg::incorrect_file)}, true, "old comment"},
        {"one column", "0\n1\n4 1\nc\n1\n2\n3\n4\n", {std::string(msg::incorrect_file)}, true, "old comment"},
        {"count beyond the file",
         "0\n1\n2000000000 2\nc\n1 2\n3 4\n",
         {std::string(msg::incorrect_file)},
         true,
         "old comment"},
        {"header is no number",
         "zero\n1\n4 2\nc\n",
         {std::string(msg::input_failed)},
         true,
         std::string(msg::bad_data_comment)},
        {"all x equal",
         "0\n0\n3 2\nc\n5 1 1\n5 2 2\n5 3 3\n",
         {std::string(msg::not_enough_points)},
         true,
         "c"},
        {"empty file", "", {std::string(msg::incorrect_file)}, true, "old comment"},
    };
    for (const auto& c : cases) {
        host().clear_messages();
        // The fixture's field is shared by all cases, so it is put back to its default of 20
        // points on 0 .. 1 before each one.
        data = complex_field_data();
        comment = "old comment";
        read_standard(c.text);
        EXPECT_EQ(messages(), c.messages) << c.what;
        if (c.grid_kept) {
            EXPECT_EQ(data.no_points(), 20) << c.what;
            EXPECT_EQ(data.xmax, 1.0f) << c.what;
        }
        EXPECT_EQ(comment, c.comment) << c.what;
    }
    // The message about the count carries the window's caption.
    host().clear_messages();
    read_standard("0\n1\n1 2\nc\n");
    ASSERT_EQ(host().messages().size(), 1u);
    EXPECT_EQ(host().messages()[0].caption, "field caption");
}

TEST_F(complex_text_files, a_bad_token_keeps_what_was_read)
{
    // The second row breaks off after its real part: 2 is stored although its partner "x" cannot
    // be read, and the point count stays at the 4 of the header.
    read_standard("0\n3\n4 2\nc\n1 10\n2 x\n3 30\n4 40\n");
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(msg::input_failed)});
    EXPECT_EQ(comment, msg::bad_data_comment);
    EXPECT_EQ(data.no_points(), 4);
    EXPECT_EQ(data.re_values()[0], 1.0f);
    EXPECT_EQ(data.im_values()[0], 10.0f);
    EXPECT_EQ(data.re_values()[1], 2.0f);

    // Explicit x: the complete rows before the fault are resampled onto the file's count.
    host().clear_messages();
    read_standard("0\n0\n3 2\nc\n1 10 100\n3 30 300\n2 20 oops\n");
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(msg::input_failed)});
    EXPECT_EQ(data.no_points(), 3);
    // The middle value 20 comes from interpolating between 10 at x = 1 and 30 at x = 3, since the
    // broken third row gives no point.
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{10, 20, 30}, 1e-5));
}

TEST_F(complex_text_files, missing_numbers_at_the_end_read_as_zero)
{
    // Filled with 9 beforehand, so the zeros expected below must have been written by the reader
    // and are not left over. Running out of text is no fault here, unlike an unreadable token.
    data.change_no_points(3);
    for (auto& r : data.re_values())
        r = 9;
    read_standard("0\n2\n3 2\nc\n1 10\n2");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{1, 2, 0}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{10, 0, 0}, 0));
}

TEST_F(complex_text_files, standard_export_reads_back)
{
    data.xmin = 400;
    data.xmax = 4000;
    data.change_no_points(7);
    for (int i = 0; i < 7; ++i) {
        data.re_values()[i] = 1.5f + 0.25f * i;
        data.im_values()[i] = 0.125f * i - 0.5f;
    }
    // The export writes 0.0 for both limits and puts x in each row, so the limits 400 and 4000
    // that are read back come from the first and last rows.
    const std::string text = framework::complex_standard_text(data, "coating");
    EXPECT_EQ(text.substr(0, 24), "0.0\r\n0.0\r\n7 2\r\ncoating\r\n");
    // The row has 48 characters: x with 23, a blank, 10 for the real part, a blank, 10 for the
    // imaginary part, then a blank and the line end.
    EXPECT_EQ(text.substr(24, 48), " 4.00000000000000E+0002    1.50000   -0.50000 \r\n");

    complex_field_data back;
    std::string back_comment;
    framework::read_complex_standard(bytes_of(text), back, back_comment, "");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(back.no_points(), 7);
    EXPECT_EQ(back.xmin, 400.0f);
    EXPECT_EQ(back.xmax, 4000.0f);
    EXPECT_TRUE(zento_test::values_near(back.re_values(), data.re_values(), 1e-5));
    EXPECT_TRUE(zento_test::values_near(back.im_values(), data.im_values(), 1e-5));
    EXPECT_EQ(back_comment, "coating");
}

TEST_F(complex_text_files, standard_export_in_the_default_real_form)
{
    data.xmin = -1;
    data.xmax = 1;
    data.change_no_points(3);
    data.formats.re_column_decimals = -1;
    data.formats.im_column_decimals = 0;
    // Narrower than the rounded value: 123.6 becomes "124", and the text must overrun the column
    // of 2 rather than lose a digit. The short "0" of the other rows is padded to the 2.
    data.formats.im_column_size = 2;
    data.re_values()[2] = 1234.5f;
    data.im_values()[2] = 123.6f;
    const std::string text = framework::complex_standard_text(data, "");
    EXPECT_NE(text.find("-1.00000000000000E+0000  1.00000000000000E+0000  0 \r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" 1.00000000000000E+0000  1.23450000000000E+0003 124 \r\n"), std::string::npos)
        << text;
}

TEST_F(complex_text_files, files_in_the_default_real_form_read_back_exactly)
{
    // With negative decimals every value is written with 15 significant digits: a float comes back
    // bit for bit, through the standard format and through the table.
    const float values[] = {1.0f / 3, 40000.5f, -1.0e-7f, 3.0e38f, -2.7182817f, 0.0f, 123456.79f};
    data.xmin = 400;
    data.xmax = 4000;
    data.change_no_points(7);
    for (int i = 0; i < 7; ++i) {
        data.re_values()[i] = values[i];
        data.im_values()[i] = -values[6 - i] / 7;
    }
    // Sizes of 10 with decimals of -1: the negative decimals select the scientific form, whose
    // text is wider than the 10 asked for.
    data.formats = {10, -1, 10, -1, 10, -1};
    const std::string standard = framework::complex_standard_text(data, "exact");
    const std::string table = framework::complex_table_text(data);
    for (const std::string* text : {&standard, &table}) {
        complex_field_data back;
        std::string back_comment;
        if (text == &standard)
            framework::read_complex_standard(bytes_of(*text), back, back_comment, "");
        else
            framework::read_complex_table(bytes_of(*text), 0, back);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(back.no_points(), 7);
        EXPECT_EQ(back.xmin, 400.0f);
        EXPECT_EQ(back.xmax, 4000.0f);
        // The tolerance is 0 although both readers resample. The x values 400, 1000 .. 4000 fall
        // on the grid points, so interpolation must hand the values back unchanged.
        EXPECT_TRUE(zento_test::values_near(back.re_values(), data.re_values(), 0)) << *text;
        EXPECT_TRUE(zento_test::values_near(back.im_values(), data.im_values(), 0)) << *text;
    }
}

TEST(complex_default_real_text, matches_the_platform_scientific_form_for_floats)
{
    // Covers zero, both signs, values near the largest and smallest normal float, and numbers
    // whose digits run close to a carry.
    for (float f : {0.0f, 1.0f, -1.0f, 1000.0f, 0.1f, -3.4e38f, 1.17549435e-38f, 9.99999999e-5f, 65535.99f}) {
        EXPECT_EQ(framework::complex_field_detail::default_real_text(f), framework::real_to_string(f, 23, -1))
            << f;
    }
    EXPECT_EQ(framework::complex_field_detail::default_real_text(1.0L / 3), " 3.33333333333333E-0001");
    // Sixteen nines do not fit into 15 digits, so rounding carries through all of them: the
    // mantissa becomes 1 and the exponent goes up by one.
    EXPECT_EQ(framework::complex_field_detail::default_real_text(9.999999999999999L),
              " 1.00000000000000E+0001");
    EXPECT_EQ(framework::complex_field_detail::default_real_text(-2.5e-300L), "-2.50000000000000E-0300");
}

class complex_table_files : public complex_text_files
{
  protected:
    // With n = 0 the point count follows the non-empty lines of the text, otherwise the points are
    // resampled onto n.
    void read_table(const std::string& text, std::int32_t n)
    {
        framework::read_complex_table(bytes_of(text), n, data);
    }
};

TEST_F(complex_table_files, one_point_per_line_or_resampled_onto_n)
{
    read_table("1,2,3\r\n2,4,6\r\n3,6,9\r\n", 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.no_points(), 3);
    EXPECT_EQ(data.xmin, 1.0f);
    EXPECT_EQ(data.xmax, 3.0f);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{2, 4, 6}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{3, 6, 9}, 0));

    // Five points on 1 .. 3 are 0.5 apart, so each second one lies halfway between two lines: at x
    // = 1.5 the real part is (2 + 4) / 2 = 3.
    read_table("1,2,3\r\n2,4,6\r\n3,6,9\r\n", 5);
    EXPECT_EQ(data.no_points(), 5);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{2, 3, 4, 5, 6}, 1e-6));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{3, 4.5, 6, 7.5, 9}, 1e-6));
}

TEST_F(complex_table_files, separators_descending_data_and_empty_lines)
{
    // Tab and blank separators, blanks around the parts, descending x, empty lines (also at the end).
    read_table("\r\n  30\t3\t-30  \r\n\r\n20 2 -20\n   \n10, 1, -10\n\n", 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.no_points(), 3);
    EXPECT_EQ(data.xmin, 10.0f);
    EXPECT_EQ(data.xmax, 30.0f);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{1, 2, 3}, 0));
    EXPECT_TRUE(zento_test::values_near(data.im_values(), v{-10, -20, -30}, 0));
}

TEST_F(complex_table_files, faulty_lines_are_reported_one_by_one)
{
    // "1 2,3" is cut at the comma: its x text "1 2" does not convert and the line gives no point.
    read_table("1 2,3\n2,4,6\n3;6;9\n4,8\n5,10,x\n6,12,18\n", 0);
    // Messages follow the lines. The first line gives two, for its x text and for the missing
    // second separator; "3;6;9" has no x separator, "4,8" no second one, and the last message
    // belongs to the x in "5,10,x".
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Error converting the string 1 2 to a floating point number!",
                              std::string(msg::no_im_separator),
                              std::string(msg::no_x_separator),
                              std::string(msg::no_im_separator),
                              "Error converting the string x to a floating point number!",
                          }));
    // Six lines, one point each, from the four lines with an x: 2, 4, 5, 6 (the missing parts 0).
    EXPECT_EQ(data.no_points(), 6);
    EXPECT_EQ(data.xmin, 2.0f);
    EXPECT_EQ(data.xmax, 6.0f);
    EXPECT_EQ(data.re_values()[0], 4.0f);
    EXPECT_EQ(data.im_values()[0], 6.0f);
    EXPECT_NEAR(data.re_values()[5], 12.0f, 1e-6);
}

TEST_F(complex_table_files, too_few_points_change_nothing)
{
    // Two points are too few, whether or not empty lines stand between them. Unreadable x values
    // give no points at all, and three equal ones span no range.
    for (const std::string text :
         {"1,2,3\n2,4,6\n", "1,2,3\n\n\n2,4,6\n\n", "", "a,1,1\nb,2,2\nc,3,3\n", "5,1,1\n5,2,2\n5,3,3\n"}) {
        host().clear_messages();
        data = complex_field_data();
        read_table(text, 0);
        ASSERT_FALSE(messages().empty()) << text;
        // Just the last message is compared, because the lines with a, b and c report their
        // conversion errors first.
        EXPECT_EQ(messages().back(), msg::not_enough_points) << text;
        EXPECT_EQ(data.no_points(), 20) << text;
        EXPECT_EQ(data.xmax, 1.0f) << text;
    }
}

TEST_F(complex_table_files, long_lines_are_cut_at_255_characters)
{
    // The imaginary part stands beyond the 255th character: the cut line ends after the second comma.
    read_table("1, 2," + std::string(250, ' ') + "3\n2,2,2\n3,3,3\n", 0);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Error converting the string  to a floating point number!"});
    EXPECT_EQ(data.re_values()[0], 2.0f);
    EXPECT_EQ(data.im_values()[0], 0.0f);
}

TEST_F(complex_table_files, export_writes_every_point_and_reads_back)
{
    data.xmin = 1;
    data.xmax = 2;
    data.change_no_points(3);
    data.formats.x_column_decimals = 2;
    data.formats.x_column_size = 4;
    data.formats.im_column_decimals = -1;
    data.re_values()[1] = 0.547f;
    const std::string text = framework::complex_table_text(data);
    // The columns are padded to their sizes, which puts several blanks between two numbers;
    // reading this back relies on a run of blanks counting as one separator.
    EXPECT_EQ(text.substr(0, 47), "1.00    1.00000  0.00000000000000E+0000 \r\n1.50 ");
    read_table(text, 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.no_points(), 3);
    EXPECT_TRUE(zento_test::values_near(data.re_values(), v{1, 0.547f, 1}, 1e-6));
}

TEST(complex_triples, ordering_keeps_equal_x_in_file_order)
{
    complex_field_data d;
    // Ascending overall: equal x keep their order, so the first of the two x = 2 points is used first.
    ASSERT_TRUE(framework::resample_triples({{1, 1, 0}, {2, 2, 0}, {2, 7, 0}, {3, 3, 0}}, 5, d));
    EXPECT_TRUE(zento_test::values_near(d.re_values(), v{1, 1.5, 2, 5, 3}, 1e-6));
    // Descending: reversed first, so the equal pair ends in reverse file order.
    ASSERT_TRUE(framework::resample_triples({{3, 3, 0}, {2, 2, 0}, {2, 7, 0}, {1, 1, 0}}, 5, d));
    EXPECT_TRUE(zento_test::values_near(d.re_values(), v{1, 4, 7, 2.5, 3}, 1e-6));
    // A single triple, or a grid of a single point, is refused with false, and the 5 points of the
    // previous call stay in place.
    EXPECT_FALSE(framework::resample_triples({{1, 1, 1}}, 5, d));
    EXPECT_FALSE(framework::resample_triples({{1, 1, 1}, {2, 2, 2}}, 1, d));
    EXPECT_EQ(d.no_points(), 5);
}

} // namespace
