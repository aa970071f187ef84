#pragma once
// TZeile: one detector line behind one controller: detector and controller kind, the serial port and
// the acquisition settings, each setter checked against the limits of detector and controller and sent
// to the controller; the connection test and the acquisition of one raw spectrum.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/t_qva_mc.h"

namespace vexdrv::detail {

class profile_file;

/// Detector codes 0 to 5 and their names in parameter files ("<none>" for 0); other names give 0.
int detector_from_name(const std::string& name);
const char* detector_name(int code);
/// Controller kinds 0 to 6 and their names.
int controller_from_name(const std::string& name);
const char* controller_name(int kind);

class TZeile {
 public:
  TZeile();
  virtual ~TZeile();
  TZeile(const TZeile&) = delete;
  TZeile& operator=(const TZeile&) = delete;

  int set_detector(int code);
  int set_controller_kind(int kind);
  int set_port(const char* name);
  int set_channel(int channel);
  int set_pixel_count(int count);
  int set_compression(int factor);
  int set_start_pixel(int pixel);
  int set_integration_time(double milliseconds);
  int set_averaging(int count);
  int set_auto_integration(int flag);
  int set_baud_rate(std::int64_t rate);
  int set_accu(int value);
  /// 0 to 10000 ms between two measurement starts, else 1 and the old delay stays.
  int set_flash_delay(int milliseconds);
  /// The connection test; on failure asks Retry/Cancel, Cancel gives 101.
  int connect();
  /// One raw spectrum into values, which must hold pixel_count() entries.
  int acquire_raw_data(std::vector<double>& values);

  /// Reads the Array section of a parameter file; 2 when a key was present with an empty value.
  int load_array_section(profile_file& file, int section);
  /// Writes the Array section; 2 when the file could not be written.
  int save_array_section(profile_file& file, int section);

  int detector() const { return detector_; }
  int controller_kind() const { return controller_kind_; }
  int channel() const { return channel_; }
  int pixel_count() const { return pixel_count_; }
  double integration_time() const { return integration_time_; }
  int averaging() const { return averaging_; }
  int auto_integration() const { return auto_integration_; }
  int start_pixel() const { return start_pixel_; }
  int compression() const { return compression_; }
  std::int64_t baud_rate() const { return baud_rate_; }
  int accu() const { return accu_; }
  int flash_delay() const { return flash_delay_; }
  double minimum_integration_time() const { return minimum_integration_time_; }
  int maximum_integration_time() const { return maximum_integration_time_; }
  int status() const { return status_; }
  T_QVA_MC* port() const { return port_.get(); }

 protected:
  int done(int status) { return status_ = status; }
  /// Sends a frame: 0, or 101 when the echo failed.
  int send(const command_frame& frame);

 private:
  int send_pixel_frame(int pixels, int compression, int start);
  void update_integration_limits();
  int probe();

  std::uint8_t detector_ = 0;
  std::uint8_t controller_kind_ = 0;
  int channel_ = 1;
  int pixel_count_ = 128;
  double integration_time_ = 100;
  int averaging_ = 1;
  int auto_integration_ = 0;
  int start_pixel_ = 0;
  int compression_ = 1;
  std::int64_t baud_rate_ = 57600;
  int accu_ = 0;
  int flash_delay_ = 0;
  std::unique_ptr<T_QVA_MC> port_;
  double minimum_integration_time_ = 10;
  int maximum_integration_time_ = 1000;
  int status_ = 0;
};

}  // namespace vexdrv::detail
