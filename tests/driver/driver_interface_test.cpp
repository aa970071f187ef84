/*
 * Drives the driver through its QVA functions, as a calling program does, with and without a
 * controller. Handles are slots of one table shared by the whole process, so the fixture closes
 * all ten after a test. Failures are observed through the return value and, for the kept last
 * error, through the caption of the box that QVA_ShowLastError shows to the message recorder. With
 * a controller, QVA_Init opens the port, and the tests then compare the bytes exchanged, the
 * delivered values and the state of the instrument behind the handle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "driver/instrument_table.h"
#include "driver/profile_file.h"
#include "driver/tspektrometer.h"
#include "driver/vexdrv.h"
#include "message_recorder.h"
#include "simulated_controller.h"

namespace {

using vexdrv_test::bytes;
using vexdrv_test::simulated_controller;
using vexdrv_test::to_bytes;

// The size is passed because the frames contain zero bytes, at which a conversion from a plain
// character pointer would stop.
bytes raw(const char* text, std::size_t size) { return bytes(text, text + size); }

/// QVA_Init with detector 2 on "COM7", which leads to the simulated controller for this call only.
vexdrv_handle init_on_com7(simulated_controller& sim, std::int16_t controller, std::int16_t pixels,
                           std::int16_t integration_time) {
  // The variable is needed while the port is being opened; afterwards the handle goes on using the
  // open port, as the later measurements show.
  setenv("VEXDRV_COM7", sim.device().c_str(), 1);
  const vexdrv_handle h = QVA_Init(2, controller, "COM7", 1, pixels, integration_time, 1, 0);
  unsetenv("VEXDRV_COM7");
  return h;
}

class driver_interface : public ::testing::Test {
 protected:
  void TearDown() override {
    // Handles 1 to 10 are closed whether in use or not; an empty slot merely answers 1. Without
    // this a leftover instrument would change the handle numbers the next test expects.
    for (vexdrv_handle h = 1; h <= 10; ++h) QVA_Close(h);
  }
  vexdrv_test::message_recorder boxes;
};

TEST_F(driver_interface, handles_fill_the_table_and_are_reused) {
  for (vexdrv_handle expected = 1; expected <= 10; ++expected) EXPECT_EQ(QVA_Init(), expected);
  // Averaging 0 is refused, which puts a known error 1 in place before the table overflows.
  QVA_SetAveraging(1, 0);  // last error 1
  EXPECT_EQ(QVA_Init(), 0);
  EXPECT_EQ(QVA_Init(2, 0, "COM1", 1, 128, 100, 1, 0), 0);
  EXPECT_EQ(QVA_ShowLastError(), VEXDRV_IDOK);
  EXPECT_EQ(boxes.shown().back().caption, "Last Error in VEXDRV.DLL: 1");  // unchanged by the full table
  EXPECT_EQ(QVA_Close(3), 0);
  EXPECT_EQ(QVA_Close(3), 1);
  // The lowest free slot is given out again, here 3, between slots that are still in use.
  EXPECT_EQ(QVA_Init(), 3);
}

// Each function has its own way to refuse a handle: 1 for a status, 0 for a pixel count, an empty
// string for the serial number and -1 for a single pixel.
TEST_F(driver_interface, bad_handles) {
  EXPECT_EQ(QVA_Close(0), 1);
  EXPECT_EQ(QVA_Close(11), 1);
  EXPECT_EQ(QVA_GetNumberOfPixels(11), 0);
  EXPECT_STREQ(QVA_GetSerialNumber(5), "");
  EXPECT_STREQ(QVA_GetSerialNumber(-3), "");
  EXPECT_EQ(QVA_GetSinglePixel(0, 0, false), -1);
  double values[1];
  EXPECT_EQ(QVA_Measurement(4, values, 0), 1);
  EXPECT_EQ(QVA_GetWavelengths(4, values), 1);
  // An empty slot leaves the last error of a single-pixel request alone.
  const vexdrv_handle h = QVA_Init();
  // A successful call sets the last error to 0. Had the request on empty slot 7 changed it, the
  // caption below would show another number.
  EXPECT_EQ(QVA_SetAveraging(h, 2), 0);
  EXPECT_EQ(QVA_GetSinglePixel(7, 0, false), -1);
  QVA_ShowLastError();
  EXPECT_EQ(boxes.shown().back().caption, "Last Error in VEXDRV.DLL: 0");
  EXPECT_EQ(boxes.shown().back().text, "no error");
  EXPECT_EQ(boxes.shown().back().style, static_cast<unsigned>(VEXDRV_MB_OK | VEXDRV_MB_ICONERROR));
}

TEST_F(driver_interface, a_failing_initialisation_step_frees_the_slot) {
  // One argument in each case is out of range, and last_error is the number that step must leave
  // behind when QVA_Init itself can report no more than handle 0.
  struct init_case {
    const char* what;
    std::int16_t detector, controller;
    const char* port;
    std::int16_t pixels, integration_time;
    int last_error;
  };
  const init_case cases[] = {
      {"detector 9", 9, 0, "COM1", 128, 100, 1},
      {"controller 7", 2, 7, "COM1", 128, 100, 1},
      {"port number 11", 2, 3, "COM11", 128, 100, 1},
      {"pixel count 100", 0, 0, "", 100, 100, 1},
      {"integration time 5 ms", 0, 0, "", 128, 5, 1},
  };
  for (const init_case& c : cases) {
    EXPECT_EQ(QVA_Init(c.detector, c.controller, c.port, 1, c.pixels, c.integration_time, 1, 0), 0) << c.what;
    EXPECT_EQ(QVA_ShowLastError(), VEXDRV_IDOK);
    EXPECT_EQ(boxes.shown().back().caption, "Last Error in VEXDRV.DLL: " + std::to_string(c.last_error)) << c.what;
    // Getting handle 1 shows that the failed initialisation did not keep its slot.
    EXPECT_EQ(QVA_Init(), 1) << c.what;
    QVA_Close(1);
  }
  // With controller 0 no port is opened, so a null port name is accepted.
  const vexdrv_handle h = QVA_Init(0, 0, nullptr, 1, 256, 50, 2, 0);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(QVA_GetNumberOfPixels(h), 256);
}

TEST_F(driver_interface, a_controller_that_cannot_be_reached_fails_with_101) {
  setenv("VEXDRV_COM9", "/nonexistent/tty", 1);
  EXPECT_EQ(QVA_Init(2, 3, "COM9", 1, 512, 18, 1, 0), 0);
  unsetenv("VEXDRV_COM9");
  // Two boxes appear in order: the port reports that its device cannot be opened, then connect
  // asks its Retry or Cancel question. The recorder answers Cancel, and QVA_Init gives up with
  // handle 0.
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].caption, "ERROR");
  EXPECT_EQ(boxes.shown()[1].caption, "Array");
  QVA_ShowLastError();
  EXPECT_EQ(boxes.shown().back().text, "communications error");
  EXPECT_EQ(QVA_Init(), 1);
}

TEST_F(driver_interface, instruments_without_hardware_measure_simulated_counts) {
  const vexdrv_handle h = QVA_Init();
  const int n = QVA_GetNumberOfPixels(h);
  ASSERT_EQ(n, 128);
  // One element more than the pixel count serves as a guard. Simulated counts are not negative, so
  // -5 there can change only if a measurement writes too far.
  std::vector<double> values(n + 1, -5.0);
  for (int type : {0, 1, 2, 7}) {
    EXPECT_EQ(QVA_Measurement(h, values.data(), type), 0) << type;
    EXPECT_EQ(values[n], -5.0) << "written beyond the pixel count";
  }
  EXPECT_EQ(QVA_GetData(h, values.data()), 0);
  EXPECT_EQ(QVA_GetWavelengths(h, values.data()), 0);
  EXPECT_NEAR(values[64], 677.20, 0.005);
  EXPECT_EQ(QVA_SetAutoIntegration(h, 1), 3);
  EXPECT_EQ(QVA_SetBaudrate(h, 14400), 0);  // no controller: the rate is only kept
  EXPECT_EQ(QVA_Compression(h, 16), 1);
  EXPECT_EQ(QVA_SetStartpixel(h, 12), 0);   // no start pixel but on detector 1
}

TEST_F(driver_interface, an_unknown_measurement_type_is_a_raw_measurement) {
  const vexdrv_handle h = QVA_Init();
  std::vector<double> values(128);
  EXPECT_EQ(QVA_Measurement(h, values.data(), 7), 0);
  // The object behind the handle shows what the return value does not: type 7 filled the raw
  // buffer and left the reference untouched.
  const vexdrv::detail::TSpektrometer& s = *vexdrv::detail::instrument_of(h);
  EXPECT_TRUE(s.raw_present());
  EXPECT_FALSE(s.reference_present());
  EXPECT_EQ(values, s.buffer(vexdrv::detail::raw_measurement));
}

TEST(message_handler, the_default_answers_without_blocking) {
  // A null handler selects the built-in one, and the call returns the handler it replaces so that
  // it can be put back at the end.
  const vexdrv_message_handler before = vexdrv_set_message_handler(nullptr);
  EXPECT_EQ(QVA_ShowLastError(), VEXDRV_IDOK);
  vexdrv::detail::TZeile line;
  line.set_controller_kind(2);
  line.set_detector(2);
  line.set_port("COMX");
  EXPECT_EQ(line.connect(), 101);  // the Retry/Cancel question is answered with Cancel
  vexdrv_set_message_handler(before);
}

TEST_F(driver_interface, golden_byte_streams_with_a_controller) {
  simulated_controller sim;
  const vexdrv_handle h = init_on_com7(sim, 3, 512, 18);
  ASSERT_EQ(h, 1);
  EXPECT_TRUE(boxes.shown().empty());
  // The pieces with zero bytes are built with an explicit length. After the opening exchange come
  // 512 pixels as 0x02, 0x00, then 18 ms as 0x00, 0x12, then averaging 1.
  const bytes init_frames = to_bytes(std::string("xxxxx") + "xxxxx" + "?1234" + std::string("P\x02\0\0\0", 5) +
                                     std::string("I\0\x12\0\0", 5) + "Z\x01xxx");
  EXPECT_EQ(sim.received(), init_frames);
  // The two groups of five x are each answered with a question mark and four x. From offset 10 on,
  // the controller's answer is a plain echo of what it received.
  EXPECT_EQ(sim.sent(), to_bytes(std::string("?xxxx?xxxx") + std::string(init_frames.begin() + 10, init_frames.end())));

  // A measurement: start, completion message, transfer with 64 acknowledge bytes.
  std::vector<std::uint16_t> words(512);
  // Each pixel gets a different value, so a shifted or swapped word would be noticed. The highest,
  // 1000 + 3 * 511 = 2533, stays below saturation.
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint16_t>(1000 + 3 * i);
  sim.set_pixels(words);
  sim.clear_log();
  std::vector<double> values(512);
  EXPECT_EQ(QVA_Measurement(h, values.data(), 0), 0);
  bytes expected = raw("M\x01\0\0\0D\x01\0\0\0", 10);
  // For 512 pixels 64 acknowledge bytes are expected, one for every eight pixels.
  expected.insert(expected.end(), 64, '0');
  EXPECT_EQ(sim.received(), expected);
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(values[i], words[i]) << "pixel " << i;
  sim.clear_log();
  // With false as the last argument no new measurement is started: the log holds a transfer D but
  // no M. Pixel 5 is 1000 + 3 * 5 = 1015.
  EXPECT_EQ(QVA_GetSinglePixel(h, 5, false), 1015);
  bytes transfer = raw("D\x01\0\0\0", 5);
  transfer.insert(transfer.end(), 64, '0');
  EXPECT_EQ(sim.received(), transfer);

  // The controller memory: detector byte 1 is detector 2, 1024 pixels, geometry and serial number.
  sim.set_memory({0x04, 0x00, 1, 0x01, 0x80, 0xFF, 0x00, 0x0A, 0x80, 0x14, 0x00, 0x32, 0x00, 12, 34, 56});
  sim.clear_log();
  EXPECT_EQ(QVA_LoadParametersEPROM(h), 0);
  // Reading the memory ends with a pixel count frame, 1024 = 0x0400, so the controller follows the
  // count just loaded.
  EXPECT_EQ(sim.received(), raw("Kxxxx*P\x04\0\0\0", 11));
  EXPECT_EQ(QVA_GetNumberOfPixels(h), 1024);
  EXPECT_STREQ(QVA_GetSerialNumber(h), "123456 ");
  const vexdrv::detail::TSpektrometer& s = *vexdrv::detail::instrument_of(h);
  // The geometry is stored in two bytes, in steps of 1/256 and with a sign: 0x0180 is 384 / 256 =
  // 1.5, 0xFF00 is -256 / 256 = -1 and 0x0A80 is 2688 / 256 = 10.5.
  EXPECT_EQ(s.grating(), 1.5);
  EXPECT_EQ(s.shift(), -1.0);
  EXPECT_EQ(s.incident_angle(), 10.5);
  EXPECT_EQ(s.wavelengths().size(), 1024u);
  const std::string path = ::testing::TempDir() + "vexdrv_eprom_" + std::to_string(getpid()) + ".ini";
  EXPECT_EQ(QVA_SaveParameters(h, path.c_str(), 0), 0);
  {
    const vexdrv::detail::profile_file file(path);
    // For a calibration taken from the controller the file names the serial number, without its
    // trailing blank, and leaves out geometry such as the grating.
    EXPECT_EQ(file.get("Spectrometer", "...load from EPROM", "", 99), "123456");
    EXPECT_FALSE(file.has("Spectrometer", "grating"));
    EXPECT_EQ(file.get("Array", "port", "", 14), "COM7");
    EXPECT_EQ(file.get("Array", "baud", "", 14), "57600");
  }
  std::remove(path.c_str());

  // A baud change: the echo comes at the old rate, then both sides switch.
  sim.clear_log();
  EXPECT_EQ(QVA_SetBaudrate(h, 115200), 0);
  // The rate is sent as an index: 4 stands for 115200, and the 0 in the frame at closing for 9600.
  EXPECT_EQ(sim.received(), to_bytes("B\x04xxx"));
  EXPECT_EQ(sim.sent(), to_bytes("B\x04xxx"));
  EXPECT_EQ(sim.host_rate(), 115200u);

  // Closing returns the controller to 9600 baud.
  sim.clear_log();
  EXPECT_EQ(QVA_Close(h), 0);
  EXPECT_EQ(sim.received(), raw("B\0xxx", 5));
  EXPECT_EQ(sim.rate(), 9600u);
}

TEST_F(driver_interface, a_controller_memory_with_an_unknown_detector_changes_nothing) {
  simulated_controller sim;
  const vexdrv_handle h = init_on_com7(sim, 4, 256, 100);
  ASSERT_EQ(h, 1);
  sim.set_memory({0x04, 0x00, 7, 0x01, 0x80, 0xFF, 0x00, 0x0A, 0x80, 0x14, 0x00, 0x32, 0x00, 12, 34, 56});
  sim.clear_log();
  // The detector byte 7 makes the load stop once the memory has been read. No pixel count frame
  // follows, and the count and grating set before remain.
  EXPECT_EQ(QVA_LoadParametersEPROM(h), 1);
  EXPECT_EQ(sim.received(), to_bytes("Kxxxx*"));
  EXPECT_EQ(QVA_GetNumberOfPixels(h), 256);
  EXPECT_EQ(vexdrv::detail::instrument_of(h)->grating(), 1.98);
  EXPECT_FALSE(vexdrv::detail::instrument_of(h)->calibrated_from_controller());
}

TEST_F(driver_interface, a_failed_measurement_delivers_the_previous_buffer) {
  simulated_controller sim;
  const vexdrv_handle h = init_on_com7(sim, 2, 8, 100);
  ASSERT_EQ(h, 1);
  std::vector<double> values(8, -1);
  sim.inject(simulated_controller::fault::no_echo, 'M');
  EXPECT_EQ(QVA_Measurement(h, values.data(), 1), 101);
  // The caller's array is overwritten even though the measurement failed: the -1 entries become
  // the zeros of a buffer not yet filled.
  EXPECT_EQ(values, std::vector<double>(8, 0));  // never filled: zeros
  sim.set_pixels({1, 2, 3, 4, 5, 6, 7, 4095});
  EXPECT_EQ(QVA_Measurement(h, values.data(), 0), 201);  // saturated, delivered all the same
  EXPECT_EQ(values[7], 4095);
  sim.inject(simulated_controller::fault::no_echo, 'M');
  // With true a new measurement is started, meets the fault and gives -1. With false the next line
  // gets the third word, 3, as pixels count from 0.
  EXPECT_EQ(QVA_GetSinglePixel(h, 2, true), -1);
  EXPECT_EQ(QVA_GetSinglePixel(h, 2, false), 3);
}

}  // namespace
