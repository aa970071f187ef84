// The reference stack of the spectrum benchmarks: ten quarter-wave films at 550 nm of two materials on
// glass, every material a 1000-point table.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "layers/rows/layer_factory.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "table_material.h"

namespace bench {

struct reference_stack
{
    std::vector<std::unique_ptr<materials::TDielectric_function>> materials;
    layers::Tlayer_controller stack;

    reference_stack()
    {
        for (const auto& [n, k] :
             {std::pair{1.0, 0.0}, std::pair{1.45, 0.0}, std::pair{2.3, 0.01}, std::pair{1.52, 0.0}})
            materials.push_back(table_material(n, k, 5000, 30000, 1000));
        // Incidence medium first, as the stack benchmark builds it: the films share their two materials.
        add("Halfspace", 0, 0);
        for (int j = 0; j < 10; ++j)
            if (j % 2 == 0)
                add("Simple layer", 1, 550e-7 / (4 * 1.45));
            else
                add("Simple layer", 2, 550e-7 / (4 * 2.3));
        add("Halfspace", 3, 0);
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
