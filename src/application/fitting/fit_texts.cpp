/*
 * Cuts text by way of Windows-1252, where one character is one byte, so no UTF-8 sequence is
 * split.
 */
#include "application/fitting/fit_texts.h"

#include "platform/text_codec.h"

namespace application {

std::string first_characters(const std::string& text, std::size_t n)
{
    if (platform::utf8_length(text) <= n) return text;
    std::string bytes = platform::utf8_to_cp1252(text);
    bytes.resize(n);
    return platform::cp1252_to_utf8(bytes);
}

} // namespace application
