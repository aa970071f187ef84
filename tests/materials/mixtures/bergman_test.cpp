// The Bergman representation: the sum rules after the normalisation of a density, the limit for
// large |t|, equal components, the singular and the impossible normalisation that keep the density,
// the matrix inversion, and the fit parameters of the knots.
#include <cmath>
#include <numeric>

#include "materials/mixtures/bergman/bergman_df.h"
#include "materials/mixtures/bergman/invert_matrix.h"
#include "materials/mixtures/mixture_fixture.h"

namespace {

using zento_test::cplx;

TEST(invert_matrix, inverts_a_block_and_leaves_a_singular_one_alone)
{
    // The zero at m[0][0] means that elimination without a row exchange would divide by zero at
    // its first pivot, so this block also tests the pivoting.
    const double m[3][3] = {{0, 2, 1}, {3, -1, 4}, {1, 5, 2}};
    materials::matrix_10 a{};
    // matrix_10 keeps a row stride of 10 whatever the size of the block, so element (1, 2) of this
    // 3 x 3 block sits at index 12.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[static_cast<std::size_t>(i * 10 + j)] = m[i][j];
    const double det = materials::invert_matrix(a, 3);
    // The expansion along the first row gives 0 - 4 + 16 = 12. Only the magnitude is compared,
    // which leaves the sign of the returned determinant open.
    EXPECT_NEAR(std::fabs(det), std::fabs(0 * (-2 - 20) - 2 * (6 - 4) + 1 * (15 + 1)), 1e-9);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The inverse has replaced the block in a, so the product is taken with the untouched
            // m and must give the identity.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += m[i][k] * a[static_cast<std::size_t>(k * 10 + j)];
            EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-12) << i << j;
        }
    // The block {1, 2; 2, 4} has the determinant 1 * 4 - 2 * 2 = 0. A return value of exactly 0
    // reports it, and the comparison with the copy shows that no elimination step was left behind
    // in the array.
    materials::matrix_10 singular{};
    singular[0] = 1;
    singular[1] = 2;
    singular[10] = 2;
    singular[11] = 4;
    const auto before = singular;
    EXPECT_EQ(materials::invert_matrix(singular, 2), 0);
    EXPECT_EQ(singular, before);
}

class bergman : public zento_test::mixture_test
{
  protected:
    // Builds the mixture without calculating it: callers run update_data themselves once the
    // parameters are set. The list owns the three materials, so the returned reference lives as
    // long as the fixture's list.
    materials::Tbergman_df& with_components(cplx em, cplx ep, float f, float g0)
    {
        auto& matrix = constant("M", em);
        auto& particle = constant("P", ep);
        auto& mix = dynamic_cast<materials::Tbergman_df&>(mixture(materials::bergman_type_name, "B"));
        set_components(mix, matrix, particle, f);
        // set_components has already written fit parameter 1, the volume fraction; parameter 2 is
        // the percolation strength g0.
        mix.set_fit_parameter(2, g0);
        return mix;
    }
    /// Weight and first moment of the sampled density, by the trapezoid rule.
    static std::pair<double, double> sampled_moments(const materials::Tspec_dens& d)
    {
        const auto& y = d.y_values;
        // The samples cover n from 0 to 1 with both ends included, hence size - 1 intervals. At
        // least two samples are needed, or the step is infinite.
        const double h = 1.0 / (static_cast<double>(y.size()) - 1);
        double w = 0, m = 0;
        for (std::size_t i = 0; i + 1 < y.size(); ++i) {
            const double n0 = h * static_cast<double>(i), n1 = n0 + h;
            w += h * (y[i] + y[i + 1]) / 2;
            // The trapezoid rule is applied to the product n * y, so each end of the interval is
            // weighted with its own n.
            m += h * (n0 * y[i] + n1 * y[i + 1]) / 2;
        }
        return {w, m};
    }
};

TEST_F(bergman, the_default_density_meets_both_sum_rules_after_normalisation)
{
    // With g0 = 0 the density has to carry the whole weight 1. The first moment must be (1 - f) /
    // 3, for f = 0.3 about 0.2333.
    auto& mix = with_components(1, 3, 0.3f, 0);
    mix.update_data();
    const auto& d = *mix.spec_dens;
    EXPECT_TRUE(d.bump_at_low_n);
    EXPECT_NEAR(d.bump_edge, 0.7 / 3, 1e-6);
    EXPECT_NEAR(d.bump_weight, 0.6957, 1e-4);
    const auto [weight, moment] = sampled_moments(d);
    EXPECT_NEAR(weight, 1, 2e-4);
    EXPECT_NEAR(moment, 0.7 / 3, 2e-4);
    EXPECT_FALSE(d.needs_recalc);
    // Again from the user's markers, and from markers rebuilt from the scaled knots (as after a zoom):
    // the same density, the second time with scale 1.
    const auto samples = d.y_values;
    mix.spec_dens->recalc();
    for (std::size_t i = 0; i < samples.size(); i += 50)
        EXPECT_NEAR(mix.spec_dens->y_values[i], samples[i], 1e-5) << i;
    // The markers now hold knots that already include the scale, so normalising them again must
    // find nothing left to scale.
    mix.spec_dens->update_point_list();
    mix.spec_dens->recalc();
    EXPECT_NEAR(mix.spec_dens->spline_scale, 1, 1e-5);
    for (std::size_t i = 0; i < samples.size(); i += 50)
        EXPECT_NEAR(mix.spec_dens->y_values[i], samples[i], 1e-5) << i;
}

TEST_F(bergman, far_from_the_density_eps_tends_to_the_dipole_limit)
{
    auto& mix = with_components(1, 3, 0.3f, 0.1f);
    mix.update_data();
    for (const cplx t : {cplx(80, 5), cplx(-120, -30), cplx(10, 200)}) {
        float re = 0, im = 0;
        const cplx em(2.0, 0.3);
        // The density depends on f and g0 only, so calc_effeps can be given a matrix value and a t
        // that belong to neither component of the mixture.
        mix.spec_dens->calc_effeps(re, im, static_cast<float>(em.real()), static_cast<float>(em.imag()),
                                   static_cast<float>(t.real()), static_cast<float>(t.imag()));
        const cplx expected = em * (1.0 - 0.3 / t);
        // The first neglected term falls off as 1 / t², and std::norm is the squared modulus. For
        // t = 80 + 5i the bound is 2 * 2.02 / 6425, about 6e-4.
        EXPECT_NEAR(std::abs(cplx(re, im) - expected), 0, 2.0 * std::abs(em) / std::norm(t)) << t;
    }
}

TEST_F(bergman, equal_components_give_the_matrix)
{
    auto& m = constant("Same", {2.5, 0.4});
    auto& mix = dynamic_cast<materials::Tbergman_df&>(mixture(materials::bergman_type_name, "B"));
    // The same object fills both slots, where t = em / (em - ep) would divide by zero. The exact
    // comparison below demands that the matrix value is passed on without any rounding from the
    // density.
    set_components(mix, m, m, 0.4f);
    mix.update_data();
    for (std::int32_t i = 0; i < mix.data.no_points(); ++i)
        EXPECT_EQ(value_at(mix, i), cplx(2.5f, 0.4f)) << i;
    EXPECT_TRUE(mix.spec_dens->components_equal);
    EXPECT_TRUE(shown_messages().empty());
}

TEST_F(bergman, a_normalisation_that_cannot_be_made_keeps_the_previous_density)
{
    auto& mix = with_components(1, 3, 0.3f, 0);
    mix.update_data();
    // These are copies, because the vectors of spec_dens are what a failed normalisation could
    // overwrite.
    const auto knots = mix.spec_dens->knot_y;
    const auto samples = mix.spec_dens->y_values;
    const cplx before = value_at(mix, 5);
    // A density of zeros: with g0 = 0.5 the 2 x 2 system is singular, with g0 = 0 I0 + g0 = 0.
    for (std::int32_t k = 3; k <= 5; ++k)
        mix.set_fit_parameter(k, 0);
    struct
    {
        float g0;
        const char* status;
        std::vector<std::string> messages;
    } const cases[] = {
        {0.5f, materials::vanishing_determinant_text, {materials::vanishing_determinant_text}},
        {0.0f, materials::density_update_failed_text, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g0);
        host().clear_messages();
        mix.set_fit_parameter(2, c.g0);
        // The second update repeats the failure, yet the expected list holds one message at most:
        // a lasting fault is not reported again at each recalculation.
        mix.update_data();
        mix.update_data();
        EXPECT_EQ(mix.spec_dens->knot_y, knots);
        EXPECT_EQ(mix.spec_dens->y_values, samples);
        mix.update_plot();
        EXPECT_EQ(mix.spec_dens->status_text(), c.status);
        EXPECT_EQ(shown_messages(), c.messages);
    }
    // The reference value was calculated with g0 = 0, so the comparison is made with that strength
    // while the edited knots are still zero.
    mix.set_fit_parameter(2, 0);
    EXPECT_NEAR(std::abs(value_at(mix, 5) - before), 0, 1e-6) << "eps from the kept density";
}

TEST_F(bergman, knots_are_fit_parameters_and_editing_marks_the_density)
{
    auto& mix = with_components(1, 3, 0.3f, 0);
    // Two parameters of the mixture come first, then the three knots, so knot k has the number k +
    // 2 and number 4 is the knot in the middle.
    EXPECT_EQ(mix.no_of_fit_parameters(), 5);
    EXPECT_EQ(mix.name_of_fit_parameter(1), "Volume fraction");
    EXPECT_EQ(mix.name_of_fit_parameter(2), "Percolation");
    EXPECT_EQ(mix.name_of_fit_parameter(4), "Def. point #2 (at n=0.500000)");
    mix.set_fit_parameter(4, 0.8f);
    EXPECT_NEAR(mix.get_fit_parameter(4).value, 0.8f, 1e-5);
    EXPECT_EQ(mix.get_fit_parameter(4).digits, 6);
    mix.set_fit_parameter(99, 1); // no such knot: ignored
    mix.set_fit_parameter(-1, 1);
    EXPECT_EQ(mix.no_of_fit_parameters(), 5);
    // A fraction above 1 is stored as 1. The editor follows at update_plot.
    mix.set_fit_parameter(1, 1.7f);
    EXPECT_EQ(mix.get_fit_parameter(1).value, 1.0f);
    mix.update_plot();
    EXPECT_EQ(mix.bergman_para->vf_edit->text(), "1.000000");

    mix.update_data();
    // The flag must be down here, or the expectation after the typed text would hold without the
    // edit having done anything.
    ASSERT_FALSE(mix.spec_dens->needs_recalc);
    mix.bergman_para->show();
    platform::type_text(*mix.bergman_para->perc_edit, "0.2");
    EXPECT_EQ(mix.bergman_para->percolation_strength, 0.2f);
    EXPECT_TRUE(mix.spec_dens->needs_recalc);
    // Clears the mark of the first edit so that the one from the volume fraction can be seen by
    // itself.
    mix.update_data();
    platform::type_text(*mix.bergman_para->vf_edit, "0.5");
    EXPECT_TRUE(mix.spec_dens->needs_recalc);
}

} // namespace
