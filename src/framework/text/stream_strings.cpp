/*
 * Stores long texts as a row of fixed-size blocks. Writer and reader derive the block count from
 * the length by the same formula, so both must change together.
 */
#include "framework/text/stream_strings.h"

#include <cstdint>

#include "platform/text_codec.h"

namespace framework {

namespace {
// One length byte plus the 255 characters it can count.
constexpr std::size_t block_size = 256;
constexpr std::size_t block_chars = 255;
} // namespace

void write_long_string(std::string_view text, platform::config_stream& stream)
{
    const std::string bytes = platform::utf8_to_cp1252(text);
    stream.write_int32(static_cast<std::int32_t>(bytes.size()));
    // 300 bytes need 2 blocks, holding 255 and 45. An empty text still writes one block, and 255
    // bytes write a second, empty one.
    const std::size_t blocks = bytes.size() / block_chars + 1;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t start = k * block_chars;
        const std::size_t n = std::min(block_chars, bytes.size() - start);
        stream.write_byte(static_cast<std::uint8_t>(n));
        stream.write_fixed(std::string_view(bytes).substr(start, n), block_chars);
    }
}

std::string read_long_string(platform::config_stream& stream)
{
    const std::int32_t length = stream.read_int32();
    if (length < 0) throw platform::stream_error("Invalid text length in stream");
    const std::size_t blocks = static_cast<std::size_t>(length) / block_chars + 1;
    // Dividing the remaining size, rather than multiplying the block count, keeps a huge length
    // from overflowing the check.
    if (blocks > stream.remaining() / block_size)
        throw platform::stream_error("Text longer than the rest of the stream");
    std::string bytes;
    bytes.reserve(blocks * block_chars);
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t n = stream.read_byte();
        bytes += stream.read_string_bytes(n);
        // Skips the unused part of the block so that the next read starts at a length byte; n
        // comes from one byte, so the difference cannot go below 0.
        stream.skip(block_chars - n);
    }
    return platform::cp1252_to_utf8(bytes);
}

} // namespace framework
