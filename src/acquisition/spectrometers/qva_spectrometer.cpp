#include "acquisition/spectrometers/qva_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"

namespace acquisition {

qva_spectrometer::qva_spectrometer(Tspectrometer_list* owner)
    : window_spectrometer(owner, std::make_unique<Tqva_main>(owner))
{
    type_name = qva_reflectance_type;
}

Tqva_main& qva_spectrometer::acquisition_window() const
{
    return static_cast<Tqva_main&>(window());
}

std::string qva_spectrometer::recording_name(std::int32_t index) const
{
    return index == 1 ? "Reflectance" : std::string();
}

void qva_spectrometer::measure()
{
    acquisition_window().ReflectanceClick();
}

void qva_spectrometer::export_data()
{
    acquisition_window().Export1Click();
}

void qva_spectrometer::measure_dark()
{
    acquisition_window().DarkSpectrumClick();
}

void qva_spectrometer::measure_reference()
{
    acquisition_window().BackgroundClick();
}

bool qva_spectrometer::busy() const
{
    return acquisition_window().busy != 0;
}

void qva_spectrometer::store_config(platform::config_stream& stream)
{
    generic_spectrometer::store_config(stream);
    acquisition_window().store_config(stream);
}

void qva_spectrometer::load_config(platform::config_stream& stream)
{
    generic_spectrometer::load_config(stream);
    acquisition_window().load_config(stream);
    name_changed();
}

qva_spectrometer_t::qva_spectrometer_t(Tspectrometer_list* owner) : qva_spectrometer(owner)
{
    type_name = qva_transmittance_type;
}

std::string qva_spectrometer_t::recording_name(std::int32_t index) const
{
    return index == 1 ? "Transmittance" : std::string();
}

void qva_spectrometer_t::measure()
{
    acquisition_window().TransmittanceClick();
}

} // namespace acquisition
