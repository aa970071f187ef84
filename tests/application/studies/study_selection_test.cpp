// "Parameter variation" and "Parameter animation" with the quantity and range from the selection
// dialog: the range taken, unreadable ranges refused, Cancel; a fit start ends a running animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/studies/parameter_animation.h"
#include "application/studies/study_fixture.h"
#include "application/studies/study_selection.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/main_window_services.h"

namespace {

// The defaults describe a valid range confirmed with OK, so a test sets only what it wants to
// differ.
struct user_choice
{
    bool ok = true;
    std::string minimum = "0", maximum = "1", points = "11";
    std::vector<std::string> captions;
};

/// A free fit parameter whose selection dialog is answered by `choice` as a user would type it.
class selecting_parameter : public zento_test::recording_parameter
{
  public:
    // Holds the choice by reference: the window makes its parameter in SetUp, and a test changes
    // the answers afterwards.
    selecting_parameter(std::vector<float>& sent, user_choice& choice) : recording_parameter(sent), choice_(choice) {}
    // Stands in for the modal dialog. It notes the caption, with a mark when the selector asks for
    // a range, fills the three editors and returns OK or Cancel. The texts are filled in on Cancel
    // too, so a caller that ignored the result would find a usable range.
    bool select(framework::Tfit_parameter_selector& selector) override
    {
        choice_.captions.push_back(selector.caption() + (selector.range_flag ? " (range)" : ""));
        selector.min_editor->set_text(choice_.minimum);
        selector.max_editor->set_text(choice_.maximum);
        selector.no_points_editor->set_text(choice_.points);
        return choice_.ok;
    }

  private:
    user_choice& choice_;
};

class study_selection_test : public zento_test::study_test
{
  protected:
    // Replaces the factory that the base fixture has just installed, so the window is built with a
    // parameter that answers the dialog.
    void register_parts(application::main_window_parts_registry& r) override
    {
        r.free_fit_parameters = [this](application::TZENTO_98_main&) {
            return std::make_unique<selecting_parameter>(sent, choice);
        };
    }
    user_choice choice;
};

TEST_F(study_selection_test, variation_takes_the_range_of_the_dialog)
{
    choice.minimum = "1";
    choice.maximum = "2";
    choice.points = "3";
    application::parameter_variation(*main);
    EXPECT_EQ(choice.captions, std::vector<std::string>{"Parameter variation (range)"});
    // Three points from 1 to 2 make a step of (2 - 1) / (3 - 1) = 0.5; the last entry is the
    // restored starting value.
    EXPECT_EQ(sent, (std::vector<float>{1.0f, 1.5f, 2.0f, 0.5f}));
    EXPECT_EQ(main->variation_no_points, 3);
    EXPECT_TRUE(main->workbook->visible());
}

TEST_F(study_selection_test, unreadable_ranges_and_cancel_run_nothing)
{
    // Four inputs that must be refused with a message: a minimum that is no number, a maximum
    // beyond the range of float (about 3.4e38), a single point, which leaves no step, and a count
    // that is not whole. The last case is a valid range with Cancel, which must stay silent.
    struct case_t
    {
        bool ok;
        const char *minimum, *maximum, *points;
        bool error;
    } const cases[] = {
        {true, "x", "1", "11", true},  {true, "0", "1e40", "11", true}, {true, "0", "1", "1", true},
        {true, "0", "1", "2.5", true}, {false, "0", "1", "11", false},
    };
    for (const case_t& c : cases) {
        choice = {c.ok, c.minimum, c.maximum, c.points, {}};
        host().clear_messages();
        application::parameter_variation(*main);
        // Counted before the animation call below, which may add its own message; the next round
        // clears the list.
        EXPECT_EQ(host().message_texts().size(), c.error ? 1u : 0u) << c.minimum << c.maximum << c.points;
        if (c.error) {
            EXPECT_EQ(host().message_texts().front(), application::study_parameters_error_text);
        }
        application::parameter_animation(*main);
        EXPECT_FALSE(main->animation_timer.enabled());
        // The list is not cleared between the cases, so one stray send would show in every later
        // round as well.
        EXPECT_TRUE(sent.empty());
    }
    // Some cases ask for 1 or 2.5 points; neither may reach the stored count.
    EXPECT_EQ(main->variation_no_points, 11) << "the stored settings stay";
}

TEST_F(study_selection_test, animation_from_the_dialog_and_a_fit_start_ends_it)
{
    choice.points = "5";
    application::parameter_animation(*main);
    EXPECT_EQ(choice.captions, std::vector<std::string>{"Parameter variation: Animation (range)"});
    ASSERT_TRUE(main->animation_timer.enabled());
    // Moves the headless host's clock on far enough for one animation step, the range's minimum.
    host().advance(200);
    EXPECT_EQ(sent, std::vector<float>{0.0f});
    main->start();
    EXPECT_FALSE(main->animation_timer.enabled());
    // Starting the fit must first put the parameter back, or the fit would begin from an animation
    // value.
    EXPECT_EQ(sent, (std::vector<float>{0.0f, 0.5f})) << "the value from before";

    sent.clear();
    application::parameter_animation(*main);
    // No time has passed since the animation began, so no step was sent and the restoring send
    // stands alone.
    main->global_start();
    EXPECT_FALSE(main->animation_timer.enabled());
    EXPECT_EQ(sent, std::vector<float>{0.5f});

    sent.clear();
    main->sequence_running = 1;
    application::parameter_animation(*main);
    // The two studies refuse a running sequence with different texts; back() picks the latest, as
    // the messages add up here.
    EXPECT_EQ(host().message_texts().back(), application::animation_while_fitting_text);
    EXPECT_FALSE(main->animation_timer.enabled());
    application::parameter_variation(*main);
    EXPECT_EQ(host().message_texts().back(), framework::fit_running_refusal);
    EXPECT_TRUE(sent.empty());
}

} // namespace
