// The parameter animation on the main window's clock: frames, the restored value, Repeat as a stop,
// the refusal during a fit sequence, a stored frame count below 2, the interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/studies/parameter_animation.h"
#include "application/studies/study_fixture.h"

namespace {

class parameter_animation_test : public zento_test::study_test
{
  protected:
    void SetUp() override
    {
        // Must run first, because the lines below write into the main window that it provides.
        study_test::SetUp();
        main->animation_parameter->set_value(0.5f);
        main->animation_min = 0.0f;
        main->animation_max = 1.0f;
        main->animation_no_points = 2;
    }
};

TEST_F(parameter_animation_test, frames_then_the_saved_value)
{
    application::repeat_parameter_animation(*main);
    EXPECT_TRUE(main->animation_timer.enabled());
    host().advance(1000);
    // Two points give the two ends of the range as frames. The third value is the one from before
    // the animation, sent again so that the model does not stay at the last frame.
    EXPECT_EQ(sent, (std::vector<float>{0.0f, 1.0f, 0.5f}));
    EXPECT_FALSE(main->animation_timer.enabled());
    EXPECT_EQ(main->animation_parameter->value(), 0.5f);

    sent.clear();
    main->animation_no_points = 5;
    main->animation_timer.set_interval(100);
    application::repeat_parameter_animation(*main);
    // The step is (1 - 0) / (5 - 1) = 0.25. The clock ticks at 100 and 200 within these 250 ms,
    // which makes two frames: the first comes with the first tick, not with the start.
    host().advance(250);
    EXPECT_EQ(sent, (std::vector<float>{0.0f, 0.25f}));
    application::repeat_parameter_animation(*main);
    EXPECT_FALSE(main->animation_timer.enabled()) << "Repeat stops a running animation";
    EXPECT_EQ(sent.back(), 0.5f);
    host().advance(1000);
    // Two frames and the restored value; a timer still running would have added more during the
    // last second.
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(parameter_animation_test, refusals)
{
    main->sequence_running = 1;
    application::repeat_parameter_animation(*main);
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{application::animation_while_fitting_text});
    EXPECT_FALSE(main->animation_timer.enabled());

    main->sequence_running = 0;
    // With fewer than two points there is no step from the minimum to the maximum, so the timer
    // must not start.
    for (const int points : {1, 0, -3}) {
        main->animation_no_points = points;
        application::repeat_parameter_animation(*main);
        EXPECT_FALSE(main->animation_timer.enabled()) << points;
    }
    // Nothing may have been sent, not even the saved value, since no animation had begun.
    EXPECT_TRUE(sent.empty());
}

TEST_F(parameter_animation_test, interval)
{
    // The order matters: the refused texts expect the 350 set by the first case to be still there.
    // Spaces around a number are accepted.
    const struct
    {
        const char* typed;
        int interval;
        bool refused;
    } cases[] = {{"350", 350, false}, {"0", 350, true}, {"fast", 350, true}, {"-5", 350, true}, {" 120 ", 120, false}};
    for (const auto& c : cases) {
        host().clear_messages();
        host().script_text(c.typed);
        application::parameter_animation_interval(*main);
        EXPECT_EQ(main->animation_timer.interval(), c.interval) << c.typed;
        EXPECT_EQ(host().message_texts().size(), c.refused ? 1u : 0u) << c.typed;
    }
}

} // namespace
