// What the instrument readers share in filling a spectrum record.
#pragma once
#include <cstdint>

#include "framework/spectrum/spectrum_record.h"
#include "framework/text/spectral_units.h"

namespace framework::instruments {

/// The range of the record as the window's `set_range` sets it: n points (values kept at their
/// indices, new ones 0) from lo to hi in the unit, which names the window's x axis.
inline void set_range(spectrum_record& record, std::int32_t n, spectral_unit unit, float lo, float hi)
{
    record.grid.xmin = lo;
    record.grid.xmax = hi;
    record.grid.change_no_points(n);
    record.unit = unit;
    record.axis_from_unit = true;
}

} // namespace framework::instruments
