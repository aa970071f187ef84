// The nineteen exported functions: a table of ten instruments addressed by handle, and the last error.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#include "driver/instrument_table.h"
#include "driver/message_box.h"
#include "driver/profile_file.h"
#include "driver/string_table.h"
#include "driver/tspektrometer.h"
#include "driver/vexdrv.h"

using vexdrv::detail::TSpektrometer;

namespace {

// Slot i holds the instrument of handle i + 1, and the table owns it. Lookups hand out bare
// pointers, which are good only until QVA_Close empties the slot.
std::array<std::unique_ptr<TSpektrometer>, 10> instrument_table;
// One value shared by all handles, written only through keep. A later success puts 0 over an
// earlier failure.
vexdrv_status last_error = 0;

// The range check comes before the subtraction, so the index stays within 0 to 9: handle 1 reads
// slot 0, handle 10 slot 9. Null stands for a bad handle as well as for an empty slot.
TSpektrometer* instrument(vexdrv_handle handle) {
  if (handle < 1 || handle > 10) return nullptr;
  return instrument_table[static_cast<std::size_t>(handle - 1)].get();
}

// Returns the stored, already narrowed value, so the caller sees exactly what QVA_ShowLastError
// will report.
vexdrv_status keep(int status) {
  last_error = static_cast<vexdrv_status>(status);
  return last_error;
}

/// The status of f on the handle's instrument, kept as the last error; 1 for a bad handle or an empty slot.
template <class F>
vexdrv_status on_instrument(vexdrv_handle handle, F&& f) {
  TSpektrometer* s = instrument(handle);
  return keep(s ? f(*s) : 1);
}

// The lowest free slot wins, so handles are reused: with 1, 2 and 3 open, closing 2 makes the next
// QVA_Init return 2. When all ten are taken the result is -1.
int first_empty_slot() {
  for (int i = 0; i < 10; ++i)
    if (!instrument_table[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// Copies the smaller of count and the source's size, and leaves the rest of the target untouched.
// A null target is allowed and copies nothing; otherwise it must have room for that many doubles.
void copy_out(const std::vector<double>& from, std::size_t count, double* to) {
  if (to) std::copy_n(from.begin(), std::min(count, from.size()), to);
}

}  // namespace

// The range is checked before the narrowing cast. Without it a value such as 65537 could wrap
// round to handle 1 and reach somebody else's instrument.
TSpektrometer* vexdrv::detail::instrument_of(int handle) {
  return handle >= -32768 && handle <= 32767 ? instrument(static_cast<vexdrv_handle>(handle)) : nullptr;
}

// Resetting the slot destroys the instrument and frees the handle for the next QVA_Init. Closing
// the same handle again gives 1.
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Close(vexdrv_handle handle) {
  if (!instrument(handle)) return keep(1);
  instrument_table[static_cast<std::size_t>(handle - 1)].reset();
  return keep(0);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Compression(vexdrv_handle handle, std::int32_t factor) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_compression(factor); });
}

// The line is read into a local buffer first, so on a failed read the caller's array keeps its old
// contents. Status 201 also delivers values and is still returned as 201, so a nonzero result does
// not always mean that there is no data.
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_GetData(vexdrv_handle handle, double* values) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  std::vector<double> data(static_cast<std::size_t>(s->pixel_count()));
  const int status = s->acquire_raw_data(data);
  if (status == 0 || status == 201) copy_out(data, data.size(), values);
  return keep(status);
}

// Returns the count and not a status. A bad handle gives 0, and only the last error tells why.
VEXDRV_API std::int16_t VEXDRV_CALL QVA_GetNumberOfPixels(vexdrv_handle handle) {
  TSpektrometer* s = instrument(handle);
  keep(s ? 0 : 1);
  return static_cast<std::int16_t>(s ? s->pixel_count() : 0);
}

// Without an instrument the answer is an empty text, not null. The last error is left as it was in
// either case.
VEXDRV_API const char* VEXDRV_CALL QVA_GetSerialNumber(vexdrv_handle handle) {
  TSpektrometer* s = instrument(handle);
  return s ? s->serial_number().c_str() : "";
}

// Every failure returns -1. A handle outside 1 to 10 records status 1, while an empty slot leaves
// the last error unchanged.
VEXDRV_API std::int32_t VEXDRV_CALL QVA_GetSinglePixel(vexdrv_handle handle, std::int32_t pixel, bool measure) {
  if (handle < 1 || handle > 10) {
    keep(1);
    return -1;
  }
  TSpektrometer* s = instrument(handle);
  if (!s) return -1;
  // Pixels count from 0, so 256 pixels allow 0 to 255. This check is what keeps the index into
  // scratch below within bounds.
  if (pixel < 0 || pixel >= s->pixel_count()) {
    keep(1);
    return -1;
  }
  // With measure false an existing raw measurement is enough; one is made only when none is
  // present.
  if (measure || !s->raw_present()) {
    if (keep(s->measure(vexdrv::detail::raw_measurement)) != 0) return -1;
  }
  // The whole line is transferred from the port again to obtain one pixel, so the buffer must hold
  // the full pixel count. An instrument without a port ends with status 101.
  std::vector<double> scratch(static_cast<std::size_t>(s->pixel_count()));
  const int status = s->port() ? s->port()->transfer_data(s->channel(), false, scratch) : 101;
  if (keep(status) != 0) return -1;
  // The cast drops the fraction: 1234.9 is returned as 1234.
  return static_cast<std::int32_t>(scratch[static_cast<std::size_t>(pixel)]);
}

// The caller's array needs room for the pixel count. A shorter wavelength table fills only its own
// length.
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_GetWavelengths(vexdrv_handle handle, double* wavelengths) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  copy_out(s->wavelengths(), static_cast<std::size_t>(s->pixel_count()), wavelengths);
  return keep(0);
}

// Returns a handle and not a status: 0 means failure. If a step failed, its status is the last
// error; if the table was full, the last error is unchanged.
VEXDRV_API vexdrv_handle VEXDRV_CALL QVA_Init(std::int16_t detector, std::int16_t controller, const char* port,
                                              std::int16_t channel, std::int16_t pixels,
                                              std::int16_t integration_time, std::int16_t averaging,
                                              std::int16_t auto_integration) {
  const int slot = first_empty_slot();
  if (slot < 0) return 0;
  // The instrument is built outside the table, so a failing step destroys it on return and the
  // slot stays empty.
  auto s = std::make_unique<TSpektrometer>();
  // The steps are stored as functions so that each runs only after the one before it returned 0.
  // The controller, detector, port and channel must be set before connect uses them.
  const std::initializer_list<std::function<int()>> steps = {
      [&] { return s->set_controller_kind(controller); },
      [&] { return s->set_detector(detector); },
      [&] { return s->set_port(port); },
      [&] { return s->set_channel(channel); },
      [&] { return s->connect(); },
      [&] { return s->set_pixel_count(pixels); },
      [&] { return s->set_integration_time(integration_time); },
      [&] { return s->set_averaging(averaging); },
      [&] { return s->set_auto_integration(auto_integration); },
  };
  for (const auto& step : steps)
    if (keep(step()) != 0) return 0;
  instrument_table[static_cast<std::size_t>(slot)] = std::move(s);
  return static_cast<vexdrv_handle>(slot + 1);
}

// Runs no setup step and does not connect. The instrument stays as constructed until
// QVA_LoadParameters or the setters configure it, and the last error is not touched.
VEXDRV_API vexdrv_handle VEXDRV_CALL QVA_Init() {
  const int slot = first_empty_slot();
  if (slot < 0) return 0;
  instrument_table[static_cast<std::size_t>(slot)] = std::make_unique<TSpektrometer>();
  return static_cast<vexdrv_handle>(slot + 1);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_LoadParameters(vexdrv_handle handle, const char* file, std::int16_t section) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  // A missing file does not count as unreadable: the load goes on and takes the fallback of each
  // key.
  vexdrv::detail::profile_file parameters(file ? file : "");
  // A file that is there but cannot be read (no regular file, too large) is a file error, not defaults.
  if (parameters.unreadable()) return keep(2);
  // The layout before the load, kept to find out afterwards whether the wavelengths must be
  // rebuilt.
  const int pixels = s->pixel_count(), compression = s->compression(), start = s->start_pixel();
  const int detector = s->detector();
  const int status = s->load_array_section(parameters, section);
  // The wavelength table and the buffers follow the pixel layout before any status is returned.
  if (s->pixel_count() != pixels || s->compression() != compression || s->start_pixel() != start ||
      s->detector() != detector)
    s->rebuild_wavelengths();
  // Status 2 means that a key of the array section was there without a value. The array settings
  // have been applied by then, but geometry and photometry keep their earlier values.
  if (status == 2) return keep(2);
  return keep(s->load_spectrometer_sections(parameters, section));
}

// Only controller kinds 3, 4 and 6 are read. Other kinds return 0 with nothing loaded, so 0 alone
// does not prove that a calibration was read.
VEXDRV_API vexdrv_status VEXDRV_CALL QVA_LoadParametersEPROM(vexdrv_handle handle) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  const int kind = s->controller_kind();
  if (kind != 3 && kind != 4 && kind != 6) return keep(0);
  const int status = s->read_eprom();
  if (status == 0) s->mark_calibrated_from_controller();
  return keep(status);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_Measurement(vexdrv_handle handle, double* values, std::int32_t type) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  using namespace vexdrv::detail;
  // Any type other than 1 and 2, negative ones included, measures raw values.
  const int kind = type == 1 ? reference_measurement : type == 2 ? reflectance_measurement : raw_measurement;
  const int status = s->measure(kind);
  // The buffer is copied whatever the status, unlike in QVA_GetData, so the caller must check the
  // result before using the values.
  copy_out(s->buffer(kind), static_cast<std::size_t>(s->pixel_count()), values);
  return keep(status);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SaveParameters(vexdrv_handle handle, const char* file, std::int32_t section) {
  TSpektrometer* s = instrument(handle);
  if (!s) return keep(1);
  vexdrv::detail::profile_file parameters(file ? file : "");
  // The spectrometer sections go first because that method refuses an empty path or a section
  // outside 0 to 10. save_array_section has no such check and relies on this order.
  int status = s->save_spectrometer_sections(parameters, section);
  if (status == 0) status = s->save_array_section(parameters, section);
  return keep(status);
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetAutoIntegration(vexdrv_handle handle, std::int32_t flag) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_auto_integration(flag); });
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetAveraging(vexdrv_handle handle, std::int32_t count) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_averaging(count); });
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetBaudrate(vexdrv_handle handle, std::uint32_t baud) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_baud_rate(baud); });
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetIntegrationTime(vexdrv_handle handle, std::int32_t milliseconds) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_integration_time(milliseconds); });
}

VEXDRV_API vexdrv_status VEXDRV_CALL QVA_SetStartpixel(vexdrv_handle handle, std::int32_t pixel) {
  return on_instrument(handle, [&](TSpektrometer& s) { return s.set_start_pixel(pixel); });
}

// Returns the handler's answer and leaves the last error in place, so it can be shown again.
// Status 101 gives a caption ending in "101".
VEXDRV_API std::int32_t VEXDRV_CALL QVA_ShowLastError() {
  char caption[64];
  std::snprintf(caption, sizeof caption, "Last Error in VEXDRV.DLL: %-d", last_error);
  const char* text = vexdrv::detail::status_text(last_error);
  return vexdrv::detail::message_box(text ? text : "unknown error", caption, VEXDRV_MB_OK | VEXDRV_MB_ICONERROR);
}

// Ordinals count from 1, so n reads table[n - 1]. The position in the table is the ordinal callers
// use: adding an entry in the middle would shift all later ones. The casts choose between the two
// QVA_Init overloads, ordinals 8 and 9. A caller must cast the result back to the function's real
// type before calling it.
extern "C" VEXDRV_API vexdrv_function vexdrv_ordinal(int n) {
  using namespace vexdrv_types;
  static const vexdrv_function table[19] = {
      reinterpret_cast<vexdrv_function>(static_cast<close_fn>(&QVA_Close)),
      reinterpret_cast<vexdrv_function>(static_cast<compression_fn>(&QVA_Compression)),
      reinterpret_cast<vexdrv_function>(static_cast<get_data_fn>(&QVA_GetData)),
      reinterpret_cast<vexdrv_function>(static_cast<get_number_of_pixels_fn>(&QVA_GetNumberOfPixels)),
      reinterpret_cast<vexdrv_function>(static_cast<get_serial_number_fn>(&QVA_GetSerialNumber)),
      reinterpret_cast<vexdrv_function>(static_cast<get_single_pixel_fn>(&QVA_GetSinglePixel)),
      reinterpret_cast<vexdrv_function>(static_cast<get_wavelengths_fn>(&QVA_GetWavelengths)),
      reinterpret_cast<vexdrv_function>(static_cast<init_fn>(&QVA_Init)),
      reinterpret_cast<vexdrv_function>(static_cast<init_default_fn>(&QVA_Init)),
      reinterpret_cast<vexdrv_function>(static_cast<load_parameters_fn>(&QVA_LoadParameters)),
      reinterpret_cast<vexdrv_function>(static_cast<load_parameters_eprom_fn>(&QVA_LoadParametersEPROM)),
      reinterpret_cast<vexdrv_function>(static_cast<measurement_fn>(&QVA_Measurement)),
      reinterpret_cast<vexdrv_function>(static_cast<save_parameters_fn>(&QVA_SaveParameters)),
      reinterpret_cast<vexdrv_function>(static_cast<set_auto_integration_fn>(&QVA_SetAutoIntegration)),
      reinterpret_cast<vexdrv_function>(static_cast<set_averaging_fn>(&QVA_SetAveraging)),
      reinterpret_cast<vexdrv_function>(static_cast<set_baudrate_fn>(&QVA_SetBaudrate)),
      reinterpret_cast<vexdrv_function>(static_cast<set_integration_time_fn>(&QVA_SetIntegrationTime)),
      reinterpret_cast<vexdrv_function>(static_cast<set_startpixel_fn>(&QVA_SetStartpixel)),
      reinterpret_cast<vexdrv_function>(static_cast<show_last_error_fn>(&QVA_ShowLastError)),
  };
  return n >= 1 && n <= 19 ? table[n - 1] : nullptr;
}
