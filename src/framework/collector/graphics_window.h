// The workbook window's collector: what its "Graph" menu does with it.
#pragma once

namespace framework {

/// Lets every workbook window make a collector as its graphics window and run its Graph items on it.
void register_graphics_window();

} // namespace framework
