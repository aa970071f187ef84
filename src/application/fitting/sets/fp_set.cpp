/*
 * Keeps one fit-parameter set as a stream record and as five editable grid columns. store and load
 * must name the same fields in the same order and widths, because the record carries no field
 * marks. The file name is UTF-8 in memory and code page 1252 in the stream, and the colour is
 * present only above a certain stream version.
 */
#include "application/fitting/sets/fp_set.h"

#include <algorithm>

#include "application/fitting/fit_texts.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace application {

namespace {
constexpr std::size_t name_field = 31;
constexpr std::size_t file_field = 256;
constexpr long double colour_version = 2.26L;
} // namespace

void fp_set::store(platform::config_stream& stream)
{
    framework::write_short_string(stream, name, name_field);
    stream.write_float32(time_limit);
    stream.write_float32(target_deviation);
    stream.write_float32(tolerance);
    std::string bytes = platform::utf8_to_cp1252(file_name);
    // The cut comes after the conversion, when one character is one byte, and leaves the last of
    // the 256 bytes for the terminating zero.
    if (bytes.size() > fp_set_file_name_length) bytes.resize(fp_set_file_name_length);
    stream.write_fixed(bytes, file_field);
    if (framework::version_above(framework::write_version, colour_version))
        stream.write_int32(static_cast<std::int32_t>(color));
}

void fp_set::load(platform::config_stream& stream)
{
    name = first_characters(framework::read_short_string(stream, name_field), 30);
    time_limit = stream.read_float32();
    target_deviation = stream.read_float32();
    tolerance = stream.read_float32();
    std::string bytes = stream.read_string_bytes(file_field);
    // Zero-terminated; a field without a zero holds 255 characters at most.
    const auto end = bytes.find('\0');
    // A zero at position 12 gives 12 bytes; with no zero, the 256 bytes read are cut to 255.
    bytes.resize(std::min(end == std::string::npos ? bytes.size() : end, fp_set_file_name_length));
    file_name = platform::cp1252_to_utf8(bytes);
    // Grey is set first because older records hold no colour. Reading one regardless would eat the
    // first bytes of whatever follows in the stream.
    color = fp_set_grey;
    if (framework::version_above(framework::read_version, colour_version))
        color = static_cast<std::uint32_t>(stream.read_int32());
}

std::string fp_set::get_cell(std::int32_t column) const
{
    switch (column) {
    case 1:
        return name;
    case 2:
        return framework::real_to_string(time_limit, 10, 2);
    case 3:
        return framework::real_to_string(target_deviation, 10, 7);
    case 4:
        return framework::real_to_string(tolerance, 10, 7);
    case 5:
        return file_name;
    default:
        return {};
    }
}

bool fp_set::set_cell(std::int32_t column, const std::string& text)
{
    switch (column) {
    case 1:
        name = first_characters(text, 30);
        return true;
    case 2:
    case 3:
    case 4: {
        const auto v = platform::parse_double(platform::trim_blanks(text));
        // The range is tested before the cast, since converting a double too large for a float is
        // undefined. Refused text leaves the field as it was.
        if (!v || !platform::fits_float32(*v)) return false;
        float& field = column == 2 ? time_limit : column == 3 ? target_deviation : tolerance;
        field = static_cast<float>(*v);
        return true;
    }
    case 5:
        file_name = first_characters(text, fp_set_file_name_length);
        return true;
    default:
        return false;
    }
}

} // namespace application
