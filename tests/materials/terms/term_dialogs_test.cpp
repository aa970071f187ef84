// Every term dialog: its caption, its editors filled from the term, an OK that takes an edited number
// and the name, and the help topic of its help button.
#include <gtest/gtest.h>

#include "materials/core/term_dialog.h"
#include "materials/core/term_factory.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"
#include "platform/headless_host.h"

namespace {

// The model is a member, so it is built on the base fixture's main object before SetUp runs. The
// host is shared by all tests.
class term_dialogs : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        // Cleared after the base set-up, so that the message checks see just what the test itself
        // causes.
        host().clear_messages();
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    materials::Tdf_model model{&main};
};

TEST_F(term_dialogs, each_dialog_shows_the_term_and_takes_a_valid_ok)
{
    struct
    {
        // Key passed to append_item; the dialog caption is a separate column because it can
        // differ, as with "OJL model".
        const char* type;
        // The formula dialogs put the term's name in front of the type, hence the "T" that the
        // loop assigns.
        const char* caption;
        const char* editor;    ///< a number editor
        const char* shown;     ///< its text when the dialog opens
        std::int32_t parameter; ///< the fit parameter it edits
        // The spelling differs between the dialogs, so the name is listed for each one.
        const char* name_editor;
        std::int32_t help;
    } const dialogs[] = {
        {"Dielectric background", "Dielectric background", "imaginary_part_editor", "    0.0000", 2, "Name_editor",
         2211},
        {"Drude model", "Drude model", "damping_editor", "    100.00", 2, "name_editor", 2213},
        {"Extended Drude model", "Extended Drude model", "width_editor", "   1000.00", 5, "name_editor", 2213},
        {"Harmonic oscillator", "Harmonic oscillator", "omega_tau_editor", "     50.00", 3, "name_editor", 2212},
        {"Brendel oscillator", "Brendel oscillator", "width_editor", "    10.000", 4, "Name_editor", 2214},
        {"Kim oscillator", "Kim oscillator", "omega_to_editor", "    1000.0", 1, "Name_editor", 2214},
        {"Campi-Coriasso model", "Campi-Coriasso model", "gap_editor", " 10000.000", 4, "Name_editor", 2223},
        {"Tauc-Lorentz model", "Tauc-Lorentz model", "strength_editor", "     10.00", 2, "Name_editor", 2224},
        {"OJL interband transition", "OJL model", "Ratio_editor", "     1.000", 4, "Name_editor", 2222},
        {"OJL2 interband transition", "OJL2 parameters", "Decay_editor", "   20000.0", 4, "Name_editor", 2222},
        {"Free formula for imag. part", "Free formula", "c3_editor", "    0.0000", 3, "Name_editor", 2221},
        {"Formula for dielectric function", "T (Formula for dielectric function)", "c1_editor", "    0.0000", 1,
         "Name_editor", 2221},
        {"Formula for n and k", "T (Formula for n and k)", "c6_editor", "    0.0000", 6, "Name_editor", 2221},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.type);
        // The terms pile up in the same model. Each is edited through its own pointer, so the
        // earlier ones do not matter.
        auto* term = model.suscept_controller->append_item(d.type);
        ASSERT_TRUE(term);
        term->name = "T";
        // The lambda runs inside term->edit() below, while the dialog is open; its captured
        // references are therefore still alive.
        host().script_modal([&](platform::form& f) {
            EXPECT_EQ(f.caption(), d.caption);
            const platform::size screen = host().screen_size();
            // The dialog is expected in the middle of the screen, with the same integer division
            // as here.
            EXPECT_EQ(f.left(), (screen.width - f.width()) / 2);
            EXPECT_EQ(f.top(), (screen.height - f.height()) / 2);
            auto* e = dynamic_cast<platform::edit*>(f.find_control(d.editor));
            auto* n = dynamic_cast<platform::edit*>(f.find_control(d.name_editor));
            // The ASSERT macros return void and cannot be used in a lambda that returns a result,
            // so a missing control is reported here and the dialog is left by cancel on the next
            // line.
            EXPECT_TRUE(e && n);
            if (!e || !n) return platform::mr::cancel;
            EXPECT_EQ(e->text(), d.shown);
            EXPECT_EQ(n->text(), "T");
            auto* dlg = dynamic_cast<materials::TOKBottomDlg*>(&f);
            EXPECT_TRUE(dlg && dlg->help_topic == d.help);
            // 2.5 is exact in binary, so the value can be compared without tolerance, and it is
            // positive, as the OJL ratio requires.
            e->set_text("2.5");
            n->set_text("Renamed");
            return platform::mr::ok;
        });
        term->edit(&model);
        // A message here would mean that the OK was refused or that the dialog was cancelled.
        EXPECT_TRUE(host().message_texts().empty());
        std::int32_t digits = 0;
        float value = 0;
        term->get_fit_parameter(d.parameter, digits, value);
        EXPECT_EQ(value, 2.5f);
        EXPECT_EQ(term->name, "Renamed");
    }
}

TEST_F(term_dialogs, formula_dialogs_take_their_memos_upper_cased_and_compile_them)
{
    // At x = 10 with c1 = 0.5 the real formula gives 5 and the imaginary one the constant 2; the
    // lower-case text comes back upper-cased in the cell.
    auto* term = model.suscept_controller->append_item("Formula for dielectric function");
    host().script_modal([](platform::form& f) {
        static_cast<platform::memo*>(f.find_control("formula_editor"))->set_text("c1*x");
        static_cast<platform::memo*>(f.find_control("imag_editor"))->set_text("2");
        static_cast<platform::edit*>(f.find_control("c1_editor"))->set_text("0.5");
        return platform::mr::ok;
    });
    term->edit(&model);
    float re = 0, im = 0;
    term->calculate(re, im, 10);
    EXPECT_EQ(re, 5.0f);
    EXPECT_EQ(im, 2.0f);
    EXPECT_EQ(term->cell_text(1), "C1*X");

    // The four answers are consumed in the order they are queued: the dialog with the bad number,
    // its error message, the reopened dialog that is cancelled, and the cancel message.
    host().script_modal([](platform::form& f) {
        // This formula is valid by itself; it must still not reach the term, because the number
        // beside it makes the whole OK fail.
        static_cast<platform::memo*>(f.find_control("formula_editor"))->set_text("x");
        static_cast<platform::edit*>(f.find_control("c2_editor"))->set_text("no number");
        return platform::mr::ok;
    });
    host().script_ok(); // "Incorrect values"
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    host().script_ok(); // "Cancelled"
    term->edit(&model);
    EXPECT_EQ(term->cell_text(1), "C1*X") << "nothing taken from a failed OK";
}

} // namespace
