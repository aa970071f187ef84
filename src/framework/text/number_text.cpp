#include "framework/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/locale_info.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

// The exact decimal expansion of a finite float, without sign: integer digits, then fraction digits.
// A float has at most 39 integer and 149 fraction digits.
struct exact_digits
{
    char buf[200];
    int int_len = 0;  // digits before the point
    int frac_len = 0; // digits after it
    const char* integer() const { return buf; }
    const char* fraction() const { return buf + int_len + 1; }
};

void expand_exactly(float magnitude, exact_digits& d)
{
    int exp = 0;
    std::frexp(magnitude, &exp);
    // The lowest bit of a float is worth 2^(exp - 24), or 2^-149 for subnormals: that many fraction
    // digits make the expansion exact.
    int frac = 24 - exp;
    if (frac < 0) frac = 0;
    if (frac > 149) frac = 149;
    auto res = std::to_chars(d.buf, d.buf + sizeof d.buf - 1, magnitude, std::chars_format::fixed, frac);
    *res.ptr = '\0';
    const char* point = std::strchr(d.buf, '.');
    d.int_len = point ? static_cast<int>(point - d.buf) : static_cast<int>(res.ptr - d.buf);
    d.frac_len = point ? static_cast<int>(res.ptr - point - 1) : 0;
    if (!point) d.buf[d.int_len] = '.', d.buf[d.int_len + 1] = '\0';
}

std::string padded(std::string text, std::uint8_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Adds one unit in the last place of a digit string; true when the carry runs out of the front.
bool increment_digits(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

std::string fixed_text(float value, std::int32_t decimals)
{
    exact_digits d;
    expand_exactly(std::fabs(value), d);
    std::string digits(d.integer(), static_cast<std::size_t>(d.int_len));
    const auto kept = static_cast<std::size_t>(decimals);
    std::string frac(d.fraction(), static_cast<std::size_t>(d.frac_len));
    bool round_up = false;
    if (frac.size() > kept) {
        round_up = frac[kept] >= '5'; // the expansion is exact: a 5 here is at least one half
        frac.resize(kept);
    } else {
        frac.append(kept - frac.size(), '0');
    }
    std::string all = digits + frac;
    if (round_up && increment_digits(all)) all.insert(0, 1, '1');
    std::string out;
    if (value < 0) out += '-';
    out.append(all, 0, all.size() - kept);
    if (kept > 0) {
        out += '.';
        out.append(all, all.size() - kept, kept);
    }
    return out;
}

std::string scientific_text(float value, std::uint8_t width)
{
    int k = static_cast<int>(width) - 8;
    if (k < 2) k = 2;
    if (k > 18) k = 18;
    std::string out(1, value < 0 ? '-' : ' ');
    exact_digits d;
    expand_exactly(std::fabs(value), d);
    // All significant digits in one string, with the power of ten of the first one.
    std::string all = std::string(d.integer(), static_cast<std::size_t>(d.int_len)) +
                      std::string(d.fraction(), static_cast<std::size_t>(d.frac_len));
    const std::size_t first = all.find_first_not_of('0');
    int exponent = 0;
    std::string mantissa;
    if (first == std::string::npos) {
        mantissa.assign(static_cast<std::size_t>(k), '0');
    } else {
        exponent = d.int_len - 1 - static_cast<int>(first);
        mantissa = all.substr(first);
        bool round_up = false;
        if (mantissa.size() > static_cast<std::size_t>(k)) {
            round_up = mantissa[static_cast<std::size_t>(k)] >= '5';
            mantissa.resize(static_cast<std::size_t>(k));
        } else {
            mantissa.append(static_cast<std::size_t>(k) - mantissa.size(), '0');
        }
        if (round_up && increment_digits(mantissa)) {
            mantissa.insert(0, 1, '1');
            mantissa.pop_back();
            ++exponent;
        }
    }
    out += mantissa[0];
    out += '.';
    out.append(mantissa, 1, std::string::npos);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp_text;
    return out;
}

} // namespace

std::string real_to_string(float value, std::uint8_t width, std::int32_t decimals)
{
    if (std::isnan(value)) return padded("NAN", width);
    if (std::isinf(value)) return padded(value < 0 ? "-INF" : "INF", width);
    if (decimals >= 0 && std::fabs(value) < 1e36f)
        return padded(fixed_text(value, std::min(decimals, max_real_decimals)), width);
    return padded(scientific_text(value, width), width);
}

std::string int_to_string(std::int32_t value, std::uint8_t width)
{
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return padded(std::string(buf, res.ptr), width);
}

long double cut_number_text(std::int32_t n, long double x)
{
    // Cut with "." in place of the system's separator: it is one character either way.
    const std::string text = platform::general_float_text(static_cast<double>(x), ".");
    const std::string cut = n <= 0 ? std::string() : text.substr(0, static_cast<std::size_t>(n));
    const auto parsed = platform::parse_double(cut);
    if (!parsed) {
        std::string shown;
        for (char c : cut)
            shown += c == '.' ? platform::decimal_separator() : std::string(1, c);
        throw std::invalid_argument("'" + shown + "' is not a valid floating point value");
    }
    return *parsed;
}

} // namespace framework
