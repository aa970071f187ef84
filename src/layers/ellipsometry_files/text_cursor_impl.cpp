/*
 * Cuts file text into lines or into separator-delimited tokens and turns tokens into numbers.
 * Nothing is copied: the views handed out point into the caller's text, which must outlive them.
 * Both number reads of the cursor take their token from token(), which moves pos_ past it, and
 * then convert it. They share failed_, which is never cleared here, so a caller can make several
 * reads and test once at the end.
 */
#include "layers/ellipsometry_files/text_cursor_impl.h"

#include "platform/float32.h"
#include "platform/strict_number.h"

namespace layers::detail {

namespace {
// No number of a file is longer; a longer token is no number (and costs no conversion).
constexpr std::size_t longest_number = 64;

bool is_separator(char c)
{
    // Without the cast, bytes from 128 up would be negative where char is signed, and would count
    // as separators.
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::vector<std::string_view> text_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Steps over the LF; without one, start passes size() and the loop ends. "a\r\n\nb" gives
        // "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

std::optional<float> float_of(std::string_view text)
{
    if (text.size() > longest_number) return std::nullopt;
    const auto value = platform::parse_double(text);
    // The range is checked first because converting a double beyond the float range is undefined.
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::string_view> text_cursor::token()
{
    if (failed_) return std::nullopt;
    while (pos_ < text_.size() && is_separator(text_[pos_]))
        ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !is_separator(text_[pos_]))
        ++pos_;
    if (pos_ == start) {
        failed_ = true; // the end of the text
        return std::nullopt;
    }
    return text_.substr(start, pos_ - start);
}

std::optional<float> text_cursor::read_float()
{
    const auto t = token();
    if (!t) return std::nullopt;
    const auto value = float_of(*t);
    if (!value) failed_ = true;
    return value;
}

std::optional<std::int64_t> text_cursor::read_integer()
{
    const auto t = token();
    if (!t) return std::nullopt;
    const auto value = t->size() <= longest_number ? platform::parse_int(*t) : std::nullopt;
    if (!value) failed_ = true;
    return value;
}

void text_cursor::skip_line()
{
    if (failed_) return;
    const std::size_t lf = text_.find('\n', pos_);
    pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
}

} // namespace layers::detail
