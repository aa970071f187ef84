/*
 * Cuts text into lines and takes numbers from it, either from the start of a piece of text or one
 * after another through a reader with a moving position. The reader's methods share that position
 * and a failure flag: once a conversion fails, the flag stays set and later reads leave the
 * position alone. The end of the text is no failure, so callers tell the two apart by asking for
 * the flag. The returned views point into the caller's text, which must outlive them.
 */
#include "framework/spectrum/text_reading_impl.h"

#include <limits>

#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework::detail {

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A CR at the end of a last line without LF is dropped here too, whereas read_line keeps
        // it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

namespace {
bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the longest number at the start of the text (0 when there is none).
std::size_t number_length(std::string_view t)
{
    // `end` marks the last place where a complete number stopped, while `i` and `j` look ahead.
    // For "-.5E+" the fraction moves `end` to 3, the exponent finds no digit, and the length stays
    // 3.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t int_start = i;
    while (i < t.size() && is_digit(t[i]))
        ++i;
    std::size_t digits = i - int_start;
    std::size_t end = digits > 0 ? i : 0;
    if (i < t.size() && t[i] == '.') {
        std::size_t j = i + 1;
        const std::size_t frac_start = j;
        while (j < t.size() && is_digit(t[j]))
            ++j;
        if (j > frac_start) {
            digits += j - frac_start;
            end = j;
        } else if (digits > 0) {
            end = i; // "12." stops before the point
        }
        i = j;
    }
    // A sign, a point or both without a digit are no number.
    if (digits == 0) return 0;
    // Goes back from a point without fraction digits, so "12.e5" has length 2 and its "e5" is not
    // taken as an exponent.
    i = end;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t exp_start = j;
        while (j < t.size() && is_digit(t[j]))
            ++j;
        if (j > exp_start) end = j;
    }
    return end;
}

// Longer tokens count as damage and set the failure flag, whether they are read or skipped.
constexpr std::size_t max_token_length = 64;
} // namespace

double leading_number(std::string_view text)
{
    const std::size_t n = number_length(text);
    if (n == 0) return 0;
    // Trailing text is cut off before the conversion: "12.5 nm" hands over "12.5". A number that
    // parse_double refuses gives 0 as well.
    return platform::parse_double(text.substr(0, n)).value_or(0);
}

std::optional<std::string_view> token_reader::next_token()
{
    if (failed_) return std::nullopt;
    // The cast matters where char is signed: characters above 127 would be negative and pass for
    // separators.
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32)
        ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > 32)
        ++pos_;
    // The position stays on the separator after the token. A following read_line therefore gives
    // the rest of the same line, and skip_line moves to the line after it.
    return text_.substr(start, pos_ - start);
}

std::optional<double> token_reader::read_real()
{
    const auto token = next_token();
    // Nothing is marked as failed here: either the flag is already set or the text has ended.
    if (!token) return std::nullopt;
    const auto value = token->size() <= max_token_length ? platform::parse_double(*token) : std::nullopt;
    if (!value) failed_ = true;
    return value;
}

std::optional<float> token_reader::read_float()
{
    const auto value = read_real();
    if (!value) return std::nullopt;
    // Tested before the cast, because converting a double beyond the float range is undefined
    // behaviour.
    if (!platform::fits_float32(*value)) {
        failed_ = true;
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<std::int32_t> token_reader::read_integer()
{
    const auto token = next_token();
    if (!token) return std::nullopt;
    const auto value = token->size() <= max_token_length ? platform::parse_int(*token) : std::nullopt;
    // The range is tested before narrowing; 2147483648, one above the largest value, sets the flag
    // instead of wrapping.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        failed_ = true;
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

void token_reader::skip_token()
{
    const auto token = next_token();
    // The token is not converted, so text that is no number passes; only its length can fail.
    if (token && token->size() > max_token_length) failed_ = true;
}

void token_reader::skip_line()
{
    if (failed_) return;
    const std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
}

std::string_view token_reader::read_line()
{
    if (failed_) return {};
    const std::size_t end = text_.find('\n', pos_);
    std::string_view line =
        text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    // Only a CR directly before an LF is removed; a last line without LF is returned as it stands.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    return line;
}

} // namespace framework::detail
