/*
 * Checks how TSpektrometer turns its geometry settings into a wavelength table and its
 * measurements into reflectance. The geometry tests need no device: they call setters and compare
 * the table with formulas or numbers worked out here, or check that a setter refuses a value with
 * 1 and leaves the table finite. The reflectance fixture attaches a simulated controller, and
 * there the raw and reference measurements taken earlier decide how a reflectance measurement is
 * evaluated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

#include "driver/tspektrometer.h"
#include "message_recorder.h"
#include "simulated_controller.h"

namespace {

using vexdrv::detail::TSpektrometer;
using vexdrv_test::simulated_controller;

constexpr double degree = std::numbers::pi / 180;

// sin(atan(x) + e) without the library's arrangement of the terms.
double sin_of_atan_plus(double x, double e) { return (x * std::cos(e) + std::sin(e)) / std::sqrt(1 + x * x); }

TEST(spectrometer_calibration, new_instrument_wavelengths) {
  TSpektrometer s;
  ASSERT_EQ(s.wavelengths().size(), 128u);
  // Pixel 64 is the centre of 128, so its offset is 0 and the value is 1980 * sin(20 degrees) =
  // 677.20. Pixel 0 lies 64 * 0.025 = 1.6 to the side at focus 50, which gives 617.34.
  EXPECT_NEAR(s.wavelengths()[0], 617.34, 0.005);
  EXPECT_NEAR(s.wavelengths()[64], 677.20, 0.005);
  EXPECT_NEAR(s.wavelengths()[127], 735.44, 0.005);
}

TEST(spectrometer_calibration, detector_1_counts_half_pitch_and_the_shift_twice) {
  TSpektrometer s;
  ASSERT_EQ(s.set_pixel_count(2048), 0);
  const double before = s.wavelengths()[0];
  ASSERT_EQ(s.set_detector(1), 0);  // the table follows the detector
  EXPECT_NE(s.wavelengths()[0], before);
  // With half the pitch, pixel 0 is 1024 * 0.0125 / 50 = 0.256 off the centre, against 0.512 at
  // the full pitch of 0.025.
  EXPECT_NEAR(s.wavelengths()[0], 194.61, 0.005);
  EXPECT_NEAR(s.wavelengths()[1024], 677.20, 0.005);
}

struct geometry_case {
  const char* what;
  int detector, pixels, compression;
  std::function<void(TSpektrometer&)> setup;
  std::function<double(int)> expected;
};

TEST(spectrometer_calibration, wavelength_table_of_each_geometry) {
  const geometry_case cases[] = {
      {"grating with shift, angles, compression and correction", 2, 256, 2,
       [](TSpektrometer& s) {
         ASSERT_EQ(s.set_grating(1.2), 0);
         ASSERT_EQ(s.set_focus(80), 0);
         ASSERT_EQ(s.set_shift(3), 0);
         ASSERT_EQ(s.set_incident_angle(10), 0);
         ASSERT_EQ(s.set_exit_angle(25), 0);
         ASSERT_EQ(s.set_correction(5), 0);
       },
       [](int i) {
         // The centre is 128 - 3 = 125, and compression 2 doubles the index in the angle term. The
         // correction uses the plain index and falls from the full 5 at pixel 0 to 0 at pixel 125.
         const double c = 256 * 0.5 - 3;
         const double x = (i * 2 - c) * 0.025 / 80;
         return 1200 * (sin_of_atan_plus(x, 25 * degree) - std::sin(10 * degree)) - 5 * (i - c) * (i - c) / (c * c);
       }},
      {"grating on detector 1 with a start pixel", 1, 512, 1,
       [](TSpektrometer& s) {
         ASSERT_EQ(s.set_start_pixel(100), 0);
         ASSERT_EQ(s.set_shift(-2), 0);
       },
       [](int i) {
         // Shift -2 counts twice and adds 4, and the start pixel takes off 100: the centre is 928,
         // past the 512 pixels read, so each offset is negative.
         const double c = 1024 + 4 - 100;
         return 1980 * sin_of_atan_plus((i - c) * 0.0125 / 50, 20 * degree);
       }},
      {"prism", 2, 128, 2,
       [](TSpektrometer& s) {
         ASSERT_EQ(s.set_monochromator("QVA-M3"), 0);
         ASSERT_EQ(s.set_grating(2), 0);
         ASSERT_EQ(s.set_focus(100), 0);
         ASSERT_EQ(s.set_shift(5), 0);
         ASSERT_EQ(s.set_incident_angle(30), 0);
         ASSERT_EQ(s.set_exit_angle(15), 0);
       },
       [](int i) {
         // On the prism the shift adds to the centre, 64 + 5 = 69, and the offset runs the other
         // way, c - i. Compression 2 appears as a doubled pitch, 0.05.
         const double c = 64 + 5;
         const double b = std::asin(1.52 * std::sin(15 * degree));
         return 2000 * (1.52 * 0.5 - sin_of_atan_plus((c - i) * 0.05 / 100, b));
       }},
      {"pixel index", 2, 64, 1, [](TSpektrometer& s) { ASSERT_EQ(s.set_monochromator("QVA-M2"), 0); },
       [](int i) { return double(i); }},
      {"index squared plus 1", 2, 64, 1, [](TSpektrometer& s) { ASSERT_EQ(s.set_monochromator("QVA-M4"), 0); },
       [](int i) { return i * i + 1.0; }},
      {"grating 0", 2, 64, 1, [](TSpektrometer& s) { ASSERT_EQ(s.set_grating(0), 0); },
       [](int i) { return i + 1.0; }},
      {"focus 0 on a prism", 2, 64, 1,
       [](TSpektrometer& s) {
         ASSERT_EQ(s.set_monochromator("QVA-M3"), 0);
         // Focus is a divisor in the formulas above; at 0 the table counts pixels from 1 instead.
         ASSERT_EQ(s.set_focus(0), 0);
       },
       [](int i) { return i + 1.0; }},
  };
  for (const geometry_case& c : cases) {
    SCOPED_TRACE(c.what);
    TSpektrometer s;
    ASSERT_EQ(s.set_detector(c.detector), 0);
    ASSERT_EQ(s.set_pixel_count(c.pixels), 0);
    ASSERT_EQ(s.set_compression(c.compression), 0);
    c.setup(s);
    ASSERT_EQ(s.wavelengths().size(), static_cast<std::size_t>(c.pixels));
    for (int i = 0; i < c.pixels; ++i) ASSERT_NEAR(s.wavelengths()[i], c.expected(i), 1e-9) << "pixel " << i;
  }
}

TEST(spectrometer_calibration, geometry_setters_refuse_what_they_cannot_compute) {
  struct refusal_case {
    const char* what;
    std::function<int(TSpektrometer&)> apply;
  };
  const refusal_case cases[] = {
      {"grating 0.05", [](TSpektrometer& s) { return s.set_grating(0.05); }},
      {"grating 10.5", [](TSpektrometer& s) { return s.set_grating(10.5); }},
      {"focus 5", [](TSpektrometer& s) { return s.set_focus(5); }},
      {"shift 201", [](TSpektrometer& s) { return s.set_shift(201); }},
      {"incident angle -71", [](TSpektrometer& s) { return s.set_incident_angle(-71); }},
      {"exit angle 70.5", [](TSpektrometer& s) { return s.set_exit_angle(70.5); }},
      {"monochromator QVA-M5", [](TSpektrometer& s) { return s.set_monochromator("QVA-M5"); }},
      {"serial number of 9 characters", [](TSpektrometer& s) { return s.set_serial_number(std::string("123456789")); }},
      {"serial number 10000001", [](TSpektrometer& s) { return s.set_serial_number(10000001L); }},
      {"prism exit angle without a real angle",
       [](TSpektrometer& s) {
         // 1.52 * sin(45 degrees) = 1.07 is above 1, so no real angle exists. The next case
         // reaches the same pair of settings in the other order.
         s.set_monochromator("QVA-M3");
         return s.set_exit_angle(45);
       }},
      {"prism type against an exit angle without a real angle",
       [](TSpektrometer& s) {
         s.set_exit_angle(45);
         return s.set_monochromator("QVA-M3");
       }},
      {"correction with the centre at pixel 0",
       [](TSpektrometer& s) {
         // On the default 128 pixels a shift of 64 puts the centre at 0, and the correction
         // divides by the centre squared.
         s.set_shift(64);
         return s.set_correction(1);
       }},
      {"shift to the centre with a correction",
       [](TSpektrometer& s) {
         s.set_correction(1);
         return s.set_shift(64);
       }},
  };
  for (const refusal_case& c : cases) {
    TSpektrometer s;
    EXPECT_EQ(c.apply(s), 1) << c.what;
    for (double w : s.wavelengths()) ASSERT_TRUE(std::isfinite(w)) << c.what;
  }
  TSpektrometer s;
  EXPECT_EQ(s.set_serial_number(10000000L), 0);
  EXPECT_EQ(s.serial_number(), "10000000");
  EXPECT_EQ(s.set_serial_number(42L), 0);
  // Short numbers are padded with spaces to 7 characters, while 10000000 keeps its 8 digits.
  EXPECT_EQ(s.serial_number(), "42     ");
}

TEST(spectrometer_calibration, layout_changes_drop_the_measurements_unless_nothing_changed) {
  TSpektrometer s;
  ASSERT_EQ(s.measure(vexdrv::detail::raw_measurement), 0);
  ASSERT_EQ(s.measure(vexdrv::detail::reference_measurement), 0);
  EXPECT_EQ(s.set_start_pixel(0), 0);
  EXPECT_TRUE(s.raw_present() && s.reference_present());
  EXPECT_EQ(s.set_pixel_count(256), 0);
  EXPECT_FALSE(s.raw_present() || s.reference_present());
  EXPECT_EQ(s.buffer(vexdrv::detail::raw_measurement).size(), 256u);
  EXPECT_EQ(s.buffer(vexdrv::detail::reflectance_measurement).size(), 256u);
}

class reflectance : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VEXDRV_COM2", sim.device().c_str(), 1);
    s.set_controller_kind(2);
    s.set_detector(2);
    ASSERT_EQ(s.set_port("COM2"), 0);
    ASSERT_EQ(s.set_pixel_count(8), 0);
  }
  void TearDown() override { unsetenv("VEXDRV_COM2"); }
  std::vector<double> measure(int type, std::vector<std::uint16_t> words) {
    sim.set_pixels(std::move(words));
    EXPECT_EQ(s.measure(type), 0);
    return s.buffer(type);
  }

  // Members are destroyed in reverse, so s goes before the simulator whose device it uses.
  vexdrv_test::message_recorder boxes;
  simulated_controller sim;
  TSpektrometer s;
};

TEST_F(reflectance, dark_reference_pixels_take_their_evaluated_neighbour_nearer_the_middle) {
  using namespace vexdrv::detail;
  ASSERT_EQ(s.set_reference_reflectivity(0.9), 0);
  measure(raw_measurement, {10, 10, 10, 10, 10, 10, 10, 10});
  EXPECT_EQ(measure(reference_measurement, {110, 20, 210, 25, 410, 110, 20, 110}),
            (std::vector<double>{100, 10, 200, 15, 400, 100, 10, 100}));
  // Pixel 3 is worked first and its reference is dark: it takes pixel 4's evaluated value, not raw counts.
  const std::vector<double> result = measure(reflectance_measurement, {30, 500, 170, 999, 110, 5, 777, 85});
  // Less the raw 10, pixel 2 gives 160 / 200 = 0.8 and pixel 4 gives 100 / 400 = 0.25. References
  // of 10 and 15 are dark, so pixels 1, 3 and 6 copy pixels 2, 4 and 5. Pixel 5 would be -5 / 100
  // and is held at 0. The loop then scales each value by the reflectivity 0.9.
  const double expected[] = {0.2, 0.8, 0.8, 0.25, 0.25, 0, 0, 0.75};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(result[i], expected[i] * 0.9, 1e-12) << "pixel " << i;
}

TEST_F(reflectance, evaluation_with_only_one_of_dark_and_reference) {
  using namespace vexdrv::detail;
  EXPECT_EQ(measure(reflectance_measurement, {1, 2, 3, 4, 5, 6, 7, 8}), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  measure(reference_measurement, {0, 2, 4, 8, 10, 20, 40, 80});
  // With a reference alone the result is a plain ratio, pixel 3 being 2 / 8 = 0.25, and a
  // reference of 0 gives 0. A reference as low as 2 still divides here.
  EXPECT_EQ(measure(reflectance_measurement, {1, 1, 1, 2, 5, 5, 10, 40}),
            (std::vector<double>{0, 0.5, 0.25, 0.25, 0.5, 0.25, 0.25, 0.5}));
  s.rebuild_wavelengths();
  measure(raw_measurement, {1, 1, 1, 1, 2, 2, 2, 2});
  // After the rebuild the reference no longer counts: pixel 0 is 5 - 1 = 4, with no division.
  EXPECT_EQ(measure(reflectance_measurement, {5, 5, 5, 5, 5, 5, 5, 5}), (std::vector<double>{4, 4, 4, 4, 3, 3, 3, 3}));
}

TEST_F(reflectance, a_failed_acquisition_keeps_buffers_and_flags) {
  using namespace vexdrv::detail;
  measure(raw_measurement, {1, 2, 3, 4, 5, 6, 7, 8});
  // Eight 7s differ from the stored values at all but one pixel, so data from the failed run would
  // show in the buffer.
  sim.set_pixels(std::vector<std::uint16_t>(8, 7));
  sim.inject(simulated_controller::fault::no_echo, 'M');
  EXPECT_EQ(s.measure(raw_measurement), 101);
  EXPECT_TRUE(s.raw_present());
  EXPECT_EQ(s.buffer(raw_measurement), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
