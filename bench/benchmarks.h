// The benchmarks the program runs, each in a file of its own.
#pragma once

namespace bench {

// Each prints its figures through bench::print.

/// One repaint of the workbook grid of 30,000 rows.
void grid_repaint();
/// Compiling a formula of 200 KB.
void formula_parse_200kb();
}  // namespace bench
