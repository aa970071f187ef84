/*
 * Resolves port numbers to device paths with the help of two shared variables, which a live
 * port_setting_scope points at the section being loaded. Scopes nest: each restores what it found.
 */
#include "driver/port_devices.h"

#include "driver/profile_file.h"
#include "serial/serial_device.h"

namespace vexdrv::detail {

namespace {
// Borrowed, so the file must outlive its scope. When null, device_for_port skips the file lookup.
const profile_file* loading_file = nullptr;
std::string loading_section;
}  // namespace

std::string device_for_port(int number) {
  const std::string key = "VEXDRV_COM" + std::to_string(number);
  if (std::string value = serial::device_from_environment("VEXDRV_COM", number); !value.empty()) return value;
  if (loading_file) {
    std::string value = loading_file->get(loading_section, key, "", 260);
    if (!value.empty()) return value;
  }
  return serial::default_device(number);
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
