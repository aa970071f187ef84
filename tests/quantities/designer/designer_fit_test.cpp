// A fit in the alternative main window with one quantity on "Optimize": the thickness of a film n = 2
// on glass n = 1.5 is fitted until the light reflectance reaches its target, whatever the measured
// spectrum shows; without a quantity on "Optimize" the spectra decide.
#include <algorithm>
#include <cmath>

#include "application/fitting/parameters/fit_parameter_list.h"
#include "framework/fitting/fit_parameter.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/table_material.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/designer/designer_fixture.h"

namespace zento_test {
namespace {

namespace k = framework::fit_parameter_kinds;

class designer_fit : public designer_test
{
  protected:
    /// Air, a film n = 2 of 30 nm, glass n = 1.5; the first spectrum its reflectance from 380 to 780
    /// nm, measured as 0.9 everywhere; the film's thickness on the fit-parameter list.
    void film_on_glass()
    {
        start();
        materials::TDielectric_function& film_material = adopt(table_material(2.0, 0), "n2");
        materials::TDielectric_function& glass = adopt(table_material(1.5, 0), "n15");
        layers::Tlayer_controller& stack = *main->layer_stacks->stack(0);
        stack.grid->set_row(2); // before the second halfspace
        stack.new_item("Thin film");
        stack.update_layer_index();
        auto& film = dynamic_cast<layers::simple_layer&>(*stack.items[1]);
        film.df = &film_material;
        film.thickness = 30e-7f; // cm
        dynamic_cast<layers::simple_layer&>(*stack.items[2]).df = &glass;
        layers::TSpectrum_simulation& s = *main->spectra->spectrum(0);
        s.assign_stack(&stack);
        s.spectrum_type = layers::spectrum_types::reflectance;
        s.angle = 0;
        s.set_range(81, framework::spectral_units::nanometre, 380, 780);
        s.experiment->spectral_unit = framework::spectral_units::nanometre;
        s.experiment->xmin = 380;
        s.experiment->xmax = 780;
        s.experiment->change_no_points(81);
        std::ranges::fill(s.experiment->y_values, 0.9f);
        auto& fits = dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
        thickness = fits.new_fit_parameter(k::layer, 1, -1, -1, 1);
        ASSERT_NE(thickness, nullptr);
        reflectance = &add_quantity("Light reflectance (D65)");
        main->update_data();
    }
    materials::TDielectric_function& adopt(std::unique_ptr<materials::TDielectric_function> m,
                                           const std::string& caption)
    {
        m->set_caption(caption);
        auto& ref = *m;
        main->materials->items.push_back(std::move(m));
        return ref;
    }
    void run_fit()
    {
        main->global_start();
        ASSERT_TRUE(host().process_until([&] { return !main->fitting(); }, 60000));
        host().process_messages();
    }

    framework::fit_parameter* thickness = nullptr;
    quantities::integral_quantity* reflectance = nullptr;
};

TEST_F(designer_fit, the_quantity_on_optimize_replaces_the_spectra_as_the_objective)
{
    film_on_glass();
    const float start_value = reflectance->value;
    EXPECT_GT(std::abs(start_value - 0.16f), 0.02f);
    reflectance->optimize = 1;
    reflectance->target = 0.16f;
    reflectance->weight = 2;
    main->update_data();
    EXPECT_NEAR(main->fit_deviation(), 2 * (start_value - 0.16f) * (start_value - 0.16f), 1e-6);
    run_fit();
    EXPECT_NEAR(reflectance->value, 0.16f, 1e-4f);
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_fit, without_a_quantity_on_optimize_the_spectra_decide)
{
    film_on_glass();
    EXPECT_FLOAT_EQ(main->fit_deviation(), main->spectra->deviation());
    EXPECT_GT(main->fit_deviation(), 0.1f);
}

} // namespace
} // namespace zento_test
