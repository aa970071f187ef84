// The reference stack through the stack's own code: vacuum, ten films alternating n = 1.45 and
// n = 2.3 + 0.01i (quarter waves at 550 nm), glass of n = 1.52; 45 degrees, 1000 wavelengths from 400 to
// 1000 nm, R and T of s and p. Materials are tables on a grid, as loaded materials are.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "reference_stack.h"
#include "framework/text/spectral_units.h"
#include "layers/optics/plain_kernel.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"

namespace bench {
namespace {

struct reference_grid : reference_stack
{
    std::vector<float> wavenumbers;

    reference_grid() : reference_stack(251)
    {
        for (int i = 0; i < 1000; ++i)
            wavenumbers.push_back(float(1e7 / (400.0 + 600.0 * i / 999)));
    }
    bool spectrum(std::int32_t first, std::int32_t last, const layers::optics::rt_arrays& out)
    {
        layers::optics::grid_request request;
        request.wavenumbers = wavenumbers.data();
        request.first = first;
        request.last = last;
        request.angle = 45;
        request.polarization_code = 2;
        return stack.basic_multilayer_grid(request, out);
    }
};

} // namespace

bool stack_reference(bool check)
{
    reference_grid s;
    s.stack.back_side = 0;
    if (!s.stack.prepare_layer_list(0)) {
        std::puts("stack-reference: the stack does not prepare");
        return false;
    }
    std::vector<double> r(4000);
    const layers::optics::rt_arrays out{&r[0], &r[1000], &r[2000], &r[3000]};
    const int runs = check ? 3 : 501;
    std::vector<double> times;
    for (int k = 0; k < runs; ++k)
        times.push_back(best_ms(1, [&] { s.spectrum(0, 1000, out); }));
    std::sort(times.begin(), times.end());
    print("stack-reference", times[times.size() / 2] * 1000, "us per spectrum");
    // The check values at exactly 550 nm.
    s.wavenumbers[0] = float(1e7 / 550.0);
    double v[4];
    s.spectrum(0, 1, {&v[0], &v[1], &v[2], &v[3]});
    const double expected[4] = {0.914412213492, 0.036338947062, 0.791270994108, 0.150554365751};
    const char* names[4] = {"R_s", "T_s", "R_p", "T_p"};
    bool ok = true;
    for (int q = 0; q < 4; ++q)
        if (!(std::fabs(v[q] - expected[q]) <= 1e-7)) {
            std::printf("stack-reference: %s at 550 nm is %.12f, expected %.12f\n", names[q], v[q],
                        expected[q]);
            ok = false;
        }
    std::printf("stack-reference path: %s\n", layers::optics::wide_path_active() ? "AVX2" : "SSE2");
    return ok;
}

void stack_reference()
{
    stack_reference(false);
}

} // namespace bench
