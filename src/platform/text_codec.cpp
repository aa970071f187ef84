#include "platform/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

// One conversion through iconv; a byte or character it cannot convert is replaced and skipped.
std::string convert(const char* to, const char* from, std::string_view in, char replacement_for_cp1252)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert text");
    // Closed on every way out, a failed allocation included.
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dst_left = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: the input holds something the target cannot take.
        if (replacement_for_cp1252) {
            // UTF-8 input: skip one whole character, or a broken sequence up to the next byte that
            // begins a character, and write "?".
            std::size_t length = 1;
            const auto lead = static_cast<unsigned char>(*src);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            std::size_t skip = 1;
            while (skip < length && skip < src_left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
            src += skip;
            src_left -= skip;
            if (dst_left == 0) {
                const std::size_t used = static_cast<std::size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dst_left = out.size() - used;
            }
            *dst++ = replacement_for_cp1252;
            --dst_left;
        } else {
            // Windows-1252 input: the five undefined bytes keep their Latin-1 meaning.
            const auto byte = static_cast<unsigned char>(*src);
            if (dst_left < 2) {
                const std::size_t used = static_cast<std::size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dst_left = out.size() - used;
            }
            *dst++ = static_cast<char>(0xC0 | (byte >> 6));
            *dst++ = static_cast<char>(0x80 | (byte & 0x3F));
            dst_left -= 2;
            ++src;
            --src_left;
        }
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

bool is_ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string cp1252_to_utf8(std::string_view bytes)
{
    if (is_ascii(bytes)) return std::string(bytes);
    return convert("UTF-8", "WINDOWS-1252", bytes, 0);
}

std::string utf8_to_cp1252(std::string_view text)
{
    if (is_ascii(text)) return std::string(text);
    return convert("WINDOWS-1252", "UTF-8", text, '?');
}

std::size_t utf8_length(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace platform
