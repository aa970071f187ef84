#pragma once
// TPort: one serial device "COM1".."COM10" in raw mode. Ports that name the same number share one open
// descriptor through a library-wide table of descriptors and user counts.
#include <cstdint>
#include <optional>
#include <string>

#include "serial/serial_device.h"

namespace vexdrv::detail {

using parity = serial::parity;

class TPort {
 public:
  TPort(const char* name, parity bits);
  virtual ~TPort();
  TPort(const TPort&) = delete;
  TPort& operator=(const TPort&) = delete;

  /// Sends count bytes; without a device nothing is sent and the write succeeds.
  bool write(int count, const std::uint8_t* bytes);
  /// Reads count bytes within the time-outs: 0 all arrived, 1 fewer before the time-out, 2 device error
  /// (buffer zero-filled). Without a device the buffer is zero-filled and the result is 0.
  int read(int count, std::uint8_t* buffer);
  void purge_input();
  void purge_output();
  void purge_both();
  /// Programs rate / multiplier into the device; true when the device accepted it.
  bool set_rate(std::uint32_t rate);
  /// Accepts 1, 2 or 4.
  bool set_multiplier(int value);

  const std::optional<std::string>& name() const { return name_; }
  bool has_device() const { return device_ && device_->is_open(); }
  int multiplier() const { return multiplier_; }
  std::uint32_t programmed_rate() const { return dcb_rate_; }

 protected:
  /// Opens the device for the port number and applies the line settings; true when all succeeded.
  virtual bool open();

 private:
  std::optional<std::string> name_;
  serial::device* device_ = nullptr;  // the entry of the library-wide table
  std::uint32_t dcb_rate_ = 9600;
  parity parity_ = parity::none;
  int multiplier_ = 1;
  int table_index_ = 0;  // 1..10, or 0 for a name without a usable number
  bool counted_ = false;

  // Time-outs in milliseconds, with the meaning of the Windows communication time-outs.
  static constexpr int read_interval_ms = 20;
  static constexpr int read_per_byte_ms = 20;
  static constexpr int read_constant_ms = 20;
  static constexpr int write_per_byte_ms = 20;
  static constexpr int write_constant_ms = 20;
};

}  // namespace vexdrv::detail
