/*
 * Supplies the default behaviour of a row and the text and number conversions that rows share. The
 * conversions return an empty optional instead of a clipped value, so a caller can refuse an edit
 * and keep its old value.
 */
#include "layers/rows/generic_layer.h"

#include <limits>

#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace layers {

void generic_layer::edit_column(std::int32_t)
{
    framework::message_box("Feature not yet implemented");
}

std::string generic_layer::cell_text(std::int32_t column)
{
    return column == layer_column::type ? type_name : std::string();
}

std::string generic_layer::parameter_prefix() const
{
    return "Stack " + framework::int_to_string(stack_number, 1) + " Layer " +
           framework::int_to_string(layer_number, 2);
}

std::optional<double> layer_number_text(std::string_view text)
{
    const auto value = platform::parse_double(platform::trim_blanks(text));
    // The range is tested although a double is returned, so that callers can narrow the result to
    // float.
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> layer_integer_text(std::string_view text)
{
    const auto value = platform::parse_int(platform::trim_blanks(text));
    // Compared before the cast, which would otherwise change the number: 3000000000 exceeds
    // 2147483647 and is refused.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<float> layer_float(double value)
{
    if (!platform::fits_float32(value)) return std::nullopt;
    return static_cast<float>(value);
}

} // namespace layers
