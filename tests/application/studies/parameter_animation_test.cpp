// The parameter animation on the main window's clock: frames, the restored value, Repeat as a stop,
// the refusal during a fit sequence, a stored frame count below 2, the interval.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "application/studies/parameter_animation.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"

namespace {

/// A free fit parameter that records what it sends.
class recording_parameter : public application::free_fit_parameter
{
  public:
    explicit recording_parameter(std::vector<float>& sent) : sent_(sent) {}
    void unbind() override {}
    void load(platform::config_stream&) override {}
    void store(platform::config_stream&) override {}
    std::int32_t kind() const override { return 4; }
    std::string get_name() const override { return "D"; }
    float value() const override { return value_; }
    void set_value(float v) override { value_ = v; }
    float low_limit() const override { return 0.0f; }
    float high_limit() const override { return 0.0f; }
    void get_value() override {}
    void send_value() override { sent_.push_back(value_); }

  private:
    std::vector<float>& sent_;
    float value_ = 0.5f;
};

class parameter_animation_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host().clear_messages();
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
        parts.free_fit_parameters = [this](application::TZENTO_98_main&) {
            return std::make_unique<recording_parameter>(sent);
        };
        main = std::make_unique<application::TZENTO_98_main>(parts, application::start_options{{}, folder.path()});
        main->animation_parameter->set_value(0.5f);
        main->animation_min = 0.0f;
        main->animation_max = 1.0f;
        main->animation_no_points = 2;
    }
    void TearDown() override
    {
        main.reset();
        host().process_messages();
        platform::set_registry_file_path({});
        host().clear_messages();
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }

    zento_test::temp_folder folder;
    application::main_window_parts_registry parts;
    std::vector<float> sent;
    std::unique_ptr<application::TZENTO_98_main> main;
};

TEST_F(parameter_animation_test, frames_then_the_saved_value)
{
    application::repeat_parameter_animation(*main);
    EXPECT_TRUE(main->animation_timer.enabled());
    host().advance(1000);
    EXPECT_EQ(sent, (std::vector<float>{0.0f, 1.0f, 0.5f}));
    EXPECT_FALSE(main->animation_timer.enabled());
    EXPECT_EQ(main->animation_parameter->value(), 0.5f);

    sent.clear();
    main->animation_no_points = 5;
    main->animation_timer.set_interval(100);
    application::repeat_parameter_animation(*main);
    host().advance(250);
    EXPECT_EQ(sent, (std::vector<float>{0.0f, 0.25f}));
    application::repeat_parameter_animation(*main);
    EXPECT_FALSE(main->animation_timer.enabled()) << "Repeat stops a running animation";
    EXPECT_EQ(sent.back(), 0.5f);
    host().advance(1000);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(parameter_animation_test, refusals)
{
    main->sequence_running = 1;
    application::repeat_parameter_animation(*main);
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{application::animation_while_fitting_text});
    EXPECT_FALSE(main->animation_timer.enabled());

    main->sequence_running = 0;
    for (const int points : {1, 0, -3}) {
        main->animation_no_points = points;
        application::repeat_parameter_animation(*main);
        EXPECT_FALSE(main->animation_timer.enabled()) << points;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(parameter_animation_test, interval)
{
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
