// A simulated spectrum on the reference stack (materials as 1000-point tables): 1000 wavelengths from
// 400 to 1000 nm, mixed polarisation at 45 degrees, measured data; the recalculation with its deviation,
// plain and with a manipulation and a weight formula.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "table_material.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"

namespace bench {

namespace {

struct layer_spec
{
    const char* type;
    double n, k, quarter_wave_index; ///< thickness: a quarter wave at 550 nm of that index (0: none)
};

// Incidence medium first, as the stack benchmark builds it.
std::vector<layer_spec> reference_layers()
{
    std::vector<layer_spec> rows{{"Halfspace", 1.0, 0, 0}};
    for (int j = 0; j < 10; ++j)
        rows.push_back(j % 2 == 0 ? layer_spec{"Simple layer", 1.45, 0, 1.45} : layer_spec{"Simple layer", 2.3, 0.01, 2.3});
    rows.push_back({"Halfspace", 1.52, 0, 0});
    return rows;
}

double median_us(int runs, layers::TSpectrum_simulation& s)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) times.push_back(best_ms(1, [&] { s.recalc(); }) * 1000);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

void spectrum_recalc()
{
    std::vector<std::unique_ptr<materials::TDielectric_function>> materials;
    layers::Tlayer_controller stack;
    for (const layer_spec& l : reference_layers()) {
        materials.push_back(table_material(l.n, l.k, 5000, 30000, 1000));
        auto row = (*layers::layer_factory().find(l.type))(stack);
        auto& layer = dynamic_cast<layers::simple_layer&>(*row);
        layer.df = materials.back().get();
        layer.thickness = l.quarter_wave_index > 0 ? float(550e-7 / (4 * l.quarter_wave_index)) : 0.0f;
        stack.items.push_back(std::move(row));
    }
    layers::TSpectrum_simulation s;
    s.assign_stack(&stack);
    s.spectrum_type = layers::spectrum_types::reflectance;
    s.polarization = 2;
    s.angle = 45;
    s.set_range(1000, framework::spectral_units::nanometre, 400, 1000);
    s.experiment->spectral_unit = framework::spectral_units::nanometre;
    s.experiment->xmin = 400;
    s.experiment->xmax = 1000;
    s.experiment->change_no_points(1000);
    for (int i = 0; i < 1000; ++i) s.experiment->y_values[std::size_t(i)] = float(0.5 + 0.4 * std::sin(i / 50.0));
    s.recalc();
    print("spectrum-recalc", median_us(301, s), "us");
    s.manipulation_text = "Y*C1+0.01*SIN(X/100)";
    s.weight_text = "1+X/1000";
    s.recalc();
    print("spectrum-recalc-formulas", median_us(301, s), "us");
}

} // namespace bench
