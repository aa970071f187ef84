/*
 * Carries the repeat count of a superlattice through the record and the grid. The count follows
 * the base fields in the record, and its grid text is shown and edited in the variation column, so
 * that the row reads as a phrase such as "Repeat 5 times".
 */
#include "layers/rows/begin_superlattice.h"

#include "framework/text/number_text.h"

namespace layers {

void begin_superlattice::store_config(platform::config_stream& stream)
{
    generic_layer::store_config(stream);
    stream.write_int32(repeat_count);
}

void begin_superlattice::load_config(platform::config_stream& stream)
{
    generic_layer::load_config(stream);
    repeat_count = stream.read_int32();
}

std::string begin_superlattice::cell_text(std::int32_t column)
{
    switch (column) {
    case layer_column::type:
        return "_" + type_name;
    case layer_column::thickness:
        return "Repeat";
    case layer_column::variation:
        return framework::int_to_string(repeat_count, 6);
    case layer_column::superposition:
        return "times";
    default:
        return {};
    }
}

bool begin_superlattice::set_cell_text(std::int32_t column, const std::string& text)
{
    if (column != layer_column::variation) return false;
    const auto count = layer_integer_text(text);
    // The parse result is tested before it is dereferenced, and a refusal leaves the old count:
    // "0" is refused, "1" is the smallest accepted.
    if (!count || *count < 1) return false;
    repeat_count = *count;
    return true;
}

} // namespace layers
