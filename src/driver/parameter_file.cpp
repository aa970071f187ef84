// Reading and writing an instrument's sections of a driver parameter file.
#include <string>

#include "driver/port_devices.h"
#include "driver/profile_file.h"
#include "driver/tspektrometer.h"
#include "driver/tzeile.h"

namespace vexdrv::detail {

namespace {

// Section 0 or below gives the bare name and others append the number: "Array" for 0, "Array3" for
// 3.
std::string numbered(const char* base, int section) {
  return section <= 0 ? std::string(base) : std::string(base) + std::to_string(section);
}

// profile_file::get returns at most room - 1 characters, so array values are cut to 13 and the
// others, file names included, to 98.
constexpr std::size_t array_room = 14;
constexpr std::size_t value_room = 99;
constexpr const char* eprom_key = "...load from EPROM";
// This name is never numbered, so all sections of one file share a single set of photometry
// values.
constexpr const char* photometry = "Photometry";

// For kinds outside 2 to 6 the load skips the keys "baud" and "accu" and the save removes them.
bool has_baud_and_accu(int kind) { return kind >= 2 && kind <= 6; }

}  // namespace

// Applies each value through its setter and does not look at the setters' results. An empty value
// does not stop the load: the remaining keys are still applied, and only the final status turns to
// 2.
int TZeile::load_array_section(profile_file& file, int section) {
  const std::string name = numbered("Array", section);
  // While this lives, device_for_port also looks in this section for the device of a port. It must
  // therefore exist before set_port and connect run.
  const port_setting_scope ports(file, name);
  bool empty_value = false;
  // No fallback used here is empty, so an empty text means that the key is there with nothing
  // behind it. "pixel=" sets the flag and passes 0 to set_pixel_count, whereas a missing key
  // passes 256.
  const auto value = [&](const char* key, const char* fallback) {
    std::string text = file.get(name, key, fallback, array_room);
    if (text.empty()) empty_value = true;
    return text;
  };
  set_detector(detector_from_name(value("line", "<none>")));
  set_controller_kind(controller_from_name(value("interface", "<none>")));
  set_port(value("port", "<none>").c_str());
  // The port can still be null after set_port, hence the test. The multiplier is handed over
  // before connect.
  if (port_) port_->set_multiplier(leading_integer(value("baudMultiplier", "1")));
  set_channel(leading_integer(value("channel", "1")));
  connect();
  set_integration_time(leading_number(value("integrationtime", "100")));
  set_flash_delay(leading_integer(value("FlashDelay", "0")));
  // The final averaging is applied last, so that the layout commands below run with averaging 1.
  const int average = leading_integer(value("average", "1"));
  set_averaging(1);
  set_auto_integration(leading_integer(value("autoint", "0")));
  set_pixel_count(leading_integer(value("pixel", "256")));
  set_compression(leading_integer(value("compression", "1")));
  set_start_pixel(leading_integer(value("startpixel", "0")));
  if (has_baud_and_accu(controller_kind_)) {
    set_baud_rate(leading_integer(value("baud", "57600")));
    set_accu(leading_integer(value("accu", "0")));
  }
  // An average of 1 or less needs no call, since averaging 1 is already set above.
  if (average > 1) set_averaging(average);
  if (port_) port_->version_text();
  return done(empty_value ? 2 : 0);
}

// Writes the keys that load_array_section reads. The formats pad on the right, so 256 becomes "256
// " with "%-4d"; the padding does no harm, as values are trimmed when the file is read.
int TZeile::save_array_section(profile_file& file, int section) {
  const std::string name = numbered("Array", section);
  file.set(name, "line", detector_name(detector_));
  file.set(name, "interface", controller_name(controller_kind_));
  file.set(name, "port", port_ && port_->name() ? *port_->name() : "<none>");
  file.set(name, "pixel", format_c("%-4d", pixel_count_));
  // Two decimals are kept: 12.5 is written as "12.50", and anything finer is lost on the next
  // load.
  file.set(name, "integrationtime", format_c("%-6.2f", integration_time_));
  file.set(name, "average", format_c("%-2d", averaging_));
  file.set(name, "autoint", format_c("%1d", auto_integration_));
  // Keys this save leaves out are removed, so that a later load cannot bring back an old value.
  if (channel_ > 1)
    file.set(name, "channel", format_c("%1d", channel_));
  else
    file.remove(name, "channel");
  file.set(name, "startpixel", format_c("%-4d", start_pixel_));
  file.set(name, "compression", format_c("%-1d", compression_));
  if (has_baud_and_accu(controller_kind_)) {
    // The cast is needed because "%ld" reads a long from the variable arguments.
    file.set(name, "baud", format_c("%-9ld", static_cast<long>(baud_rate_)));
    if (accu_ != 0)
      file.set(name, "accu", format_c("%-2d", accu_));
    else
      file.remove(name, "accu");
  } else {
    file.remove(name, "baud");
    file.remove(name, "accu");
  }
  // The edits so far exist only in memory; flush writes them to disk, and its failure gives status
  // 2.
  return done(file.flush() ? 0 : 2);
}

// An empty path or a section outside 0 to 10 is refused before anything changes. After that the
// result is 0 even if a setter refuses its value.
int TSpektrometer::load_spectrometer_sections(profile_file& file, int section) {
  if (file.path().empty() || section < 0 || section > 10) return done(1);
  const std::string array = numbered("Array", section);
  const std::string spectrometer = numbered("Spectrometer", section);
  const auto text = [&](const std::string& name, const char* key, const char* fallback) {
    return file.get(name, key, fallback, value_room);
  };
  const auto number = [&](const std::string& name, const char* key, const char* fallback) {
    return leading_number(text(name, key, fallback));
  };
  // The layout keys are read again with the same fallbacks and the same room as in
  // load_array_section, so both methods arrive at the same numbers.
  set_pixel_count(leading_integer(file.get(array, "pixel", "256", array_room)));
  set_compression(leading_integer(file.get(array, "compression", "1", array_room)));
  set_start_pixel(leading_integer(file.get(array, "startpixel", "0", array_room)));
  set_serial_number(text(spectrometer, "serialnumber", "000000"));
  const std::string monochromator = text(spectrometer, "monochromator", "QVA-M1");
  const bool type_taken = set_monochromator(monochromator) == 0;
  set_grating(number(spectrometer, "grating", "1.9800"));
  set_shift(number(spectrometer, "shift", "0.00"));
  set_focus(number(spectrometer, "focus", "50.00"));
  set_incident_angle(number(spectrometer, "incidentangle", "0.00"));
  set_exit_angle(number(spectrometer, "exitangle", "20.00"));
  set_correction(number(spectrometer, "correction", "0.00"));
  // A prism type refused against the previous exit angle fits the geometry just read.
  if (!type_taken) set_monochromator(monochromator);
  table_position_ = leading_integer(text(spectrometer, "tablepos", "0"));
  set_reference_reflectivity(number(photometry, "Reference-Reflectivity", "1.00"));
  reflectivity_file_ = text(photometry, "Reference-Reflectivity File", "");
  // Only the number 1 switches the file on; "2" counts as off, and so does "yes", which reads as
  // 0.
  use_reflectivity_file_ = leading_integer(text(photometry, "Use Reflectivity File", "0")) == 1;
  set_reference_transmittivity(number(photometry, "Reference-Transmittivity", "1.00"));
  transmittivity_file_ = text(photometry, "Reference-Transmittivity File", "");
  use_transmittivity_file_ = leading_integer(text(photometry, "Use Transmittivity File", "0")) == 1;
  return done(0);
}

// Writes geometry or the EPROM key, never both, and then the photometry values. QVA_SaveParameters
// calls save_array_section only when this returns 0.
int TSpektrometer::save_spectrometer_sections(profile_file& file, int section) {
  if (file.path().empty() || section < 0 || section > 10) return done(1);
  const std::string array = numbered("Array", section);
  const std::string spectrometer = numbered("Spectrometer", section);
  static constexpr const char* geometry_keys[] = {"serialnumber", "monochromator", "grating",   "shift",
                                                  "focus",        "incidentangle", "exitangle", "correction"};
  // With a calibration from the controller the geometry keys are removed, so that old numbers in
  // the file cannot pass for the current ones. The other branch removes the EPROM key for the same
  // reason.
  if (calibrated_from_controller_) {
    file.set(spectrometer, eprom_key, serial_number_);
    for (const char* key : geometry_keys) file.remove(spectrometer, key);
  } else {
    file.remove(spectrometer, eprom_key);
    file.set(array, "pixel", format_c("%-4d", pixel_count()));
    file.set(spectrometer, "serialnumber", serial_number_);
    // Type 1 is stored by leaving the key out; a load then takes its fallback "QVA-M1". Changing
    // that fallback would change what such files mean.
    if (monochromator_ != 1)
      file.set(spectrometer, "monochromator", monochromator_name(monochromator_));
    else
      file.remove(spectrometer, "monochromator");
    file.set(spectrometer, "grating", format_c("%-7.4f", grating_));
    file.set(spectrometer, "shift", format_c("%-6.4f", shift_));
    file.set(spectrometer, "focus", format_c("%-6.4f", focus_));
    file.set(spectrometer, "incidentangle", format_c("%-6.4f", incident_angle_));
    file.set(spectrometer, "exitangle", format_c("%-6.4f", exit_angle_));
    // A zero correction is likewise left out, and a missing key loads as "0.00".
    if (correction_ != 0)
      file.set(spectrometer, "correction", format_c("%-6.4f", correction_));
    else
      file.remove(spectrometer, "correction");
  }
  // Geometry reaches the disk before photometry is touched, so a failure of the second flush
  // leaves the geometry saved.
  if (!file.flush()) return done(2);
  // Without a positive grating the photometry section already in the file stays as it is.
  if (grating_ > 0) {
    file.set(photometry, "Reference-Reflectivity", format_c("%-6.4f", reference_reflectivity_));
    file.set(photometry, "Reference-Reflectivity File", reflectivity_file_);
    file.set(photometry, "Use Reflectivity File", format_c("%i", use_reflectivity_file_ ? 1 : 0));
    file.set(photometry, "Reference-Transmittivity", format_c("%-6.4f", reference_transmittivity_));
    file.set(photometry, "Reference-Transmittivity File", transmittivity_file_);
    file.set(photometry, "Use Transmittivity File", format_c("%i", use_transmittivity_file_ ? 1 : 0));
    if (!file.flush()) return done(2);
  }
  return done(0);
}

}  // namespace vexdrv::detail
