#pragma once
// The Ocean Optics spectrometers: reflectance, and transmittance as its variant.
#include "acquisition/ocean/ocean_main.h"
#include "acquisition/spectrometers/instrument_spectrometer.h"

namespace acquisition {

inline constexpr const char* ocean_reflectance_type = "Ocean Optics reflectance";
inline constexpr const char* ocean_transmittance_type = "Ocean Optics transmittance";

class ocean_spectrometer : public instrument_spectrometer
{
  public:
    explicit ocean_spectrometer(Tspectrometer_list* owner);

    Tocean_main& acquisition_window() const;
    /// The window's record; then the instrument is initialised, with its messages.
    void load_config(platform::config_stream& stream) override;
    /// Dark and reference are confirmed with a message.
    void measure_dark() override;
    void measure_reference() override;
};

class ocean_spectrometer_t : public ocean_spectrometer
{
  public:
    explicit ocean_spectrometer_t(Tspectrometer_list* owner);
};

} // namespace acquisition
