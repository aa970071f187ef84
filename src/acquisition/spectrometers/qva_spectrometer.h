#pragma once
// The spectrometers of the driver library: reflectance, and transmittance as its variant.
#include "acquisition/driver/qva_main.h"
#include "acquisition/spectrometers/window_spectrometer.h"

namespace acquisition {

inline constexpr const char* qva_reflectance_type = "Qvalumina reflectance";
inline constexpr const char* qva_transmittance_type = "Qvalumina transmittance";

class qva_spectrometer : public window_spectrometer
{
  public:
    explicit qva_spectrometer(Tspectrometer_list* owner);

    Tqva_main& acquisition_window() const;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
    void export_data() override;
    void measure_dark() override;
    void measure_reference() override;
    bool busy() const override;
};

class qva_spectrometer_t : public qva_spectrometer
{
  public:
    explicit qva_spectrometer_t(Tspectrometer_list* owner);
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
};

} // namespace acquisition
