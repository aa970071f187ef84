/*
 * Converts between UTF-8 and the length-prefixed Windows-1252 bytes of a record text.
 */
#include "framework/plot/record_text.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace framework {

std::string record_text::get() const
{
    // A length byte is at most 255, so the view stays inside the 256 bytes.
    const std::size_t n = bytes[0];
    return platform::cp1252_to_utf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + 1), n));
}

void record_text::set(std::string_view utf8)
{
    const std::string raw = platform::utf8_to_cp1252(utf8);
    // The cut follows the conversion, so it counts single-byte characters and cannot split one.
    const std::size_t n = std::min<std::size_t>(raw.size(), size - 1);
    bytes[0] = static_cast<std::uint8_t>(n);
    std::copy_n(raw.begin(), n, bytes.begin() + 1);
}

} // namespace framework
