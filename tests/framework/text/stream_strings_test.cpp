/*
 * Pins the stored form of a long string: an int32 length, then blocks of one length byte and 255
 * character bytes. The tests write into one stream and read its bytes through a second one,
 * checking that reading stops right behind the string or throws when the length and the blocks
 * present do not agree.
 */
#include "framework/text/stream_strings.h"

#include <gtest/gtest.h>

namespace {

using framework::read_long_string;
using framework::write_long_string;

platform::config_stream written(const std::string& text)
{
    platform::config_stream s;
    write_long_string(text, s);
    return s;
}

TEST(LongString, EncodingLayout)
{
    // The size is 4 + 256 * (length / 255 + 1). A length of 255 thus takes a full block and an
    // empty one, 516 bytes, and 600 takes 255 + 255 + 90 in three blocks, 772 bytes.
    const struct
    {
        std::size_t length;
        std::size_t bytes;
        std::vector<std::uint8_t> block_lengths;
    } cases[] = {
        {0, 260, {0}}, {1, 260, {1}}, {255, 516, {255, 0}}, {256, 516, {255, 1}}, {600, 772, {255, 255, 90}},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        const auto s = written(text);
        ASSERT_EQ(s.size(), c.bytes) << c.length;
        platform::config_stream r(s.bytes());
        EXPECT_EQ(r.read_int32(), static_cast<std::int32_t>(c.length));
        for (std::size_t k = 0; k < c.block_lengths.size(); ++k) {
            EXPECT_EQ(r.read_byte(), c.block_lengths[k]) << c.length << " block " << k;
            // A block keeps its full width however few characters it holds.
            r.skip(255);
        }
        EXPECT_TRUE(r.at_end());
    }
}

TEST(LongString, RoundTripInWindows1252)
{
    for (const std::string& text :
         {std::string(), std::string("Schichtdicke \xC2\xB5m \xC3\xA4"), std::string(1000, 'z')}) {
        auto s = written(text);
        platform::config_stream r(s.bytes());
        EXPECT_EQ(read_long_string(r), text);
        EXPECT_TRUE(r.at_end());
    }
    // "µ" and "ä" are one byte each in the stream.
    EXPECT_EQ(platform::config_stream(written("\xC2\xB5\xC3\xA4").bytes()).read_int32(), 2);
}

TEST(LongString, ReadsBlocksAsTheirLengthBytesSay)
{
    // The stored length is not compared with the characters: two blocks of 3 and 2 characters.
    platform::config_stream s;
    // 300 decides how many blocks are read, 300 / 255 + 1 = 2; their length bytes decide the
    // characters.
    s.write_int32(300);
    s.write_byte(3);
    s.write_fixed("abc", 255);
    s.write_byte(2);
    s.write_fixed("de", 255);
    s.write_byte(9); // the next field
    platform::config_stream r(s.bytes());
    EXPECT_EQ(read_long_string(r), "abcde");
    EXPECT_EQ(r.read_byte(), 9);
}

TEST(LongString, DamagedLengthsStopTheLoad)
{
    // Negative lengths are refused, and 255 already needs a second block that is not there.
    for (std::int32_t length : {-1, -255, -2147483647 - 1, 255, 2147483647}) {
        platform::config_stream s;
        s.write_int32(length);
        s.write_fixed("", 256); // one block only
        platform::config_stream r(s.bytes());
        EXPECT_THROW(read_long_string(r), platform::stream_error) << length;
    }
    // Here the length is plausible, but its single block breaks off after 100 of 256 bytes.
    platform::config_stream truncated;
    truncated.write_int32(10);
    truncated.write_fixed("", 100);
    platform::config_stream r(truncated.bytes());
    EXPECT_THROW(read_long_string(r), platform::stream_error);
}

} // namespace
