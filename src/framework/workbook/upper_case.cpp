/*
 * Converts text byte by byte, treating only two-byte sequences led by C3 or C5 specially and
 * copying what matches no rule.
 */
#include "framework/workbook/upper_case.h"

namespace framework::detail {

std::string upper_case(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 32);
            continue;
        }
        if ((c == 0xC3 || c == 0xC5) && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            // For example é, C3 A9, becomes É, C3 89.
            if (c == 0xC3 && d >= 0xA0 && d <= 0xBE && d != 0xB7) { // à .. þ without ÷
                out += static_cast<char>(0xC3);
                out += static_cast<char>(d - 0x20);
                ++i;
                continue;
            }
            if (c == 0xC3 && d == 0xBF) { // ÿ -> Ÿ
                // Here the lead byte changes as well, so the whole pair is written.
                out += "\xC5\xB8";
                ++i;
                continue;
            }
            if (c == 0xC5 && (d == 0xA1 || d == 0x93 || d == 0xBE)) { // š œ ž
                // These capitals lie one code lower: ž, C5 BE, becomes Ž, C5 BD.
                out += static_cast<char>(0xC5);
                out += static_cast<char>(d - 1);
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace framework::detail
