#include "framework/objects/stream_version.h"

#include <cmath>

namespace framework {

float write_version = program_version;
float read_version = 0.0f;

namespace {
std::string& database_root_text()
{
    static std::string root;
    return root;
}
} // namespace

bool readable_version(float version)
{
    return std::isfinite(version) && version > 0.0f && version <= write_version;
}

void write_section_end(platform::config_stream& stream) { stream.write_byte(section_end); }

void read_section_end(platform::config_stream& stream) { (void)stream.read_byte(); }

const std::string& database_root() { return database_root_text(); }

void set_database_root(std::string root) { database_root_text() = std::move(root); }

} // namespace framework
