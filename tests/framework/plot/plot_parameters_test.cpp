/*
 * Pins down the byte layout of the plot, axis and legend records. Random bytes show that reading
 * and writing lose nothing, while known values show that fields lie at their offsets; the round
 * trip alone would not do, as two swapped fields of one size survive it. Text fields are also
 * checked for their length byte, their character set and the bytes behind a short text.
 */
#include "framework/plot/plot_parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

template <std::size_t N> std::array<std::uint8_t, N> random_bytes(unsigned seed)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(seed);
    std::array<std::uint8_t, N> b{};
    for (auto& v : b)
        v = static_cast<std::uint8_t>(gen());
    return b;
}

float float_at(const std::array<std::uint8_t, framework::plot_parameters::size>& b, std::size_t at)
{
    float v;
    // Copied, not cast, because fields need not be aligned: x.minimum lies at 528 + 258 = 786,
    // which is no multiple of 4.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(plot_parameters, any_record_is_written_back_byte_for_byte)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        // Random bytes can hold odd float patterns and leftovers behind a text's stated length;
        // from_bytes must take them as they are, without checking or tidying.
        const auto raw = random_bytes<framework::plot_parameters::size>(seed);
        EXPECT_EQ(framework::plot_parameters::from_bytes(raw).to_bytes(), raw);
        const auto axis = random_bytes<framework::axis_parameters::size>(seed);
        EXPECT_EQ(framework::axis_parameters::from_bytes(axis).to_bytes(), axis);
        const auto legend = random_bytes<framework::legend_parameters::size>(seed);
        EXPECT_EQ(framework::legend_parameters::from_bytes(legend).to_bytes(), legend);
    }
}

TEST(plot_parameters, fields_lie_at_their_offsets)
{
    framework::plot_parameters p;
    p.title.set("T");
    p.title_height = 5.5f;
    p.frame_mode = 3;
    p.pen_grid = 9;
    p.x.minimum = 400;
    p.x.factor = 1000;
    p.y.maximum = 7;
    p.y.height = 3;
    p.y.unit.set("nm");
    p.reserved[0] = 0xAB;
    const auto b = p.to_bytes();
    // A text is a length byte followed by its characters, so the title starts at 256 with 1 and
    // its T is at 257.
    EXPECT_EQ(b[256], 1);
    EXPECT_EQ(b[257], 'T');
    EXPECT_EQ(float_at(b, 512), 5.5f);
    EXPECT_EQ(b[516], 3);
    EXPECT_EQ(b[526], 9);
    EXPECT_EQ(float_at(b, 528 + 258), 400.0f);
    EXPECT_EQ(float_at(b, 528 + 790), 1000.0f);
    EXPECT_EQ(float_at(b, 1326 + 262), 7.0f);
    EXPECT_EQ(float_at(b, 1326 + 794), 3.0f);
    EXPECT_EQ(b[1326 + 534], 2);
    EXPECT_EQ(b[1326 + 535], 'n');
    EXPECT_EQ(b[2124], 0xAB);
}

// Every number of the record at its offset, each with a value of its own, so that two fields of the same
// size cannot change places unnoticed.
TEST(plot_parameters, every_number_lies_at_its_offset)
{
    framework::plot_parameters p;
    struct int16_field
    {
        std::int16_t* field;
        std::size_t at;
    };
    struct float_field
    {
        float* field;
        std::size_t at;
    };
    const int16_field shorts[] = {{&p.frame_mode, 516}, {&p.line_mode, 518},        {&p.grid_line_mode, 520},
                                  {&p.pen_data, 522},   {&p.pen_frame, 524},        {&p.pen_grid, 526},
                                  {&p.x.decimals, 784}, {&p.y.decimals, 1326 + 256}};
    std::vector<float_field> floats = {{&p.title_height, 512}};
    // Both axes have the same layout, 798 bytes apart, so one list of offsets serves both:
    // y.factor lies at 1326 + 790 = 2116.
    for (const auto& [axis, base] : {std::pair{&p.x, std::size_t{528}}, std::pair{&p.y, std::size_t{1326}}})
        for (const float_field f : {float_field{&axis->minimum, 258}, float_field{&axis->maximum, 262},
                                    float_field{&axis->ticks, 266}, float_field{&axis->offset, 270},
                                    float_field{&axis->length, 274}, float_field{&axis->factor, 790},
                                    float_field{&axis->height, 794}})
            floats.push_back({f.field, base + f.at});
    std::int16_t next_short = 101;
    for (const auto& f : shorts)
        *f.field = next_short++;
    // The fifteen values from 1.25 to 15.25 are exact in a float, so they can be compared with
    // EXPECT_EQ.
    float next_float = 1.25f;
    for (const auto& f : floats)
        *f.field = next_float++;
    const auto b = p.to_bytes();
    next_short = 101;
    for (const auto& f : shorts) {
        std::int16_t v;
        std::memcpy(&v, b.data() + f.at, 2);
        EXPECT_EQ(v, next_short++) << "offset " << f.at;
    }
    next_float = 1.25f;
    for (const auto& f : floats)
        EXPECT_EQ(float_at(b, f.at), next_float++) << "offset " << f.at;
    const framework::plot_parameters back = framework::plot_parameters::from_bytes(b);
    EXPECT_EQ(back.pen_frame, p.pen_frame);
    EXPECT_EQ(back.y.length, p.y.length);
}

TEST(plot_parameters, a_shorter_text_keeps_the_bytes_behind_it)
{
    auto raw = random_bytes<framework::plot_parameters::size>(7);
    framework::plot_parameters p = framework::plot_parameters::from_bytes(raw);
    // Only bytes 256 to 258 may change; 259 to 511 are the unused rest of the title, up to
    // title_height at 512.
    p.title.set("ab");
    const auto b = p.to_bytes();
    EXPECT_EQ(b[256], 2);
    EXPECT_EQ(b[257], 'a');
    EXPECT_EQ(b[258], 'b');
    for (std::size_t i = 259; i < 512; ++i)
        ASSERT_EQ(b[i], raw[i]) << i;
}

TEST(record_text, holds_windows_1252_cut_to_255_characters)
{
    framework::record_text t;
    // The length counts stored characters, not UTF-8 bytes: three bytes go in, two are kept, and
    // get turns them back into three.
    t.set("\xC2\xB5m"); // micro sign, m
    EXPECT_EQ(t.bytes[0], 2);
    EXPECT_EQ(t.bytes[1], 0xB5);
    EXPECT_EQ(t.get(), "\xC2\xB5m");
    // One length byte can count to 255 at most, so the last 45 of the 300 characters are dropped.
    t.set(std::string(300, 'x'));
    EXPECT_EQ(t.bytes[0], 255);
    EXPECT_EQ(t.get().size(), 255u);
}

TEST(legend_parameters, fields_lie_at_their_offsets)
{
    framework::legend_parameters l;
    l.top = 150;
    l.width = 60;
    l.kept = -5;
    l.entry_flags[50] = 1;
    const auto b = l.to_bytes();
    EXPECT_EQ(b[0], 150);
    EXPECT_EQ(b[16], 60);
    // In two's complement the lowest byte of -5 is 0xFB, and the lowest byte is stored first.
    EXPECT_EQ(b[20], 0xFB);
    EXPECT_EQ(b[74], 1);
}

} // namespace
