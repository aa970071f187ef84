/*
 * Recognises a spectrometer recording among dropped data and ties a simulated spectrum to it; a
 * drop handler passes the non-null result of the first function to the second, which relies on the
 * spectrometer being set.
 */
#include "layers/spectra/recording_drag.h"

#include "layers/spectra/spectrum_simulation.h"
#include "platform/dialogs.h"

namespace layers {

const recording_drag* recording_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != recording_drag_type)
        return nullptr;
    // The object pointer carries no type of its own, so the kind and type name tested above must
    // justify this cast.
    const auto* drag = static_cast<const recording_drag*>(data.object);
    return drag && drag->spectrometer && drag->recording >= 1 ? drag : nullptr;
}

void bind_recording(TSpectrum_simulation& spectrum, const recording_drag& drag)
{
    spectrum.spectrometer = drag.spectrometer;
    spectrum.spectrum_number = drag.recording;
    platform::message_box("Spectrometer " + drag.spectrometer->spectrometer_name() + " (recording " +
                          drag.spectrometer->recording_name(drag.recording) + ") assigned to spectrum " +
                          spectrum.caption() + "!");
}

} // namespace layers
