/*
 * Plays the instrument's side of the serial protocol on the master end of a pseudo-terminal. A
 * thread polls for bytes, logs them and feeds them one by one into a state machine: five bytes
 * make a frame, which is normally echoed, and some commands then switch to a state in which single
 * request bytes fetch data. Tests set data and faults from their own thread, so mutex_ is held
 * from the logging of a chunk until its answers are sent.
 */
#include "simulated_controller.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "serial/line_speed.h"

namespace vexdrv_test {

namespace {

constexpr unsigned int rate_of_code[] = {9600, 19200, 28800, 57600, 115200, 230400, 20900, 38400, 460800};

bool known_command(std::uint8_t c) {
  return c == 'P' || c == 'I' || c == 'Z' || c == 'M' || c == 'D' || c == 'K' || c == 'B' || c == 'v' ||
         c == '?';
}

}  // namespace

simulated_controller::simulated_controller() {
  char name[128] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  device_ = name;
  termios settings{};
  tcgetattr(slave_, &settings);
  // Without raw mode the terminal would echo and translate bytes, and neither side would see the
  // stream unchanged.
  cfmakeraw(&settings);
  tcsetattr(slave_, TCSANOW, &settings);
  serial::set_line_speed(slave_, 9600);
  thread_ = std::thread([this] { run(); });
}

simulated_controller::~simulated_controller() {
  // The thread uses both descriptors, so it is joined before they are closed; the 2 ms poll
  // timeout lets it notice the flag.
  stop_ = true;
  thread_.join();
  ::close(master_);
  ::close(slave_);
}

void simulated_controller::set_pixels(std::vector<std::uint16_t> values) {
  std::lock_guard lock(mutex_);
  pixels_ = std::move(values);
}

void simulated_controller::set_memory(const std::array<std::uint8_t, 16>& memory) {
  std::lock_guard lock(mutex_);
  memory_ = memory;
}

void simulated_controller::set_version_lines(std::vector<std::string> lines) {
  std::lock_guard lock(mutex_);
  version_lines_ = std::move(lines);
}

void simulated_controller::set_rate(unsigned int rate) { rate_ = rate; }

unsigned int simulated_controller::host_rate() const { return serial::line_speed(slave_); }

// Faults on the same letter are used up one per frame, in the order injected.
void simulated_controller::inject(fault what, char command) {
  std::lock_guard lock(mutex_);
  faults_.emplace_back(what, command);
}

bytes simulated_controller::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bytes simulated_controller::sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

void simulated_controller::clear_log() {
  std::lock_guard lock(mutex_);
  received_.clear();
  sent_.clear();
}

void simulated_controller::run() {
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 2) <= 0 || !(p.revents & POLLIN)) continue;
    std::uint8_t buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    std::lock_guard lock(mutex_);
    received_.insert(received_.end(), buffer, buffer + n);
    // At a rate other than its own the controller hears noise and answers noise.
    if (host_rate() != rate_) {
      send(bytes(static_cast<std::size_t>(n), 0xFF));
      continue;
    }
    for (ssize_t i = 0; i < n; ++i) take(buffer[i]);
  }
}

void simulated_controller::send(const bytes& data) {
  sent_.insert(sent_.end(), data.begin(), data.end());
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(master_, data.data() + done, data.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// In a data state a byte that is not a valid request drops the state and becomes the first byte of
// a new frame, so the host can break off a transfer between blocks. In the silent state only 'x'
// does this.
void simulated_controller::take(std::uint8_t byte) {
  switch (state_) {
    case state::transfer:
      if (byte == '0' || byte == '*') {
        send_block();
        return;
      }
      break;
    case state::memory:
      if (byte == '*') {
        send(bytes(memory_.begin(), memory_.end()));
        state_ = state::frame;
        return;
      }
      break;
    case state::version:
      if (byte == '0') {
        // Pads with spaces or cuts to exactly 16 bytes.
        bytes line = to_bytes(version_lines_[next_line_]);
        line.resize(16, ' ');
        send(line);
        if (++next_line_ == version_lines_.size()) state_ = state::frame;
        return;
      }
      break;
    case state::silent:
      if (byte != 'x') return;
      break;
    case state::frame:
      break;
  }
  state_ = state::frame;
  frame_.push_back(byte);
  if (frame_.size() == 5) frame_complete();
}

// Sends up to 8 values, the last pixel first and the high byte first. With 12 pixels the first
// request gets pixels 11 to 4 and the second 3 to 0, after which bytes count as frames again.
void simulated_controller::send_block() {
  const std::size_t n = pixels_.size();
  bytes block;
  for (int j = 0; j < 8 && next_value_ < n; ++j, ++next_value_) {
    // The cut at 8 falls on a block boundary: the first block goes out whole and the second
    // request gets nothing. It needs more than 8 pixels to show.
    if (cut_after_ != 0 && next_value_ == cut_after_) {
      state_ = state::frame;
      send(block);
      return;
    }
    const std::uint16_t value = pixels_[n - 1 - next_value_];
    block.push_back(static_cast<std::uint8_t>(value >> 8));
    block.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
  send(block);
  if (next_value_ >= n) state_ = state::frame;
}

void simulated_controller::frame_complete() {
  bytes frame = frame_;
  // Emptied before the early returns so that the next frame starts at byte 0.
  frame_.clear();
  const std::uint8_t command = frame[0];
  bool wrong_echo = false, no_completion = false, cut = false, silent = false;
  const auto f = std::find_if(faults_.begin(), faults_.end(), [&](const auto& x) { return x.second == command; });
  if (f != faults_.end()) {
    const fault what = f->first;
    faults_.erase(f);
    if (what == fault::no_echo) return;
    wrong_echo = what == fault::wrong_echo_byte;
    no_completion = what == fault::no_completion;
    cut = what == fault::cut_transfer;
    silent = what == fault::silent_after_echo;
  }
  if (!known_command(command) || (command == 'v' && version_lines_.empty())) {
    send(to_bytes("?xxxx"));
    return;
  }
  bytes echo = frame;
  if (wrong_echo) echo[4] ^= 0x01;
  send(echo);
  if (silent) {
    state_ = state::silent;
    return;
  }
  switch (command) {
    case 'M':
      if (!no_completion) send(to_bytes("READY"));
      break;
    case 'D':
      state_ = state::transfer;
      next_value_ = 0;
      cut_after_ = cut ? 8 : 0;
      break;
    case 'K':
      state_ = state::memory;
      break;
    case 'v':
      state_ = state::version;
      next_line_ = 0;
      break;
    case 'B':
      // The code is a raw number, not a digit: 3 selects 57600, while '3' is 51 and leaves the
      // rate alone.
      if (frame[1] < 9) rate_ = rate_of_code[frame[1]];
      break;
    default:
      break;
  }
}

}  // namespace vexdrv_test
