/*
 * Tries ever shorter texts for a number until the caller's width test accepts one.
 */
#include "framework/workbook/fitted_number.h"

#include <charconv>
#include <cmath>

namespace framework::detail {

std::string fitted_number_text(double value, const std::function<bool(std::string_view)>& fits)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // Infinity and NaN have no digits to drop, so they are returned even when too wide.
    if (fits(std::string_view(buf, std::size_t(r.ptr - buf))) || !std::isfinite(value)) return {buf, r.ptr};
    // Each pass rounds the original value afresh, so rounding errors do not add up.
    for (int digits = 15; digits >= 1; --digits) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
        const std::string_view text(buf, std::size_t(r.ptr - buf));
        if (fits(text)) return std::string(text);
    }
    std::string marks;
    // The cap ends the loop if the test accepts any width; if not even one mark fits, the result
    // is empty.
    while (marks.size() < 64 && fits(marks + '#'))
        marks += '#';
    return marks;
}

} // namespace framework::detail
