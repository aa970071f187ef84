// Test support of the simulated spectra: a spectra list over the fixture's stacks, stacks of constant
// media listed from the incidence medium down, and spectra set up through their fields.
#pragma once
#include <complex>
#include <string>
#include <vector>

#include "layers/layer_fixture.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace zento_test {

struct medium_row
{
    std::string type = "Halfspace";
    std::complex<float> eps = 1;
    double thickness = 0; ///< cm
};

class spectrum_test : public layer_test
{
  protected:
    void SetUp() override
    {
        layer_test::SetUp();
        list.stack_list = &stack_list;
    }
    void TearDown() override
    {
        list.clear();
        host().process_messages();
        layer_test::TearDown();
    }

    /// A stack of the rows, incidence medium first.
    layers::Tlayer_controller& stack_of(const std::vector<medium_row>& rows)
    {
        auto& s = new_stack();
        for (const medium_row& r : rows) {
            if (r.type == "Rough interface") {
                append_row<layers::roughness_layer>(s, r.type).set_formula("0.8");
                continue;
            }
            auto& l = append_row<layers::simple_layer>(s, r.type);
            l.df = &add_material("m" + std::to_string(materials_++), r.eps.real(), r.eps.imag());
            l.thickness = float(r.thickness);
        }
        return s;
    }
    /// Air on glass of ε 2.25.
    layers::Tlayer_controller& air_on_glass() { return stack_of({{"Halfspace", 1}, {"Halfspace", 2.25f}}); }

    /// A new spectrum of the list on the stack: n points over 500 .. 5000 1/cm, recalculated.
    layers::TSpectrum_simulation& spectrum_on(layers::Tlayer_controller& stack, std::uint8_t type,
                                              std::uint8_t polarization, float angle, std::int32_t n = 5)
    {
        list.new_item(layers::spectrum_simulation_type);
        auto& s = *list.spectrum(list.item_count() - 1);
        s.assign_stack(&stack);
        s.spectrum_type = type;
        s.polarization = polarization;
        s.angle = angle;
        s.back_side = angle > 90 && angle <= 180;
        s.set_range(n, framework::spectral_units::wavenumber, 500, 5000);
        return s;
    }
    /// Measured data of n points over the range, all of the value.
    static void measure(layers::TSpectrum_simulation& s, float xmin, float xmax, std::vector<float> values)
    {
        s.experiment->xmin = xmin;
        s.experiment->xmax = xmax;
        s.experiment->spectral_unit = s.spectral_unit;
        s.experiment->change_no_points(std::int32_t(values.size()));
        s.experiment->y_values = std::move(values);
    }

    layers::Tspectra_list list;
    int materials_ = 0;
};

} // namespace zento_test
