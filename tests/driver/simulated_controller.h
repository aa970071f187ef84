#pragma once
// A controller of the QVA family simulated on a pseudo-terminal: the library opens the slave device,
// the simulator answers on the master side from its own thread (the library busy-waits on the caller's).
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vexdrv_test {

using bytes = std::vector<std::uint8_t>;

inline bytes to_bytes(const std::string& text) { return bytes(text.begin(), text.end()); }

class simulated_controller {
 public:
  enum class fault {
    wrong_echo_byte,  // the echo's last byte differs
    no_echo,          // the frame is swallowed
    no_completion,    // 'M' is echoed, the completion message never comes
    cut_transfer,     // 'D' stops after the first block of values
    silent_after_echo,  // the frame is echoed, then every byte is ignored until the next resync byte
  };

  simulated_controller();
  ~simulated_controller();
  simulated_controller(const simulated_controller&) = delete;
  simulated_controller& operator=(const simulated_controller&) = delete;

  /// The slave device the library opens.
  const std::string& device() const { return device_; }

  /// The values the 'D' transfer sends, in pixel order (index 0 first), as 16-bit words.
  void set_pixels(std::vector<std::uint16_t> values);
  /// The 16 bytes the 'K' read sends.
  void set_memory(const std::array<std::uint8_t, 16>& memory);
  /// The 16-byte lines of the 'v' text; none: the controller does not know 'v'.
  void set_version_lines(std::vector<std::string> lines);
  /// The controller's own rate; bytes sent at another host rate come out as line noise.
  void set_rate(unsigned int rate);
  unsigned int rate() const { return rate_; }
  /// The host side's current rate, read from the terminal.
  unsigned int host_rate() const;
  /// The next frame with this command letter suffers the fault.
  void inject(fault what, char command);

  /// Bytes received from the host and sent to it since the last clear.
  bytes received() const;
  bytes sent() const;
  void clear_log();

 private:
  void run();
  void take(std::uint8_t byte);
  void frame_complete();
  void send(const bytes& data);
  void send_block();

  enum class state { frame, transfer, memory, version, silent };

  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  std::atomic<bool> stop_{false};
  std::atomic<unsigned int> rate_{9600};
  mutable std::mutex mutex_;
  bytes received_, sent_;
  std::vector<std::uint16_t> pixels_;
  std::array<std::uint8_t, 16> memory_{};
  std::vector<std::string> version_lines_;
  std::vector<std::pair<fault, char>> faults_;
  // Protocol state, touched only by the simulator thread (and the setters under the mutex).
  state state_ = state::frame;
  bytes frame_;
  std::size_t next_value_ = 0;
  std::size_t cut_after_ = 0;
  std::size_t next_line_ = 0;
  std::thread thread_;
};

}  // namespace vexdrv_test
