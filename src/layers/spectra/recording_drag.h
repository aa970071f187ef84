// What a drag of a spectrometer recording carries, and its binding to a simulated spectrum (on the
// spectra list's grid or on the spectrum's own window).
#pragma once
#include <cstdint>

#include "platform/drag_drop.h"

namespace layers {

class spectrometer_source;
class TSpectrum_simulation;

/// The type name of the drag data of a recording drag (its object is a recording_drag).
inline constexpr const char* recording_drag_type = "Tspectrometer_list";

struct recording_drag
{
    spectrometer_source* spectrometer = nullptr;
    std::int32_t recording = 0; ///< 1-based
};

/// The recording drag a drop carries, or nullptr.
const recording_drag* recording_drag_of(const platform::drag_data& data);

/// Binds the spectrum to the dragged recording and says so in a message.
void bind_recording(TSpectrum_simulation& spectrum, const recording_drag& drag);

} // namespace layers
