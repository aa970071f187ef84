/*
 * Sets up the Ocean Optics spectrometers in a reflectance and a transmittance form, both on the
 * same window type. Dark and reference scans run the inherited command first and then show a
 * message.
 */
#include "acquisition/spectrometers/ocean_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"
#include "framework/text/user_messages.h"

namespace acquisition {

ocean_spectrometer::ocean_spectrometer(Tspectrometer_list* owner)
    : instrument_spectrometer(owner, std::make_unique<Tocean_main>(owner), measurement_types::reflectance)
{
    type_name = ocean_reflectance_type;
}

Tocean_main& ocean_spectrometer::acquisition_window() const
{
    return static_cast<Tocean_main&>(window());
}

void ocean_spectrometer::measure_dark()
{
    instrument_spectrometer::measure_dark();
    framework::message_box("Dark spectrum recorded!");
}

void ocean_spectrometer::measure_reference()
{
    instrument_spectrometer::measure_reference();
    framework::message_box("Reference spectrum recorded!");
}

void ocean_spectrometer::load_config(platform::config_stream& stream)
{
    instrument_spectrometer::load_config(stream);
    // Comes after the load so that the calibration works with the settings just read, not the
    // defaults.
    acquisition_window().Initialize_spectrometer();
}

ocean_spectrometer_t::ocean_spectrometer_t(Tspectrometer_list* owner) : ocean_spectrometer(owner)
{
    type_name = ocean_transmittance_type;
    // Overrides the reflectance passed by the base constructor, switching both command and
    // recording name.
    set_measured(measurement_types::transmittance);
}

} // namespace acquisition
