#pragma once
// TSpektrometer: the instrument behind a driver handle: a detector line with its spectrograph
// (monochromator type and geometry, giving the wavelength of every pixel), the serial number, the
// calibration read from controller memory and the measurement buffers with the reflectance evaluation.
#include <cstdint>
#include <string>
#include <vector>

#include "driver/tzeile.h"

namespace vexdrv::detail {

/// Monochromator types 1 to 4 by name ("QVA-M1".."QVA-M4"); 0 for other names.
int monochromator_from_name(const std::string& name);
const char* monochromator_name(int type);

/// Measurement types of the instrument's buffers.
enum measurement_type : int { raw_measurement = 0, reference_measurement = 1, reflectance_measurement = 4 };

class TSpektrometer : public TZeile {
 public:
  TSpektrometer();

  int set_grating(double micrometres);
  int set_focus(double millimetres);
  int set_shift(double pixels);
  int set_incident_angle(double degrees);
  int set_exit_angle(double degrees);
  int set_correction(double value);
  int set_monochromator(const std::string& name);
  int set_serial_number(const std::string& text);
  int set_serial_number(long number);
  int set_reference_reflectivity(double value);
  int set_reference_transmittivity(double value);

  // The line setters that change the pixel layout rebuild the wavelength table.
  int set_detector(int code);
  int set_pixel_count(int count);
  int set_compression(int factor);
  int set_start_pixel(int pixel);

  /// Geometry, pixel count, detector and serial number from the controller memory (kinds 3, 4, 6).
  int read_eprom();
  /// Runs a measurement of the type into its buffer: 0, 201 saturated, or the acquisition's failure.
  int measure(int type);
  /// The buffer a measurement type fills (pixel-count entries).
  const std::vector<double>& buffer(int type) const;

  /// Recomputes the wavelength table and drops the dark and reference measurements.
  void rebuild_wavelengths();

  int load_spectrometer_sections(profile_file& file, int section);
  int save_spectrometer_sections(profile_file& file, int section);

  const std::string& serial_number() const { return serial_number_; }
  int monochromator() const { return monochromator_; }
  double grating() const { return grating_; }
  double focus() const { return focus_; }
  double shift() const { return shift_; }
  double incident_angle() const { return incident_angle_; }
  double exit_angle() const { return exit_angle_; }
  double correction() const { return correction_; }
  double reference_reflectivity() const { return reference_reflectivity_; }
  double reference_transmittivity() const { return reference_transmittivity_; }
  const std::string& reflectivity_file() const { return reflectivity_file_; }
  bool use_reflectivity_file() const { return use_reflectivity_file_; }
  const std::string& transmittivity_file() const { return transmittivity_file_; }
  bool use_transmittivity_file() const { return use_transmittivity_file_; }
  int table_position() const { return table_position_; }
  const std::vector<double>& wavelengths() const { return wavelengths_; }
  bool raw_present() const { return raw_present_; }
  bool reference_present() const { return reference_present_; }
  bool calibrated_from_controller() const { return calibrated_from_controller_; }
  void mark_calibrated_from_controller() { calibrated_from_controller_ = 1; }
  double reference_threshold() const { return reference_threshold_; }

 private:
  struct geometry {
    int type;
    double grating, focus, shift, incident, exit, correction;
  };
  geometry current_geometry() const;
  /// False for a geometry whose wavelengths cannot be computed (no real prism angle, zero divisor).
  bool computable(const geometry& g) const;
  /// Checks, stores and rebuilds: the common path of the geometry setters.
  int apply_geometry(const geometry& g);
  double grating_centre() const;
  void evaluate_reflectance(std::vector<double>& values) const;
  std::vector<double>& buffer_for(int type);

  std::string serial_number_ = "0000000";
  std::uint8_t monochromator_ = 1;
  double grating_ = 1.98;
  double focus_ = 50;
  double shift_ = 0;
  double incident_angle_ = 0;
  double exit_angle_ = 20;
  double correction_ = 0;
  double reference_reflectivity_ = 1;
  std::string reflectivity_file_;
  bool use_reflectivity_file_ = false;
  double reference_transmittivity_ = 1;
  std::string transmittivity_file_;
  bool use_transmittivity_file_ = false;
  int table_position_ = 0;
  std::vector<double> wavelengths_;
  std::vector<double> raw_;
  std::vector<double> reference_;
  std::vector<double> result_;
  bool raw_present_ = false;
  bool reference_present_ = false;
  std::uint8_t calibrated_from_controller_ = 0;
  double reference_threshold_ = 20;
};

}  // namespace vexdrv::detail
