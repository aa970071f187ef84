// The default virtual tower (481 x 736 pixels, 400 panes) of a 1000-point reflectance spectrum on the
// reference stack: every pane recalculates the spectrum at its viewing angle.
#include <algorithm>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/recording_canvas.h"
#include "quantities/base/quantity_spectra.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/list/spectra_adapter.h"
#include "quantities/tower/tower_window_link.h"
#include "quantities/tower/virtual_tower.h"
#include "quantities/windows/standard_window_maker.h"
#include "reference_stack.h"

namespace bench {
namespace {

/// The reflectance of the reference stack, seen by the quantities as the main window's spectra are.
class tower_spectra : public quantities::quantity_spectra
{
  public:
    tower_spectra()
    {
        reference.set_up(spectrum, layers::spectrum_types::reflectance, 2, 0);
        spectrum.recalc();
    }
    std::int32_t count() const override { return 1; }
    quantities::quantity_spectrum* at(std::int32_t i) const override { return i == 0 ? &adapter : nullptr; }

    reference_stack reference;
    layers::TSpectrum_simulation spectrum;
    mutable quantities::spectrum_adapter adapter{spectrum};
};

} // namespace

void virtual_tower()
{
    tower_spectra spectra;
    quantities::standard_window_maker maker;
    quantities::set_window_maker(&maker);
    {
        quantities::tvirtual_tower_object quantity;
        quantity.set_spectra_list(&spectra);
        quantity.bind_spectrum(0);
        quantity.source = 0;
        quantities::Tvirtual_tower& window = *quantities::tower_window_of(quantity.tower.get());
        platform::recording_canvas canvas({481, 736});
        auto draw = [&] {
            canvas.clear();
            window.lets_plot(canvas, 0, 0, 481, 736);
        };
        draw(); // the work arrays grow once
        std::vector<double> times;
        for (int k = 0; k < 11; ++k)
            times.push_back(best_ms(1, draw));
        std::sort(times.begin(), times.end());
        print("virtual-tower", times[times.size() / 2], "ms");
    }
    quantities::set_window_maker(nullptr);
}

} // namespace bench
