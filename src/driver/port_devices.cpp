#include "driver/port_devices.h"

#include <cctype>
#include <cstdlib>

#include "driver/profile_file.h"

namespace vexdrv::detail {

namespace {
const profile_file* loading_file = nullptr;
std::string loading_section;
}  // namespace

int port_number_of(const std::string& name) {
  if (name.size() <= 3 || !std::isdigit(static_cast<unsigned char>(name[3]))) return -1;
  int number = 0;
  for (std::size_t i = 3; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
    number = number * 10 + (name[i] - '0');
    if (number > 1000000) break;  // far outside the table; no need to read further
  }
  return number;
}

std::string device_for_port(int number) {
  const std::string key = "VEXDRV_COM" + std::to_string(number);
  if (const char* value = std::getenv(key.c_str()); value && *value) return value;
  if (loading_file) {
    std::string value = loading_file->get(loading_section, key, "", 260);
    if (!value.empty()) return value;
  }
  return "/dev/ttyS" + std::to_string(number - 1);
}

port_setting_scope::port_setting_scope(const profile_file& file, const std::string& section)
    : previous_file_(loading_file), previous_section_(loading_section) {
  loading_file = &file;
  loading_section = section;
}

port_setting_scope::~port_setting_scope() {
  loading_file = previous_file_;
  loading_section = previous_section_;
}

}  // namespace vexdrv::detail
