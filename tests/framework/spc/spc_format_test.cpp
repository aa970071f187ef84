// SPC files of both variants read from files built byte by byte, and the writer's exponent, layout and
// round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/spc/spc_bytes.h"
#include "framework/spc/spc_format.h"
#include "framework/spc/spc_messages.h"
#include "support/numeric_compare.h"

namespace {

using namespace framework::spc;
using spc_test::bytes;

// Takes doubles so that expected values can be written as plain decimals or std::ldexp results and
// are rounded to float in one place.
std::vector<float> floats(std::initializer_list<double> v)
{
    // The braces pick the constructor from two iterators, because a pointer to double cannot
    // become a float element. It converts element by element.
    return {v.begin(), v.end()};
}

TEST(spc_read, new_variant_scales_int_values_by_the_exponent)
{
    // e = 2: one unit is 2^-30.
    const auto file = spc_test::new_spc(2, 400, 800, {{1073741824, -536870912, 0}});
    // 1073741824 is 2^30 and gives 1, -536870912 is -2^29 and gives -0.5. Both are exact in float,
    // so no tolerance is needed.
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values) << r.message;
    EXPECT_EQ(r.values->no_points, 3);
    EXPECT_EQ(r.values->xmin, 400.0f);
    EXPECT_EQ(r.values->xmax, 800.0f);
    EXPECT_EQ(r.values->y_values, floats({1.0, -0.5, 0.0}));
}

TEST(spc_read, exponent_above_128_counts_negative)
{
    // 0xFF is -1: one unit is 2^-33.
    const auto file = spc_test::new_spc(0xFF, 0, 1, {{1 << 30, 1 << 3}});
    // 255 - 256 = -1, so 2^30 becomes 2^-3 = 0.125 and 2^3 becomes 2^-30. Taken as +255, the
    // exponent would push both values beyond float.
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.values->y_values, floats({0.125, std::ldexp(1.0, -30)}));
}

TEST(spc_read, exponent_0x80_takes_the_values_as_floats)
{
    // The builder takes 32-bit integers, so each float goes in as its bit pattern, which the
    // reader must take over unscaled.
    const auto file = spc_test::new_spc(
        0x80, 1, 2, {{std::bit_cast<std::int32_t>(0.25f), std::bit_cast<std::int32_t>(-7.5f)}});
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.values->y_values, floats({0.25, -7.5}));
}

TEST(spc_read, picks_the_subfile_asked_for)
{
    // Exponent 32 makes one unit 2^0 = 1, so the stored integers are the values. Subfiles count
    // from 1, and subfile k holds 1, 2 and 3 times 10^(k-1).
    const auto file = spc_test::new_spc(32, 1, 3, {{1, 2, 3}, {10, 20, 30}, {100, 200, 300}});
    EXPECT_EQ(spc_subfile_count(file.get()), 3);
    for (int k = 1; k <= 3; ++k) {
        const auto r = read_spc(file.get(), k);
        ASSERT_TRUE(r.values) << k;
        const double base = std::pow(10.0, k - 1);
        EXPECT_EQ(r.values->y_values, floats({base, 2 * base, 3 * base})) << k;
    }
}

TEST(spc_read, descending_file_is_turned_round)
{
    // The value 1 belongs to x = 4000. When the limits are swapped the values must be reversed
    // too, or each would move to the opposite end.
    const auto file = spc_test::new_spc(32, 4000, 400, {{1, 2, 3, 4}});
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.values->xmin, 400.0f);
    EXPECT_EQ(r.values->xmax, 4000.0f);
    EXPECT_EQ(r.values->y_values, floats({4, 3, 2, 1}));
}

TEST(spc_read, old_variant_reads_word_swapped_values)
{
    // Exponent 16 in the low byte (the high byte is not part of it): one unit is 2^-16.
    const auto file = spc_test::old_spc(0x0110, 3.0f, 5000, 1000, {65536, -32768, 3 << 16});
    // 65536 * 2^-16 = 1, -32768 gives -0.5 and 3 << 16 gives 3. As x falls from 5000 to 1000, the
    // order is reversed as well.
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values) << r.message;
    EXPECT_EQ(r.values->no_points, 3);
    EXPECT_EQ(r.values->xmin, 1000.0f);
    EXPECT_EQ(r.values->xmax, 5000.0f);
    EXPECT_EQ(r.values->y_values, floats({3, -0.5, 1}));
}

TEST(spc_read, old_variant_count_rounds_halves_to_even)
{
    // This variant keeps its point count as a float. Three values are present, so rounding 2.5 up
    // to 3 would also read without an error; only the count of 2 shows the rounding rule.
    const auto file = spc_test::old_spc(32, 2.5f, 0, 1, {1, 2, 3});
    const auto r = read_spc(file.get(), 1);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.values->no_points, 2);
}

TEST(spc_read, other_version_byte_is_refused_with_its_reason)
{
    for (const std::uint8_t version : {std::uint8_t{0x4C}, std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        auto file = spc_test::new_spc(0, 1, 2, {{1, 2}});
        // Byte 1 holds the version. The rest of the file stays valid, so the refusal can come from
        // this byte alone.
        file[1] = version;
        const auto r = read_spc(file.get(), 1);
        EXPECT_FALSE(r.values);
        EXPECT_EQ(r.message, messages::unknown_spc_version);
    }
}

struct damaged_case
{
    const char* name;
    bytes file;
    std::int32_t subfile;
    const char* message;
};

TEST(spc_read, damaged_files_are_refused_with_a_message)
{
    // Bytes 4 to 7 are the point count, lowest byte first: here 0x7FFFFFFF. Four bytes for each of
    // so many points overflow 32 bits, so the size check needs a wider type to end in
    // data_incomplete.
    auto big_count = spc_test::new_spc(0, 1, 2, {{1, 2}});
    big_count[4] = 0xff, big_count[5] = 0xff, big_count[6] = 0xff, big_count[7] = 0x7f;
    // Setting the top bit turns the count 2 into 0x80000002, which is negative as a signed number.
    auto negative_count = spc_test::new_spc(0, 1, 2, {{1, 2}});
    negative_count[7] = 0x80;
    // The cuts follow the layout: 512 bytes of file header, then 32 bytes of subheader and 4 per
    // value for each subfile. 512 + 32 + 8 leaves two of three values; 512 + 40 + 20 leaves
    // subfile 1 whole and ends inside the subheader of subfile 2. An old count of 3e9 exceeds a
    // 32-bit integer and is a bad count, while 1000 is a valid count that the file cannot fill.
    const damaged_case cases[] = {
        {"one byte", bytes().u8(0), 1, messages::header_incomplete},
        {"short new header", spc_test::new_spc(0, 1, 2, {{1, 2}}).cut(300), 1, messages::header_incomplete},
        {"short old header", spc_test::old_spc(0, 2, 1, 2, {1, 2}).cut(100), 1, messages::header_incomplete},
        {"huge count", big_count, 1, messages::data_incomplete},
        {"negative count", negative_count, 1, messages::bad_point_count},
        {"one point", spc_test::new_spc(0, 1, 2, {{1}}), 1, messages::bad_point_count},
        {"values cut", spc_test::new_spc(0, 1, 2, {{1, 2, 3}}).cut(512 + 32 + 8), 1,
         messages::data_incomplete},
        {"subfile 0", spc_test::new_spc(0, 1, 2, {{1, 2}, {3, 4}}), 0, messages::no_such_subfile},
        {"subfile beyond the count", spc_test::new_spc(0, 1, 2, {{1, 2}, {3, 4}}), 3,
         messages::no_such_subfile},
        {"subfile announced but missing", spc_test::new_spc(0, 1, 2, {{1, 2}, {3, 4}}).cut(512 + 40 + 20), 2,
         messages::data_incomplete},
        {"x beyond float", spc_test::new_spc(0, 1e300, 2, {{1, 2}}), 1, messages::bad_x_range},
        {"x not a number", spc_test::new_spc(0, std::nan(""), 2, {{1, 2}}), 1, messages::bad_x_range},
        {"old count not finite", spc_test::old_spc(0, INFINITY, 1, 2, {1, 2}), 1, messages::bad_point_count},
        {"old count NaN", spc_test::old_spc(0, NAN, 1, 2, {1, 2}), 1, messages::bad_point_count},
        {"old count huge", spc_test::old_spc(0, 3e9f, 1, 2, {1, 2}), 1, messages::bad_point_count},
        {"old count beyond the file", spc_test::old_spc(0, 1000, 1, 2, {1, 2}), 1, messages::data_incomplete},
        {"old x NaN", spc_test::old_spc(0, 2, NAN, 2, {1, 2}), 1, messages::bad_x_range},
        {"old subfile 2", spc_test::old_spc(0, 2, 1, 2, {1, 2}), 2, messages::no_such_subfile},
    };
    for (const auto& c : cases) {
        const auto r = read_spc(c.file.get(), c.subfile);
        EXPECT_FALSE(r.values) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
}

TEST(spc_write, exponent_follows_the_larger_side)
{
    // A signed 32-bit value at exponent e reaches just below 2^(e-1). So 1 needs e = 2, since e =
    // 1 ends short of it, and 1000 needs 11, whose range ends at 1024. The sign plays no part: -1
    // gives 2 like 1. All zeros give 0.
    struct
    {
        float lo, hi;
        int e;
    } const cases[] = {{0, 1, 2},        {-1, 0.5f, 2}, {0, 0, 0},       {0, 0.25f, 0},
                       {-0.4f, 0.3f, 0}, {0, 1000, 11}, {-1e38f, 0, 126}};
    for (const auto& c : cases)
        EXPECT_EQ(spc_exponent(c.lo, c.hi), c.e) << c.lo << " .. " << c.hi;
}

TEST(spc_write, writes_the_published_layout)
{
    const equidistant_values v{3, 1000, 5000, {0, 1, 0.5f}};
    // The largest value 1 leads to exponent 2, so 1 is stored as 2^30 and 0.5 as 2^29. The
    // comparison covers the whole file, header bytes included.
    const auto out = write_spc(v);
    ASSERT_TRUE(out.message.empty());
    const auto expected = spc_test::new_spc(2, 1000, 5000, {{0, 1073741824, 536870912}});
    EXPECT_EQ(out.bytes, expected.get());
}

TEST(spc_write, fixed_exponent_and_values_that_do_not_fit)
{
    const equidistant_values v{2, 0, 1, {1, -2}};
    // A given exponent replaces the computed one. At 16 one unit is 2^-16, so 1 is stored as 65536
    // and -2 as -131072.
    const auto fixed = write_spc(v, 16);
    ASSERT_TRUE(fixed.message.empty());
    EXPECT_EQ(fixed.bytes, spc_test::new_spc(16, 0, 1, {{65536, -131072}}).get());
    // 40000 * 65536 = 2621440000 is above 2147483647. The writer refuses the whole spectrum and
    // returns no bytes instead of clipping the value.
    const auto refused = write_spc(equidistant_values{2, 0, 1, {1, 40000}}, 16);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(refused.message, messages::values_out_of_range);
    EXPECT_FALSE(write_spc(equidistant_values{2, 0, 1, {1, NAN}}).message.empty());
}

TEST(spc_write, round_trip_keeps_grid_and_values_within_one_unit)
{
    const std::vector<equidistant_values> spectra = {
        {5, 400, 4000, {0.1f, 0.9f, -0.3f, 0.75f, 0.0f}},
        {4, 1, 2, {1234.5f, -77.25f, 0.001f, 9999}},
        {3, -10, 10, {1e-6f, 2e-6f, -3e-6f}},
    };
    for (const auto& v : spectra) {
        const auto out = write_spc(v);
        const auto back = read_spc(out.bytes, 1);
        ASSERT_TRUE(back.values);
        EXPECT_EQ(back.values->no_points, v.no_points);
        EXPECT_EQ(back.values->xmin, v.xmin);
        EXPECT_EQ(back.values->xmax, v.xmax);
        // Byte 3 of the written file holds the exponent. With 9999 as the largest value it is 15,
        // so one unit is 2^-17, about 7.6e-6, and the small 0.001 beside it is kept only to that
        // absolute precision.
        const double unit = std::ldexp(1.0, out.bytes[3] - 32);
        EXPECT_TRUE(zento_test::values_near(back.values->y_values, v.y_values, unit));
    }
}

} // namespace
