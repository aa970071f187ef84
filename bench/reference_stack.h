// The reference stack of the spectrum benchmarks: ten quarter-wave films at 550 nm of two materials on
// glass, every material a 1000-point table.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "table_material.h"

namespace bench {

struct reference_stack
{
    std::vector<std::unique_ptr<materials::TDielectric_function>> materials;
    layers::Tlayer_controller stack;

    /// The materials as tables of that many points.
    explicit reference_stack(int table_points = 1000)
    {
        for (const auto& [n, k] :
             {std::pair{1.0, 0.0}, std::pair{1.45, 0.0}, std::pair{2.3, 0.01}, std::pair{1.52, 0.0}})
            materials.push_back(table_material(n, k, 5000, 30000, table_points));
        // Incidence medium first, as the stack benchmark builds it: the films share their two materials.
        add("Halfspace", 0, 0);
        for (int j = 0; j < 10; ++j)
            if (j % 2 == 0)
                add("Simple layer", 1, 550e-7 / (4 * 1.45));
            else
                add("Simple layer", 2, 550e-7 / (4 * 2.3));
        add("Halfspace", 3, 0);
    }

    /// A simulated spectrum on the stack: 1000 wavelengths from 400 to 1000 nm, with measured data.
    void set_up(layers::TSpectrum_simulation& s, std::uint8_t type, std::uint8_t polarization, float angle)
    {
        s.assign_stack(&stack);
        s.spectrum_type = type;
        s.polarization = polarization;
        s.angle = angle;
        s.set_range(1000, framework::spectral_units::nanometre, 400, 1000);
        s.experiment->spectral_unit = framework::spectral_units::nanometre;
        s.experiment->xmin = 400;
        s.experiment->xmax = 1000;
        s.experiment->change_no_points(1000);
        for (int i = 0; i < 1000; ++i)
            s.experiment->y_values[std::size_t(i)] = float(0.5 + 0.4 * std::sin(i / 50.0));
    }

  private:
    void add(const char* type, int material, double thickness)
    {
        auto row = (*layers::layer_factory().find(type))(stack);
        auto& layer = dynamic_cast<layers::simple_layer&>(*row);
        layer.df = materials[std::size_t(material)].get();
        layer.thickness = float(thickness);
        stack.items.push_back(std::move(row));
    }
};

} // namespace bench
