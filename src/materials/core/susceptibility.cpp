#include "materials/core/susceptibility.h"

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "platform/text_codec.h"

namespace materials {

std::string cut_to_characters(std::string_view text, std::size_t n)
{
    if (platform::utf8_length(text) <= n) return std::string(text);
    std::string bytes = platform::utf8_to_cp1252(text);
    bytes.resize(n);
    return platform::cp1252_to_utf8(bytes);
}

susceptibility::susceptibility()
{
    name = "Noname";
    info_text = "Empty susceptibility";
}

// The record: the name as a 31-byte zero-terminated field, the two reserved values from version 1.67 on,
// the colour from 2.24 on, then the class's own fields. No section end and no length: a reader must
// know the class to stay in step.
void susceptibility::store_config(platform::config_stream& stream)
{
    framework::write_type_name(stream, name);
    if (framework::version_at_least(framework::write_version, 1.67L)) {
        stream.write_int32(reserved_1);
        stream.write_int32(reserved_2);
    }
    if (framework::version_at_least(framework::write_version, 2.24L))
        stream.write_int32(static_cast<std::int32_t>(color));
    store_parameters(stream);
}

void susceptibility::load_config(platform::config_stream& stream)
{
    set_name(framework::read_type_name(stream));
    reserved_1 = 0;
    reserved_2 = 0;
    color = framework::button_face_color;
    if (framework::version_at_least(framework::read_version, 1.67L)) {
        reserved_1 = stream.read_int32();
        reserved_2 = stream.read_int32();
    }
    if (framework::version_at_least(framework::read_version, 2.24L))
        color = static_cast<std::uint32_t>(stream.read_int32());
    load_parameters(stream);
}

void susceptibility::add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im)
{
    accumulate_over_grid([this](float& r, float& m, float xi) { calculate(r, m, xi); }, x, re, im);
}

} // namespace materials
