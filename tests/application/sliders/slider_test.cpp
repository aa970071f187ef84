// The slider window of a fit parameter as the user moves it, and the list's slider operations: what is
// sent into the model, the range buttons, a redraw that must leave the model alone, the fit lock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "application/fitting/fitting_fixture.h"
#include "application/sliders/slider_operations.h"
#include "platform/user_input.h"

namespace {

using application::Tslider;

/// A fit parameter of the master "A" (1.5) in a fit-parameter list that uses the sliders.
class slider_test : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        // The fixture's base has to be set up first, as the configuration and the list come from
        // there.
        fitting_test::SetUp();
        build_configuration();
        list.sliders = &application::fit_parameter_slider_operations();
        list.new_fit_parameter(4, 0, -1, -1, -1);
        parameter().value = 0.5f;
        parameter().send_value();
        // Limits 0 and 1 with the value 0.5 put the bar in the middle, at 200 of 400; the numbers
        // in the tests start from this.
        parameter().low_limit = 0.0f;
        parameter().high_limit = 1.0f;
        parameter().digits = 2;
        list.show();
    }

    framework::fit_parameter& parameter() { return *list.parameter(0); }
    framework::master_parameter_source& master() { return *parameter().master; }

    /// Opens the slider with the list's "Slider"; the model is then marked unchanged.
    Tslider& open()
    {
        // Grid rows are one ahead of the parameters: row 1 belongs to parameter(0) and row 2 to
        // parameter(1).
        list.grid->set_row(1);
        EXPECT_TRUE(platform::click_menu(list, "Slider"));
        // Reset after the menu click, so the counts a test reads start with the slider already
        // open and leave out what the set-up sent.
        master().changed = 0;
        fit_main.data_updates = 0;
        Tslider* s = application::slider_of(parameter());
        EXPECT_TRUE(s && s->visible());
        return *s;
    }
    int updates() const { return fit_main.data_updates; }
};

TEST_F(slider_test, the_users_move_sends_the_bars_value)
{
    Tslider& s = open();
    EXPECT_EQ(s.caption(), "A");
    EXPECT_EQ(s.the_bar->position(), 200);
    EXPECT_EQ(s.min_editor->text(), "      0.00");
    EXPECT_EQ(s.max_editor->text(), "      1.00");
    EXPECT_EQ(updates(), 0) << "opening recalculates nothing";

    // The bar has 400 steps, so 300 stands for 0 + 300/400 * 1 = 0.75. This and the other values
    // here are exact in binary, which allows comparing floats with EXPECT_EQ.
    ASSERT_TRUE(platform::move_to(*s.the_bar, 300));
    EXPECT_EQ(parameter().value, 0.75f);
    EXPECT_EQ(master().value, 0.75f);
    EXPECT_EQ(master().changed, 1);
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(s.value_label->caption(), "      0.75");

    // "<" needs the bar left of the middle.
    ASSERT_TRUE(platform::click(*s.left_button));
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(s.slider_min, 0.0f);
    EXPECT_EQ(s.slider_max, 1.0f);

    // Moves the range up by a quarter of its width, from 0...1 to 0.25...1.25. The value 0.75 is
    // now the middle, so the bar goes back to 200 while the value stays; the model is still sent
    // to once more, hence the second update.
    ASSERT_TRUE(platform::click(*s.right_button));
    EXPECT_EQ(s.slider_min, 0.25f);
    EXPECT_EQ(s.slider_max, 1.25f);
    EXPECT_EQ(s.min_editor->text(), "      0.25");
    EXPECT_EQ(s.max_editor->text(), "      1.25");
    EXPECT_EQ(s.the_bar->position(), 200);
    EXPECT_EQ(master().value, 0.75f);
    EXPECT_EQ(updates(), 2);

    // And back: with the bar at 100 "<" moves the range down by a quarter.
    ASSERT_TRUE(platform::move_to(*s.the_bar, 100));
    ASSERT_TRUE(platform::click(*s.left_button));
    EXPECT_EQ(s.slider_min, 0.0f);
    EXPECT_EQ(s.slider_max, 1.0f);
    EXPECT_EQ(master().value, 0.5f);
}

TEST_F(slider_test, widening_and_narrowing_around_the_value)
{
    // Widening puts a full range width on both sides of the value, narrowing a quarter of it. With
    // the width 1, the value 0.1 would give -0.9...1.1, but the lower bound is held at 0; the
    // value -0.5 is itself below 0 and gets -1.5...0.5 in full.
    const struct
    {
        const char* what;
        float value;
        bool widen;
        float low, high;
    } cases[] = {
        {"widen, the bound stops at 0", 0.1f, true, 0.0f, 1.1f},
        {"widen below 0", -0.5f, true, -1.5f, 0.5f},
        {"narrow", 0.5f, false, 0.25f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened again for each case: the expected bounds count from the limits 0 and 1, not from
        // the range the case before has left.
        Tslider& s = open();
        parameter().value = c.value;
        ASSERT_TRUE(platform::click(c.widen ? *s.widen_button : *s.narrow_button));
        EXPECT_FLOAT_EQ(s.slider_min, c.low);
        EXPECT_FLOAT_EQ(s.slider_max, c.high);
        // The nearest whole step: 0.1 in 0...1.1 is 36.36 and becomes 36, while the other two
        // values are in the middle at 200.
        const int place = static_cast<int>(std::lround((c.value - c.low) / (c.high - c.low) * 400));
        EXPECT_EQ(s.the_bar->position(), place);
        // The model gets the value of the bar's step, not the exact one: step 36 of 0...1.1 is
        // 0.099 instead of 0.1. The difference may therefore be up to one step, the range divided
        // by 400.
        EXPECT_NEAR(master().value, c.value, (c.high - c.low) / 400) << "sent from the bar";
        EXPECT_EQ(master().changed, 1);
    }
}

TEST_F(slider_test, a_redraw_leaves_value_and_model_alone)
{
    // Equal limits describe no range, so the slider makes its own around the value: about 0.10 to
    // 0.15 for 0.123, with the bar in the middle.
    parameter().low_limit = parameter().high_limit = 0.0f;
    parameter().value = 0.123f;
    master().value = 0.123f;
    Tslider& s = open();
    EXPECT_EQ(s.min_editor->text(), "      0.10");
    EXPECT_EQ(s.max_editor->text(), "      0.15");
    EXPECT_EQ(s.the_bar->position(), 200);
    // Repeated because a value read back from the bar or the rounded label could drift a little
    // with each redraw; the comparisons below are exact and allow no such change.
    for (int redraw = 0; redraw < 3; ++redraw) application::update_slider(parameter());
    EXPECT_EQ(parameter().value, 0.123f);
    EXPECT_EQ(master().value, 0.123f);
    EXPECT_EQ(master().changed, 0);
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(s.value_label->caption(), "      0.12");

    // A value set by the fit moves the bar only.
    parameter().low_limit = 0.0f;
    parameter().high_limit = 1.0f;
    parameter().value = 0.3f;
    application::update_slider(parameter());
    // 0.3 of the range 0...1 is step 120. The master keeps 0.123, which shows that the bar was
    // moved without the handler for a user's move sending anything.
    EXPECT_EQ(s.the_bar->position(), 120);
    EXPECT_EQ(master().value, 0.123f);
    EXPECT_EQ(updates(), 0);
}

TEST_F(slider_test, typed_bounds)
{
    Tslider& s = open();
    ASSERT_TRUE(platform::type_text(*s.max_editor, "2"));
    ASSERT_TRUE(platform::type_text(*s.min_editor, "low"));
    // Position 100 in 0...2 is 0.5. With the old upper bound it would be 0.25, so the value also
    // proves that the typed 2 is in use.
    ASSERT_TRUE(platform::move_to(*s.the_bar, 100));
    EXPECT_EQ(s.slider_min, 0.0f) << "no number keeps the bound";
    EXPECT_EQ(s.slider_max, 2.0f);
    EXPECT_EQ(master().value, 0.5f);

    // Bounds are shown and typed times the factor.
    parameter().factor = 1000.0f;
    // The redraw takes the range from the parameter's limits again: the editor shows 1 * 1000 and
    // no longer the 2 typed before.
    application::update_slider(parameter());
    EXPECT_EQ(s.max_editor->text(), "   1000.00");
    // Divided by the factor, 2000 is the bound 2, and the bar at its right end, 400, sends exactly
    // that.
    ASSERT_TRUE(platform::type_text(*s.max_editor, "2000"));
    ASSERT_TRUE(platform::move_to(*s.the_bar, 400));
    EXPECT_EQ(master().value, 2.0f);
}

TEST_F(slider_test, locked_while_a_fit_runs)
{
    Tslider& s = open();
    fit_main.running = true;
    // Setting the flag alone does not change the controls; the redraw reads it and disables them,
    // and the same call is needed after the fit to enable them again.
    application::update_slider(parameter());
    EXPECT_FALSE(s.the_bar->enabled());
    for (auto* b : {s.left_button, s.right_button, s.widen_button, s.narrow_button}) EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(platform::move_to(*s.the_bar, 300));
    // Calls the handler directly, past the disabled bar, because the handler itself must also
    // refuse to send while a fit runs.
    s.bar_change();
    EXPECT_EQ(master().changed, 0);
    EXPECT_EQ(updates(), 0);
    fit_main.running = false;
    application::update_slider(parameter());
    EXPECT_TRUE(s.the_bar->enabled());
    EXPECT_TRUE(platform::move_to(*s.the_bar, 300));
    EXPECT_EQ(master().value, 0.75f);
}

TEST_F(slider_test, list_commands)
{
    parameter().variation = framework::variation_modes::formula;
    // Goes through the menu by hand because open() dereferences the slider, and here there must be
    // none.
    list.grid->set_row(1);
    ASSERT_TRUE(platform::click_menu(list, "Slider"));
    EXPECT_EQ(application::slider_of(parameter()), nullptr) << "a formula parameter gets no slider";

    parameter().variation = framework::variation_modes::downhill_simplex;
    Tslider& s = open();
    EXPECT_EQ(s.owner(), nullptr) << "a window of its own";
    // Narrowing 0...1 around 0.5 gives 0.25...0.75, the numbers that "Limits from sliders" then
    // has to copy into the parameter.
    ASSERT_TRUE(platform::click(*s.narrow_button));
    EXPECT_EQ(updates(), 1) << "through the list's recalculation";
    ASSERT_TRUE(platform::click_menu(list, "Limits from sliders"));
    EXPECT_EQ(parameter().low_limit, 0.25f);
    EXPECT_EQ(parameter().high_limit, 0.75f);
    list.grid->set_row(1);
    ASSERT_TRUE(platform::click_menu(list, "Slider"));
    // Compares addresses: a second "Slider" command must bring back the existing window, not
    // replace it.
    EXPECT_EQ(application::slider_of(parameter()), &s) << "one slider per parameter";

    // The list's redraw brings the slider up to the new limits without sending.
    master().changed = 0;
    list.update_list();
    EXPECT_EQ(s.min_editor->text(), "      0.25");
    EXPECT_EQ(master().changed, 0);
}

TEST_F(slider_test, drop_placement)
{
    // A second parameter's row dropped on the first one's slider docks its slider beside it.
    list.new_fit_parameter(4, 1, -1, -1, -1);
    Tslider& target = open();
    // Left 200, top 120, width 338 and height 91; the expected places are calculated from these.
    target.set_bounds(200, 120, 338, 91);
    // A drop at 200, right of the middle at 169, docks to the right: 200 + 338 = 538 with the same
    // top. A drop at 100, left of the middle, docks below: 120 + 91 = 211 with the same left edge.
    const struct
    {
        int x;
        platform::point place;
    } cases[] = {{200, {538, 120}}, {100, {200, 211}}};
    for (const auto& c : cases) {
        list.grid->set_row(2);
        // Pressing the button on the second parameter's row only prepares the drag, which the host
        // keeps as pending; drop_pending then completes it on the slider.
        platform::mouse_down_on_cell(*list.grid, platform::mouse_button::left, {}, 1, 2);
        ASSERT_TRUE(host().pending_drag());
        ASSERT_TRUE(platform::drop_pending(target, c.x, 10));
        Tslider* docked = application::slider_of(*list.parameter(1));
        ASSERT_TRUE(docked);
        EXPECT_TRUE(docked->visible());
        EXPECT_EQ(docked->left(), c.place.x) << c.x;
        EXPECT_EQ(docked->top(), c.place.y) << c.x;
    }
}

} // namespace
