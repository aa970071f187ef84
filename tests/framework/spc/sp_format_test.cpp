// SP files: the binary variant read and written, the variant with a text header, and damaged files.
#include <gtest/gtest.h>

#include "framework/spc/sp_format.h"
#include "framework/spc/spc_bytes.h"
#include "framework/spc/spc_messages.h"
#include "support/numeric_compare.h"

namespace {

using namespace framework::spc;
using spc_test::bytes;

// The current grid passed to every read: 3 points from x 1 to 2. Its values 7, 8, 9 appear in no
// expected result, so a reader that returned old values would fail the comparisons.
const equidistant_values before{3, 1, 2, {7, 8, 9}};

TEST(sp_read, binary_variant_scales_by_multiplier_over_divisor)
{
    // M 10000 and D 4194304: one unit is 1/4194304; the larger x comes first in the header.
    const auto file = spc_test::binary_sp(3, 400000, 40000, 4194304, 10000, {4194304, -2097152, 0});
    // The x fields hold hundredths, so 400000 and 40000 give 4000 and 400. The value -2097152 /
    // 4194304 is exactly -0.5, which is why the whole grid can be compared for equality.
    const auto r = read_sp(file.get(), before);
    ASSERT_TRUE(r.values);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(*r.values, (equidistant_values{3, 400, 4000, {1, -0.5f, 0}}));

    // A value is stored * M / (10000 * D). Here that is 20000 / (2 * 10000) = 1, so 3 and -5 come
    // back as stored; a reader that ignored M would give 1.5 and -2.5.
    const auto other_scale = spc_test::binary_sp(2, 200, 100, 2, 20000, {3, -5});
    EXPECT_EQ(read_sp(other_scale.get(), before).values->y_values, (std::vector<float>{3, -5}));
}

TEST(sp_read, binary_header_with_fewer_than_two_points_is_refused_with_its_reason)
{
    // The file holds two values in each case, so only the announced count can cause the refusal.
    for (std::int32_t n : {1, 0, -5}) {
        const auto r = read_sp(spc_test::binary_sp(n, 200, 100, 4194304, 10000, {1, 2}).get(), before);
        EXPECT_FALSE(r.values);
        EXPECT_EQ(r.messages, std::vector<std::string>{messages::bad_point_count});
    }
}

TEST(sp_read, text_header_variant)
{
    // F 0.5 and O 1; G6 3000 is the x of the first value, the largest; the values fill the grid from
    // its end whatever the sign of the step.
    for (const char* step : {"-10", "10"}) {
        // The lowest x is 3000 - 3 * 10 = 2970 for both signs. The stored 2, 4, 6, 8 become 2, 3,
        // 4, 5 by 0.5 * v + 1 and are then reversed, because the first stored value belongs to the
        // largest x.
        const auto file = spc_test::text_sp({"0.5", "1", "3000", step, "4"}, "#DATA", {2, 4, 6, 8});
        const auto r = read_sp(file.get(), before);
        ASSERT_TRUE(r.values) << step;
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(*r.values, (equidistant_values{4, 2970, 3000, {5, 4, 3, 2}})) << step;
    }
}

TEST(sp_read, text_header_conversion_faults_are_reported_line_by_line)
{
    // G4 fails (0 taken), the rest goes on.
    const auto file = spc_test::text_sp({"x1", "2", "100", "1", "2"}, "#DATA", {5, 6});
    // With F taken as 0 both values collapse to O: 0 * 5 + 2 and 0 * 6 + 2. The fault is reported,
    // yet the read still succeeds, so callers can get values and messages together.
    const auto r = read_sp(file.get(), before);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.messages,
              std::vector<std::string>{"Error converting string G4 to floating point number! Error code:1"});
    EXPECT_EQ(*r.values, (equidistant_values{2, 99, 100, {2, 2}}));

    // A step that fails as well is 0: the messages come in order, then the grid without extent is
    // refused.
    const auto no_step = spc_test::text_sp({"x1", "2", "100", "step", "2"}, "#DATA", {5, 6});
    const auto refused = read_sp(no_step.get(), before);
    EXPECT_FALSE(refused.values);
    EXPECT_EQ(refused.messages,
              (std::vector<std::string>{"Error converting string G4 to floating point number! Error code:1",
                                        "Error converting string G7 to floating point number!",
                                        messages::equal_x_limits}));
}

TEST(sp_read, text_header_without_a_count_fills_the_current_points)
{
    // The three values match the three points of the current grid. The step of 1 is not used to
    // find xmin: that would give 48, not the 1 that is kept.
    const auto file = spc_test::text_sp({"1", "0", "50", "1", "many"}, "#DATA", {1, 2, 3});
    const auto r = read_sp(file.get(), before);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.messages, std::vector<std::string>{"Error converting string G8 to integer!"});
    // The grid keeps its points and xmin; G6 becomes xmax.
    EXPECT_EQ(*r.values, (equidistant_values{3, 1, 50, {3, 2, 1}}));
}

TEST(sp_read, text_header_without_data_marker_is_refused)
{
    // A new grid with the old values on it would be a misread.
    const auto file = spc_test::text_sp({"1", "0", "50", "1", "2"}, "#DAT", {1, 2});
    // The header fields are valid and two values follow, so the missing last letter of the marker
    // is the only reason to refuse.
    const auto r = read_sp(file.get(), before);
    EXPECT_FALSE(r.values);
    EXPECT_EQ(r.messages, std::vector<std::string>{messages::no_data_marker});
}

TEST(sp_read, damaged_files_are_refused_with_a_message)
{
    // The count lies at offsets 10 to 13, low byte first, so 0x7f at 13 makes it 0x7f000002, over
    // two thousand million. Four times that does not fit in 32 bits, so a size check must be done
    // in a wider type.
    auto huge = spc_test::binary_sp(2, 200, 100, 4194304, 10000, {1, 2});
    huge[13] = 0x7f;
    const auto text = spc_test::text_sp({"1", "0", "50", "1", "3"}, "#DATA", {1, 2, 3});
    // Each file is meant to fail for one reason. In the last case, for example, 1e38 * 100 is
    // 1e40, beyond the largest float of about 3.4e38, although factor and stored value are each
    // valid.
    struct
    {
        const char* name;
        bytes file;
        const char* message;
    } const cases[] = {
        {"two bytes", bytes().text("PE"), messages::header_incomplete},
        {"later version", bytes().text("PEPE").text(std::string(600, ' ')), messages::later_sp_version},
        {"short binary header", spc_test::binary_sp(2, 200, 100, 4194304, 10000, {1, 2}).cut(300),
         messages::header_incomplete},
        {"huge count", huge, messages::data_incomplete},
        {"values cut", spc_test::binary_sp(3, 200, 100, 4194304, 10000, {1, 2}), messages::data_incomplete},
        {"divisor 0", spc_test::binary_sp(2, 200, 100, 0, 10000, {1, 2}), messages::zero_divisor},
        {"no #GR", bytes().text("PE header\r\n#G\r\nR\r\n#DATA\r\n"), messages::no_gr_block},
        {"header ends in the block", bytes(text).cut(60), messages::header_incomplete},
        {"header ends without CR", bytes().text("PE #GR\r\n1\r\n2\r\n3\r\n0.5\r\n1\r\n3000"),
         messages::header_incomplete},
        {"text count 1", spc_test::text_sp({"1", "0", "50", "1", "1"}, "#DATA", {1}),
         messages::bad_point_count},
        {"text count huge", spc_test::text_sp({"1", "0", "50", "1", "99999999999"}, "#DATA", {1, 2}),
         messages::bad_point_count},
        {"text values cut", spc_test::text_sp({"1", "0", "50", "1", "300000000"}, "#DATA", {1, 2}),
         messages::data_incomplete},
        {"grid without data beyond the file", spc_test::text_sp({"1", "0", "50", "1", "100"}, "#DATA", {}),
         messages::data_incomplete},
        {"x beyond float", spc_test::text_sp({"1", "0", "1e300", "1", "2"}, "#DATA", {1, 2}),
         messages::bad_x_range},
        {"value beyond float", spc_test::text_sp({"1e38", "0", "5", "1", "2"}, "#DATA", {100, 2}),
         messages::bad_values},
    };
    for (const auto& c : cases) {
        const auto r = read_sp(c.file.get(), before);
        EXPECT_FALSE(r.values) << c.name;
        // This must stop the test, since back() on an empty vector is undefined.
        ASSERT_FALSE(r.messages.empty()) << c.name;
        // Only the last message is compared, because reports of single header lines may come
        // before the reason for the refusal.
        EXPECT_EQ(r.messages.back(), c.message) << c.name;
    }
}

TEST(sp_write, round_trip_and_published_header_fields)
{
    // The value 511.9 lies just below the limit of 512, where the scaled value would reach 2^31.
    // The value 1e-6 scales to about 4.2 units, so it survives only as a small whole number.
    const equidistant_values v{5, 400, 800, {0.25f, -1.5f, 511.9f, 0, 1e-6f}};
    const auto out = write_sp(v, "glass");
    ASSERT_TRUE(out.message.empty());
    ASSERT_EQ(out.bytes.size(), 512u + 20u);
    // The expected first 40 bytes. The int16 after the x limits is the spacing in hundredths: (800
    // - 400) / 4 = 100, stored as 10000. Padding bytes are compared too and must be zero.
    bytes header;
    header.pad_to(9)
        .u8(4)
        .i32(5)
        .i32(80000)
        .i32(40000)
        .i16(10000)
        .u8(0)
        .u8(2)
        .pad_to(28)
        .i32(4194304)
        .i32(0)
        .i32(100);
    // The comparison runs over the length of the expected header and relies on the size assertion
    // above to stay inside the output.
    EXPECT_TRUE(std::equal(header.get().begin(), header.get().end(), out.bytes.begin()));
    EXPECT_EQ(std::string(out.bytes.begin() + 146, out.bytes.begin() + 148), "%T");
    EXPECT_EQ(std::string(out.bytes.begin() + 150, out.bytes.begin() + 152), "NM");
    EXPECT_EQ(std::string(out.bytes.begin() + 176, out.bytes.begin() + 246), "glass" + std::string(65, ' '));
    EXPECT_EQ(out.bytes[252], 0x10); // 10000
    EXPECT_EQ(out.bytes[253], 0x27);

    const auto back = read_sp(out.bytes, before);
    ASSERT_TRUE(back.values);
    EXPECT_EQ(back.values->no_points, 5);
    // The limits are stored in hundredths, so 0.01 is one stored step.
    EXPECT_NEAR(back.values->xmin, 400, 0.01);
    EXPECT_NEAR(back.values->xmax, 800, 0.01);
    // The tolerance is one stored unit, the most that conversion to an integer can lose.
    EXPECT_TRUE(zento_test::values_near(back.values->y_values, v.y_values, 1.0 / 4194304));
}

TEST(sp_write, comment_is_cut_to_seventy_characters)
{
    // Uncut, 80 characters from offset 176 would run to 255 and overwrite the multiplier at 252.
    const std::string long_comment(80, 'c');
    const auto out = write_sp(equidistant_values{2, 0, 1, {0, 0}}, long_comment);
    EXPECT_EQ(std::string(out.bytes.begin() + 176, out.bytes.begin() + 246), std::string(70, 'c'));
    EXPECT_EQ(out.bytes[246], 0);
}

TEST(sp_write, out_of_range_input_is_refused)
{
    // 512 * 4194304 is 2^31, one more than an int32 holds. NaN needs care because it compares
    // false with both limits. An x of 1e9 is 1e11 in hundredths, also beyond int32.
    struct
    {
        equidistant_values v;
        const char* message;
    } const cases[] = {
        {{2, 0, 1, {512, 0}}, messages::values_out_of_range},
        {{2, 0, 1, {-512.5f, 0}}, messages::values_out_of_range},
        {{2, 0, 1, {NAN, 0}}, messages::values_out_of_range},
        {{1, 0, 1, {0}}, messages::too_few_points},
        {{2, 0, 1e9f, {0, 0}}, messages::range_out_of_range},
        {{2, 0, 400, {0, 0}}, messages::range_out_of_range}, // spacing 40000 beyond int16
        {{2, 0, INFINITY, {0, 0}}, messages::range_out_of_range},
    };
    for (const auto& c : cases) {
        const auto out = write_sp(c.v, "");
        // A refusal yields no bytes at all, so no partial file can be taken for a result.
        EXPECT_TRUE(out.bytes.empty());
        EXPECT_EQ(out.message, c.message);
    }
}

} // namespace
