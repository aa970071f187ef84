// A known minimum of the real optics: the thickness of a film n = 2.0 on glass n = 1.5, fitted back to
// 100 nm from three starts on the fit thread's pool, against the single-film formula of Born and Wolf.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "application/fit_control/fit_control.h"
#include "layers/spectra/spectrum_fixture.h"
#include "layers/spectra/table_material.h"

namespace {

/// R of a film (index n1, thickness d) between air and a substrate n2 at normal incidence.
double single_film_reflectance(double n1, double n2, double d_nm, double lambda_nm)
{
    // Amplitude coefficients of the two interfaces. For air, 2.0 and 1.5 they are -1/3 and 1/7.
    const double r01 = (1 - n1) / (1 + n1), r12 = (n1 - n2) / (n1 + n2);
    // Phase of one pass through the film. For 200 nm of optical thickness it is pi at 400 nm,
    // where the film drops out and the bare glass's 0.04 remains, and pi/2 at 800 nm, which gives
    // 0.2066.
    const double delta = 2 * M_PI * n1 * d_nm / lambda_nm;
    const std::complex<double> phase = std::polar(1.0, -2 * delta);
    // std::norm is the squared magnitude, so this turns the amplitude into a reflectance.
    return std::norm((r01 + r12 * phase) / (1.0 + r01 * r12 * phase));
}

// The smallest host a fit needs: one parameter and a spectra list, which is held by reference and
// must outlive it. An evaluation recalculates the list, then reads its deviation.
class film_host : public application::fit_control_host
{
  public:
    explicit film_host(layers::Tspectra_list& list) : list_(list) {}
    std::int32_t fit_parameter_count() override { return 1; }
    // The position is ignored because there is just one parameter.
    framework::fit_parameter& fit_parameter_at(std::int32_t) override { return thickness; }
    void update_data() override { list_.update_data(); }
    float fit_deviation() override { return list_.deviation(); }
    float fit_seconds() override { return 0; }
    void recalculate() override { list_.update_data(); }
    framework::fit_parameter thickness;

  private:
    layers::Tspectra_list& list_;
};

class film_fit : public zento_test::spectrum_test
{
};

TEST_F(film_fit, the_thickness_comes_back_to_100_nm_from_80_90_and_120)
{
    auto& stack = new_stack();
    auto row = [&](const char* type, double n, double d_nm) -> layers::simple_layer& {
        auto& l = append_row<layers::simple_layer>(stack, type);
        l.df = &adopt(zento_test::table_material(n, 0), "n" + std::to_string(n));
        // Layers hold centimetres: 100 nm become 1e-5. The fit parameter and its limits are in
        // nanometres.
        l.thickness = float(d_nm * 1e-7);
        return l;
    };
    row("Halfspace", 1.0, 0);
    auto& film = row("Thin film", 2.0, 100);
    row("Halfspace", 1.5, 0);
    list.new_item(layers::spectrum_simulation_type);
    auto& s = *list.spectrum(0);
    s.assign_stack(&stack);
    s.spectrum_type = layers::spectrum_types::reflectance;
    s.polarization = 0;
    s.angle = 0;
    // 401 points from 400 to 800 nm lie 1 nm apart, so index i stands for 400 + i nm.
    s.set_range(401, framework::spectral_units::nanometre, 400, 800);
    s.recalc();
    // The simulation against the formula: half-wave at 400 nm, quarter-wave at 800 nm.
    EXPECT_NEAR(s.y_values.front(), 0.04, 1e-5);
    EXPECT_NEAR(s.y_values.back(), 0.2066, 1e-4);
    for (std::int32_t i = 0; i < 401; i += 20)
        EXPECT_NEAR(s.y_values[std::size_t(i)], single_film_reflectance(2.0, 1.5, 100, 400 + i), 2e-6) << i;
    s.experiment->spectral_unit = framework::spectral_units::nanometre;
    s.experiment->xmin = 400;
    s.experiment->xmax = 800;
    s.experiment->change_no_points(401);
    // The spectrum computed at 100 nm becomes the measurement, on the same grid, so the deviation
    // vanishes at that thickness. It must be copied before a start value changes the film.
    s.experiment->y_values = s.y_values;

    film_host model(list);
    model.thickness.kind = framework::fit_parameter_kinds::layer;
    model.thickness.layer = &film;
    model.thickness.parameter_number = 1;
    model.thickness.low_limit = 50;
    model.thickness.high_limit = 150;
    application::fit_control control(model);
    control.pool_threads = 4;
    for (float start : {80.0f, 90.0f, 120.0f}) {
        model.thickness.value = start;
        // Moves the film itself to the start value; otherwise it would still hold the previous
        // round's result.
        model.thickness.send_value();
        control.start();
        ASSERT_TRUE(control.fitting()) << start;
        ASSERT_TRUE(host().process_until([&] { return !control.fitting(); }, 60000)) << start;
        // Checks the layer as well as the parameter, so the fit has to leave its best value in the
        // model, not the last one tried.
        EXPECT_NEAR(film.thickness * 1e7, 100.0, 0.01) << "from " << start;
        EXPECT_NEAR(model.thickness.value, 100.0f, 0.01f) << "from " << start;
        EXPECT_LT(control.status.best_deviation.load(), 1e-9f);
    }
    control.global_stop();
}

} // namespace
