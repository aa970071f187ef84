// The instrument readers as a family of the spectrum reader registry.
#pragma once
#include "framework/spectrum/spectrum_readers.h"

namespace framework::instruments {

/// Registers the readers of Zeiss (6), OPUS (7), the customer formats (8, 11, 12), PE ASCII (9),
/// NanoSpec (10), NanoCalc (13) and UltraScan (14; the variant is the data line to read).
void register_instrument_readers(spectrum_reader_registry& registry);

} // namespace framework::instruments
