#include "driver/tport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/message_box.h"
#include "driver/port_devices.h"
#include "driver/serial_speed.h"
#include "driver/tick_clock.h"
#include "driver/vexdrv.h"

namespace vexdrv::detail {

namespace {

struct shared_port {
  int fd = -1;
  int users = 0;
};
std::array<shared_port, 11> port_table;  // index 0 unused: names without a number share nothing

void close_device(int fd) {
  ioctl(fd, TIOCNXCL);
  ::close(fd);
}

}  // namespace

TPort::TPort(const char* name, parity bits) : parity_(bits) {
  if (name) name_ = name;
  const int number = name_ ? port_number_of(*name_) : -1;
  table_index_ = number >= 1 && number <= 10 ? number : 0;
  if (table_index_ == 0) return;
  shared_port& shared = port_table[table_index_];
  ++shared.users;
  counted_ = true;
  if (shared.users > 1) {
    fd_ = shared.fd;
    return;
  }
  if (open()) {
    shared.fd = fd_;
    purge_input();
    return;
  }
  if (fd_ >= 0) close_device(fd_);
  fd_ = -1;
  --shared.users;
  counted_ = false;
  message_box("port initialisation error\n\r" + *name_, "ERROR", VEXDRV_MB_OK);
}

TPort::~TPort() {
  if (!counted_) return;
  shared_port& shared = port_table[table_index_];
  if (--shared.users == 0) {
    if (shared.fd >= 0) close_device(shared.fd);
    shared.fd = -1;
  }
}

bool TPort::open() {
  if (fd_ >= 0) return true;
  const std::string path = device_for_port(table_index_);
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (ioctl(fd_, TIOCEXCL) != 0) return false;
  return apply_line_settings();
}

bool TPort::apply_line_settings() {
  termios settings{};
  if (tcgetattr(fd_, &settings) != 0) return false;
  cfmakeraw(&settings);
  settings.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ICRNL | INLCR | IGNCR);
  settings.c_oflag &= ~OPOST;
  settings.c_lflag &= ~(ICANON | ISIG | ECHO | ECHONL | IEXTEN);
  settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  if (parity_ != parity::none) {
    settings.c_cflag |= PARENB;
    if (parity_ == parity::odd) settings.c_cflag |= PARODD;
  }
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &settings) != 0) return false;
  if (!set_line_speed(fd_, dcb_rate_)) return false;
  // DTR and RTS on; a pseudo-terminal has no modem lines, so a refusal is no failure.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd_, TIOCMBIS, &lines);
  return true;
}

bool TPort::write(int count, const std::uint8_t* bytes) {
  if (fd_ < 0 || count <= 0) return true;
  const std::int64_t deadline = tick_ms() + write_constant_ms + std::int64_t{write_per_byte_ms} * count;
  int done = 0;
  int error = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      error = errno;
      break;
    }
    const std::int64_t left = deadline - tick_ms();
    if (left <= 0) {
      error = ETIMEDOUT;
      break;
    }
    pollfd p{fd_, POLLOUT, 0};
    poll(&p, 1, static_cast<int>(left));
  }
  if (done == count) return true;
  char text[160];
  std::snprintf(text, sizeof text, "%s failed: GetLastError returned %u\n", "TPort::Write()",
                static_cast<unsigned>(error));
  message_box(text, "ERROR", VEXDRV_MB_OK | VEXDRV_MB_ICONERROR);
  return false;
}

int TPort::read(int count, std::uint8_t* buffer) {
  if (count <= 0) return 0;
  std::memset(buffer, 0, static_cast<std::size_t>(count));
  if (fd_ < 0) return 0;
  const std::int64_t deadline = tick_ms() + read_constant_ms + std::int64_t{read_per_byte_ms} * count;
  int done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, buffer + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      const int error = errno;
      std::memset(buffer, 0, static_cast<std::size_t>(count));
      char text[64];
      std::snprintf(text, sizeof text, "TPort-Read No.%i", error);
      message_box(text, "ERROR", VEXDRV_MB_OK | VEXDRV_MB_ICONWARNING);
      return 2;
    }
    // Total limit for the whole read; once bytes flow, also a limit between two bytes.
    std::int64_t wait = deadline - tick_ms();
    if (done > 0 && wait > read_interval_ms) wait = read_interval_ms;
    if (wait <= 0) return 1;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait)) == 0) {
      if (done > 0 || tick_ms() >= deadline) return 1;
    }
  }
  return 0;
}

void TPort::purge_input() {
  if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

void TPort::purge_output() {
  if (fd_ >= 0) tcflush(fd_, TCOFLUSH);
}

void TPort::purge_both() {
  purge_input();
  purge_output();
}

bool TPort::set_rate(std::uint32_t rate) {
  dcb_rate_ = rate / static_cast<std::uint32_t>(multiplier_);
  return fd_ >= 0 && set_line_speed(fd_, dcb_rate_);
}

bool TPort::set_multiplier(int value) {
  if (value != 1 && value != 2 && value != 4) return false;
  multiplier_ = value;
  return true;
}

}  // namespace vexdrv::detail
