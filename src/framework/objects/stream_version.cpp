#include "framework/objects/stream_version.h"

#include <cmath>

namespace framework {

float write_version = program_version;
float read_version = 0.0f;

bool readable_version(float version)
{
    return std::isfinite(version) && version > 0.0f && version <= write_version;
}

std::string version_refusal_text(float version, std::string_view younger_text)
{
    // Versions count up from 1 in steps of hundredths; anything from 8 on is no version but the bytes
    // of something else (four letters of a text file read as at least 8).
    constexpr float no_version_from = 8.0f;
    if (std::isfinite(version) && version > write_version && version < no_version_from)
        return std::string(younger_text);
    return std::string(damaged_version_text);
}

void write_section_end(platform::config_stream& stream)
{
    stream.write_byte(section_end);
}

void read_section_end(platform::config_stream& stream)
{
    (void)stream.read_byte();
}

} // namespace framework
