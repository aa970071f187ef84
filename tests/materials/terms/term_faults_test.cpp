// The parameter values at which a term divides by zero stop the recalculation with the computation
// error; the OJL terms refuse a non-positive gamma_v or ratio in their editors and raise it inside the
// recalculation when a record or a fit step brings one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/objects/stream_version.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"
#include "materials/terms/interband/campi.h"
#include "materials/terms/interband/ojl.h"
#include "materials/terms/interband/ojl2.h"
#include "materials/terms/interband/tauc_lorentz.h"
#include "materials/terms/oscillators/brendel_osc.h"
#include "materials/terms/oscillators/damp_harm_osc.h"
#include "materials/terms/oscillators/gervais_osc.h"
#include "materials/terms/oscillators/kim_osc.h"
#include "materials/terms/simple/drude_model.h"
#include "materials/terms/simple/ext_drude_model.h"
#include "platform/headless_host.h"

namespace {

// One faulty parameter set and the wavenumber at which its divisor becomes zero. The term is built
// by a function, so one table can hold different term types.
struct fault
{
    const char* what;
    std::function<std::unique_ptr<materials::susceptibility>()> make;
    float x;
};

// Term has to be named explicitly, since it cannot be deduced from a lambda. The result builds a
// default term and lets the given function spoil it.
template <class Term>
std::function<std::unique_ptr<materials::susceptibility>()> with(std::function<void(Term&)> set)
{
    // Captured by value: the returned function outlives the parameter it uses.
    return [set] {
        auto t = std::make_unique<Term>();
        set(*t);
        return t;
    };
}

TEST(term_faults, zero_divisors_raise_the_computation_error)
{
    // The divisors differ. Drude divides by x. The missing widths and the Kim damping are divisors
    // themselves. The undamped oscillator fails only where w_0² − x² vanishes as well, which is
    // why its x equals the resonance at 1000.
    const fault faults[] = {
        {"Drude at 0", with<materials::drude_model>([](auto&) {}), 0},
        {"extended Drude at 0", with<materials::ext_drude_model>([](auto&) {}), 0},
        {"extended Drude without width", with<materials::ext_drude_model>([](auto& t) { t.values[4] = 0; }), 1000},
        {"undamped oscillator at resonance", with<materials::damp_harm_osc>([](auto& t) { t.values[2] = 0; }), 1000},
        {"Brendel without width", with<materials::brendel_osc>([](auto& t) { t.values[3] = 0; }), 900},
        {"Kim without damping", with<materials::kim_osc>([](auto& t) { t.values[2] = 0; }), 900},
        {"Gervais pair without TO damping at TO",
         with<materials::gervais_osc>([](auto& t) {
             // The pair must be named first; an unused pair adds no factor and so would divide by
             // nothing.
             t.set_pair_name(0, "A");
             t.to_damping[0] = 0;
         }),
         1000},
        {"Campi without damping at resonance", with<materials::campi>([](auto& t) { t.values[2] = 0; }), 25000},
        {"Tauc-Lorentz without damping at resonance", with<materials::tauc_lorentz>([](auto& t) { t.values[2] = 0; }),
         15000},
    };
    for (const auto& f : faults) {
        // A fresh term for each row, so no setting carries over to the next.
        auto t = f.make();
        float re = 7, im = 7;
        EXPECT_THROW(t->calculate(re, im, f.x), platform::computation_error) << f.what;
    }
    materials::campi campi;
    materials::tauc_lorentz tl;
    float re = 0, im = 0;
    EXPECT_NO_THROW(campi.calculate(re, im, 0)) << "below the gap nothing is divided";
    EXPECT_NO_THROW(tl.calculate(re, im, 0));
    materials::ojl ojl;
    EXPECT_NO_THROW(ojl.calculate(re, im, 0));
}

// Shared by the tests of the OJL terms, which check the rule that gamma_v and the ratio must be
// positive, in editors and in the recalculation.
class ojl_guard : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        host().clear_messages();
        // Global state read when a record is loaded; set here so that it does not depend on the
        // order of the tests.
        framework::read_version = framework::program_version;
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    materials::Tdf_model model{&main};
    // Appends a term to the model and returns it as the common OJL type. The cast is unchecked, so
    // pass just the two OJL type names.
    materials::ojl& add(const char* type)
    {
        return static_cast<materials::ojl&>(*model.suscept_controller->append_item(type));
    }
    // Marks the terms as changed so that the model recalculates, then expects the computation
    // error. The text must name the material and the OJL type, so a failure in an OJL2 term would
    // not match.
    void expect_recalculation_fails()
    {
        model.suscept_controller->changed = 1;
        try {
            model.update_data();
            // Reached only if update_data() returns normally; without it a missing error would
            // pass unnoticed.
            ADD_FAILURE() << "the recalculation went through";
        } catch (const platform::computation_error& e) {
            EXPECT_EQ(e.what(), "Material \"Dielectric function model\", term (OJL interband transition): " +
                                    std::string(materials::ojl_parameter_error_text));
        }
    }
};

TEST_F(ojl_guard, the_grid_refuses_a_gamma_or_ratio_that_is_not_positive)
{
    // Cell 3 is gamma_v and cell 4 the ratio; cell 1 has no sign restriction and takes −3.
    auto& t = add(materials::ojl_type_name);
    struct
    {
        std::int32_t cell;
        const char* text;
        bool taken;
    } const edits[] = {{3, "0", false}, {3, "-5", false}, {4, "0", false}, {4, "-1", false}, {4, "2", true},
                       {3, "500", true}, {1, "-3", true}};
    for (const auto& e : edits)
        EXPECT_EQ(t.set_cell_text(e.cell, e.text), e.taken) << e.cell << " " << e.text;
    EXPECT_EQ(t.g_v, 500.0f);
    EXPECT_EQ(t.r, 2.0f);
    // g_c follows as ratio times gamma_v: the accepted edits leave 2 · 500 = 1000, and the refused
    // ones have no effect.
    EXPECT_EQ(t.g_c, 1000.0f);
    EXPECT_TRUE(t.constants_valid());
}

TEST_F(ojl_guard, the_dialogs_refuse_a_gamma_or_ratio_that_is_not_positive)
{
    for (const char* type : {materials::ojl_type_name, materials::ojl2_type_name}) {
        SCOPED_TRACE(type);
        host().clear_messages();
        auto& t = add(type);
        // OJL2 has no ratio to edit, so its second OK succeeds, whereas the OJL dialog is refused
        // a second time and then cancelled.
        const bool has_ratio = type == std::string(materials::ojl_type_name);
        host().script_modal([&](platform::form& f) {
            // Zero gamma_v is refused, although the 3 typed into the other editor is acceptable.
            static_cast<platform::edit*>(f.find_control("gamma_v_editor"))->set_text("0");
            static_cast<platform::edit*>(f.find_control("m_editor"))->set_text("3");
            return platform::mr::ok;
        });
        host().script_ok(); // "Incorrect values"
        host().script_modal([&](platform::form& f) {
            // The control exists in both dialogs and is merely hidden for OJL2.
            EXPECT_EQ(static_cast<platform::edit*>(f.find_control("Ratio_editor"))->visible(), has_ratio);
            static_cast<platform::edit*>(f.find_control("gamma_v_editor"))->set_text("1500");
            if (has_ratio) static_cast<platform::edit*>(f.find_control("Ratio_editor"))->set_text("-2");
            return platform::mr::ok;
        });
        if (has_ratio) {
            host().script_ok();
            host().script_modal([&](platform::form&) { return platform::mr::cancel; });
            host().script_ok(); // "Cancelled"
        }
        t.edit(nullptr);
        const auto texts = host().message_texts();
        if (has_ratio) {
            // Two refused OKs and the cancel give three messages; the OJL2 path below gives one.
            ASSERT_EQ(texts.size(), 3u);
            EXPECT_EQ(texts[1], "Incorrect values");
            EXPECT_EQ(texts[2], "Cancelled");
            EXPECT_EQ(t.g_v, 1000.0f) << "a cancel after refused OKs keeps the term";
            EXPECT_EQ(t.M, 1.0f);
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(t.g_v, 1500.0f);
            EXPECT_EQ(t.g_c, 1500.0f);
            // The 3 was typed in the first, refused round only, so the reopened dialog has kept
            // the entries. With no ratio to set, g_c equals gamma_v.
            EXPECT_EQ(t.M, 3.0f);
        }
        EXPECT_EQ(texts[0], "Incorrect values");
    }
}

TEST_F(ojl_guard, a_stored_record_with_zero_gamma_loads_and_fails_in_the_recalculation)
{
    auto& t = add(materials::ojl_type_name);
    // Written directly to the fields, past the checks of the editors, to obtain a record with
    // unusable constants.
    t.g_v = 0;
    t.g_c = 0;
    platform::config_stream s;
    t.store_config(s);
    auto& loaded = add(materials::ojl_type_name);
    platform::config_stream in(s.bytes());
    // Loading accepts the record without an error; the bad constants are reported by
    // constants_valid() and later by the recalculation.
    EXPECT_NO_THROW(loaded.load_config(in));
    EXPECT_FALSE(loaded.constants_valid());
    // The first term is made usable again, so that the loaded one alone causes the failure.
    t.g_v = 1000;
    t.g_c = 1000;
    expect_recalculation_fails();
    // Parameter 3 is gamma_v. No ratio can be derived from 0 and 0, so the earlier ratio of 1 is
    // kept and g_c becomes 1 · 800.
    loaded.set_fit_parameter(3, 800);
    EXPECT_EQ(loaded.g_c, 800.0f) << "the ratio of the last usable state";
    // Marked as changed once more, so that the successful update really recalculates with the
    // repaired term.
    model.suscept_controller->changed = 1;
    EXPECT_NO_THROW(model.update_data());
}

TEST_F(ojl_guard, a_fit_step_to_a_negative_ratio_fails_in_the_recalculation)
{
    // Added first on purpose: it shifts the numbers of the OJL term, so the test also covers how
    // the model maps numbers to terms.
    add(materials::ojl2_type_name);
    auto& t = add(materials::ojl_type_name);
    // The model numbers the OJL2 term's four parameters first; the ratio is the OJL term's fourth.
    EXPECT_NO_THROW(model.set_fit_parameter(4 + 4, -0.5f));
    // The fit step itself is accepted and stored; only the following recalculation raises the
    // error.
    EXPECT_FALSE(t.constants_valid());
    EXPECT_EQ(t.r, -0.5f);
    expect_recalculation_fails();
    EXPECT_NO_THROW(model.set_fit_parameter(4 + 3, 0.0f)) << "gamma_v 0";
    expect_recalculation_fails();
    // Both constants are bad by now, so both are restored before the check; g_c is then 900 · 1.5
    // = 1350.
    model.set_fit_parameter(4 + 3, 900.0f);
    model.set_fit_parameter(4 + 4, 1.5f);
    EXPECT_TRUE(t.constants_valid());
    EXPECT_EQ(t.g_c, 1350.0f);
    model.suscept_controller->changed = 1;
    EXPECT_NO_THROW(model.update_data());
}

} // namespace
