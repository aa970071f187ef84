// The Kramers-Kronig models: the real part an imaginary-only oscillator gets from the transform against
// the oscillator's own real part, the shifted variant, the fallback on grids the FFT cannot take, and
// the term that nests a whole model.
#include <algorithm>
#include <cmath>

#include "materials/kkr/kkr_df.h"
#include "materials/kkr/kkr_suscept.h"
#include "materials/material_fixture.h"
#include "platform/threads.h"

namespace {

using materials::TKKR_df;
using materials::TKKR_df_zero;
using zento_test::test_oscillator;

// The name serves twice: the fixture registers the class under it, and the tests ask the term list
// for it. The constructor stores the same string as the type name.
inline constexpr const char* imag_oscillator_type = "Test imaginary oscillator";
inline constexpr const char* constant_type = "Test constant";

/// The test oscillator's imaginary part alone, as imaginary-only terms give it (real part 0).
class imag_oscillator : public test_oscillator
{
  public:
    // The flag marks the term for the Kramers-Kronig transform. A term without it goes into the
    // sum as it is.
    imag_oscillator()
    {
        type_name = imag_oscillator_type;
        imag_only = 1;
    }
    void calculate(float& re, float& im, float x) override
    {
        // The inherited formula runs in full and only then is the real part cleared. The imaginary
        // part is therefore bit for bit that of test_oscillator, which lets a test compare the two
        // with plain equality.
        test_oscillator::calculate(re, im, x);
        re = 0.0f;
    }
    // Replaces the inherited grid routine and passes on this object as an imag_oscillator, so the
    // values on the grid follow the calculate above with its real part of 0.
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        materials::add_over_grid(*this, x, re, im);
    }
};

// The order of the rows is the order of the values: index 0 is the real part with default 2, index
// 1 the imaginary part with default 0. The tests count on these defaults where they expect a shift
// of exactly 2.
inline constexpr std::array<materials::term_parameter, 2> constant_table{{
    {"Re", 2, "real", 2.0f},
    {"Im", 2, "imaginary", 0.0f},
}};

/// A constant ε of two parameters.
class constant_term : public materials::table_term
{
  public:
    constant_term() : table_term(constant_table) { type_name = constant_type; }
    void calculate(float& re, float& im, float) override
    {
        re = values[0];
        im = values[1];
    }
};

class kkr_test : public zento_test::material_test
{
  protected:
    // The types must be registered before a test appends a term, because the models create their
    // terms by type name. The base set-up runs first and the tests build their models afterwards.
    void SetUp() override
    {
        material_test::SetUp();
        materials::add_term<imag_oscillator>(materials::term_factory(), imag_oscillator_type);
        materials::add_term<constant_term>(materials::term_factory(), constant_type);
    }
    void TearDown() override
    {
        // The version is a global that the round-trip test sets; it is put back so that the next
        // test does not inherit it.
        framework::read_version = 0.0f;
        material_test::TearDown();
    }
    // The cast is unchecked, so Term must be the class registered under the type name or one of
    // its bases. The reference belongs to an object held by the model's term list.
    template <class Term> static Term& add(materials::Tdf_model& model, const char* type)
    {
        return static_cast<Term&>(*model.suscept_controller->append_item(type));
    }
    // A narrow oscillator in the middle of a grid from 0 to 10000 1/cm, the grid the transform assumes.
    static void set_up_band(materials::Tdf_model& model, const char* type, std::int32_t points = 1024)
    {
        // Also used for the imaginary-only type, which works because that class derives from
        // test_oscillator and shares its values.
        auto& t = add<test_oscillator>(model, type);
        // Strength, position and damping, in this order. They are set before the range because the
        // tests read the data straight after this helper, so set_range has to compute with them.
        t.values = {3000.0f, 3000.0f, 100.0f};
        model.set_range(points, framework::spectral_units::wavenumber, 0, 10000);
    }
    // Returns a copy, so the values survive a later recalculation of the model.
    static std::vector<float> re_of(materials::Tdf_model& m)
    {
        return {m.data.re_values().begin(), m.data.re_values().end()};
    }
    static std::vector<float> im_of(materials::Tdf_model& m)
    {
        return {m.data.im_values().begin(), m.data.im_values().end()};
    }
};

TEST_F(kkr_test, the_transform_of_an_oscillators_imaginary_part_gives_its_real_part)
{
    TKKR_df kkr(&main);
    set_up_band(kkr, imag_oscillator_type);
    // The full oscillator with the same three values supplies the expected curve. It is evaluated
    // at the model's own wavenumbers, so both sides refer to the same points.
    test_oscillator reference;
    reference.values = {3000.0f, 3000.0f, 100.0f};
    const std::int32_t n = kkr.data.no_points();
    double largest = 0, worst = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        float re = 0, im = 0;
        reference.calculate(re, im, kkr.wavenumber_from_point(i));
        // The transform fills in the real part only; the imaginary part must pass through it
        // without the slightest change, hence the exact comparison.
        EXPECT_EQ(kkr.data.im_values()[i], im) << i;
        largest = std::max(largest, std::fabs(static_cast<double>(re)));
        worst = std::max(worst, std::fabs(static_cast<double>(kkr.data.re_values()[i]) - re));
    }
    // The discrete transform of a band 30 points wide: a few per cent of the peak at most.
    EXPECT_GT(largest, 10.0);
    // The bound is relative to the largest real part on the grid, so it does not depend on the
    // strength chosen. The check above keeps it from being met by a curve that is nearly zero.
    EXPECT_LT(worst, 0.03 * largest);
    // Positive below the band, negative above it.
    EXPECT_GT(kkr.data.re_values()[280], 1.0f);
    // The points are about 9.8 1/cm apart, so index 280 lies near 2740 and index 330 near 3225, on
    // either side of the band at 3000. A transform with the wrong sign would fail here.
    EXPECT_LT(kkr.data.re_values()[330], -1.0f);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(kkr_test, ordinary_terms_add_as_they_are_and_the_second_variant_starts_at_zero)
{
    TKKR_df plain(&main);
    set_up_band(plain, imag_oscillator_type);
    // Copies of the model with the band alone. Both other models are measured against them.
    const auto plain_re = re_of(plain), plain_im = im_of(plain);

    TKKR_df with_background(&main);
    set_up_band(with_background, imag_oscillator_type);
    add<constant_term>(with_background, constant_type);
    // The constant was added after the range was set, so the sum has to be formed again.
    with_background.recalc();
    TKKR_df_zero shifted(&main);
    set_up_band(shifted, imag_oscillator_type);
    EXPECT_EQ(shifted.type_name, "KKR dielectric function (II)");
    // Exact, because the first value is subtracted from itself.
    EXPECT_EQ(shifted.data.re_values()[0], 0.0f);
    for (std::size_t i = 0; i < plain_re.size(); ++i) {
        EXPECT_NEAR(with_background.data.re_values()[i], plain_re[i] + 2.0f, 1e-5) << i;
        // The constant's imaginary part is 0, so adding it leaves the numbers identical. The real
        // part rises by the default of 2 without passing through the transform.
        EXPECT_EQ(with_background.data.im_values()[i], plain_im[i]) << i;
        EXPECT_NEAR(shifted.data.re_values()[i], plain_re[i] - plain_re[0], 1e-5) << i;
    }

    // Without an imaginary-only term: the plain model's sum; the second variant shifts it.
    materials::Tdf_model model(&main);
    TKKR_df kkr(&main);
    TKKR_df_zero kkr_zero(&main);
    // The casts give the three elements one common type, which the braced list needs before a loop
    // can run over it.
    for (materials::Tdf_model* m : {static_cast<materials::Tdf_model*>(&model), static_cast<materials::Tdf_model*>(&kkr),
                                    static_cast<materials::Tdf_model*>(&kkr_zero)})
        set_up_band(*m, zento_test::test_oscillator_type, 20);
    EXPECT_EQ(re_of(kkr), re_of(model));
    EXPECT_EQ(im_of(kkr), im_of(model));
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(kkr_zero.data.re_values()[i], model.data.re_values()[i] - model.data.re_values()[0]);
    // The grid of 20 points is no power of two, and still nothing is reported: without an
    // imaginary-only term no transform is needed.
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(kkr_test, a_grid_the_fft_cannot_take_is_reported_once_and_keeps_the_other_terms)
{
    TKKR_df kkr(&main);
    set_up_band(kkr, imag_oscillator_type, 20);
    auto& background = add<constant_term>(kkr, constant_type);
    (void)background;
    kkr.recalc();
    // The range was set with the band in place and two recalculations follow, yet the list below
    // holds one message. The report belongs to the grid size and not to the calculation.
    kkr.recalc();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::fft_failed_text});
    test_oscillator reference;
    reference.values = {3000.0f, 3000.0f, 100.0f};
    for (std::int32_t i = 0; i < 20; ++i) {
        float re = 0, im = 0;
        reference.calculate(re, im, kkr.wavenumber_from_point(i));
        // The band contributes no real part when its transform is refused, so the constant's 2 is
        // all that remains. The imaginary parts of both terms are still summed.
        EXPECT_EQ(kkr.data.re_values()[i], 2.0f) << i;
        EXPECT_FLOAT_EQ(kkr.data.im_values()[i], im) << i;
    }
    // A new grid size is reported again, once.
    host().clear_messages();
    // 30 is no power of two either. The range change and the recalculation after it share one
    // report.
    kkr.set_range(30, framework::spectral_units::wavenumber, 0, 10000);
    kkr.recalc();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::fft_failed_text});
}

TEST_F(kkr_test, the_report_from_the_fit_thread_reaches_the_gui_thread_without_stopping_it)
{
    TKKR_df kkr(&main);
    add<imag_oscillator>(kkr, imag_oscillator_type);
    kkr.set_range(21, framework::spectral_units::wavenumber, 0, 10000);
    host().clear_messages();
    kkr.set_range(20, framework::spectral_units::wavenumber, 0, 10000);
    host().clear_messages();
    kkr.set_range(24, framework::spectral_units::wavenumber, 0, 10000);
    host().clear_messages();
    // 40 is another size the transform refuses. The messages are not cleared after this line, so
    // the final list counts all reports from here on, including those of the three recalculations
    // in the worker.
    kkr.change_no_points(40);
    platform::worker_thread fit([&kkr](platform::worker_thread&) {
        for (int step = 0; step < 3; ++step) kkr.recalc();
    });
    fit.start();
    // The worker uses the model by reference, so it must have ended before the test goes on. A
    // report that held the worker until somebody answered it would also hold the test here, as the
    // messages are processed only afterwards.
    fit.wait();
    host().process_messages();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::fft_failed_text});
}

TEST_F(kkr_test, calculate_explicitly_is_the_plain_sum_without_the_transform)
{
    TKKR_df kkr(&main);
    set_up_band(kkr, imag_oscillator_type);
    add<constant_term>(kkr, constant_type);
    kkr.recalc();
    float re = 0, im = 0;
    // A point below the band, where the transform adds more than 1 to the real part. The explicit
    // value of 2 therefore shows that the transform was left out, while the grid value exceeds 3.
    const float x = kkr.wavenumber_from_point(280);
    kkr.calculate_explicitly(re, im, x);
    EXPECT_FLOAT_EQ(re, 2.0f);
    EXPECT_FLOAT_EQ(im, kkr.data.im_values()[280]);
    EXPECT_GT(kkr.data.re_values()[280], 3.0f);
}

TEST_F(kkr_test, the_nested_terms_parameters_are_the_terms_fit_parameters)
{
    materials::KKR_suscept term;
    EXPECT_EQ(term.type_name, "KKR susceptibility");
    EXPECT_EQ(term.imag_only, 0);
    add<test_oscillator>(*term.nested_df, zento_test::test_oscillator_type);
    auto& second = add<constant_term>(*term.nested_df, constant_type);
    // Numbers start at 1 and run through the nested terms in order: 1 to 3 are the oscillator's, 4
    // and 5 the constant's real and imaginary parts. Number 4 is thus index 0 of the second term.
    EXPECT_EQ(term.no_of_fit_parameters(), 5);
    std::string text;
    term.name_of_fit_parameter(4, text);
    EXPECT_EQ(text, "Noname: real");
    std::int32_t digits = 0;
    float value = 0;
    term.get_fit_parameter(4, digits, value);
    EXPECT_EQ(value, 2.0f);
    // Cleared first, so the 1 found below comes from setting the parameter. The flag tells the
    // nested model that its data are out of date.
    term.nested_df->suscept_controller->changed = 0;
    term.set_fit_parameter(4, 3.5f);
    EXPECT_EQ(second.values[0], 3.5f);
    EXPECT_EQ(term.nested_df->suscept_controller->changed, 1);
    // Outside the numbers: nothing changes, the outputs stay.
    text = "kept";
    value = -1;
    // The outputs hold marks beforehand, so an unwanted write would show. 6 lies just above the
    // last number and 0 just below the first.
    term.name_of_fit_parameter(6, text);
    term.get_fit_parameter(6, digits, value);
    term.set_fit_parameter(6, 9.0f);
    term.set_fit_parameter(0, 9.0f);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(second.values, (std::vector<float>{3.5f, 0.0f}));
}

TEST_F(kkr_test, a_model_with_a_nested_second_variant_round_trips)
{
    materials::Tdf_model model(&main);
    // The outer model has 64 points and the nested one 256, so the grids differ and the nested
    // size must come back from its own record.
    model.set_range(64, framework::spectral_units::wavenumber, 0, 10000);
    auto& term = add<materials::KKR_suscept_II>(model, materials::kkr_suscept_ii_type_name);
    term.set_name("nested");
    set_up_band(*term.nested_df, imag_oscillator_type, 256);
    model.recalc();
    // Guards the comparison at the end, which two models full of zeros would also pass.
    ASSERT_NE(re_of(model), std::vector<float>(64, 0.0f));

    platform::config_stream s;
    model.store_config(s);
    materials::Tdf_model back(&main);
    // Loading interprets the stream by this global, so it must be set before load_config.
    framework::read_version = framework::program_version;
    back.load_config(s);
    // The reader has to consume exactly what the writer produced; a leftover would shift whatever
    // follows in a larger file.
    EXPECT_TRUE(s.at_end());
    ASSERT_EQ(back.suscept_controller->items.size(), 1u);
    // The checked cast proves that the stored type name led back to this very class, and not just
    // to some term.
    auto* nested = dynamic_cast<materials::KKR_suscept_II*>(back.suscept_controller->items[0].get());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->name, "nested");
    EXPECT_NE(dynamic_cast<TKKR_df_zero*>(nested->nested_df.get()), nullptr);
    EXPECT_EQ(nested->nested_df->data.no_points(), 256);
    EXPECT_EQ(nested->nested_df->suscept_controller->items.size(), 1u);
    // The loaded model has to compute before its values can be compared. Equal parameters on equal
    // grids then give identical numbers.
    back.update_data();
    EXPECT_EQ(re_of(back), re_of(model));
    EXPECT_EQ(im_of(back), im_of(model));
    EXPECT_EQ(nested->nested_df->data.re_values()[0], 0.0f);
}

} // namespace
