/*
 * Converts between UTF-8 text in memory and fixed-size Windows-1252 fields in a configuration
 * stream. Short strings start with a length byte, while type names have none and end at their
 * first zero. Both writers cut text that is too long, so it can come back shorter than it was.
 */
#include "framework/objects/stream_strings.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/text_codec.h"

namespace framework {

void write_short_string(platform::config_stream& stream, std::string_view text, std::size_t field_size)
{
    // One byte of the field is the length, which cannot exceed 255; a field of 31 therefore holds
    // 30 characters.
    if (field_size < 1 || field_size > 256)
        throw std::invalid_argument("short text field must hold 1 to 256 bytes");
    std::string bytes = platform::utf8_to_cp1252(text);
    // Cutting after the conversion counts one byte per character and cannot split a UTF-8
    // sequence.
    if (bytes.size() > field_size - 1) bytes.resize(field_size - 1);
    stream.write_byte(static_cast<std::uint8_t>(bytes.size()));
    stream.write_fixed(bytes, field_size - 1);
}

std::string read_short_string(platform::config_stream& stream, std::size_t field_size)
{
    if (field_size < 1 || field_size > 256)
        throw std::invalid_argument("short text field must hold 1 to 256 bytes");
    stream.require(field_size);
    // A stored length beyond the field is clamped: 200 in a field of 31 gives 30. The whole field
    // is still read, so the stream stands at the next value.
    const std::size_t n = std::min<std::size_t>(stream.read_byte(), field_size - 1);
    std::string bytes = stream.read_string_bytes(field_size - 1);
    bytes.resize(n);
    return platform::cp1252_to_utf8(bytes);
}

namespace {
std::string type_name_bytes(std::string_view type_name)
{
    std::string bytes = platform::utf8_to_cp1252(type_name);
    if (bytes.size() > type_name_field - 1) bytes.resize(type_name_field - 1);
    return bytes;
}

/// The characters of a type-name field before its first zero.
std::string type_name_text(std::string bytes)
{
    const auto zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return platform::cp1252_to_utf8(bytes);
}
} // namespace

void write_type_name(platform::config_stream& stream, std::string_view type_name)
{
    stream.write_fixed(type_name_bytes(type_name), type_name_field, 0);
}

std::string read_type_name(platform::config_stream& stream)
{
    return type_name_text(stream.read_string_bytes(type_name_field));
}

// Gives the name as it would return from a write and a read, for comparison with read_type_name.
std::string stored_type_name(std::string_view type_name)
{
    return type_name_text(type_name_bytes(type_name));
}

} // namespace framework
