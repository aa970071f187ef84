// One update of the integral quantities: one quantity of each computing class on a coated double glazing
// (4 mm glass, a 10-nm metal-like coating on surface 2, 12 mm air, 4 mm glass) and its 1000-point
// spectrum.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "table_material.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"
#include "quantities/base/quantity_factory.h"
#include "quantities/base/quantity_spectra.h"

namespace bench {
namespace {

// Plays both roles an integral quantity asks for: the spectrum itself and a spectra list whose
// single entry is this same object, so one instance supplies the stack and the curve.
class glazing_spectrum : public quantities::quantity_spectrum, public quantities::quantity_spectra
{
  public:
    glazing_spectrum()
    {
        // The position in this vector is the material number that add() takes: 0 outer halfspaces,
        // 1 glass, 2 coating, 3 gap. The gap has the same optical constants as 0 but is an object
        // of its own, so the gas properties set below stay off the halfspaces.
        materials.push_back(table_material(1.0, 0, 100, 40000, 400));
        materials.push_back(table_material(1.52, 1e-6, 100, 40000, 400));
        materials.push_back(table_material(0.2, 3.0, 100, 40000, 400));
        materials.push_back(table_material(1.0, 0, 100, 40000, 400));
        materials[3]->thermal_conductivity = 2.496e-2f;
        materials[3]->specific_heat = 1008;
        materials[3]->density = 1.232f;
        materials[3]->dynamic_viscosity = 1.761e-5f;
        // Rows run from the outside in, with thicknesses in cm: 0.4 is 4 mm, 10e-7 is 10 nm, 1.2
        // is 12 mm.
        add("Halfspace", 0, 0, 1);
        add("Thick layer", 1, 0.4, 0);
        add("Thin film", 2, 10e-7, 1);
        add("Thick layer", 3, 1.2, 0);
        add("Thick layer", 1, 0.4, 0);
        add("Halfspace", 0, 0, 1);
        field.set_range(1000, framework::spectral_units::nanometre, 300, 2500);
        // A straight ramp from 0.4 at the first point to 0.7 at the last (i = 999).
        for (std::int32_t i = 0; i < 1000; ++i) field.y_values[std::size_t(i)] = 0.4f + 0.3f * float(i) / 999;
    }
    void add(const char* type, int material, double d, int coherent)
    {
        auto row = (*layers::layer_factory().find(type))(stack);
        // The cast to a reference throws std::bad_cast if the row type is not a simple_layer.
        auto& l = dynamic_cast<layers::simple_layer&>(*row);
        // The row gets a plain pointer; ownership stays with materials.
        l.df = materials[std::size_t(material)].get();
        l.thickness = float(d);
        l.coherent = std::uint8_t(coherent);
        stack.items.push_back(std::move(row));
    }

    std::string caption() const override { return "Glazing"; }
    std::uint32_t object_color() const override { return 0; }
    framework::Tgeneric_y_field& values(bool) override { return field; }
    layers::Tlayer_controller* layer_stack() override { return &stack; }
    bool simulate_at_angle(float, std::span<float>) override { return false; }
    std::int32_t count() const override { return 1; }
    quantities::quantity_spectrum* at(std::int32_t i) const override
    {
        // The cast is needed because at() is const but hands out a mutable spectrum.
        return i == 0 ? const_cast<glazing_spectrum*>(this) : nullptr;
    }

    // Declared before stack, so destroyed after it: the rows' df pointers stay valid as long as
    // the rows exist.
    std::vector<std::unique_ptr<materials::TDielectric_function>> materials;
    layers::Tlayer_controller stack;
    framework::Tgeneric_y_field field;
};

} // namespace

void integral_quantities_update()
{
    // Declared before list, so it outlives the quantities that are given its address.
    glazing_spectrum spectrum;
    std::vector<std::unique_ptr<quantities::integral_quantity>> list;
    const auto& factory = quantities::integral_quantity_factory();
    for (const std::string& name : factory.type_names()) {
        auto q = factory.create(name);
        q->set_spectra_list(&spectrum);
        // Index 0 is the only one for which at() gives a spectrum.
        q->bind_spectrum(0);
        q->source = 0;
        list.push_back(std::move(q));
    }
    auto update = [&] {
        for (auto& q : list) q->compute();
    };
    update(); // the storage of the prepared lists and optics grows once
    std::vector<double> times;
    // Each entry times one pass over all quantities; of the 51 sorted times, entry 25 is the
    // median.
    for (int k = 0; k < 51; ++k) times.push_back(best_ms(1, update));
    std::sort(times.begin(), times.end());
    print("integral-quantities-update", times[times.size() / 2] * 1000, "us");
}

} // namespace bench
