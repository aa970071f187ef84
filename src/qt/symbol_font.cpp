/*
 * Turns text meant for the Symbol face into Unicode Greek, so that it can be drawn with an
 * ordinary font. symbol_to_greek() walks the bytes, looks each ASCII one up through
 * symbol_letter() and writes the result back as UTF-8.
 */
#include "qt/symbol_font.h"

#include <cctype>

namespace qt {

namespace {
// The Symbol face's letters for 'A'..'Z' and 'a'..'z', by their positions in that face's encoding.
constexpr char32_t upper[26] = {
    U'\u0391', U'\u0392', U'\u03A7', U'\u0394', U'\u0395', U'\u03A6', U'\u0393', U'\u0397', U'\u0399',
    U'\u03D1', U'\u039A', U'\u039B', U'\u039C', U'\u039D', U'\u039F', U'\u03A0', U'\u0398', U'\u03A1',
    U'\u03A3', U'\u03A4', U'\u03A5', U'\u03C2', U'\u03A9', U'\u039E', U'\u03A8', U'\u0396',
};
constexpr char32_t lower[26] = {
    U'\u03B1', U'\u03B2', U'\u03C7', U'\u03B4', U'\u03B5', U'\u03C6', U'\u03B3', U'\u03B7', U'\u03B9',
    U'\u03D5', U'\u03BA', U'\u03BB', U'\u03BC', U'\u03BD', U'\u03BF', U'\u03C0', U'\u03B8', U'\u03C1',
    U'\u03C3', U'\u03C4', U'\u03C5', U'\u03D6', U'\u03C9', U'\u03BE', U'\u03C8', U'\u03B6',
};

// Encodes one code point of up to U+FFFF. U+03B1 takes the two-byte branch: 0xC0 | 0x0E gives CE,
// 0x80 | 0x31 gives B1.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

bool is_symbol_face(std::string_view face)
{
    constexpr std::string_view symbol = "symbol";
    if (face.size() != symbol.size()) return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7F can be where char is signed.
    for (std::size_t i = 0; i < face.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(face[i])) != symbol[i]) return false;
    return true;
}

char32_t symbol_letter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return upper[c - U'A'];
    if (c >= U'a' && c <= U'z') return lower[c - U'a'];
    return c;
}

std::string symbol_to_greek(std::string_view utf8)
{
    std::string out;
    // Twice the input is the upper bound: a one-byte letter grows to a two-byte Greek one, other
    // bytes keep their length.
    out.reserve(utf8.size() * 2);
    for (char ch : utf8) {
        // Only ASCII letters change; the bytes of other characters pass through untouched.
        const auto b = static_cast<unsigned char>(ch);
        // In UTF-8 each byte of a multi-byte character is 0x80 or above, so this test cannot
        // mistake part of one for a letter.
        if (b < 0x80)
            append_utf8(out, symbol_letter(b));
        else
            out += ch;
    }
    return out;
}

} // namespace qt
