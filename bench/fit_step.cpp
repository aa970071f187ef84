// One fit step as the fit thread runs it: the spectra list's recalculation on the fit's thread pool and
// the total deviation, for three simulated spectra of 1000 points on the reference stack, at 1, 2, 4
// and 8 threads: the median of 1001 steps after 200 to settle in. Then a control of what the machine
// gives to work that shares nothing: eight copies of that step, each on a stack of its own and on one
// thread, one after the other and side by side on 8 threads, per copy.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/thread_pool.h"
#include "reference_stack.h"

namespace bench {

namespace {

/// The three spectra of the step on `reference`.
void set_up_spectra(reference_stack& reference, layers::Tspectra_list& list)
{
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
}

/// The median of `steps` runs of step after `settle` runs, in microseconds.
template <class Step> double median_us(int settle, int steps, Step&& step)
{
    for (int k = 0; k < settle; ++k)
        step();
    std::vector<double> times;
    for (int k = 0; k < steps; ++k)
        times.push_back(best_ms(1, step) * 1000);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The control: 8 copies, each copy's step on a one-thread pool of its own (the fit step's code on one
/// thread). One copy alone on the calling thread, then the 8 copies side by side, one per task of an
/// 8-thread pool, per copy: 8 times the first over the second is the speed-up the machine gives to 8
/// threads that share nothing.
void fit_step_control()
{
    constexpr int copies = 8;
    std::vector<std::unique_ptr<reference_stack>> stacks;
    std::vector<std::unique_ptr<layers::Tspectra_list>> lists;
    std::vector<std::unique_ptr<platform::thread_pool>> own_pools;
    for (int k = 0; k < copies; ++k) {
        stacks.push_back(std::make_unique<reference_stack>());
        lists.push_back(std::make_unique<layers::Tspectra_list>());
        own_pools.push_back(std::make_unique<platform::thread_pool>(1));
        set_up_spectra(*stacks.back(), *lists.back());
    }
    const auto copy_step = [&](std::int32_t k) {
        platform::pool_scope scope(own_pools[std::size_t(k)].get());
        lists[std::size_t(k)]->update_data();
    };
    print("fit-step-control-threads-1", median_us(200, 1001, [&] { copy_step(0); }), "us");
    platform::thread_pool pool(copies);
    const double side_by_side = median_us(25, 301, [&] { pool.run(copies, copy_step); });
    print("fit-step-control-threads-8", side_by_side / copies, "us");
}

} // namespace

void fit_step_threads()
{
    reference_stack reference;
    layers::Tspectra_list list;
    set_up_spectra(reference, list);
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
        print("fit-step-threads-" + std::to_string(threads), median_us(200, 1001, step), "us");
    }
    (void)check;
    fit_step_control();
}

} // namespace bench
