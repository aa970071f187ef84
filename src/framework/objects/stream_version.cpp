#include "framework/objects/stream_version.h"

#include <cmath>

namespace framework {

float write_version = program_version;
float read_version = 0.0f;

bool readable_version(float version)
{
    return std::isfinite(version) && version > 0.0f && version <= write_version;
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
