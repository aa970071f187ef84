#pragma once
// The program's serial port: "COM<n>" opened by number in raw mode, the bytes waiting, single-byte reads,
// whole writes and short waits for input. The device of COM<n> is the setting ZENTO_COM<n> from the
// environment, else /dev/ttyS<n-1>.
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/serial_device.h"

namespace platform {

/// The device path of port number n.
std::string device_of_com_port(int number);

class serial_port
{
  public:
    /// Opens COM<number> with the line settings (exclusive, pending input discarded); false with
    /// error() holding the system's reason.
    bool open(int number, const serial::line_settings& settings);
    void close() { device_.close(); }
    bool is_open() const { return device_.is_open(); }
    const std::string& error() const { return device_.error(); }

    /// Bytes waiting in the receive queue (0 when closed).
    int in_count() const { return device_.in_count(); }
    /// Takes one waiting byte; false when none is there.
    bool read_byte(std::uint8_t& byte);
    /// Writes every byte within `timeout_ms`; false when the port is closed or the device stops taking them.
    bool write_all(std::string_view bytes, int timeout_ms = 1000);
    /// Waits at most `ms` milliseconds (real time) for input; true when some is waiting.
    bool wait_for_input(int ms) const { return device_.wait_readable(ms); }

  private:
    serial::device device_;
};

} // namespace platform
