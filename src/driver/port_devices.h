#pragma once
// Which device a port name "COM1".."COM10" stands for: the setting VEXDRV_COM<n> from the environment,
// then from the parameter file being loaded, else /dev/ttyS<n-1>.
#include <string>

#include "serial/serial_device.h"

namespace vexdrv::detail {

class profile_file;

/// The number written after the first three characters of a port name; -1 when there is none.
using serial::port_number_of;

/// The device path for port number n (1 to 10).
std::string device_for_port(int number);

/// While it lives, device_for_port also consults the given section of this parameter file.
class port_setting_scope {
 public:
  port_setting_scope(const profile_file& file, const std::string& section);
  ~port_setting_scope();
  port_setting_scope(const port_setting_scope&) = delete;
  port_setting_scope& operator=(const port_setting_scope&) = delete;

 private:
  const profile_file* previous_file_;
  std::string previous_section_;
};

}  // namespace vexdrv::detail
