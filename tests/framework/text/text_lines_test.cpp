/*
 * Exercises the small text parsers: requests of the form name(argument), the nth word or comma
 * item, comments, lines of numbers and lines split at tabs. The two line readers fill an array
 * owned by the caller and return how many entries are valid, so the tests compare just that
 * leading part. They differ when the array is full: one reports a message and goes on, the other
 * throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/text/comma_locale.h"
#include "framework/text/number_lines.h"
#include "framework/text/recorded_messages.h"
#include "framework/text/request_text.h"

namespace {

using namespace framework;

TEST(RequestText, NameAndArgumentParts)
{
    // The split is at the last "(", so "thickness(layer(1))" has the name "thickness(layer" and
    // the argument "1". Without a ")" behind that bracket the argument is empty, as for "f(x" and
    // "a)b(c", while the name is still found.
    const struct
    {
        const char* request;
        const char* name;
        const char* argument;
    } cases[] = {
        {"thickness(layer(1))", "thickness(layer", "1"},
        {"n(n at 500 nm)", "n", "n at 500 nm"},
        {"plain", "", ""},
        {"open(", "open", ""},
        {"f(x", "f", ""},
        {"a)b(c", "a)b", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(function_name_part(c.request), c.name) << c.request;
        EXPECT_EQ(function_argument_part(c.request), c.argument) << c.request;
    }
}

TEST(RequestText, WordsAndItems)
{
    const struct
    {
        // Words count from 1, and a smaller n is taken as 1. Every single space separates, so "a
        // b" has an empty second word and " lead" an empty first one. Past the last word the
        // result is empty.
        const char* text;
        int n;
        const char* word;
    } words[] = {
        {"n at 500 nm", 3, "500"}, {"n at 500 nm", 4, "nm"},
        {"n at 500 nm", 5, ""},    {"n at 500 nm", 0, "n"},
        {"n at 500 nm", -7, "n"},  {"a  b", 2, ""},
        {"a  b", 3, "b"},          {"single", 1, "single"},
        {"single", 2, ""},         {"", 1, ""},
        {" lead", 1, ""},          {" lead", 2, "lead"},
    };
    for (const auto& w : words)
        EXPECT_EQ(word_of(w.text, w.n), w.word) << w.text << " " << w.n;
    // Items are separated by commas alone: two commas in a row enclose an empty item, and a space
    // stays inside its item.
    EXPECT_EQ(item_of("1,2,,4", 2), "2");
    EXPECT_EQ(item_of("1,2,,4", 3), "");
    EXPECT_EQ(item_of("1,2,,4", 4), "4");
    EXPECT_EQ(item_of("1 2,3", 1), "1 2");
}

TEST(NumberLines, CutCommentAndCommaToPoint)
{
    // The flag tells whether anything stands before the "#". It is set on each call, so the true
    // of the first call must not survive the second.
    bool left = false;
    EXPECT_EQ(cut_comment("1 2 # three", left), "1 2 ");
    EXPECT_TRUE(left);
    EXPECT_EQ(cut_comment("# only", left), "");
    EXPECT_FALSE(left);
    EXPECT_EQ(cut_comment("", left), "");
    EXPECT_FALSE(left);
    EXPECT_EQ(comma_to_point("1,5;2,25"), "1.5;2.25");
}

class ReadNumbers : public zento_test::recorded_messages
{
};

TEST_F(ReadNumbers, Lines)
{
    // A decimal comma is accepted like a point, and blanks and tabs separate in any mixture. A
    // word that is not a plain finite decimal number costs one message and takes no place in the
    // array, and reading goes on behind it: the last row reports four words and still stores 7.
    const struct
    {
        const char* line;
        std::vector<double> numbers;
        std::size_t messages;
    } cases[] = {
        {"1,5 2.5\t3 # 7", {1.5, 2.5, 3}, 0}, {"", {}, 0},
        {"# only a comment", {}, 0},          {"1 x 2", {1, 2}, 1},
        {"  \t -4e2\t\t5  ", {-400, 5}, 0},   {"1.5.6 inf nan 0x10 7", {7}, 4},
    };
    // Shared by all rows without a reset; entries from n on may be left over from an earlier row.
    std::array<double, read_numbers_limit> numbers{};
    for (const auto& c : cases) {
        platform::headless_host::instance().clear_messages();
        const std::size_t n = read_numbers(c.line, numbers);
        EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(n)),
                  c.numbers)
            << c.line;
        EXPECT_EQ(message_texts().size(), c.messages) << c.line;
        for (const auto& text : message_texts())
            EXPECT_EQ(text, "Not able to read line!");
    }
}

TEST_F(ReadNumbers, StopsStoringAfterTheLimit)
{
    // The return value counts the stored numbers, not those found, and the blank at the end of the
    // line adds no message.
    std::string line;
    for (int i = 1; i <= 503; ++i)
        line += std::to_string(i) + " ";
    std::array<double, read_numbers_limit> numbers{};
    EXPECT_EQ(read_numbers(line, numbers), 501u);
    EXPECT_EQ(numbers[500], 501.0);
    EXPECT_EQ(message_texts().size(), 2u); // the 502nd and the 503rd
}

TEST(SplitAtTabs, Items)
{
    std::array<std::string, split_at_tabs_limit> items;
    // Runs of tabs and items made of blanks yield no empty entries. Blanks in front of an item are
    // dropped, but those behind it go only at the end of the line: "second " keeps its blank,
    // "third" does not.
    const struct
    {
        const char* line;
        std::vector<std::string> items;
    } cases[] = {
        {"a\t\tb", {"a", "b"}},
        {"  first item\t second \tthird  ", {"first item", "second ", "third"}},
        {"", {}},
        {" \t \t", {}},
        {"one", {"one"}},
    };
    for (const auto& c : cases) {
        const std::size_t n = split_at_tabs(c.line, items);
        EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n)),
                  c.items)
            << c.line;
    }
}

TEST(SplitAtTabs, MoreThanTheLimitIsARangeError)
{
    std::array<std::string, split_at_tabs_limit> items;
    std::string line = "x";
    // One "x" and fifty more make 51 items, which just fit; the next item throws.
    for (int i = 1; i < 51; ++i)
        line += "\tx";
    EXPECT_EQ(split_at_tabs(line, items), 51u);
    EXPECT_THROW(split_at_tabs(line + "\ty", items), std::out_of_range);
}

class ReadNumbersWithDecimalComma : public zento_test::comma_locale
{
};

TEST_F(ReadNumbersWithDecimalComma, LocaleLeftAlone)
{
    // In such a locale the C library's number functions expect a comma, so 2.25 would be cut to 2
    // if the reader relied on them without care for the locale.
    std::array<double, read_numbers_limit> numbers{};
    EXPECT_EQ(read_numbers("1,5 2.25", numbers), 2u);
    EXPECT_EQ(numbers[0], 1.5);
    EXPECT_EQ(numbers[1], 2.25);
    EXPECT_STREQ(std::localeconv()->decimal_point, ","); // the caller's locale is as it was
}

} // namespace
