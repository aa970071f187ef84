/*
 * Turns numbers into text for the exports, in fixed columns or in scientific form. The scientific
 * form is rounded by hand on a decimal digit string, and column_text falls back to it for negative
 * decimals.
 */
#include "framework/complex_field/complex_number_columns_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/text/number_text.h"

namespace framework::complex_field_detail {

std::string default_real_text(long double value)
{
    // NaN compares false with 0, so it passes the sign test and is told from infinity by isnan.
    if (!std::isfinite(value)) return value < 0 ? "-INF" : (std::isnan(value) ? " NAN" : " INF");
    // 60 significant digits decide the rounding of the 15 kept: a 5 in the 16th place rounds away
    // from zero, as the platform's output does.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.59Le", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1);
    std::string kept = digits.substr(0, 15);
    if (digits[15] >= '5') {
        std::size_t i = kept.size();
        // The carry runs left through the nines: 999999999999999.5 keeps fifteen nines with
        // exponent 14, all turn to 0, and the result is 1.00000000000000E+0015.
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[i - 1];
        }
    }
    if (value == 0) exponent = 0;
    char out[40];
    std::snprintf(out, sizeof out, "%c%c.%sE%c%04d", value < 0 ? '-' : ' ', kept[0], kept.c_str() + 1,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

std::string column_text(float value, std::int32_t size, std::int32_t decimals)
{
    if (decimals < 0) return default_real_text(value);
    // Clamped before the narrowing, since a size of 300 would otherwise wrap to 44.
    const auto width = static_cast<std::uint8_t>(std::clamp<std::int32_t>(size, 0, 255));
    return real_to_string(value, width, decimals);
}

} // namespace framework::complex_field_detail
