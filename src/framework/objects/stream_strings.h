// The fixed text fields of records: short texts behind a length byte (31 or 101 bytes) and the
// 31-byte zero-terminated type names. Texts are UTF-8 inside, Windows-1252 in the stream.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/config_stream.h"

namespace framework {

/// Size of a type-name field: at most 30 characters and a terminating zero.
inline constexpr std::size_t type_name_field = 31;

/// Writes the text in a field of `field_size` bytes: a length byte, at most field_size - 1 characters
/// (the text is cut), zeros behind it.
void write_short_string(platform::config_stream& stream, std::string_view text, std::size_t field_size);
/// Reads a field written by write_short_string. A length byte beyond the field is taken as the field's
/// capacity, so a damaged field never reaches into the next one.
std::string read_short_string(platform::config_stream& stream, std::size_t field_size);

/// Writes a type name: at most 30 characters, then zeros up to 31 bytes.
void write_type_name(platform::config_stream& stream, std::string_view type_name);
/// Reads a 31-byte type name: the characters before the first zero (at most 31).
std::string read_type_name(platform::config_stream& stream);
/// A type name as read_type_name gives it back after write_type_name wrote it.
std::string stored_type_name(std::string_view type_name);

} // namespace framework
