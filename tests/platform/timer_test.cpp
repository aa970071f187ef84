/*
 * Runs timers on the headless host's clock, which moves when a test calls advance(). Timers that
 * fall due on the way fire inside that call, so the tests can expect exact times and need no
 * sleeping. Handlers record what happened, and the tests compare the record after each advance.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_fixture.h"

namespace {

using namespace platform;

using timer_test = platform_test::headless;

TEST_F(timer_test, a_500_ms_timer_fires_exactly_twice_in_1000_ms)
{
    timer t("fp_set_timer", 500);
    std::vector<std::int64_t> fired;
    t.on_timer = [&] { fired.push_back(host().now_ms()); };
    const std::int64_t start = host().now_ms();
    host().advance(499);
    EXPECT_TRUE(fired.empty());
    // Ends exactly at 1000 ms, so a timer due at the very end of the advance still fires.
    host().advance(501);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{start + 500, start + 1000}));
}

TEST_F(timer_test, periods_restart_when_enabled_or_the_interval_changes)
{
    timer t("t", 200, false);
    int count = 0;
    t.on_timer = [&] { ++count; };
    host().advance(1000);
    EXPECT_EQ(count, 0);
    t.set_enabled(true);
    // Enabled at 1000, the timer fires at 1200, and this advance ends at 1300.
    host().advance(300);
    EXPECT_EQ(count, 1);
    t.set_interval(1000); // the new period counts from now
    // Ends at 2200, which is 1000 after the last firing. A period still counted from there would
    // fire now; counted from the change at 1300 it is due at 2300.
    host().advance(900);
    EXPECT_EQ(count, 1);
    host().advance(100);
    EXPECT_EQ(count, 2);
    // An interval of zero stops the timer without set_enabled(false).
    t.set_interval(0);
    EXPECT_FALSE(t.running());
    host().advance(5000);
    EXPECT_EQ(count, 2);
}

TEST_F(timer_test, timers_fire_in_time_order_and_may_stop_or_destroy_themselves)
{
    std::vector<std::string> order;
    timer fast("fast", 200);
    auto slow = std::make_unique<timer>("slow", 300);
    fast.on_timer = [&] {
        order.push_back("fast");
        // Fast fires at 200, 400 and 600 and slow at 300, so the fourth entry, at 600, stops it.
        if (order.size() > 3) fast.set_enabled(false);
    };
    slow->on_timer = [&] {
        order.push_back("slow");
        // Destroys the timer, and the handler with it, while the handler runs. It has to be the
        // last statement, and the timer code may not touch the timer afterwards.
        slow.reset();
    };
    host().advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow", "fast", "fast"}));
    EXPECT_EQ(host().running_timers(), 0u);
}

TEST_F(timer_test, a_timer_handler_that_throws_shows_the_error_and_keeps_running)
{
    timer t("clock", 100);
    int count = 0;
    t.on_timer = [&] {
        ++count;
        // The host shows the text as a message and the advance goes on, so the second period still
        // fires.
        throw std::runtime_error("Timer failed");
    };
    host().advance(200);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>{"Timer failed", "Timer failed"}));
}

} // namespace
