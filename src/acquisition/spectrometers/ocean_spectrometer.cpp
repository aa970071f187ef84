#include "acquisition/spectrometers/ocean_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"
#include "framework/text/user_messages.h"

namespace acquisition {

ocean_spectrometer::ocean_spectrometer(Tspectrometer_list* owner)
    : window_spectrometer(owner, std::make_unique<Tocean_main>(owner))
{
    type_name = ocean_reflectance_type;
}

Tocean_main& ocean_spectrometer::acquisition_window() const
{
    return static_cast<Tocean_main&>(window());
}

std::string ocean_spectrometer::recording_name(std::int32_t index) const
{
    return index == 1 ? "Reflectance" : std::string();
}

void ocean_spectrometer::measure()
{
    acquisition_window().ReflectanceClick();
}

void ocean_spectrometer::export_data()
{
    acquisition_window().Export1Click();
}

void ocean_spectrometer::measure_dark()
{
    acquisition_window().DarkSpectrumClick();
    framework::message_box("Dark spectrum recorded!");
}

void ocean_spectrometer::measure_reference()
{
    acquisition_window().BackgroundClick();
    framework::message_box("Reference spectrum recorded!");
}

bool ocean_spectrometer::busy() const
{
    return acquisition_window().busy != 0;
}

void ocean_spectrometer::store_config(platform::config_stream& stream)
{
    generic_spectrometer::store_config(stream);
    acquisition_window().store_config(stream);
}

void ocean_spectrometer::load_config(platform::config_stream& stream)
{
    generic_spectrometer::load_config(stream);
    acquisition_window().load_config(stream);
    name_changed();
    acquisition_window().Initialize_spectrometer();
}

ocean_spectrometer_t::ocean_spectrometer_t(Tspectrometer_list* owner) : ocean_spectrometer(owner)
{
    type_name = ocean_transmittance_type;
}

std::string ocean_spectrometer_t::recording_name(std::int32_t index) const
{
    return index == 1 ? "Transmittance" : std::string();
}

void ocean_spectrometer_t::measure()
{
    acquisition_window().TransmittanceClick();
}

} // namespace acquisition
