#pragma once
// T_QVA_MC: the controller protocol on a serial port: 5-byte command frames echoed by the controller,
// resynchronisation, the baud-rate switch and the block transfers of pixel data and controller memory.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/tport.h"

namespace vexdrv::detail {

using command_frame = std::array<std::uint8_t, 5>;

/// The contents of the controller memory read by the 'K' command.
struct controller_memory {
  int pixel_count = 0;
  int detector_byte = 0;
  double grating = 0;
  double shift = 0;
  double incident_angle = 0;
  double exit_angle = 0;
  double focus = 0;
  long serial_number = 0;
};

/// The baud code of the 'B' command for a rate, -1 for a rate the controllers do not know.
int baud_code(std::uint32_t rate);

class T_QVA_MC : public TPort {
 public:
  /// Opens the port without parity and brings the controller in step at once.
  explicit T_QVA_MC(const char* device_name);

  /// Writes the frame, waits delay_ms, reads the echo: 0 equal, 2 otherwise (after a resync).
  int send_command(const command_frame& frame, int delay_ms = 10);
  /// Brings the controller back in step; always 0.
  int resync();
  /// 0 switched; 1 unknown rate; 2 no echo; 3 the host side refused the rate.
  int set_baud(std::uint32_t rate);
  /// The controller's version lines up to the first read that fails, or the fixed text when it has none.
  std::string version_text();
  /// 0 when the controller echoes the probe frame.
  int probe();
  /// The 'D' transfer into values (pixel count = values.size()): 0, or 101 when the echo or any
  /// pixel byte is missing. Signed for the near-infrared controller.
  int transfer_data(int channel, bool is_signed, std::vector<double>& values);
  /// The 'K' exchange: 0, or 101 when the echo or any byte of the memory is missing.
  int read_memory(controller_memory& memory);
};

}  // namespace vexdrv::detail
