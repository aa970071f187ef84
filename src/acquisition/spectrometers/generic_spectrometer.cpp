/*
 * Supplies the base behaviour of a listed spectrometer: a name and colour that can be stored,
 * renaming from a list cell, and two made-up recordings. The head functions write and read the
 * start of every record, and derived classes append their own settings after it. Loading and
 * renaming both end in name_changed, so a derived class can react to the new name.
 */
#include "acquisition/spectrometers/generic_spectrometer.h"

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/user_messages.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace acquisition {

namespace {
// One length byte plus 60 bytes of name.
constexpr std::size_t name_field = spectrometer_name_length + 1;

/// The first n characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never
        // splits one. With n = 2, "aéb" is cut at byte 3, where the third character starts, giving
        // "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == n) return text.substr(0, i);
    }
    return text;
}
} // namespace

generic_spectrometer::generic_spectrometer(Tspectrometer_list* owner) : owner_list(owner) {}

void write_spectrometer_head(platform::config_stream& stream, const generic_spectrometer& s)
{
    framework::write_short_string(stream, s.name, name_field);
    if (framework::version_above(framework::write_version, 2.26L))
        stream.write_int32(static_cast<std::int32_t>(s.color));
}

void read_spectrometer_head(platform::config_stream& stream, generic_spectrometer& s)
{
    // The full 61 bytes are taken whatever the name's length, which leaves the stream at the next
    // field. The first byte is the length: 60 passes, 61 throws before the name is changed.
    platform::config_stream field(stream.read_bytes(name_field));
    if (field.bytes()[0] > spectrometer_name_length)
        throw platform::stream_error("The name of a spectrometer is longer than its field.");
    s.name = framework::read_short_string(field, name_field);
    // The writer makes the same version test. When it fails, no colour is read and the present one
    // stays.
    if (framework::version_above(framework::read_version, 2.26L))
        s.color = static_cast<std::uint32_t>(stream.read_int32());
}

void generic_spectrometer::store_config(platform::config_stream& stream)
{
    write_spectrometer_head(stream, *this);
}

void generic_spectrometer::load_config(platform::config_stream& stream)
{
    read_spectrometer_head(stream, *this);
    name_changed();
}

void generic_spectrometer::edit()
{
    framework::message_box("Dummy spectrometer: Nothing to edit!");
}

bool generic_spectrometer::set_cell_text(std::int32_t column, const std::string& text)
{
    if (column != 1) return false;
    name = first_characters(text, spectrometer_name_length);
    name_changed();
    return true;
}

std::string generic_spectrometer::recording_name(std::int32_t index) const
{
    if (index == 1) return "First";
    if (index == 2) return "Second";
    return {};
}

bool generic_spectrometer::get_recording(std::int32_t index, layers::spectrometer_recording& out)
{
    out.xmin = 400;
    out.xmax = 700;
    out.unit = framework::spectral_units::nanometre;
    out.values.assign(200, 0.0f);
    // With r = 0.5 recording 1 gets 0.305 and recording 2 gets 0.55; any other index leaves the
    // zeros.
    for (float& v : out.values) {
        const float r = static_cast<float>(platform::random_uniform());
        if (index == 1) v = 0.3f + 0.01f * r;
        if (index == 2) v = 0.5f + 0.1f * r;
    }
    return true;
}

} // namespace acquisition
