/*
 * Turns the list's operations into commands of an owned acquisition window. The value measured_
 * decides both which command a measurement runs and what recording 1 is called, so the two agree
 * even after set_measured changes it. The window's settings are stored directly behind the
 * spectrometer head and read back in that order.
 */
#include "acquisition/spectrometers/instrument_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"

namespace acquisition {

instrument_spectrometer::instrument_spectrometer(Tspectrometer_list* owner, std::unique_ptr<Tmain> window,
                                                 std::int32_t measured)
    : window_spectrometer(owner, std::move(window)), measured_(measured)
{
}

Tmain& instrument_spectrometer::instrument_window() const
{
    // The cast is unchecked; it holds because the constructor accepts only a Tmain window.
    return static_cast<Tmain&>(window());
}

std::string instrument_spectrometer::recording_name(std::int32_t index) const
{
    if (index != 1) return {};
    // Any value other than transmittance counts as reflectance, here and in measure().
    return measured_ == measurement_types::transmittance ? "Transmittance" : "Reflectance";
}

void instrument_spectrometer::measure()
{
    if (measured_ == measurement_types::transmittance)
        instrument_window().TransmittanceClick();
    else
        instrument_window().ReflectanceClick();
}

void instrument_spectrometer::export_data()
{
    instrument_window().Export1Click();
}

void instrument_spectrometer::measure_dark()
{
    instrument_window().DarkSpectrumClick();
}

void instrument_spectrometer::measure_reference()
{
    instrument_window().BackgroundClick();
}

bool instrument_spectrometer::busy() const
{
    return instrument_window().busy != 0;
}

void instrument_spectrometer::store_config(platform::config_stream& stream)
{
    generic_spectrometer::store_config(stream);
    instrument_window().store_config(stream);
}

void instrument_spectrometer::load_config(platform::config_stream& stream)
{
    generic_spectrometer::load_config(stream);
    instrument_window().load_config(stream);
    // Repeated after the window's settings are read, since the generic load called it before them.
    name_changed();
}

} // namespace acquisition
