// The formula terms: formulas of X and the constants against direct evaluation, compilation when a text
// changes, a text that is no formula, the records of old and new versions and the type-name alias.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/objects/stream_version.h"
#include "materials/core/term_factory.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"
#include "materials/terms/formula/free_formula.h"
#include "materials/terms/formula/liberty.h"
#include "materials/terms/formula/liberty_nk.h"
#include "materials/terms/term_values.h"

namespace {

using zento_test::complex_value;
using zento_test::near_value;
using zento_test::value_of;

class formula_terms : public zento_test::material_test
{
  protected:
    void TearDown() override
    {
        // The write version is global and the record test changes it; without the reset, later
        // tests would store records in an old layout.
        framework::write_version = framework::program_version;
        material_test::TearDown();
    }
};

TEST_F(formula_terms, new_terms_contribute_zero_and_offer_six_constants)
{
    materials::free_formula f;
    materials::liberty l;
    materials::liberty_nk nk;
    // The casts give the three addresses one common type, which the braced list needs.
    for (materials::susceptibility* t : {static_cast<materials::susceptibility*>(&f),
                                         static_cast<materials::susceptibility*>(&l),
                                         static_cast<materials::susceptibility*>(&nk)}) {
        SCOPED_TRACE(t->type_name);
        EXPECT_EQ(value_of(*t, 1234), complex_value(0, 0));
        EXPECT_EQ(t->cell_text(1), "0.0");
        EXPECT_EQ(t->no_of_fit_parameters(), 6);
        for (std::int32_t k = 1; k <= 6; ++k) {
            std::string name;
            std::int32_t digits = 0;
            // Starts at 1 because the expected value is 0: a call that wrote nothing would be
            // noticed.
            float value = 1;
            t->name_of_fit_parameter(k, name);
            t->get_fit_parameter(k, digits, value);
            EXPECT_EQ(name, "C" + std::to_string(k));
            EXPECT_EQ(digits, 4);
            EXPECT_EQ(value, 0.0f);
        }
        // Index 7 is past the last constant. The outputs must stay untouched, so they are preset
        // to values that no constant has here.
        std::int32_t digits = 7;
        float value = 5;
        t->get_fit_parameter(7, digits, value);
        EXPECT_EQ(digits, 7);
        EXPECT_EQ(value, 5.0f);
    }
    EXPECT_EQ(f.imag_only, 1);
    EXPECT_EQ(l.imag_only, 0);
    EXPECT_EQ(l.cell_label(2), "Imag. part");
    // The constants follow the formula cells. One formula puts C6 in cell 7; separate formulas for
    // the real and imaginary part move it to cell 8.
    EXPECT_EQ(f.cell_label(7), "C6");
    EXPECT_EQ(l.cell_label(8), "C6");
}

TEST_F(formula_terms, formulas_of_x_and_the_constants_agree_with_direct_evaluation)
{
    materials::free_formula f;
    EXPECT_TRUE(f.set_cell_text(1, "c1*x"));
    EXPECT_EQ(f.formula_text, "C1*X");
    f.set_fit_parameter(1, 0.001f);
    // C1·X is 0.001 · 1000 = 1, and it lands in the imaginary part because this term has no real
    // one. The tolerance covers 0.001 not being exact as a float.
    EXPECT_TRUE(near_value(value_of(f, 1000), {0, 1}, 1e-6L));

    materials::liberty l;
    l.set_cell_text(1, "c1 + c2*x^2/(x^2 - c3^2)");
    l.set_cell_text(2, "c4*exp(-x/c5) + sqrt(x)*c6");
    const float c[6] = {2.1f, 0.8f, 1500, 0.3f, 4000, 0.002f};
    for (std::int32_t k = 1; k <= 6; ++k)
        l.set_fit_parameter(k, c[k - 1]);
    materials::liberty_nk nk;
    nk.set_cell_text(1, l.real_text);
    nk.set_cell_text(2, l.imag_text);
    // Cells 1 and 2 hold the formulas, so constant k is in cell k + 2. These constants pass
    // through text with six decimals, 0.002 becoming 0.002000, unlike those of l, which are set as
    // numbers.
    for (std::int32_t k = 1; k <= 6; ++k)
        nk.set_cell_text(k + 2, std::to_string(c[k - 1]));
    // The points keep clear of x = C3 = 1500, where the denominator of the real formula is zero.
    for (const float x : {300.0f, 2000.0f, 12000.0f}) {
        const long double xl = x;
        // The cast makes the square of C3 a long double product; in float it could be rounded
        // before the subtraction.
        const long double re = c[0] + c[1] * xl * xl / (xl * xl - static_cast<long double>(c[2]) * c[2]);
        const long double im = c[3] * std::exp(-xl / c[4]) + std::sqrt(xl) * c[5];
        EXPECT_TRUE(near_value(value_of(l, x), {re, im}, 1e-6L)) << x;
        // The two formulas are n and k here, and the term gives (n + ik)² = n² - k² + 2nk·i, with
        // no 1 subtracted.
        EXPECT_TRUE(near_value(value_of(nk, x), {re * re - im * im, 2 * re * im}, 1e-5L)) << x;
    }

    nk.set_cell_text(1, "2");
    nk.set_cell_text(2, "0.5");
    // 2² - 0.5² = 3.75 and 2 · 2 · 0.5 = 2. All of these are exact in binary, so equality can be
    // asked for, and without X in the formulas the position does not matter.
    EXPECT_EQ(value_of(nk, 17), complex_value(3.75, 2));
}

TEST_F(formula_terms, a_constant_cell_keeps_its_value_for_a_text_that_is_no_number)
{
    materials::Tdf_model model(&main);
    auto& list = *model.suscept_controller;
    list.append_item(materials::free_formula_type_name);
    auto& f = static_cast<materials::free_formula&>(*list.term(0));
    f.set_fit_parameter(2, 1.5f);
    // Cleared so that the check below sees the effect of this edit and not of the steps before it.
    list.changed = 0;
    list.gridSetEditText(8, 1, "abc"); // the value column of cell 3, C2
    EXPECT_EQ(f.constants.c[1], 1.5f);
    EXPECT_NE(list.changed, 0) << "taken all the same";
    // A free formula ends at cell 7, the formula and six constants, so cell 8 is turned down.
    EXPECT_FALSE(f.set_cell_text(8, "1"));
}

TEST_F(formula_terms, a_text_that_is_no_formula_fails_at_every_recalculation)
{
    materials::Tdf_model model(&main);
    auto& list = *model.suscept_controller;
    list.append_item(materials::liberty_nk_type_name);
    auto& t = static_cast<materials::liberty&>(*list.term(0));
    // Accepting a text and compiling it are separate: the cell takes the text, in capitals, and
    // returns true although the missing bracket leaves the compiled formula empty. The failure
    // surfaces only when the model is recalculated.
    EXPECT_TRUE(t.set_cell_text(2, "2*(x"));
    EXPECT_EQ(t.imag_text, "2*(X");
    EXPECT_EQ(t.cell_text(2), "2*(X") << "kept as typed";
    EXPECT_TRUE(t.imag_formula.empty());
    // Two rounds, because the first failure must not count as a finished calculation. Setting
    // changed each time requests the recalculation anew.
    for (int round = 0; round < 2; ++round) {
        list.changed = 1;
        // Written as try and catch because the message is checked too: it has to name the material
        // and the term, so that a user can find the faulty formula.
        try {
            model.update_data();
            ADD_FAILURE() << "no error in round " << round;
        } catch (const platform::computation_error& e) {
            EXPECT_STREQ(e.what(),
                         "Material \"Dielectric function model\", term (Formula for n and k): Floating point overflow");
        }
    }
    // A valid text is compiled in place of the bad one, and the model recovers without being
    // rebuilt.
    t.set_cell_text(2, "0.1*x/1000");
    list.changed = 1;
    EXPECT_NO_THROW(model.update_data());
}

TEST_F(formula_terms, records_keep_their_texts_in_long_or_old_fields)
{
    materials::free_formula f;
    // 300 and 280 characters are both too long for an old field, which keeps 255, and both fit
    // into 512.
    f.formula_text = std::string(300, '1');
    f.set_fit_parameter(3, 2.5f);
    materials::liberty l;
    l.real_text = "X*C1";
    l.imag_text = std::string(280, '2');
    struct
    {
        float version;
        std::size_t free_size, liberty_size;
        // The sizes add up from a header of 31 or 43 bytes, the texts and six 4-byte constants. An
        // old text field takes 256 bytes; a long one takes 4 bytes plus a multiple of 256. At 1.61
        // the liberty texts of 4 and 280 characters thus need 4 + 256 and 4 + 512 bytes.
        std::size_t kept;
    } const versions[] = {
        {1.0f, 31 + 256 + 24, 31 + 512 + 24, 255},
        {1.61f, 31 + 256 + 24, 31 + 4 + 256 + 4 + 512 + 24, 280},
        {framework::program_version, 43 + 4 + 512 + 24, 43 + 4 + 256 + 4 + 512 + 24, 280},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        // Storing goes by the write version and loading by the read version; both must match for a
        // record to be read in the layout it was written in.
        framework::write_version = v.version;
        framework::read_version = v.version;
        platform::config_stream sf, sl;
        f.store_config(sf);
        l.store_config(sl);
        EXPECT_EQ(sf.size(), v.free_size);
        EXPECT_EQ(sl.size(), v.liberty_size);
        materials::free_formula fb;
        materials::liberty lb;
        platform::config_stream inf(sf.bytes()), inl(sl.bytes());
        fb.load_config(inf);
        lb.load_config(inl);
        // The two terms changed layout at different versions: at 1.61 liberty already has long
        // fields while the free formula is still cut to 255 characters.
        EXPECT_EQ(fb.formula_text, v.version < 1.62f ? std::string(255, '1') : f.formula_text);
        EXPECT_EQ(lb.imag_text, std::string(v.kept, '2'));
        EXPECT_EQ(lb.real_text, "X*C1");
        EXPECT_EQ(fb.constants.c[2], 2.5f);
        EXPECT_FALSE(lb.real_formula.empty()) << "compiled after reading";
    }
}

TEST_F(formula_terms, the_selection_name_makes_a_formula_term)
{
    materials::Tdf_model model(&main);
    auto t = materials::make_term(materials::liberty_selection_name, *model.suscept_controller);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type_name, "Formula");
    EXPECT_TRUE(dynamic_cast<materials::liberty*>(t.get()));
    // liberty_nk is derived from liberty and would pass the cast above as well; this check tells
    // the two apart.
    EXPECT_FALSE(dynamic_cast<materials::liberty_nk*>(t.get()));
}

} // namespace
