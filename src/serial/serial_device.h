#pragma once
// One serial device in raw mode: opened exclusively, line settings through termios (any rate), input
// flushed on open, the bytes waiting in the receive queue, and non-blocking reads and writes with waits.
#include <cstddef>
#include <cstdint>
#include <string>

namespace serial {

enum class parity : std::uint8_t { none = 0, odd = 1, even = 2 };

struct line_settings
{
    unsigned int rate = 9600;
    int data_bits = 8; ///< 5 to 8
    serial::parity parity = parity::none;
    int stop_bits = 1; ///< 1 or 2
};

class device
{
  public:
    device() = default;
    ~device();
    device(const device&) = delete;
    device& operator=(const device&) = delete;

    /// Closes an open device, then opens the path for reading and writing (existing devices only, not
    /// shared: a second open of the same device fails) in raw mode with the settings; DTR and RTS are
    /// raised where the device has them. Pending input is discarded. False with error() set on failure.
    bool open(const std::string& path, const line_settings& settings);
    void close();
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    /// The system's reason for the last failure of open.
    const std::string& error() const { return error_; }

    /// Applies the settings to the open device; false when it refuses.
    bool apply(const line_settings& settings);
    bool set_rate(unsigned int rate);
    /// The device's output rate, 0 when closed or unknown.
    unsigned int rate() const;

    /// Bytes waiting in the receive queue (0 when closed).
    int in_count() const;
    /// Reads what is there, at most `count` bytes: the number read, 0 for none, -1 on a device error.
    long read_some(std::uint8_t* buffer, std::size_t count);
    /// Writes what the device takes now: the number written, 0 for none, -1 on a device error.
    long write_some(const std::uint8_t* bytes, std::size_t count);
    /// Waits at most `ms` milliseconds for input (or output room); true when there is some.
    bool wait_readable(int ms) const;
    bool wait_writable(int ms) const;
    void flush_input();
    void flush_output();

  private:
    int fd_ = -1;
    std::string error_;
};

/// The number written after the first three characters of a port name ("COM12" gives 12); -1 when none.
int port_number_of(const std::string& name);
/// The value of the environment variable prefix + n ("ZENTO_COM3"), empty when it is not set.
std::string device_from_environment(const std::string& prefix, int number);
/// The conventional device of port n: /dev/ttyS<n-1>; empty for n below 1.
std::string default_device(int number);

} // namespace serial
