// A simulated spectrum on the reference stack (materials as 1000-point tables): 1000 wavelengths from
// 400 to 1000 nm, mixed polarisation at 45 degrees, measured data; the recalculation with its deviation,
// plain and with a manipulation and a weight formula.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "layers/spectra/spectrum_simulation.h"
#include "reference_stack.h"

namespace bench {

namespace {

double median_us(int runs, layers::TSpectrum_simulation& s)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k)
        times.push_back(best_ms(1, [&] { s.recalc(); }) * 1000);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

void spectrum_recalc()
{
    reference_stack reference;
    layers::TSpectrum_simulation s;
    reference.set_up(s, layers::spectrum_types::reflectance, 2, 45);
    s.recalc();
    print("spectrum-recalc", median_us(301, s), "us");
    s.manipulation_text = "Y*C1";
    s.weight_text = "1+X/10000";
    s.recalc();
    print("spectrum-recalc-formulas", median_us(301, s), "us");
}

} // namespace bench
