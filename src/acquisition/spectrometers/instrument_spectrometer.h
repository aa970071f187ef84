#pragma once
// The spectrometers whose window is an acquisition window: the list's operations go to the window's
// commands, and its settings follow the spectrometer's head in the record.
#include <cstdint>
#include <memory>

#include "acquisition/spectrometers/window_spectrometer.h"
#include "acquisition/window/acquisition_window.h"

namespace acquisition {

class instrument_spectrometer : public window_spectrometer
{
  public:
    /// `measured` is what a measurement records: reflectance or transmittance.
    instrument_spectrometer(Tspectrometer_list* owner, std::unique_ptr<Tmain> window, std::int32_t measured);

    Tmain& instrument_window() const;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
    void export_data() override;
    void measure_dark() override;
    void measure_reference() override;
    bool busy() const override;

  protected:
    void set_measured(std::int32_t measured) { measured_ = measured; }

  private:
    std::int32_t measured_;
};

} // namespace acquisition
