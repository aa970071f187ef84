/*
 * Checks the behaviour of a detector line at three levels. The plain tests drive TZeile alone:
 * limits, status and the random counts of controller kind 0. The fixture tests put a TSpektrometer
 * in front of a simulated controller, let a setter or an acquisition run, and compare the bytes
 * the controller received or the values it delivered. The table tests share one line over their
 * cases, so they bring it to a known state first and clear the controller's log before the call
 * under test where frames are compared. Injected faults name the command letter they hit.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdlib>

#include "driver/tspektrometer.h"
#include "message_recorder.h"
#include "simulated_controller.h"

namespace {

using vexdrv::detail::TSpektrometer;
using vexdrv::detail::TZeile;
using vexdrv_test::bytes;
using vexdrv_test::simulated_controller;
using vexdrv_test::to_bytes;

// Takes int so that character codes, hexadecimal bytes and plain numbers can be mixed in one list.
// Each value is cut to its low eight bits, so entries have to lie within 0 to 255 to arrive
// unchanged.
bytes frame(std::initializer_list<int> values) {
  bytes b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

// These are the starting values other tests build on: 128 pixels, 100 ms, status 0 and no port
// object until set_port has been called.
TEST(detector_line, a_new_line_needs_no_hardware) {
  TZeile line;
  EXPECT_EQ(line.pixel_count(), 128);
  EXPECT_EQ(line.integration_time(), 100);
  EXPECT_EQ(line.status(), 0);
  EXPECT_EQ(line.port(), nullptr);
}

TEST(detector_line, setters_check_their_limits) {
  // The detector, kind and pixel count decide which limit applies; apply then makes the one call
  // under test. The expected value is checked twice, as the return value and as the status the
  // line keeps afterwards.
  struct limit_case {
    const char* what;
    int detector, kind, pixels;
    int (*apply)(TZeile&);
    int expected;
  };
  // Several limits are held from both sides: with detector 2 and 2048 pixels 67 ms is refused and
  // 68 ms accepted, and a flash delay of 10000 passes where 10001 does not. The result 3 for
  // automatic integration differs from 1, the answer to a value out of range.
  const limit_case cases[] = {
      {"detector 2, 2048 px: 67 ms", 2, 1, 2048, [](TZeile& l) { return l.set_integration_time(67); }, 1},
      {"detector 2, 2048 px: 68 ms", 2, 1, 2048, [](TZeile& l) { return l.set_integration_time(68); }, 0},
      {"no detector: 9 ms", 0, 1, 2048, [](TZeile& l) { return l.set_integration_time(9); }, 1},
      {"kind 6: 65536 ms does not fit the frame", 2, 6, 128, [](TZeile& l) { return l.set_integration_time(65536); }, 1},
      {"kind 5: 658 ms", 4, 5, 128, [](TZeile& l) { return l.set_integration_time(658); }, 1},
      {"compression 8 with 512 px", 0, 0, 512, [](TZeile& l) { return l.set_compression(8); }, 1},
      {"compression 4 with 512 px", 0, 0, 512, [](TZeile& l) { return l.set_compression(4); }, 0},
      {"compression 3", 0, 0, 128, [](TZeile& l) { return l.set_compression(3); }, 1},
      {"pixel count 384", 0, 0, 128, [](TZeile& l) { return l.set_pixel_count(384); }, 1},
      {"averaging 33 on kind 2", 0, 2, 128, [](TZeile& l) { return l.set_averaging(33); }, 1},
      {"averaging 255 on kind 6", 0, 6, 128, [](TZeile& l) { return l.set_averaging(255); }, 0},
      {"auto integration 1", 0, 0, 128, [](TZeile& l) { return l.set_auto_integration(1); }, 3},
      {"auto integration 2", 0, 0, 128, [](TZeile& l) { return l.set_auto_integration(2); }, 1},
      {"baud 38400 on kind 2", 0, 2, 128, [](TZeile& l) { return l.set_baud_rate(38400); }, 1},
      {"channel 3", 0, 0, 128, [](TZeile& l) { return l.set_channel(3); }, 1},
      {"detector 6", 0, 0, 128, [](TZeile& l) { return l.set_detector(6); }, 1},
      {"start pixel on detector 2 becomes 0", 2, 0, 128, [](TZeile& l) { return l.set_start_pixel(50); }, 0},
      {"start pixel beyond the line", 1, 0, 1024, [](TZeile& l) { return l.set_start_pixel(1025); }, 1},
      {"port COM11 is no device", 2, 2, 128, [](TZeile& l) { return l.set_port("COM11"); }, 1},
      {"port COM0 is no device", 2, 2, 128, [](TZeile& l) { return l.set_port("COM0"); }, 1},
      {"port <none>", 2, 2, 128, [](TZeile& l) { return l.set_port("<none>"); }, 1},
      {"flash delay 10 s", 0, 2, 128, [](TZeile& l) { return l.set_flash_delay(10000); }, 0},
      {"flash delay beyond 10 s", 0, 2, 128, [](TZeile& l) { return l.set_flash_delay(10001); }, 1},
      {"negative flash delay", 0, 2, 128, [](TZeile& l) { return l.set_flash_delay(-1); }, 1},
  };
  for (const limit_case& c : cases) {
    // A new line for each case keeps the status and settings of one case out of the next.
    TZeile line;
    // The pixel count must be in place before apply runs, because limits such as the shortest
    // integration time and the highest compression depend on it. A case that cannot be prepared
    // therefore ends the test instead of giving a misleading result.
    ASSERT_EQ(line.set_pixel_count(c.pixels), 0) << c.what;
    line.set_detector(c.detector);
    line.set_controller_kind(c.kind);
    EXPECT_EQ(c.apply(line), c.expected) << c.what;
    EXPECT_EQ(line.status(), c.expected) << c.what;
  }
}

TEST(detector_line, a_pixel_count_that_does_not_fit_beside_the_start_pixel_is_refused) {
  TZeile line;
  line.set_detector(1);
  ASSERT_EQ(line.set_pixel_count(1024), 0);
  // Start pixel and pixel count share a line of 2048 pixels: 1000 + 1024 = 2024 fits, while 1000 +
  // 2048 = 3048 does not. The refused call must leave the old count in place.
  ASSERT_EQ(line.set_start_pixel(1000), 0);
  EXPECT_EQ(line.set_pixel_count(2048), 1);
  EXPECT_EQ(line.pixel_count(), 1024);
}

TEST(detector_line, kind_0_gives_random_counts_below_4000) {
  for (int pixels : {1, 128, 2048}) {
    TZeile line;
    line.set_pixel_count(pixels);
    std::vector<double> values;
    EXPECT_EQ(line.acquire_raw_data(values), 0);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(pixels));
    // Comparing the value with its own integer part proves that the counts are whole numbers
    // although they are delivered as doubles.
    for (double v : values) ASSERT_TRUE(v >= 0 && v < 4000 && v == static_cast<int>(v));
  }
}

// Holds a kind-2 line with detector 2 on a port that leads to the simulated controller. Members
// are destroyed in reverse order, so the line goes first while the controller still exists, and
// the earlier message handler comes back last.
class line_on_controller : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable has to be set before set_port, which finds the device for COM5 through it.
    setenv("VEXDRV_COM5", sim.device().c_str(), 1);
    line.set_controller_kind(2);
    line.set_detector(2);
    ASSERT_EQ(line.set_port("COM5"), 0);
    // Opening the port already exchanges bytes; clearing the log lets a test see its own traffic
    // alone.
    sim.clear_log();
  }
  void TearDown() override { unsetenv("VEXDRV_COM5"); }
  /// A kind-2 line of the given pixel count, 10 ms integration, whose controller sends 100 counts each.
  void steady_counts(int pixels) {
    line.set_controller_kind(0);
    // The qualified name picks the setter of TZeile itself, even where TSpektrometer has one of
    // its own. Kind 2 is restored last, so that the acquisitions that follow go to the controller
    // again.
    line.TZeile::set_pixel_count(pixels);
    line.set_integration_time(10);
    line.set_controller_kind(2);
    // The controller gets exactly as many words as the line has pixels, each with the value 100,
    // well below the 4095 that kind 2 reports as saturated.
    sim.set_pixels(std::vector<std::uint16_t>(static_cast<std::size_t>(pixels), 100));
  }

  vexdrv_test::message_recorder boxes;
  simulated_controller sim;
  TSpektrometer line;
};

TEST_F(line_on_controller, setters_send_their_frames) {
  // The frames are the complete bytes the controller must receive from the single call in apply;
  // an empty list states that nothing may be sent.
  struct frame_case {
    const char* what;
    int detector, kind;
    int (*apply)(TZeile&);
    bytes frames;
  };
  // Two-byte numbers go high byte first, so 512 is sent as 0x02, 0x00. On detector 1 the second
  // number is what remains of 2048 pixels: 2048 - 512 - 100 = 1436 = 0x059C for start pixel 100.
  // Kind 6 sends the time as a number and its divisor: 1000.5 ms becomes 10005 / 10, that is
  // 0x2715 and 10, and 100 ms becomes 10000 / 100. Kind 2 drops the fraction, so 300.7 ms is sent
  // as 300 = 0x012C.
  const frame_case cases[] = {
      {"kind 4 pixel count 256", 2, 4, [](TZeile& l) { return l.set_pixel_count(256); },
       frame({'P', 0xFF, 'P', 0x08, 0x00, 'P', 0xFF, 'A', 0x01, 0x00})},
      {"kind 2 pixel count 512, detector 2", 2, 2, [](TZeile& l) { return l.set_pixel_count(512); },
       frame({'P', 0x02, 0x00, 0x00, 0x00})},
      {"kind 3 pixel count 512, detector 1: tail", 1, 3, [](TZeile& l) { return l.set_pixel_count(512); },
       frame({'P', 0x02, 0x00, 0x06, 0x00})},
      {"kind 2 start pixel 100, detector 1", 1, 2, [](TZeile& l) { return l.set_start_pixel(100); },
       frame({'P', 0x02, 0x00, 0x05, 0x9C})},
      {"kind 4 start pixel 48", 1, 4, [](TZeile& l) { return l.set_start_pixel(48); },
       frame({'P', 0xFF, 'S', 0x05, 0xD0})},
      {"kind 4 compression 2", 1, 4, [](TZeile& l) { return l.set_compression(2); },
       frame({'P', 0xFF, 'K', 0x00, 0x02})},
      {"kind 3 compression on detector 2 sends nothing", 2, 3, [](TZeile& l) { return l.set_compression(2); },
       bytes{}},
      {"kind 6 detector 4: 1000.5 ms", 4, 6, [](TZeile& l) { return l.set_integration_time(1000.5); },
       frame({'I', 0x27, 0x15, 10, 0})},
      {"kind 6 detector 5: 100 ms", 5, 6, [](TZeile& l) { return l.set_integration_time(100); },
       frame({'I', 0x27, 0x10, 100, 0})},
      {"kind 6 detector 5: 20000 ms", 5, 6, [](TZeile& l) { return l.set_integration_time(20000); },
       frame({'I', 0x4E, 0x20, 1, 0})},
      {"kind 2 detector 2: 300.7 ms", 2, 2, [](TZeile& l) { return l.set_integration_time(300.7); },
       frame({'I', 0x01, 0x2C, 0, 0})},
      {"averaging 4", 2, 2, [](TZeile& l) { return l.set_averaging(4); }, frame({'Z', 4, 'x', 'x', 'x'})},
  };
  for (const frame_case& c : cases) {
    // Compression and start pixel are reset before the pixel count, since a value left by the
    // previous case could make 512 pixels be refused. The kind under test is set last, and the log
    // is cleared after it so that preparation does not count as output.
    line.set_controller_kind(0);
    line.TZeile::set_compression(1);
    line.TZeile::set_start_pixel(0);
    line.TZeile::set_pixel_count(512);
    line.set_detector(c.detector);
    line.set_controller_kind(c.kind);
    sim.clear_log();
    EXPECT_EQ(c.apply(line), 0) << c.what;
    EXPECT_EQ(sim.received(), c.frames) << c.what;
  }
}

TEST_F(line_on_controller, a_silent_controller_fails_the_setter_but_keeps_the_value) {
  sim.inject(simulated_controller::fault::no_echo, 'Z');
  // The value is stored although the echo is missing, so 101 from this setter does not mean that
  // the old setting is still in force.
  EXPECT_EQ(line.set_averaging(8), 101);
  EXPECT_EQ(line.averaging(), 8);
}

// The rate is treated differently from the averaging: it is kept until the controller has echoed
// the change, because both sides must talk at the same rate.
TEST_F(line_on_controller, a_baud_change_that_fails_keeps_the_old_rate) {
  sim.inject(simulated_controller::fault::no_echo, 'B');
  EXPECT_EQ(line.set_baud_rate(115200), 101);
  EXPECT_EQ(line.baud_rate(), 57600);
  // The injected fault is used up by the first attempt, so the same call now succeeds and moves
  // the line and the controller together.
  EXPECT_EQ(line.set_baud_rate(115200), 0);
  EXPECT_EQ(line.baud_rate(), 115200);
  EXPECT_EQ(sim.rate(), 115200u);
}

TEST_F(line_on_controller, acquisition_post_processing_by_detector) {
  struct acquisition_case {
    const char* what;
    int detector, kind, pixels;
    std::vector<std::uint16_t> words;
    std::vector<double> expected;
    int status;
  };
  std::vector<std::uint16_t> ramp(512);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::uint16_t>(i);
  // The lower half of the result takes the words at even places and the upper half those at odd
  // places: pixel 1 is word 2, pixel 256 is word 1 and pixel 511 is word 511.
  std::vector<double> deinterleaved(512);
  for (std::size_t i = 0; i < 256; ++i) {
    deinterleaved[i] = 2.0 * i;
    deinterleaved[256 + i] = 2.0 * i + 1;
  }
  // Kind 6 reads the words as signed, so 0xFFFF becomes -1 and 0x8000 becomes -32768, and it
  // saturates at 32767 where kind 2 does at 4095. On detector 5 odd pixel i changes places with
  // pixel 8 - i: 1 with 7 and 3 with 5, while even pixels stay.
  const acquisition_case cases[] = {
      {"kind 2 plain", 2, 2, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"kind 2 saturated", 2, 2, 8, {1, 2, 4095, 4, 5, 6, 7, 8}, {1, 2, 4095, 4, 5, 6, 7, 8}, 201},
      {"kind 6 signed", 4, 6, 8, {1, 0xFFFF, 3, 4, 5, 6, 7, 0x8000}, {1, -1, 3, 4, 5, 6, 7, -32768}, 0},
      {"kind 6 detector 5 swaps odd pixels of the lower half", 5, 6, 8, {10, 11, 12, 13, 14, 15, 16, 17},
       {10, 17, 12, 15, 14, 13, 16, 11}, 0},
      {"kind 6 detector 4 with 512 pixels is de-interleaved", 4, 6, 512, ramp, deinterleaved, 0},
      {"kind 6 detector 4 saturates at 32767", 4, 6, 8, {1, 2, 32767, 4, 5, 6, 7, 8},
       {1, 2, 32767, 4, 5, 6, 7, 8}, 201},
  };
  for (const acquisition_case& c : cases) {
    line.set_controller_kind(0);
    line.TZeile::set_pixel_count(c.pixels);
    line.set_detector(c.detector);
    line.set_controller_kind(c.kind);
    sim.set_pixels(c.words);
    std::vector<double> values;
    // Status 201 reports saturation but does not hold the values back; they are compared for those
    // cases too.
    EXPECT_EQ(line.acquire_raw_data(values), c.status) << c.what;
    EXPECT_EQ(values, c.expected) << c.what;
  }
}

TEST_F(line_on_controller, acquisition_faults_give_101) {
  steady_counts(16);
  for (auto what : {simulated_controller::fault::no_completion, simulated_controller::fault::cut_transfer,
                    simulated_controller::fault::no_echo}) {
    // The fault must be tied to the command during which it can happen: a cut transfer to the data
    // request D, the other two to the measurement start M.
    sim.inject(what, what == simulated_controller::fault::cut_transfer ? 'D' : 'M');
    std::vector<double> values;
    EXPECT_EQ(line.acquire_raw_data(values), 101);
  }
  std::vector<double> values;
  // A further acquisition without a fault must work at once, which shows that nothing from the
  // three failed exchanges is left to disturb it.
  EXPECT_EQ(line.acquire_raw_data(values), 0);
  EXPECT_EQ(values, std::vector<double>(16, 100));
}

TEST_F(line_on_controller, the_flash_delay_spaces_measurement_starts_without_spinning) {
  steady_counts(8);
  // Long enough that the wait stands out clearly against the time the exchanges themselves take.
  constexpr int delay_ms = 600;
  ASSERT_EQ(line.set_flash_delay(delay_ms), 0);
  std::vector<double> values;
  ASSERT_EQ(line.acquire_raw_data(values), 0);  // records the first start
  const auto thread_cpu_ms = [] {
    timespec t{};
    // This clock counts the processor time of the calling thread alone, so time spent asleep does
    // not add to it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
  };
  const auto wall_start = std::chrono::steady_clock::now();
  const double cpu_start = thread_cpu_ms();
  ASSERT_EQ(line.acquire_raw_data(values), 0);
  const double cpu_ms = thread_cpu_ms() - cpu_start;
  const auto wall_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wall_start).count();
  // The second start waited for the rest of the delay; the exchanges' own short polls stay far below it.
  EXPECT_GE(wall_ms, delay_ms / 2);
  // The wall time must reach 300 ms, not the full 600, as part of the delay has already passed
  // since the first start. A loop that watched the clock during that wait would use far more than
  // the 150 ms of processor time allowed here.
  EXPECT_LT(cpu_ms, delay_ms / 4.0);
}

TEST_F(line_on_controller, connect_finds_a_controller_left_at_another_rate) {
  sim.set_rate(57600);
  // The rate was changed on the controller's side alone, so an ordinary command does not get
  // through. The following connect has to search for the rate, and succeeds without showing a
  // message.
  EXPECT_EQ(line.set_baud_rate(57600), 101);
  EXPECT_EQ(line.connect(), 0);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(sim.host_rate(), 57600u);
  EXPECT_EQ(line.port()->probe(), 0);
}

TEST(detector_line, a_failed_connection_asks_retry_or_cancel) {
  vexdrv_test::message_recorder boxes;
  TZeile line;
  line.set_controller_kind(3);
  line.set_detector(2);
  // A port without a device never answers: every exchange fails at once.
  ASSERT_EQ(line.set_port("COMX"), 0);
  // One Retry is scripted. The first failure is therefore tried again, and the second box gets the
  // recorder's default answer, Cancel, which ends connect with 101 after two boxes.
  boxes.answer(VEXDRV_IDRETRY);
  EXPECT_EQ(line.connect(), 101);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "initialisation failed !\n\r\n\r...check array parameters...");
  EXPECT_EQ(boxes.shown()[0].caption, "Array");
  // The mask takes the button set out of the style, so that other bits, such as an icon, do not
  // matter.
  EXPECT_EQ(boxes.shown()[0].style & VEXDRV_MB_TYPEMASK, static_cast<unsigned>(VEXDRV_MB_RETRYCANCEL));
}

}  // namespace
