#pragma once
// The spectrometers of the driver library: reflectance, and transmittance as its variant.
#include "acquisition/driver/qva_main.h"
#include "acquisition/spectrometers/instrument_spectrometer.h"

namespace acquisition {

inline constexpr const char* qva_reflectance_type = "Qvalumina reflectance";
inline constexpr const char* qva_transmittance_type = "Qvalumina transmittance";

class qva_spectrometer : public instrument_spectrometer
{
  public:
    explicit qva_spectrometer(Tspectrometer_list* owner);

    Tqva_main& acquisition_window() const;
};

class qva_spectrometer_t : public qva_spectrometer
{
  public:
    explicit qva_spectrometer_t(Tspectrometer_list* owner);
};

} // namespace acquisition
