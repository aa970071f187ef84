#pragma once
// The Ocean Optics spectrometers: reflectance, and transmittance as its variant.
#include "acquisition/ocean/ocean_main.h"
#include "acquisition/spectrometers/window_spectrometer.h"

namespace acquisition {

inline constexpr const char* ocean_reflectance_type = "Ocean Optics reflectance";
inline constexpr const char* ocean_transmittance_type = "Ocean Optics transmittance";

class ocean_spectrometer : public window_spectrometer
{
  public:
    explicit ocean_spectrometer(Tspectrometer_list* owner);

    Tocean_main& acquisition_window() const;
    /// The window's record; then the instrument is initialised, with its messages.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
    void export_data() override;
    void measure_dark() override;
    void measure_reference() override;
    bool busy() const override;
};

class ocean_spectrometer_t : public ocean_spectrometer
{
  public:
    explicit ocean_spectrometer_t(Tspectrometer_list* owner);
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
};

} // namespace acquisition
