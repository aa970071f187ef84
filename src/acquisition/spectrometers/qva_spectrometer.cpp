/*
 * Builds the reflectance spectrometer around a Tqva_main window; the transmittance one runs that
 * same constructor and then replaces the type name and the measured quantity.
 */
#include "acquisition/spectrometers/qva_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"

namespace acquisition {

qva_spectrometer::qva_spectrometer(Tspectrometer_list* owner)
    : instrument_spectrometer(owner, std::make_unique<Tqva_main>(owner), measurement_types::reflectance)
{
    type_name = qva_reflectance_type;
}

Tqva_main& qva_spectrometer::acquisition_window() const
{
    // The constructor hands a Tqva_main to the base, which is what makes this unchecked downcast
    // valid.
    return static_cast<Tqva_main&>(window());
}

qva_spectrometer_t::qva_spectrometer_t(Tspectrometer_list* owner) : qva_spectrometer(owner)
{
    type_name = qva_transmittance_type;
    set_measured(measurement_types::transmittance);
}

} // namespace acquisition
