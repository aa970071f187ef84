// The x-y table's text formats and its workbook import.
#include <gtest/gtest.h>

#include "framework/xy_table/xy_table_text.h"
#include "framework/xy_table/xy_table_workbook.h"
#include "platform/errors.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"

namespace {

using namespace framework;

// The host is one instance shared by all tests of the process. Its messages are cleared before and
// after each test, so that a test counts only its own and leaves none to the next.
class xy_table_files : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    zento_test::temp_folder folder;
};

xy_table table_of(std::vector<float> x, std::vector<float> y)
{
    xy_table t;
    t.change_no_points(static_cast<std::int32_t>(x.size()));
    t.x_values() = std::move(x);
    t.y_values() = std::move(y);
    return t;
}

TEST(xy_table_line, separators_and_lines_that_do_not_parse)
{
    using p = std::pair<float, float>;
    // One tab, one comma or blanks separate the numbers, so "12,5" is the pair 12 and 5 and not a
    // decimal comma. A blank may follow the comma but not precede it. A third number or a value
    // beyond the float range, such as 1e39, rejects the whole line.
    struct
    {
        const char* line;
        std::optional<p> pair;
    } const cases[] = {
        {"2.5\t7", p{2.5f, 7}},
        {"12,5", p{12, 5}},
        {"   1.5   2.5  ", p{1.5f, 2.5f}},
        {"\t-1e3 , 4", std::nullopt}, // x ends in a blank before the comma
        {"1.5, 2.5", p{1.5f, 2.5f}},
        {"2.5;7", std::nullopt},
        {"", std::nullopt},
        {"wavelength reflectance", std::nullopt},
        {"1 2 3", std::nullopt},
        {"1e39 1", std::nullopt},
        {"7", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_xy_table_line(c.line), c.pair) << c.line;
}

TEST_F(xy_table_files, import_skips_lines_that_do_not_parse_and_sizes_the_table)
{
    // Three lines hold a pair, each with another separator. The heading, the empty line, the
    // semicolon line and the last line without a line end are passed over silently.
    const auto file = folder.write("t.xy", "x y\r\n\r\n1 10\r\n2.5;7\r\n2\t20\r\n4,40\r\nend");
    // The table starts with one pair, so the import has to set the count as well as the values.
    auto t = table_of({9}, {9});
    ASSERT_TRUE(import_xy(file, t));
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 2, 4}));
    EXPECT_EQ(t.y_values(), (std::vector<float>{10, 20, 40}));
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(xy_table_files, import_of_fewer_than_two_pairs_changes_nothing)
{
    // Only one line parses, and two pairs are the least an import accepts. It then reports the
    // error, returns false and keeps the old pairs.
    const auto file = folder.write("one.xy", "header\n1 10\n");
    auto t = table_of({1, 2, 3}, {4, 5, 6});
    EXPECT_FALSE(import_xy(file, t));
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 2, 3}));
    const auto m = host().messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Not enough data points");
    EXPECT_EQ(m[0].caption, "error");
    EXPECT_EQ(m[0].kind, platform::message_kind::error);
    // A file that cannot be opened is an exception, not a false result, so callers have to handle
    // both.
    EXPECT_THROW(import_xy(folder.file("missing.xy"), t), platform::stream_error);
}

TEST_F(xy_table_files, writers_put_a_blank_between_the_columns)
{
    auto t = table_of({1, 2}, {10, 20});
    EXPECT_EQ(xy_table_text(t), "   1.00000   10.00000\r\n   2.00000   20.00000\r\n");
    EXPECT_EQ(xy_table_standard_text(t, "glass"),
              "0.0\r\n0.0\r\n2 1\r\nglass\r\n   1.00000   10.00000\r\n   2.00000   20.00000\r\n");
    // Columns narrower than their numbers still stay apart.
    t.formats = {1, 2, 1, -1};
    // 1.00 takes four characters and does not fit a width of 1. The number is written in full and
    // the blank comes fifth, so a later import can still split the line.
    EXPECT_EQ(xy_table_text(t).substr(0, 5), "1.00 ");
}

TEST_F(xy_table_files, export_then_import_gives_the_pairs_back)
{
    // The values survive five decimals, so the pairs can be compared exactly. The x values are not
    // in order, which shows that neither export nor import sorts.
    const auto t = table_of({400.5f, -3, 1e-3f}, {0.25f, 7, -8});
    const auto file = folder.file("out.xy");
    export_xy(file, t);
    auto back = table_of({}, {});
    ASSERT_TRUE(import_xy(file, back));
    EXPECT_EQ(back.x_values(), t.x_values());
    EXPECT_EQ(back.y_values(), t.y_values());

    const auto std_file = folder.file("out.std");
    export_standard(std_file, t, "Glas \xc3\xa4");
    // The title is passed as UTF-8, where the last letter takes two bytes, and is written as the
    // single byte E4. The heading takes 15 bytes and "Glas " 5, so that byte is the 21st.
    EXPECT_EQ(zento_test::temp_folder::read(std_file).substr(0, 21), "0.0\r\n0.0\r\n3 1\r\nGlas \xe4");
}

TEST(xy_table_workbook, reads_pairs_downwards_turned_round_and_sorted)
{
    report_workbook book;
    book.create_sheet("Data");
    book.select_sheet("Data");
    auto& s = book.book().current();
    // x is out of order and y is ten times x, so a pair torn apart by the sort would show.
    const double x[] = {5, 3, 4, 1};
    for (int i = 0; i < 4; ++i) {
        s.set_number(2 + i, 3, x[i]);
        s.set_number(2 + i, 4, 10 * x[i]);
    }
    book.book().select(2);
    xy_table t;
    // The sheet is asked for as "data" but is called "Data". The import must still read that sheet
    // and leave it as the current one. The cell given, row 2 and column 3, is the first x, with y
    // in the column to its right.
    import_workbook(book, "data", 2, 3, t);
    EXPECT_EQ(book.book().current().name(), "Data");
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 3, 4, 5}));
    EXPECT_EQ(t.y_values(), (std::vector<float>{10, 30, 40, 50}));
}

TEST(xy_table_workbook, fewer_than_three_cells_give_two_zero_pairs)
{
    report_workbook book;
    // A single cell is too little for a table. Its 7 is not used, and the result is the two pairs
    // (0, 0) and (1, 0) in place of the 200 initial ones.
    book.book().current().set_number(1, 1, 7);
    xy_table t;
    import_workbook(book, "Object info", 1, 1, t);
    EXPECT_EQ(t.x_values(), (std::vector<float>{0, 1}));
    EXPECT_EQ(t.y_values(), (std::vector<float>{0, 0}));
    // Rows count from 1, so row 0 is out of range.
    EXPECT_THROW(import_workbook(book, "Object info", 0, 1, t), std::out_of_range);
}

} // namespace
