/*
 * Turns the spectrograph geometry into a wavelength for each pixel and the measured lines into
 * reflectance. A geometry setter checks its range, changes one field in a copy of the current
 * geometry and hands the copy to apply_geometry, which stores it and rebuilds the table. A rebuild
 * discards the dark and reference measurements, so the geometry and pixel layout have to be
 * settled before measuring. After that the dark line comes first, then the reference, then the
 * sample, because each later step uses the buffers filled before it.
 */
#include "driver/tspektrometer.h"

#include <cmath>
#include <numbers>

#include "driver/profile_file.h"

namespace vexdrv::detail {

namespace {

// The index is the monochromator type; the empty entry fills index 0, which the lookups do not
// reach.
constexpr const char* monochromator_names[] = {"", "QVA-M1", "QVA-M2", "QVA-M3", "QVA-M4"};
constexpr double degree = std::numbers::pi / 180;
constexpr double prism_index = 1.52;

// Both comparisons are false for NaN, so the setters that use this refuse NaN as well.
bool within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

int monochromator_from_name(const std::string& name) {
  for (int type = 1; type <= 4; ++type)
    if (name == monochromator_names[type]) return type;
  return 0;
}

const char* monochromator_name(int type) { return type >= 1 && type <= 4 ? monochromator_names[type] : ""; }

TSpektrometer::TSpektrometer() { rebuild_wavelengths(); }

TSpektrometer::geometry TSpektrometer::current_geometry() const {
  return {monochromator_, grating_, focus_, shift_, incident_angle_, exit_angle_, correction_};
}

double TSpektrometer::grating_centre() const {
  // Detector 1 has half the pixel pitch of the others (12.5 against 25 in rebuild_wavelengths),
  // and its shift counts twice. With 256 pixels, shift 3 and start pixel 0 another detector has
  // its centre at 125; detector 1 has it at 1018.
  if (detector() == 1) return 1024 - 2 * shift_ - start_pixel();
  return pixel_count() * 0.5 - shift_ - start_pixel();
}

bool TSpektrometer::computable(const geometry& g) const {
  // Without a grating or focus the table holds plain pixel numbers, so there is nothing that could
  // fail.
  if (g.grating == 0 || g.focus == 0) return true;
  // rebuild_wavelengths takes the arcsine of this product, which must not exceed 1: an exit angle
  // of 40 degrees gives about 0.98 and passes, 42 degrees gives about 1.02 and is refused.
  if (g.type == 3) return std::fabs(prism_index * std::sin(g.exit * degree)) <= 1;
  if (g.type == 1 && g.correction != 0) {
    // The same formula as grating_centre, but with the shift of the candidate; the two must be
    // changed together. The correction is divided by this centre twice, so with 256 pixels and
    // start pixel 0 a shift of 128 is refused.
    const double centre = detector() == 1 ? 1024 - 2 * g.shift - start_pixel()
                                          : pixel_count() * 0.5 - g.shift - start_pixel();
    return centre != 0;
  }
  return true;
}

int TSpektrometer::apply_geometry(const geometry& g) {
  const geometry now = current_geometry();
  // Setting an unchanged value must not reach the rebuild, which would throw away the dark and
  // reference measurements.
  if (g.type == now.type && g.grating == now.grating && g.focus == now.focus && g.shift == now.shift &&
      g.incident == now.incident && g.exit == now.exit && g.correction == now.correction)
    return done(0);
  // Checked before the first member is stored, so a refused geometry leaves the old one and its
  // table in place.
  if (!computable(g)) return done(1);
  monochromator_ = static_cast<std::uint8_t>(g.type);
  grating_ = g.grating;
  focus_ = g.focus;
  shift_ = g.shift;
  incident_angle_ = g.incident;
  exit_angle_ = g.exit;
  correction_ = g.correction;
  rebuild_wavelengths();
  return done(0);
}

int TSpektrometer::set_grating(double micrometres) {
  // Zero lies outside the range but is accepted: it switches the wavelength calculation off.
  if (micrometres != 0 && !within(micrometres, 0.1, 10)) return done(1);
  geometry g = current_geometry();
  g.grating = micrometres;
  return apply_geometry(g);
}

int TSpektrometer::set_focus(double millimetres) {
  if (millimetres != 0 && !within(millimetres, 10, 400)) return done(1);
  geometry g = current_geometry();
  g.focus = millimetres;
  return apply_geometry(g);
}

int TSpektrometer::set_shift(double pixels) {
  if (!within(pixels, -200, 200)) return done(1);
  geometry g = current_geometry();
  g.shift = pixels;
  return apply_geometry(g);
}

int TSpektrometer::set_incident_angle(double degrees) {
  if (!within(degrees, -70, 70)) return done(1);
  geometry g = current_geometry();
  g.incident = degrees;
  return apply_geometry(g);
}

int TSpektrometer::set_exit_angle(double degrees) {
  if (!within(degrees, -70, 70)) return done(1);
  geometry g = current_geometry();
  g.exit = degrees;
  return apply_geometry(g);
}

int TSpektrometer::set_correction(double value) {
  if (!std::isfinite(value)) return done(1);
  geometry g = current_geometry();
  g.correction = value;
  return apply_geometry(g);
}

int TSpektrometer::set_monochromator(const std::string& name) {
  const int type = monochromator_from_name(name);
  if (type == 0) return done(1);
  geometry g = current_geometry();
  g.type = type;
  if (!computable(g)) return done(1);
  monochromator_ = static_cast<std::uint8_t>(type);
  // Unlike apply_geometry, this path also rebuilds when the type is the one already set, so the
  // measurements are dropped then too.
  rebuild_wavelengths();
  return done(0);
}

int TSpektrometer::set_serial_number(const std::string& text) {
  if (text.size() > 8) return done(1);
  serial_number_ = text;
  return done(0);
}

int TSpektrometer::set_serial_number(long number) {
  if (number < 0 || number > 10000000) return done(1);
  // Pads with blanks on the right to seven characters: 12345 becomes "12345" and two blanks. The
  // largest number allowed has eight digits, which is just the limit of the text overload.
  return set_serial_number(format_c("%-7ld", number));
}

int TSpektrometer::set_reference_reflectivity(double value) {
  // Written as a negated range so that NaN is refused too.
  if (!(value > 0 && value <= 1)) return done(1);
  reference_reflectivity_ = value;
  return done(0);
}

int TSpektrometer::set_reference_transmittivity(double value) {
  if (!(value > 0 && value <= 1)) return done(1);
  reference_transmittivity_ = value;
  return done(0);
}

int TSpektrometer::set_detector(int code) {
  if (code == detector()) return TZeile::set_detector(code);
  // The pixel pitch and the centre depend on the detector.
  const int status = TZeile::set_detector(code);
  if (status == 0) rebuild_wavelengths();
  return status;
}

int TSpektrometer::set_pixel_count(int count) {
  // The early return keeps the measurements, which a rebuild for the same layout would lose.
  if (count == pixel_count()) return done(0);
  const int status = TZeile::set_pixel_count(count);
  if (status == 0) rebuild_wavelengths();
  return status;
}

int TSpektrometer::set_compression(int factor) {
  if (factor == compression()) return done(0);
  const int status = TZeile::set_compression(factor);
  if (status == 0) rebuild_wavelengths();
  return status;
}

int TSpektrometer::set_start_pixel(int pixel) {
  if (pixel == start_pixel()) return done(0);
  const int status = TZeile::set_start_pixel(pixel);
  if (status == 0) rebuild_wavelengths();
  return status;
}

void TSpektrometer::rebuild_wavelengths() {
  const int n = pixel_count();
  wavelengths_.assign(static_cast<std::size_t>(n), 0.0);
  // These pixel numbers starting at 1 remain as the result when the grating, the focus or the type
  // is 0.
  for (int i = 0; i < n; ++i) wavelengths_[static_cast<std::size_t>(i)] = i + 1;
  if (grating_ != 0 && focus_ != 0 && monochromator_ != 0) {
    if (monochromator_ == 1) {
      // In millimetres, like the focus, so that their quotient is the tangent of an angle.
      const double pitch = (detector() == 1 ? 12.5 : 25) * 0.001;
      const double c = grating_centre();
      for (int i = 0; i < n; ++i) {
        // At the centre the arctangent is 0 and the exit angle alone remains: grating 1.98, exit
        // angle 20 and incident angle 0 give 1980 * sin(20°), about 677.
        const double beta = std::atan((i * compression() - c) * pitch / focus_) + exit_angle_ * degree;
        double wavelength = 1000 * grating_ * (std::sin(beta) - std::sin(incident_angle_ * degree));
        // A centre of 0 (reachable only through a later pixel-layout change) has no correction.
        if (correction_ != 0 && c != 0) wavelength -= correction_ / c / c * (i - c) * (i - c);
        wavelengths_[static_cast<std::size_t>(i)] = wavelength;
      }
    } else if (monochromator_ == 2) {
      for (int i = 0; i < n; ++i) wavelengths_[static_cast<std::size_t>(i)] = i;
    } else if (monochromator_ == 3) {
      const double a = prism_index * std::sin(incident_angle_ * degree);
      // computable has limited the argument to -1..1 for type 3; beyond that the arcsine would be
      // NaN and spoil the whole table.
      const double b = std::asin(prism_index * std::sin(exit_angle_ * degree));
      const double c = n * 0.5 + shift_;
      for (int i = 0; i < n; ++i)
        wavelengths_[static_cast<std::size_t>(i)] =
            1000 * grating_ * (a - std::sin(std::atan((c - i) * 0.025 * compression() / focus_) + b));
    } else if (monochromator_ == 4) {
      for (int i = 0; i < n; ++i) wavelengths_[static_cast<std::size_t>(i)] = static_cast<double>(i) * i + 1;
    }
  }
  // Both lines belong to the former pixel layout or wavelengths. They are emptied here and get
  // their size back, filled with zeros, in buffer_for; the flags tell whether they hold a
  // measurement.
  raw_.clear();
  reference_.clear();
  result_.assign(static_cast<std::size_t>(n), 0.0);
  raw_present_ = false;
  reference_present_ = false;
}

std::vector<double>& TSpektrometer::buffer_for(int type) {
  // A type other than reference and reflectance ends up in the raw buffer.
  std::vector<double>& b = type == reference_measurement ? reference_ : type == reflectance_measurement ? result_ : raw_;
  if (b.size() != static_cast<std::size_t>(pixel_count())) b.assign(static_cast<std::size_t>(pixel_count()), 0.0);
  return b;
}

const std::vector<double>& TSpektrometer::buffer(int type) const {
  // The const accessor may still resize the member, so that callers get pixel-count entries even
  // right after a rebuild.
  return const_cast<TSpektrometer*>(this)->buffer_for(type);
}

int TSpektrometer::measure(int type) {
  std::vector<double>& target = buffer_for(type);
  // Acquires into a separate vector, so a failed acquisition leaves the previous measurement
  // intact. Status 201 still delivers data and is passed on at the end.
  std::vector<double> data(target.size());
  const int status = acquire_raw_data(data);
  if (status != 0 && status != 201) return status;
  target = std::move(data);
  if (type == raw_measurement) {
    raw_present_ = true;
  } else if (type == reference_measurement) {
    reference_present_ = true;
    // The reference is stored with the dark line already subtracted: 1000 with dark 100 is kept as
    // 900. A dark line measured later does not change a stored reference.
    if (raw_present_ && raw_.size() == target.size())
      for (std::size_t i = 0; i < target.size(); ++i) target[i] -= raw_[i];
  } else if (type == reflectance_measurement) {
    evaluate_reflectance(target);
  }
  return done(status);
}

void TSpektrometer::evaluate_reflectance(std::vector<double>& v) const {
  const int n = static_cast<int>(v.size());
  const bool have_raw = raw_present_ && raw_.size() == v.size();
  const bool have_reference = reference_present_ && reference_.size() == v.size();
  const auto at = [](const std::vector<double>& a, int i) { return a[static_cast<std::size_t>(i)]; };
  if (have_raw && have_reference) {
    const auto lit = [&](int i) { return at(reference_, i) > reference_threshold_; };
    const auto evaluated = [&](int i) {
      const double d = at(v, i) - at(raw_, i);
      // Only the sample still needs its dark value removed: sample 550, dark 100 and reference 900
      // give 450 / 900 = 0.5. A sample below the dark line counts as 0.
      return d >= 0 ? d / at(reference_, i) : 0.0;
    };
    // From the middle outwards, so that a dark reference pixel takes its already evaluated neighbour.
    const int half = n / 2;
    for (int i = half - 1; i >= 0; --i) {
      double& value = v[static_cast<std::size_t>(i)];
      if (lit(i))
        value = evaluated(i);
      else if (i == half - 1)
        value = lit(half) ? evaluated(half) : 0.0;
      else
        value = at(v, i + 1);
    }
    for (int i = half; i < n; ++i) {
      if (lit(i))
        v[static_cast<std::size_t>(i)] = evaluated(i);
      else if (i > 0)
        v[static_cast<std::size_t>(i)] = at(v, i - 1);
    }
  } else if (have_raw) {
    // With no reference there is no ratio: the result is the plain difference, which may be
    // negative and is not scaled below.
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] -= at(raw_, i);
  } else if (have_reference) {
    for (int i = 0; i < n; ++i) {
      // The threshold is not applied in this case; only a reference of 0 or less is kept out of
      // the division.
      const double r = at(reference_, i);
      v[static_cast<std::size_t>(i)] = r > 0 ? at(v, i) / r : 0.0;
    }
  }
  // The ratio is relative to the reference sample, so its own reflectivity turns it into an
  // absolute value: 0.5 with 0.98 gives 0.49.
  if (have_reference && reference_reflectivity_ != 1)
    for (double& value : v) value *= reference_reflectivity_;
}

int TSpektrometer::read_eprom() {
  if (!port()) return done(0);
  controller_memory memory;
  if (port()->read_memory(memory) != 0) return done(101);
  int status = 0;
  // The controller numbers its detectors differently from set_detector: 1 and 2 are swapped, while
  // 3 and 4 become 4 and 5 and also select controller kind 6.
  switch (memory.detector_byte) {
    case 1: status = set_detector(2); break;
    case 2: status = set_detector(1); break;
    case 3:
      status = set_detector(4);
      if (status == 0) status = set_controller_kind(6);
      break;
    case 4:
      status = set_detector(5);
      if (status == 0) status = set_controller_kind(6);
      break;
    default: return done(1);
  }
  // The detector has to be set by now, since detector 1 does not take the pixel count from the
  // memory.
  if (status == 0 && detector() != 1) status = set_pixel_count(memory.pixel_count);
  // Each setter runs only if the one before it succeeded, and values set before a failure stay.
  // Every check sees the new value together with fields not yet replaced, so the order can decide
  // whether a geometry is accepted.
  if (status == 0) status = set_grating(memory.grating);
  if (status == 0) status = set_shift(memory.shift);
  if (status == 0) status = set_focus(memory.focus);
  if (status == 0) status = set_incident_angle(memory.incident_angle);
  if (status == 0) status = set_exit_angle(memory.exit_angle);
  if (status == 0) status = set_serial_number(memory.serial_number);
  return done(status);
}

}  // namespace vexdrv::detail
