/*
 * Cuts request texts purely by the position of separators and brackets, without checking their
 * syntax.
 */
#include "framework/text/request_text.h"

namespace framework {

namespace {
std::string field_of(std::string_view text, std::int32_t n, char separator)
{
    // Each pass drops one field and its separator: "n at 500 nm" with n = 3 leaves "500 nm", and
    // the return then takes "500".
    for (std::int32_t field = 1; field < n; ++field) {
        const auto cut = text.find(separator);
        if (cut == std::string_view::npos) return {};
        text.remove_prefix(cut + 1);
    }
    // In the last field find gives npos, and substr then takes the whole rest.
    return std::string(text.substr(0, text.find(separator)));
}
} // namespace

std::string function_name_part(std::string_view request)
{
    const auto open = request.rfind('(');
    if (open == std::string_view::npos) return {};
    return std::string(request.substr(0, open));
}

std::string function_argument_part(std::string_view request)
{
    // "thickness(layer(1))" gives "1" here, and "thickness(layer" as its name part.
    const auto open = request.rfind('(');
    if (open == std::string_view::npos) return {};
    const auto close = request.find(')', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(request.substr(open + 1, close - open - 1));
}

std::string word_of(std::string_view text, std::int32_t n)
{
    return field_of(text, n, ' ');
}

std::string item_of(std::string_view text, std::int32_t n)
{
    return field_of(text, n, ',');
}

} // namespace framework
