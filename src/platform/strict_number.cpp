/*
 * Turns decimal text into a double or an int64, taking a text as a whole or refusing it, never
 * just its valid front part. For a double, a grammar check runs first, std::from_chars then
 * converts, and the decimal exponent is worked out only when from_chars reports a result out of
 * range. Integers need no separate grammar pass. Blanks around a number make either parser refuse
 * it, so callers trim such text first.
 */
#include "platform/strict_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar of a decimal floating-point text; from_chars alone would also take "inf" and "nan".
bool valid_decimal(std::string_view t)
{
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++int_digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++frac_digits;
    }
    // One side of the point may be empty: "5." and ".5" pass, while "", "+" and "." fail.
    if (int_digits + frac_digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < t.size() && is_digit(t[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == t.size();
}
// The power of ten of the first significant digit of a valid decimal text without sign.
long decimal_order(std::string_view t)
{
    long exponent = 0;
    const auto e = t.find_first_of("eE");
    if (e != std::string_view::npos) {
        auto exp_text = t.substr(e + 1);
        bool neg = !exp_text.empty() && exp_text.front() == '-';
        if (!exp_text.empty() && (exp_text.front() == '-' || exp_text.front() == '+')) exp_text.remove_prefix(1);
        // The cap keeps a long run of exponent digits from overflowing the sum.
        for (char c : exp_text) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (neg) exponent = -exponent;
        t = t.substr(0, e);
    }
    const auto point = t.find('.');
    const std::string_view int_part = t.substr(0, point);
    std::size_t first = int_part.find_first_not_of('0');
    // "1234.5e2" has four integer digits from the first nonzero one: 2 + 4 - 1 = 5, as in
    // 1.2345e5.
    if (first != std::string_view::npos) return exponent + static_cast<long>(int_part.size() - first) - 1;
    if (point == std::string_view::npos) return exponent;
    const std::string_view frac = t.substr(point + 1);
    first = frac.find_first_not_of('0');
    // "0.0012e-400" has two zeros after the point: -400 - 2 - 1 = -403.
    return first == std::string_view::npos ? exponent : exponent - static_cast<long>(first) - 1;
}
} // namespace

std::optional<double> parse_double(std::string_view text)
{
    if (!valid_decimal(text)) return std::nullopt;
    std::string_view t = text;
    bool negative = false;
    // from_chars takes no leading "+", so the sign is removed here; the grammar check has ensured
    // that the text is not empty.
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (end != t.data() + t.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here: decide from the decimal exponent whether the text
        // underflows (a tiny number, taken as 0) or overflows (no number a double can hold).
        if (decimal_order(t) > 0) return std::nullopt;
        value = 0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // Negating last keeps the sign of zero: "-0" and the underflowing "-1e-400" both give -0.0.
    return negative ? -value : value;
}

std::optional<std::int64_t> parse_int(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::string_view t = text;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Refuses a lone sign and a second one, as in "+-5".
    if (t.empty() || !is_digit(t.front())) return std::nullopt;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude, 10);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    if (negative) {
        // The negative range reaches one further: 9223372036854775808 is accepted only with a
        // minus.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
        // Subtracting unsigned wraps instead of overflowing, so that magnitude too becomes
        // INT64_MIN.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

// The result points into the caller's characters and must not outlive them; a text of blanks alone
// gives an empty view.
std::string_view trim_blanks(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace platform
