// The fuzz target: the definition read from the bytes, then the checks of what the reader leaves.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "layer_definition_fuzz_targets.h"
#include "layers/stack_files/layer_definition.h"
#include "platform/text_codec.h"

int fuzz_layer_definition(const std::uint8_t* data, std::size_t size)
{
    const std::string text = platform::cp1252_to_utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const layers::layer_definition d = layers::parse_layer_definition(text);
    // A refused file gives no rows; a file gives at most one row per line it has.
    if (d.error && !d.lines.empty()) std::abort();
    const auto line_ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (d.lines.size() > line_ends) std::abort();
    if (!d.error && !d.short_file && d.lines.size() != static_cast<std::size_t>(d.count)) std::abort();
    for (const auto& l : d.lines) {
        if (l.type_name == "Begin superlattice" && l.count < 1) std::abort();
        if (l.type_name == "Concentration gradient" && l.count > layers::definition_sublayer_limit) std::abort();
        for (float v : {l.thickness, l.variation, l.c1, l.c2})
            if (!std::isfinite(v)) std::abort();
        for (float v : l.constants)
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
