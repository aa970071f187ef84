// The "Symbol" face: its Latin letter codes stand for Greek letters, drawn here in a normal face.
#pragma once
#include <string>
#include <string_view>

namespace qt {

/// Whether a face name is the Symbol face (compared without regard to case).
bool is_symbol_face(std::string_view face);
/// The Greek letter the Symbol face shows for a Latin letter (as a Unicode code point), or the character
/// itself for anything else.
char32_t symbol_letter(char32_t c);
/// Maps every Latin letter of a UTF-8 text to its Greek letter of the Symbol face; the rest stays.
std::string symbol_to_greek(std::string_view utf8);

} // namespace qt
