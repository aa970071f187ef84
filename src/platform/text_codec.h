// Text inside the program is UTF-8; files and binary streams hold 8-bit Windows-1252 text.
#pragma once
#include <string>
#include <string_view>

namespace platform {

/// Windows-1252 bytes to UTF-8 (bytes without a character in the code page keep their Latin-1 meaning).
std::string cp1252_to_utf8(std::string_view bytes);

/// UTF-8 to Windows-1252 bytes; a character the code page lacks becomes "?".
std::string utf8_to_cp1252(std::string_view text);

/// Number of characters (code points) of a UTF-8 text: lengths in records count characters.
std::size_t utf8_length(std::string_view text);

} // namespace platform
