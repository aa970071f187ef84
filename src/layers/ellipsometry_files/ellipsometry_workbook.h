// The exchange of an ellipsometry spectrum's curves with the workbook: three adjacent columns (x, Psi,
// Delta) from the current cell downwards, one row per point; the current cell stays where it was.
#pragma once
#include <vector>

#include "framework/spectrum/import_ui.h"
#include "layers/ellipsometry_files/ellipsometry_record.h"
#include "platform/spreadsheet.h"

namespace layers {

/// import_workbook: the rows down from the current cell while the cell in the current column is not
/// empty; fewer than 3 give "Warning: not enough data points!" and change nothing, otherwise the rows
/// are resampled onto the measured grid. True when the grid was read. A cell that a 32-bit float cannot
/// hold throws platform::computation_error before anything changes.
bool import_ellipsometry_workbook(platform::sheet& sheet, ellipsometry_record& record,
                                  framework::import_ui& ui);

/// One row per point of an equidistant grid from xmin to xmax: x, first, second. Rows or columns
/// beyond the sheet's edge throw std::out_of_range before anything is written.
void export_ellipsometry_workbook(platform::sheet& sheet, float xmin, float xmax,
                                  const std::vector<float>& first, const std::vector<float>& second);

} // namespace layers
