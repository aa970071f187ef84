/*
 * Talks to the controller in exchanges that begin with send_command: a frame goes out and its echo
 * must come back unchanged before a caller enters the data phase. There the host sets the pace,
 * sending a single byte for each block it wants. A wrong or missing echo leads to resync, which
 * empties the input before the next frame.
 */
#include "driver/t_qva_mc.h"

#include "driver/message_box.h"
#include "driver/tick_clock.h"
#include "driver/vexdrv.h"

namespace vexdrv::detail {

namespace {

struct baud_entry {
  std::uint32_t rate;
  int code;
};
constexpr baud_entry baud_codes[] = {{9600, 0},  {19200, 1},  {28800, 2}, {57600, 3}, {115200, 4},
                                     {230400, 5}, {20900, 6}, {38400, 7}, {460800, 8}};

constexpr std::uint8_t filler = 'x';

}  // namespace

int baud_code(std::uint32_t rate) {
  for (const baud_entry& e : baud_codes)
    if (e.rate == rate) return e.code;
  return -1;
}

T_QVA_MC::T_QVA_MC(const char* device_name) : TPort(device_name, parity::none) { resync(); }

int T_QVA_MC::send_command(const command_frame& frame, int delay_ms) {
  if (!write(5, frame.data())) return 2;
  busy_wait_ms(delay_ms);
  command_frame echo{};
  // Without an open device read returns 0 with a zeroed buffer, so it is the comparison with the
  // frame that makes the command fail.
  if (read(5, echo.data()) == 0 && echo == frame) return 0;
  resync();
  return 2;
}

int T_QVA_MC::resync() {
  purge_both();
  std::uint8_t byte = 0;
  // read zeroes the byte first, so a time-out cannot pass for '?'.
  for (int attempt = 0; attempt < 5; ++attempt) {
    write(1, &filler);
    read(1, &byte);
    if (byte == '?') break;
  }
  for (int i = 0; i < 4; ++i) read(1, &byte);
  purge_input();
  return 0;
}

int T_QVA_MC::set_baud(std::uint32_t rate) {
  const int code = baud_code(rate);
  if (code < 0) return 1;
  // The host changes its own rate only after the echo, because frame and echo still travel at the
  // old rate.
  if (send_command({'B', static_cast<std::uint8_t>(code), filler, filler, filler}) != 0) return 2;
  if (!set_rate(rate)) {
    message_box("SetCommState failed!", "ERROR", VEXDRV_MB_OK | VEXDRV_MB_ICONERROR);
    return 3;
  }
  return 0;
}

std::string T_QVA_MC::version_text() {
  if (send_command({'v', filler, filler, filler, filler}) != 0)
    return "interface-version does not support version info!";
  std::string text;
  const std::uint8_t next = '0';
  for (int line = 0; line < 99; ++line) {
    write(1, &next);
    std::uint8_t bytes[16];
    // A controller that stops answering has no more lines: one time-out ends the text.
    if (read(16, bytes) != 0) break;
    text.append(reinterpret_cast<const char*>(bytes), 16);
    text += "\n\r";
    if (bytes[15] == '@') break;
  }
  return text;
}

int T_QVA_MC::probe() { return send_command({'?', '1', '2', '3', '4'}); }

int T_QVA_MC::transfer_data(int channel, bool is_signed, std::vector<double>& values) {
  if (send_command({'D', static_cast<std::uint8_t>(channel), 0, 0, 0}) != 0) return 101;
  const int count = static_cast<int>(values.size());
  const std::uint8_t acknowledge = is_signed ? '*' : '0';
  int status = 0;
  // Values come last pixel first, in blocks of eight, each block asked for by one acknowledge byte.
  for (int k = 0; k < count && status == 0; k += 8) {
    const int block = count - k < 8 ? count - k : 8;
    std::uint8_t bytes[16];
    write(1, &acknowledge);
    if (read(2 * block, bytes) != 0) status = 101;
    for (int j = 0; j < block && status == 0; ++j) {
      // With ten values the blocks are 8 and 2: the first pair received goes to values[9], the
      // last to values[0]. The high byte comes first, so FF FE is 65534, or -2 when signed.
      int value = bytes[2 * j] << 8 | bytes[2 * j + 1];
      if (is_signed && value > 32767) value -= 65536;
      values[static_cast<std::size_t>(count - 1 - (k + j))] = value;
    }
  }
  // Runs after a failure too, so that bytes already queued are not taken for the echo of the next
  // command.
  purge_input();
  return status;
}

int T_QVA_MC::read_memory(controller_memory& memory) {
  if (send_command({'K', filler, filler, filler, filler}, 100) != 0) return 101;
  const std::uint8_t start = '*';
  write(1, &start);
  busy_wait_ms(200);
  std::uint8_t b[16];
  if (read(16, b) != 0) return 101;
  const auto word = [&](int at) { return b[at] << 8 | b[at + 1]; };
  // Eight fraction bits: bytes 01 FB give 507 / 256 = 1.98046875, and FF 80 read as signed gives
  // -0.5.
  const auto fixed_unsigned = [&](int at) { return word(at) / 256.0; };
  const auto fixed_signed = [&](int at) { return static_cast<std::int16_t>(word(at)) / 256.0; };
  memory.pixel_count = word(0);
  memory.detector_byte = b[2];
  memory.grating = fixed_unsigned(3);
  memory.shift = fixed_signed(5);
  memory.incident_angle = fixed_signed(7);
  memory.exit_angle = fixed_signed(9);
  memory.focus = fixed_unsigned(11);
  // Each byte counts as a base-100 digit: 12, 34, 56 give 123456.
  memory.serial_number = b[13] * 10000L + b[14] * 100L + b[15];
  return 0;
}

}  // namespace vexdrv::detail
