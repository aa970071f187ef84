/*
 * Drives a terminal through one file descriptor, where -1 means closed and makes the other
 * operations do nothing or report failure. Opening takes the device exclusively, applies the line
 * settings, raises the modem lines and drops old input, in that order. Reads and writes return at
 * once, so callers pair them with the poll-based waits. The free functions at the end turn a port
 * name into a number and a number into a device path; choosing between environment and default is
 * left to the caller.
 */
#include "serial/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "serial/line_speed.h"

namespace serial {

device::~device()
{
    close();
}

bool device::open(const std::string& path, const line_settings& settings)
{
    close();
    error_.clear();
    // O_NOCTTY keeps the device from becoming the controlling terminal, O_NONBLOCK avoids waiting
    // for a carrier and O_CLOEXEC keeps the descriptor out of programs started later.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    // TIOCEXCL refuses further opens by others; the first open must also not find it taken.
    if (ioctl(fd_, TIOCEXCL) != 0 || !apply(settings)) {
        // Taken before the close below, which may overwrite errno.
        error_ = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // DTR and RTS on; a pseudo-terminal has no modem lines, so a refusal is no failure.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &lines);
    // Drops bytes received before the new settings were in force.
    flush_input();
    return true;
}

void device::close()
{
    if (fd_ < 0) return;
    // Exclusive mode belongs to the terminal, not to this descriptor, so it is lifted explicitly
    // in case another descriptor keeps the terminal open.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

// Changes the device's current settings instead of starting from zero. Seven data bits, even
// parity and two stop bits give CS7, PARENB and CSTOPB; even parity is PARENB without PARODD.
bool device::apply(const line_settings& s)
{
    if (fd_ < 0) return false;
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ICRNL | INLCR | IGNCR);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ICANON | ISIG | ECHO | ECHONL | IEXTEN);
    // The size field must be emptied first: cfmakeraw leaves CS8, which sets both of its bits, and
    // adding CS7 to that would still read as CS8.
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    // A value other than 5, 6 or 7 selects eight bits.
    t.c_cflag |= s.data_bits == 5 ? CS5 : s.data_bits == 6 ? CS6 : s.data_bits == 7 ? CS7 : CS8;
    if (s.stop_bits == 2) t.c_cflag |= CSTOPB;
    if (s.parity != parity::none) {
        t.c_cflag |= PARENB;
        if (s.parity == parity::odd) t.c_cflag |= PARODD;
    }
    // With both at 0, a read returns at once with whatever is queued, possibly nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return false;
    // Comes last because tcsetattr writes back the speed read by tcgetattr and would undo a rate
    // set earlier.
    return set_line_speed(fd_, s.rate);
}

bool device::set_rate(unsigned int rate)
{
    return fd_ >= 0 && set_line_speed(fd_, rate);
}

unsigned int device::rate() const
{
    return fd_ >= 0 ? line_speed(fd_) : 0;
}

int device::in_count() const
{
    int n = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
}

long device::read_some(std::uint8_t* buffer, std::size_t count)
{
    if (fd_ < 0) return -1;
    const ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) return static_cast<long>(n);
    // No data yet or an interrupting signal counts as nothing read, so the caller can simply try
    // again.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

// May take fewer bytes than asked; the caller continues from the returned count.
long device::write_some(const std::uint8_t* bytes, std::size_t count)
{
    if (fd_ < 0) return -1;
    const ssize_t n = ::write(fd_, bytes, count);
    if (n >= 0) return static_cast<long>(n);
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

bool device::wait_readable(int ms) const
{
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A negative time would make poll wait without limit, so it becomes 0. The POLLIN test is
    // needed because poll also reports errors and hang-ups, which bring no input.
    return poll(&p, 1, ms < 0 ? 0 : ms) > 0 && (p.revents & POLLIN);
}

bool device::wait_writable(int ms) const
{
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLOUT, 0};
    return poll(&p, 1, ms < 0 ? 0 : ms) > 0 && (p.revents & POLLOUT);
}

void device::flush_input()
{
    if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

void device::flush_output()
{
    if (fd_ >= 0) tcflush(fd_, TCOFLUSH);
}

// The first three characters are not checked, and reading stops at the first non-digit: "COM12"
// and "COM12x" both give 12, "COM" gives -1.
int port_number_of(const std::string& name)
{
    if (name.size() <= 3 || !std::isdigit(static_cast<unsigned char>(name[3]))) return -1;
    int number = 0;
    for (std::size_t i = 3; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        number = number * 10 + (name[i] - '0');
        // Also prevents overflow: before each multiplication the number is at most 1000000, so it
        // never exceeds 10000009.
        if (number > 1000000) break; // far outside any table; no need to read further
    }
    return number;
}

std::string device_from_environment(const std::string& prefix, int number)
{
    const std::string key = prefix + std::to_string(number);
    const char* value = std::getenv(key.c_str());
    // A variable set to an empty text gives the same result as one not set.
    return value ? std::string(value) : std::string();
}

std::string default_device(int number)
{
    // A number below 1 (a damaged record's) names no device: its open fails with the system's reason.
    if (number < 1) return {};
    return "/dev/ttyS" + std::to_string(number - 1);
}

} // namespace serial
