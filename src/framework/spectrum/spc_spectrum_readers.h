// The SPC (format 4) and SP (format 5) files as spectrum readers.
#pragma once
#include "framework/spectrum/spectrum_readers.h"

namespace framework {

/// Format 4 reads an SPC file (variant 0 asks for the subfile, any other the subfile given, refused outside the file), format 5 an SP
/// file onto the spectrum as it stands. Their messages are their own.
void register_spc_spectrum_readers(spectrum_reader_registry& registry);

} // namespace framework
