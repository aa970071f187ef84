#pragma once
// The library's table of ten instruments, addressed by the 1-based driver handle.

namespace vexdrv::detail {

class TSpektrometer;

/// The instrument of a handle; null for a handle outside 1 to 10 or an empty slot.
TSpektrometer* instrument_of(int handle);

}  // namespace vexdrv::detail
