// The Maxwell Garnett, Bruggeman and Looyenga materials against their closed forms computed here with
// std::complex, their limits, the shared behaviour of a mixture (record, fit parameter, editors,
// colour, nesting) and the messages of a recalculation.
#include <cmath>
#include <limits>

#include "framework/objects/stream_version.h"
#include "materials/mixtures/bruggeman.h"
#include "materials/mixtures/looyenga.h"
#include "materials/mixtures/maxwell_garnett.h"
#include "materials/mixtures/mixture_fixture.h"

namespace {

using zento_test::cplx;

cplx maxwell_garnett_reference(cplx em, cplx ep, double f)
{
    // At f = 0 this is em, and at f = 1 the denominator shrinks to 3 em, which leaves ep. For em =
    // 1, ep = 2.25 and f = 0.5 it gives 1 + 1.875 / 3.625, about 1.517.
    return em * (1.0 + 3.0 * f * (ep - em) / (ep + 2.0 * em - f * (ep - em)));
}

/// The Bruggeman condition, zero at a self-consistent eps.
cplx bruggeman_residual(cplx em, cplx ep, double f, cplx eps)
{
    // The condition is quadratic in eps, so two values make it zero. A small residual alone does
    // not tell the physical root from the other one.
    return f * (ep - eps) / (ep + 2.0 * eps) + (1 - f) * (em - eps) / (em + 2.0 * eps);
}

cplx looyenga_reference(cplx em, cplx ep, double f)
{
    // std::pow takes the principal cube root, so this reference is used only for components with a
    // positive real part. Pairs with a negative one are checked by given values and by their lossy
    // neighbours.
    const cplx s = (1 - f) * std::pow(em, 1.0 / 3) + f * std::pow(ep, 1.0 / 3);
    return s * s * s;
}

struct pair_case
{
    // The matrix comes first and the particle second, in the order of the arguments of mixed; f is
    // the share of the particle.
    cplx em, ep;
    double f;
};

// Lossy and lossless pairs with eps_p / eps_m off the negative real axis, where every form has one
// root.
const pair_case pairs[] = {
    {{1, 0}, {2.25, 0}, 0.5}, {{2.1, 0.05}, {4.0, 0.8}, 0.3}, {{1.5, 0}, {12, 3}, 0.15},
    {{3, 0.2}, {1.2, 0.01}, 0.7}, {{2.25, 0}, {9, 1}, 0.05},
};

class closed_form : public zento_test::mixture_test
{
  protected:
    // Each call adds two constant materials and a new mixture to the list and leaves the earlier
    // ones there, so repeated calls share no state of a mixture.
    cplx mixed(const char* type, cplx em, cplx ep, double f)
    {
        auto& matrix = constant("M", em);
        auto& particle = constant("P", ep);
        auto& mix = mixture(type, "Mix");
        set_components(mix, matrix, particle, static_cast<float>(f));
        mix.update_data();
        // The components are constant over the grid, so any point would do.
        return value_at(mix, 7);
    }
};

TEST_F(closed_form, maxwell_garnett_and_looyenga_give_their_closed_forms)
{
    for (const auto& c : pairs) {
        SCOPED_TRACE(testing::Message() << c.em << " " << c.ep << " f=" << c.f);
        const cplx mg = mixed(materials::mwg_type_name, c.em, c.ep, c.f);
        // The tolerance is relative because the materials store their values as float.
        EXPECT_NEAR(std::abs(mg - maxwell_garnett_reference(c.em, c.ep, c.f)), 0, 1e-5 * std::abs(mg));
        const cplx lo = mixed(materials::looy_type_name, c.em, c.ep, c.f);
        EXPECT_NEAR(std::abs(lo - looyenga_reference(c.em, c.ep, c.f)), 0, 1e-5 * std::abs(lo));
    }
    // Numbers worked out without the reference functions: about 1.5172 for Maxwell Garnett and ((1
    // + 1.3104) / 2)³, about 1.5415, for Looyenga.
    EXPECT_NEAR(mixed(materials::mwg_type_name, 1, 2.25, 0.5).real(), 1 + 1.5 * 1.25 / (4.25 - 0.625), 1e-6);
    EXPECT_NEAR(mixed(materials::looy_type_name, 1, 2.25, 0.5).real(),
                std::pow((1 + std::cbrt(2.25)) / 2, 3), 1e-6);
    EXPECT_TRUE(shown_messages().empty());
}

TEST_F(closed_form, bruggeman_is_self_consistent_at_the_root_it_picks)
{
    for (const auto& c : pairs) {
        SCOPED_TRACE(testing::Message() << c.em << " " << c.ep << " f=" << c.f);
        const cplx eps = mixed(materials::brugge_type_name, c.em, c.ep, c.f);
        // The residual shows that eps is a root, and the sign of its imaginary part shows that it
        // is the right one. The small negative bound leaves room for rounding.
        EXPECT_NEAR(std::abs(bruggeman_residual(c.em, c.ep, c.f, eps)), 0, 1e-5);
        EXPECT_GE(eps.imag(), -1e-6) << "the physical root absorbs";
    }
}

TEST_F(closed_form, bruggeman_absorbs_between_its_band_edges_with_lossless_components)
{
    // eps_m = 1, eps_p = -2 gives t = 1/3, between n_L and n_R at f = 0.3.
    const auto edges = materials::bruggeman_band_edges(0.3f);
    // If t lay outside the band, the root would be real and the check of the absorption below
    // would test the wrong case.
    ASSERT_LT(edges.low, 1.0f / 3);
    ASSERT_GT(edges.high, 1.0f / 3);
    // The condition reduces to 2 eps² - 1.3 eps + 2 = 0 with the roots 0.325 ± 0.946i, so two real
    // components give a complex mixture and the root with the positive imaginary part is wanted.
    const cplx eps = mixed(materials::brugge_type_name, 1, -2, 0.3);
    EXPECT_GT(eps.imag(), 0.1);
    EXPECT_NEAR(std::abs(bruggeman_residual(1, -2, 0.3, eps)), 0, 1e-5);
}

TEST_F(closed_form, passive_components_give_a_passive_mixture_and_lossless_ones_the_limit_of_their_neighbours)
{
    // Components of opposite signs without losses, where the root of a closed form could be the gain
    // medium; lossy pairs beside them; and the values the lossless pairs must reach.
    struct passive_case
    {
        const char* type;
        cplx em, ep;
        double f;
        cplx expected; ///< 0: only Im eps >= 0 and the lossy neighbour are checked
    };
    // The first Looyenga value can be followed by hand: the cube root of -8 in the upper half
    // plane is 1 + 1.732i, s = 0.6 + 0.4 * (1 + 1.732i) = 1 + 0.693i, and s³ = -0.440 + 1.746i.
    // The first Bruggeman row solves eps² + 3.1 eps + 4 = 0, which gives -1.550 + 1.264i.
    const passive_case cases[] = {
        {materials::looy_type_name, 1, -8, 0.4, {-0.440, 1.746}},
        {materials::looy_type_name, -8, 1, 0.4, 0},
        {materials::looy_type_name, 2.25, -3, 0.7, 0},
        {materials::looy_type_name, {1, 0.2}, {-8, 0.5}, 0.4, 0},
        {materials::looy_type_name, {-8, 0.3}, {1, 0}, 0.6, 0},
        {materials::brugge_type_name, -8, 1, 0.4, {-1.550, 1.264}},
        {materials::brugge_type_name, 1, -8, 0.4, 0},
        {materials::brugge_type_name, 2.25, -3, 0.2, 0},
        {materials::brugge_type_name, {1, 0.2}, {-8, 0.5}, 0.4, 0},
        {materials::brugge_type_name, {-8, 0.3}, {1, 0}, 0.6, 0},
        {materials::mwg_type_name, 1, -8, 0.4, 0},
        {materials::mwg_type_name, {-8, 0.3}, {1, 0}, 0.6, 0},
    };
    for (const passive_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.em << " " << c.ep << " f=" << c.f);
        const cplx eps = mixed(c.type, c.em, c.ep, c.f);
        // No tolerance here: even a tiny negative imaginary part would make the mixture a gain
        // medium.
        EXPECT_GE(eps.imag(), 0);
        if (c.expected != cplx(0)) {
            EXPECT_NEAR(eps.real(), c.expected.real(), 1e-3);
            EXPECT_NEAR(eps.imag(), c.expected.imag(), 1e-3);
        }
        // A particle that absorbs a little changes the mixture a little.
        const cplx neighbour = mixed(c.type, c.em, c.ep + cplx(0, 1e-4), c.f);
        // A wrong branch shows up as a jump. In the first Bruggeman row the other root is the
        // complex conjugate, about 2.5 away, while the added loss of 1e-4 may move eps by no more
        // than 2e-3.
        EXPECT_NEAR(std::abs(eps - neighbour), 0, 2e-3);
        // This compares pointers, which works because the table holds the constant itself and not
        // a copy of its text.
        if (c.type == materials::brugge_type_name)
            EXPECT_NEAR(std::abs(bruggeman_residual(c.em, c.ep, c.f, eps)), 0, 1e-5);
    }
}

TEST_F(closed_form, fractions_zero_and_one_give_the_components_and_equal_components_give_themselves)
{
    const cplx em{2.1, 0.05}, ep{4.0, 0.8};
    for (const char* type : {materials::mwg_type_name, materials::brugge_type_name, materials::looy_type_name}) {
        SCOPED_TRACE(type);
        EXPECT_NEAR(std::abs(mixed(type, em, ep, 0) - em), 0, 2e-6);
        EXPECT_NEAR(std::abs(mixed(type, em, ep, 1) - ep), 0, 4e-6);
        // The components are two separate objects with equal values here, so equality has to be
        // found from the numbers and not from the identity of the materials.
        EXPECT_NEAR(std::abs(mixed(type, em, em, 0.4) - em), 0, 2e-6);
    }
    float t_re = 0, t_im = 0;
    // For equal components the denominator em - ep is zero. The function still returns true and
    // puts the large finite value -1e10 in both parts of t, so no division takes place.
    EXPECT_TRUE(materials::bergman_variable(t_re, t_im, 2, 1, 2, 1));
    EXPECT_EQ(t_re, -1e10f);
    EXPECT_EQ(t_im, -1e10f);
}

TEST_F(closed_form, looyenga_branches_and_its_divergence)
{
    constexpr double pi = 3.14159265358979323846;
    // The argument runs over (0, 2 pi], unlike that of std::atan2: a positive real number gets 2
    // pi and not 0, and -i gets 3 pi / 2 and not -pi / 2. The cube root depends on this choice of
    // branch.
    EXPECT_DOUBLE_EQ(materials::looyenga_arg(2, 0), 2 * pi) << "a positive real number";
    EXPECT_DOUBLE_EQ(materials::looyenga_arg(-2, 0), pi);
    EXPECT_DOUBLE_EQ(materials::looyenga_arg(0, 1), pi / 2);
    EXPECT_DOUBLE_EQ(materials::looyenga_arg(0, -1), 3 * pi / 2);
    // Lossless, eps_p / eps_m negative: t in (0, 1), phi = -pi/3, Im w < 0.
    float re = 0, im = 0;
    // t = 0.5 means eps_p = -1 for eps_m = 1, and at f = 1 the mixture is the particle alone. The
    // cube of w has the phase -pi, so the expected real part is -1.
    ASSERT_TRUE(materials::looyenga_eps(1, 0, 0.5f, 0, 1, re, im));
    const cplx w = std::polar(1.0, -pi / 3);
    EXPECT_NEAR(re, (w * w * w).real(), 1e-6);
    // eps_m = 0 somewhere: the message once, vacuum there, the other points computed.
    auto& matrix = constant("M", 0);
    auto& particle = constant("P", 2);
    auto& mix = mixture(materials::looy_type_name, "L");
    set_components(mix, matrix, particle, 0.5f);
    mix.update_data();
    // A second update with the same fault must not repeat the message.
    mix.update_data();
    EXPECT_EQ(value_at(mix, 0), cplx(1, 0));
    EXPECT_EQ(shown_messages(), std::vector<std::string>{materials::looyenga_divergence_text});
}

TEST_F(closed_form, a_mixture_without_components_says_so_once_and_keeps_its_values)
{
    auto& mix = mixture(materials::mwg_type_name, "Mix");
    // The values are copied, since re_values refers to the material's own data and would follow a
    // change.
    const auto before = std::vector<float>(mix.data.re_values().begin(), mix.data.re_values().end());
    ASSERT_TRUE(platform::click_menu(mix, "Update"));
    ASSERT_TRUE(platform::click_menu(mix, "Update"));
    EXPECT_EQ(shown_messages(), std::vector<std::string>{materials::components_undefined_text});
    EXPECT_EQ(std::vector<float>(mix.data.re_values().begin(), mix.data.re_values().end()), before);
    // The 7s are markers: without components calculate_explicitly has to leave both outputs
    // untouched.
    float re = 7, im = 7;
    mix.calculate_explicitly(re, im, 1000);
    EXPECT_EQ(re, 7);
    EXPECT_EQ(im, 7);
    // Once the components are there and gone again, the message comes back.
    auto& a = constant("A", 2);
    set_components(mix, a, a, 0.5f);
    // This successful update is what arms the message again. Without it the fault would count as
    // already reported.
    mix.update_data();
    mix.pointer_to_para()->assign(materials::mixture_slot::particle, nullptr);
    host().clear_messages();
    mix.update_data();
    EXPECT_EQ(shown_messages(), std::vector<std::string>{materials::components_undefined_text});
}

TEST_F(closed_form, the_fraction_from_the_fit_and_from_the_editor)
{
    auto& mix = mixture(materials::brugge_type_name, "Mix");
    auto& para = *mix.pointer_to_para();
    const struct
    {
        // NaN fails every comparison, so a plain clamp would let it through; it is stored as 0.
        // The ordinary value 0.25 comes last because the editor checks below start from it.
        float given, stored;
    } fits[] = {{1.7f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.25f, 0.25f}};
    for (const auto& c : fits) {
        mix.set_fit_parameter(1, c.given);
        EXPECT_EQ(mix.get_fit_parameter(1).value, c.stored);
    }
    EXPECT_EQ(mix.get_fit_parameter(1).digits, 4);
    EXPECT_EQ(mix.name_of_fit_parameter(1), "Volume fraction");
    EXPECT_EQ(para.vf_edit->text(), "0.0") << "the editor is written at the next redraw only";
    mix.update_plot();
    EXPECT_EQ(para.vf_edit->text(), "0.250");

    para.show();
    platform::type_text(*para.vf_edit, "1.5");
    // Typed text outside the range is handled differently from a fitted value: it is not clamped
    // to 1, the editor goes back to 0.0 and the stored fraction stays at 0.25.
    EXPECT_EQ(para.vf_edit->text(), "0.0");
    EXPECT_EQ(para.volume_fraction, 0.25f);
    platform::type_text(*para.vf_edit, "0.");
    EXPECT_EQ(para.vf_edit->text(), "0.") << "an unfinished number is left alone";
    platform::type_text(*para.vf_edit, "0.4");
    EXPECT_EQ(para.volume_fraction, 0.4f);
    // An emptied editor counts as the number 0, while the unfinished "0." above is kept for
    // further typing.
    platform::type_text(*para.vf_edit, "");
    EXPECT_EQ(para.volume_fraction, 0.0f);
}

TEST_F(closed_form, components_cannot_be_deleted_and_the_colour_is_mixed)
{
    auto& matrix = constant("M", 2);
    auto& particle = constant("P", 3);
    // The lowest byte of a colour is red and the third one blue.
    matrix.object_color = 0x000000FF;   // red
    particle.object_color = 0x00FF0000; // blue
    auto& mix = mixture(materials::mwg_type_name, "Mix");
    set_components(mix, matrix, particle, 0.25f);
    EXPECT_EQ(mix.pointer_to_para()->matrix_label->caption(), "M");
    EXPECT_EQ(mix.pointer_to_para()->particle_label->caption(), "P");
    // The mixture refers to both materials, so the list refuses to delete them. Nothing refers to
    // the mixture itself.
    EXPECT_FALSE(list.delete_ok(&matrix));
    EXPECT_FALSE(list.delete_ok(&particle));
    EXPECT_TRUE(list.delete_ok(&mix));
    mix.update_data();
    // The weights are 1 - f and f: 0.75 * 255 rounds to 191 (BF) for red and 0.25 * 255 to 64 (40)
    // for blue.
    EXPECT_EQ(mix.object_color, 0x004000BFu);
}

TEST_F(closed_form, a_nested_mixture_brings_its_inner_mixture_up_to_date_first)
{
    auto& a = constant("A", 2);
    auto& b = constant("B", 5);
    // The outer mixture is created first and so stands before its own component in the list. An
    // update in list order alone would calculate it from values of the inner one that are not
    // there yet.
    auto& outer = mixture(materials::mwg_type_name, "Outer");
    auto& inner = mixture(materials::looy_type_name, "Inner");
    set_components(inner, a, b, 0.5f);
    set_components(outer, inner, a, 0.5f);
    list.update_all_df();
    // The inner mixture has eps of about 3.274. With this as the matrix and 2 as the particle the
    // outer one comes to about 2.593.
    const cplx inner_eps = looyenga_reference(2, 5, 0.5);
    EXPECT_NEAR(std::abs(value_at(inner, 3) - inner_eps), 0, 1e-5);
    EXPECT_NEAR(std::abs(value_at(outer, 3) - maxwell_garnett_reference(inner_eps, 2, 0.5)), 0, 1e-5);
}

TEST_F(closed_form, the_record_holds_the_fraction_and_the_two_list_indices)
{
    auto& matrix = constant("M", 2);
    auto& mix = mixture(materials::mwg_type_name, "Mix");
    auto& para = *mix.pointer_to_para();
    // Only the matrix is dropped, so the record has to show both a bound slot and an empty one.
    drop_on_label(matrix, *para.matrix_label);
    mix.set_fit_parameter(1, 0.375f);
    platform::config_stream whole;
    mix.store_config(whole);
    platform::config_stream level_only;
    // The qualified call bypasses the virtual one and writes just the part of the base class. What
    // follows that length in the whole record is the mixture's own share.
    mix.TDielectric_function::store_config(level_only);
    const std::vector<std::uint8_t> tail(whole.bytes().begin() + static_cast<std::ptrdiff_t>(level_only.size()),
                                         whole.bytes().end());
    platform::config_stream expected;
    expected.write_float32(0.375f);
    // M has index 1 because a new list already holds an item at index 0. The -1 stands for the
    // slot without a component.
    expected.write_int32(1);
    expected.write_int32(-1);
    EXPECT_EQ(tail, expected.bytes());

    auto& back = mixture(materials::mwg_type_name, "Back");
    platform::config_stream in(whole.bytes());
    // Loading reads the two indices, and update_after_loading turns them into references. Both
    // mixtures are in the same list, so index 1 leads back to the same material.
    back.load_config(in);
    back.update_after_loading();
    EXPECT_EQ(back.pointer_to_para()->vf_edit->text(), "0.375");
    EXPECT_EQ(back.pointer_to_para()->matrix_df, &matrix);
    EXPECT_EQ(back.pointer_to_para()->particle_label->caption(), "none");
    EXPECT_TRUE(shown_messages().empty()) << "no message until the next recalculation";
}

} // namespace

namespace {

TEST_F(closed_form, the_anisotropic_data_window_holds_two_dropped_materials_and_the_mixture_types_are_known)
{
    auto& xy = constant("XY", 2);
    auto& z = constant("Z", 3);
    // The window reuses the two component slots of a mixture: the matrix slot takes the material
    // for x and y, the particle slot the one for z. A volume fraction has no meaning here, so its
    // editor and label are hidden.
    materials::Tanisotropic_data window(&main);
    EXPECT_EQ(window.caption(), "Anisotropic Data");
    EXPECT_EQ(window.Label2->caption(), "DF [x, y]: ");
    EXPECT_EQ(window.Label3->caption(), "DF [z]: ");
    EXPECT_FALSE(window.vf_edit->visible());
    EXPECT_FALSE(window.Label1->visible());
    drop_on_label(xy, *window.matrix_label);
    drop_on_label(z, *window.particle_label);
    EXPECT_EQ(window.matrix_df, &xy);
    EXPECT_EQ(window.particle_label->caption(), "Z");
    EXPECT_FALSE(window.delete_ok(&z));

    // The names are matched exactly, including upper and lower case, and an empty name is no
    // mixture.
    for (const char* type : {"Maxwell-Garnett model", "Bruggeman model", "Looyenga model", "Bergman representation"})
        EXPECT_TRUE(materials::is_mixture_type(type)) << type;
    for (const char* type : {"bruggeman model", "Dielectric function model", "Vacuum", ""})
        EXPECT_FALSE(materials::is_mixture_type(type)) << type;
}

} // namespace
