// The benchmarks the program runs, each in a file of its own.
#pragma once

namespace bench {

// Each prints its figures through bench::print.
void formula_parse_200kb();
}  // namespace bench
