#pragma once
// A spectrometer that measures nothing: it offers the spectrum last imported into its own window.
#include "acquisition/spectrometers/window_spectrometer.h"

namespace acquisition {

inline constexpr const char* file_import_type = "File import";

class file_import_spectrometer : public window_spectrometer
{
  public:
    explicit file_import_spectrometer(Tspectrometer_list* owner);

    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    std::string recording_name(std::int32_t index) const override;
    void export_data() override;
};

} // namespace acquisition
