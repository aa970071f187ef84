/*
 * Holds the settings of one detector line, checks them against what detector and controller allow,
 * and sends them to the controller as five-byte frames. Setters pass their result through done(),
 * so status() gives the latest one: 0 for success, 1 for a refused value, 101 for failed
 * communication. Detector and controller kind must be set before the port, because set_port() does
 * nothing while either is 0. Pixel count, compression and start pixel limit one another within a
 * span of 2048. acquire_raw_data() starts a measurement, waits for its completion and fetches the
 * values; without a port it delivers random counts.
 */
#include "driver/tzeile.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <random>
#include <thread>

#include "driver/message_box.h"
#include "driver/port_devices.h"
#include "driver/tick_clock.h"
#include "driver/vexdrv.h"

namespace vexdrv::detail {

namespace {

constexpr const char* detector_names[] = {"<none>", "QVA-D1", "QVA-D2", "QVA-D3", "QVA-D4", "QVA-D5"};
constexpr const char* controller_names[] = {"<none>", "QVA-C1", "QVA-C2", "QVA-C3",
                                            "QVA-C4", "QVA-C5", "QVA-C6"};

// The time of the last measurement start of any line, for the flash delay.
bool measurement_started = false;
std::int64_t last_measurement_start = 0;

// Seeded once, at the first call; later calls continue the same sequence.
std::mt19937& random_counts() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void simulated_data(std::vector<double>& values) {
  std::uniform_int_distribution<int> counts(0, 3999);
  for (double& v : values) v = counts(random_counts());
}

// With low() this splits a value into the two bytes of a frame, high byte first: 924 becomes 3 and
// 156.
std::uint8_t high(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
std::uint8_t low(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// n & (n - 1) clears the lowest set bit, so only a power of two gives 0: 96 & 95 leaves 64 and is
// refused. The test n >= 1 keeps out 0, which would pass the bit test.
bool is_power_of_two_up_to_2048(int n) { return n >= 1 && n <= 2048 && (n & (n - 1)) == 0; }

// Headroom of the completion wait beyond integration time x averaging: readout and transfer per scan.
constexpr std::int64_t completion_margin_ms = 500;

// The flash delay lets a flash lamp recharge between two measurement starts, which takes a lamp well
// under a second; 10 s covers any lamp with a wide margin and keeps a damaged parameter file from
// stalling every measurement for hours.
constexpr int maximum_flash_delay_ms = 10000;
// Counted once per averaged scan: 100 ms with averaging 4 gives a wait limit of 400 + 80 + 500 =
// 980 ms.
constexpr std::int64_t completion_margin_per_scan_ms = 20;

}  // namespace

int detector_from_name(const std::string& name) {
  for (int code = 1; code <= 5; ++code)
    if (name == detector_names[code]) return code;
  return 0;
}
const char* detector_name(int code) { return code >= 0 && code <= 5 ? detector_names[code] : detector_names[0]; }

int controller_from_name(const std::string& name) {
  for (int kind = 1; kind <= 6; ++kind)
    if (name == controller_names[kind]) return kind;
  return 0;
}
const char* controller_name(int kind) {
  return kind >= 0 && kind <= 6 ? controller_names[kind] : controller_names[0];
}

// Detector and controller kind are 0 here, so no port is opened, no frame is sent and connect()
// returns without a test or a message box. The checks in the setters already read the other
// settings, which hold their in-class initial values.
TZeile::TZeile() {
  set_detector(0);
  set_controller_kind(0);
  set_port(nullptr);
  set_channel(1);
  connect();
  set_integration_time(100);
  set_averaging(1);
  set_auto_integration(0);
  set_pixel_count(128);
  set_compression(1);
  set_start_pixel(0);
  status_ = 0;
}

TZeile::~TZeile() {
  // Leave the controller at the rate it starts with, so that the next session finds it.
  if (controller_kind_ >= 2 && controller_kind_ <= 6) set_baud_rate(9600);
  // The port goes last because the rate change above still needs it.
  port_.reset();
}

// A missing port counts as a failure too, so setters that send a frame for the controller kind
// give 101 until a port is open.
int TZeile::send(const command_frame& frame) { return port_ && port_->send_command(frame) == 0 ? 0 : 101; }

int TZeile::set_detector(int code) {
  if (code < 0 || code > 5) return done(1);
  detector_ = static_cast<std::uint8_t>(code);
  return done(0);
}

int TZeile::set_controller_kind(int kind) {
  if (kind < 0 || kind > 6) return done(1);
  controller_kind_ = static_cast<std::uint8_t>(kind);
  return done(0);
}

// Returns 0 without touching the port while detector or controller kind is 0. A null name counts
// as an empty one.
int TZeile::set_port(const char* name) {
  if (controller_kind_ == 0 || detector_ == 0) return done(0);
  const std::string wanted = name ? name : "";
  // The same name keeps the open port and the rate it runs at.
  if (port_ && port_->name() && *port_->name() == wanted) return done(0);
  // The old port is closed before the new name is checked, so a refused name leaves the line
  // without a port and acquisition falls back to simulated data.
  port_.reset();
  if (wanted.empty() || wanted == "<none>") return done(1);
  // Only COM1 to COM10 exist; a number outside them names no device.
  const int number = port_number_of(wanted);
  if (number != -1 && (number < 1 || number > 10)) return done(1);
  port_ = std::make_unique<T_QVA_MC>(wanted.c_str());
  return done(0);
}

int TZeile::set_channel(int channel) {
  if (channel != 1 && channel != 2) return done(1);
  channel_ = channel;
  return done(0);
}

// The setters pass the new value as an argument before it is stored. For detector 1 the tail is
// what remains of 2048: 512 pixels, compression 2 and start pixel 100 leave 924.
int TZeile::send_pixel_frame(int pixels, int compression, int start) {
  const int tail = detector_ == 1 ? 2048 - pixels * compression - start : 0;
  return send({'P', high(pixels), low(pixels), high(tail), low(tail)});
}

int TZeile::set_pixel_count(int count) {
  // The frame's tail (2048 - pixels x compression - start pixel) must not go negative.
  if (!is_power_of_two_up_to_2048(count) || compression_ * count + start_pixel_ > 2048) return done(1);
  // Stored before sending, so the new count stays even when the answer is 101; compression and
  // start pixel are stored only after success.
  pixel_count_ = count;
  switch (controller_kind_) {
    case 2:
    case 3:
    case 5:
    case 6:
      return done(send_pixel_frame(count, compression_, start_pixel_));
    // Kind 4 takes two frames: the first carries 2048 whatever the count, the second the count
    // itself. The second is sent only when the first went through.
    case 4:
      if (send({'P', 0xFF, 'P', high(2048), low(2048)}) != 0) return done(101);
      return done(send({'P', 0xFF, 'A', high(count), low(count)}));
    default:
      return done(0);
  }
}

// The product with the pixel count must fit, so the order of calls matters: from 2048 pixels to
// 512 with factor 4, the count has to be lowered first, as 4 x 2048 is refused.
int TZeile::set_compression(int factor) {
  if ((factor != 1 && factor != 2 && factor != 4 && factor != 8) || factor * pixel_count_ + start_pixel_ > 2048)
    return done(1);
  int status = 0;
  // Other combinations of controller and detector get no frame; the factor is just stored.
  if ((controller_kind_ == 2 || controller_kind_ == 3) && detector_ == 1)
    status = send_pixel_frame(pixel_count_, factor, start_pixel_);
  else if (controller_kind_ == 4)
    status = send({'P', 0xFF, 'K', high(factor), low(factor)});
  if (status == 0) compression_ = factor;
  return done(status);
}

int TZeile::set_start_pixel(int pixel) {
  // With any other detector the requested pixel is ignored, the start pixel becomes 0 and the call
  // succeeds.
  if (detector_ != 1) {
    start_pixel_ = 0;
    return done(0);
  }
  if (pixel < 0 || pixel > 2048 - compression_ * pixel_count_) return done(1);
  int status = 0;
  switch (controller_kind_) {
    case 2:
    case 3:
    case 5:
    case 6:
      status = send_pixel_frame(pixel_count_, compression_, pixel);
      break;
    case 4: {
      // Kind 4 is sent the remainder behind the window, not the start pixel itself; this is the
      // same value as the tail in send_pixel_frame().
      const int value = 2048 - pixel_count_ * compression_ - pixel;
      status = send({'P', 0xFF, 'S', high(value), low(value)});
      break;
    }
    default:
      break;
  }
  if (status == 0) start_pixel_ = pixel;
  return done(status);
}

// Called only by set_integration_time(), so a change of detector, controller or pixel count shows
// in the limits at the next integration time set.
void TZeile::update_integration_limits() {
  if (controller_kind_ == 0 || detector_ == 0) {
    minimum_integration_time_ = 10;
  } else if (detector_ <= 3) {
    static constexpr int counts[] = {128, 256, 512, 1024, 2048};
    // Rows are detector codes, columns the pixel counts above: detector 2 with 1024 pixels needs
    // at least 34 ms. Row 0 only fills the index, as detector 0 is handled above.
    static constexpr double minimum[4][5] = {
        {0, 0, 0, 0, 0}, {35, 35, 35, 35, 35}, {5, 9, 17, 34, 68}, {2, 3, 6, 12, 24}};
    for (int i = 0; i < 5; ++i)
      if (pixel_count_ == counts[i]) minimum_integration_time_ = minimum[detector_][i];
  } else {
    minimum_integration_time_ = 0.08;
  }
  // Replaces whatever the detector gave, so it must come after the detector branches.
  if (controller_kind_ == 5) minimum_integration_time_ = 3;
  switch (controller_kind_) {
    case 4: maximum_integration_time_ = 5000; break;
    case 5: maximum_integration_time_ = 657; break;
    case 6: maximum_integration_time_ = 65536; break;
    default: maximum_integration_time_ = 1000; break;
  }
}

int TZeile::set_integration_time(double milliseconds) {
  update_integration_limits();
  // Written as a negated range so that NaN, which fails both comparisons, is refused.
  if (!(milliseconds >= minimum_integration_time_ && milliseconds <= maximum_integration_time_)) return done(1);
  const bool sends_frame = controller_kind_ >= 2 && detector_ != 0;
  // The frame carries a 16-bit value: longer times cannot be programmed.
  if (sends_frame && milliseconds > 65535) return done(1);
  integration_time_ = milliseconds;
  if (controller_kind_ == 0 || detector_ == 0) return done(0);
  // Kind 1 gets no frame. Detectors 4 and 5 allow times from 0.08 ms, but below 1 ms this kind
  // answers 1, with the time already stored.
  if (controller_kind_ == 1) return done(milliseconds >= 1 && milliseconds <= maximum_integration_time_ ? 0 : 1);
  if (detector_ <= 3) {
    const int ms = static_cast<int>(milliseconds);
    return done(send({'I', high(ms), low(ms), 0, 0}));
  }
  // The largest scale that keeps the product within 16 bits: 12.5 ms is sent as 1250 with scale
  // 100, 5000 ms as 50000 with scale 10. The scale travels in the fourth byte.
  const int scale = milliseconds <= 655.35 ? 100 : milliseconds <= 6553.5 ? 10 : 1;
  const int value = static_cast<int>(milliseconds * scale);
  return done(send({'I', high(value), low(value), static_cast<std::uint8_t>(scale), 0}));
}

int TZeile::set_averaging(int count) {
  // The count travels in a single byte, which 255 fills.
  const int maximum = controller_kind_ == 5 || controller_kind_ == 6 ? 255 : 32;
  if (count < 1 || count > maximum) return done(1);
  averaging_ = count;
  if (port_) return done(send({'Z', static_cast<std::uint8_t>(count), 'x', 'x', 'x'}));
  return done(0);
}

// Only 0 is accepted; 1 answers 3 and other values 1, both leaving the stored flag as it is.
int TZeile::set_auto_integration(int flag) {
  if (flag == 0) {
    auto_integration_ = 0;
    return done(0);
  }
  return done(flag == 1 ? 3 : 1);
}

int TZeile::set_baud_rate(std::int64_t rate) {
  // Without a controller the rate is stored unchecked; probe() asks for it once a port and
  // controller are there.
  if (controller_kind_ == 0) {
    baud_rate_ = rate;
    return done(0);
  }
  static constexpr std::int64_t rates[] = {9600, 19200, 28800, 57600, 115200, 230400, 460800};
  if (std::find(std::begin(rates), std::end(rates), rate) == std::end(rates)) return done(1);
  // A switch the controller or the host side did not follow leaves the old rate in force.
  if (port_ && port_->set_baud(static_cast<std::uint32_t>(rate)) != 0) return done(101);
  baud_rate_ = rate;
  return done(0);
}

int TZeile::set_accu(int value) {
  accu_ = value;
  return done(0);
}

int TZeile::set_flash_delay(int milliseconds) {
  if (milliseconds < 0 || milliseconds > maximum_flash_delay_ms) return done(1);
  flash_delay_ = milliseconds;
  return done(0);
}

// If the controller answers at the current rate, the test ends there. Otherwise the host side goes
// through the rates until the controller accepts a switch to the stored baud rate.
int TZeile::probe() {
  if (!port_) return 0;
  port_->purge_both();
  port_->resync();
  if (port_->probe() == 0) return 0;
  // 9600 comes first because the destructor leaves the controller at that rate.
  static constexpr std::uint32_t host_rates[] = {9600, 57600, 19200, 28800, 115200, 230400, 460800};
  for (std::uint32_t rate : host_rates) {
    port_->purge_both();
    if (!port_->set_rate(rate)) continue;
    port_->resync();
    if (port_->set_baud(static_cast<std::uint32_t>(baud_rate_)) == 0) return 0;
  }
  return 101;
}

// Kinds 0 and 1 are not tested and succeed at once. Any answer but Retry ends the loop, so a
// message handler that does not block should not answer Retry each time.
int TZeile::connect() {
  for (;;) {
    const int result = controller_kind_ <= 1 ? 0 : probe();
    if (result == 0) return done(0);
    const int answer = message_box("initialisation failed !\n\r\n\r...check array parameters...", "Array",
                                   VEXDRV_MB_RETRYCANCEL);
    if (answer != VEXDRV_IDRETRY) return done(101);
  }
}

int TZeile::acquire_raw_data(std::vector<double>& values) {
  values.resize(static_cast<std::size_t>(pixel_count_));
  if (!port_) {
    simulated_data(values);
    return done(0);
  }
  if (controller_kind_ == 1) {
    if (detector_ >= 1 && detector_ <= 3) return done(3);
    simulated_data(values);
    return done(0);
  }
  if (controller_kind_ < 2) {
    simulated_data(values);
    return done(0);
  }
  if (flash_delay_ > 0) {
    // Sleeping, not polling: the wait may last seconds and the serial exchanges do not run meanwhile.
    if (measurement_started) {
      // With a delay of 500 ms and the last start 200 ms ago, 300 ms remain; zero or less means no
      // wait.
      const std::int64_t remaining = flash_delay_ - (tick_ms() - last_measurement_start);
      if (remaining > 0) std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
    }
    measurement_started = true;
    // Taken after the sleep and just before the start frame. Lines with a delay of 0 neither wait
    // nor record their start.
    last_measurement_start = tick_ms();
  }
  if (send({'M', static_cast<std::uint8_t>(channel_), 0, 0, 0}) != 0) return done(101);
  // The controller reports completion with 5 bytes; a controller that never does must not hang us.
  const std::int64_t limit = static_cast<std::int64_t>(integration_time_ * averaging_) +
                             completion_margin_per_scan_ms * averaging_ + completion_margin_ms;
  const std::int64_t started = tick_ms();
  // A failed read is repeated until the limit has passed. Only the arrival of the five bytes
  // counts, not their content.
  for (;;) {
    std::uint8_t message[5];
    if (port_->read(5, message) == 0) break;
    if (tick_ms() - started > limit) return done(101);
  }
  const bool near_infrared = controller_kind_ == 6;
  if (port_->transfer_data(channel_, near_infrared, values) != 0) return done(101);
  const int n = pixel_count_;
  if (near_infrared && detector_ == 5) {
    // Swaps the odd positions with their mirror images and leaves the even ones alone: with n = 8,
    // 1 changes with 7 and 3 with 5.
    for (int i = 1; i <= n / 2 - 1; i += 2) {
      const double lower = values[static_cast<std::size_t>(i)];
      values[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(n - i)];
      values[static_cast<std::size_t>(n - i)] = std::trunc(lower);
    }
  } else if (near_infrared && detector_ == 4 && n == 512) {
    // The copy is needed because the loop would overwrite values it has yet to read. Even
    // positions fill the first half and odd ones the second: 4 goes to 2, 5 goes to 258.
    std::vector<double> interleaved = values;
    for (int i = 0; i < n; ++i)
      values[static_cast<std::size_t>((i % 2 == 0 ? 0 : n / 2) + i / 2)] = interleaved[static_cast<std::size_t>(i)];
  }
  // One value at the threshold is enough for 201; the spectrum stays in values all the same.
  const double saturation = detector_ >= 4 ? 32767 : 4095;
  if (!values.empty() && *std::max_element(values.begin(), values.end()) >= saturation) return done(201);
  return done(0);
}

}  // namespace vexdrv::detail
