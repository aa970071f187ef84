// One fit step as the fit thread runs it: the spectra list's recalculation on the fit's thread pool and
// the total deviation, for three simulated spectra of 1000 points on the reference stack, at 1, 2, 4
// and 8 threads: the median of 1001 steps after 200 to settle in.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/thread_pool.h"
#include "reference_stack.h"

namespace bench {

void fit_step_threads()
{
    reference_stack reference;
    layers::Tspectra_list list;
    struct setting
    {
        std::uint8_t type, polarization;
        float angle;
    };
    for (const setting& c : {setting{layers::spectrum_types::reflectance, 2, 45},
                             setting{layers::spectrum_types::transmittance, 0, 0},
                             setting{layers::spectrum_types::reflectance, 1, 60}}) {
        list.new_item(layers::spectrum_simulation_type);
        reference.set_up(*list.spectrum(list.item_count() - 1), c.type, c.polarization, c.angle);
    }
    float check = 0;
    for (std::int32_t threads : {1, 2, 4, 8}) {
        platform::thread_pool pool(threads);
        platform::pool_scope scope(&pool);
        const auto step = [&] {
            list.update_data();
            check = list.deviation();
        };
        // A fit runs its steps back to back: the figure is that of a running fit, after the pool's
        // threads and the ranges' work areas have settled in.
        for (int k = 0; k < 200; ++k)
            step();
        std::vector<double> times;
        for (int k = 0; k < 1001; ++k)
            times.push_back(best_ms(1, step) * 1000);
        std::sort(times.begin(), times.end());
        print("fit-step-threads-" + std::to_string(threads), times[times.size() / 2], "us");
    }
    (void)check;
}

} // namespace bench
