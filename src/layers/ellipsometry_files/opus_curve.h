// One curve of the measured grid from an OPUS file: the file holds Psi or Delta, read by the spectrum
// readers' OPUS format into a spectrum of its own.
#pragma once
#include <cstdint>
#include <string>

#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_readers.h"
#include "layers/ellipsometry_files/ellipsometry_record.h"

namespace layers {

enum class opus_curve : std::uint8_t { psi = 0, delta = 1 };

/// The measured grid takes the spectrum's count and limits; its values become the chosen curve, the
/// other curve keeps its values, cut or filled with 0 to the new count. An empty spectrum changes
/// nothing.
void take_opus_curve(const framework::grid_view& opus, opus_curve which, ellipsometry_record& record);

/// import_opus_ellipsometry: reads the file with the OPUS reader of `readers` and takes the curve from
/// what it read. A file the reader refuses (or a missing reader) gives the reader's message and leaves
/// the measured grid as it was; the record is marked changed in every case.
void import_opus_curve(const framework::spectrum_reader_registry& readers, const std::string& file_name,
                       opus_curve which, ellipsometry_record& record, framework::import_ui& ui);

} // namespace layers
