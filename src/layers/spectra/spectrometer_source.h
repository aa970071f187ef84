// What a simulated spectrum needs of the spectrometers: a recording source it takes measured data from,
// and the list of spectrometers that turns a stored position into a source and back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/text/spectral_units.h"

namespace layers {

/// One recording of a spectrometer as a spectrum takes it over.
struct spectrometer_recording
{
    float xmin = 0;
    float xmax = 0;
    framework::spectral_unit unit = framework::spectral_units::none;
    std::vector<float> values;
};

class spectrometer_source
{
  public:
    virtual ~spectrometer_source() = default;
    virtual std::string spectrometer_name() const = 0;
    /// The recording of that index; false when there is none (nothing is taken over then).
    virtual bool get_recording(std::int32_t index, spectrometer_recording& out) = 0;
    virtual std::string recording_name(std::int32_t index) const = 0;
};

/// The main window's list of spectrometers as the spectra see it.
class spectrometer_directory
{
  public:
    virtual ~spectrometer_directory() = default;
    virtual std::int32_t spectrometer_count() const = 0;
    /// The spectrometer at a 0-based position, or nullptr outside the list.
    virtual spectrometer_source* spectrometer_at(std::int32_t index) const = 0;
    /// The 0-based position, or -1 when the list does not hold it.
    virtual std::int32_t index_of_spectrometer(const spectrometer_source* source) const = 0;
};

} // namespace layers
