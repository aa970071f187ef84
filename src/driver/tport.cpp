/*
 * Lets several TPort objects with the same port number work on one open device: the first user
 * opens it and the last one closes it. Reads and writes loop over partial transfers until the
 * count is reached or a deadline computed from that count passes. An object without a device still
 * reports success, so callers that need real data must check its content.
 */
#include "driver/tport.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/message_box.h"
#include "driver/port_devices.h"
#include "driver/tick_clock.h"
#include "driver/vexdrv.h"

namespace vexdrv::detail {

namespace {

struct shared_port {
  serial::device device;
  int users = 0;
};
std::array<shared_port, 11> port_table;  // index 0 unused: names without a number share nothing

}  // namespace

// A second user of a number joins the device with the line settings it already has; its own parity
// is not applied. open() is virtual, but during construction TPort's own version runs.
TPort::TPort(const char* name, parity bits) : parity_(bits) {
  if (name) name_ = name;
  const int number = name_ ? port_number_of(*name_) : -1;
  table_index_ = number >= 1 && number <= 10 ? number : 0;
  if (table_index_ == 0) return;
  shared_port& shared = port_table[table_index_];
  ++shared.users;
  counted_ = true;
  device_ = &shared.device;
  if (shared.users > 1 || open()) return;
  // Undoes the registration, so that the destructor of this object does not lower the count again.
  shared.device.close();
  device_ = nullptr;
  --shared.users;
  counted_ = false;
  message_box("port initialisation error\n\r" + *name_, "ERROR", VEXDRV_MB_OK);
}

TPort::~TPort() {
  if (!counted_) return;
  shared_port& shared = port_table[table_index_];
  if (--shared.users == 0) shared.device.close();
}

bool TPort::open() {
  if (!device_) return false;
  if (device_->is_open()) return true;
  // The device discards pending input when it opens.
  return device_->open(device_for_port(table_index_), {dcb_rate_, 8, parity_, 1});
}

bool TPort::write(int count, const std::uint8_t* bytes) {
  if (!has_device() || count <= 0) return true;
  // A five-byte frame gets 20 + 20 * 5 = 120 ms in total.
  const std::int64_t deadline = tick_ms() + write_constant_ms + std::int64_t{write_per_byte_ms} * count;
  int done = 0;
  int error = 0;
  while (done < count) {
    const long n = device_->write_some(bytes + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0) {
      error = errno;
      break;
    }
    const std::int64_t left = deadline - tick_ms();
    if (left <= 0) {
      error = ETIMEDOUT;
      break;
    }
    // The result can be ignored: the next pass tries to write again and checks the deadline
    // itself.
    device_->wait_writable(static_cast<int>(left));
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
  if (!has_device()) return 0;
  // For 16 bytes the total is 20 + 20 * 16 = 340 ms, but after the first byte a gap of 20 ms
  // already ends the read. Bytes received before a time-out stay in the buffer, with zeros behind
  // them.
  const std::int64_t deadline = tick_ms() + read_constant_ms + std::int64_t{read_per_byte_ms} * count;
  int done = 0;
  while (done < count) {
    const long n = device_->read_some(buffer + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0) {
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
    if (!device_->wait_readable(static_cast<int>(wait))) {
      // With nothing received yet, a wait that ends early is repeated until the deadline.
      if (done > 0 || tick_ms() >= deadline) return 1;
    }
  }
  return 0;
}

void TPort::purge_input() {
  if (has_device()) device_->flush_input();
}

void TPort::purge_output() {
  if (has_device()) device_->flush_output();
}

void TPort::purge_both() {
  purge_input();
  purge_output();
}

bool TPort::set_rate(std::uint32_t rate) {
  // The quotient is stored even when no device accepts it, and open() uses the stored rate. With
  // multiplier 2, a rate of 115200 programs 57600.
  dcb_rate_ = rate / static_cast<std::uint32_t>(multiplier_);
  return has_device() && device_->set_rate(dcb_rate_);
}

bool TPort::set_multiplier(int value) {
  if (value != 1 && value != 2 && value != 4) return false;
  // Takes effect at the next set_rate; the device keeps its present rate. Limiting the values here
  // also keeps the divisor there from being zero.
  multiplier_ = value;
  return true;
}

}  // namespace vexdrv::detail
