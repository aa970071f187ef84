/*
 * Checks how worker threads and the GUI thread work together. The test body itself is the GUI
 * thread, so a call passed on by a worker runs when the body processes messages, either through
 * the host or inside wait(). Most tests therefore start a worker, serve its calls and then read
 * what it left in local variables. Flags polled while the worker runs are atomic; plain variables
 * are read after wait() has returned.
 */
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "headless_fixture.h"
#include "platform/basic_controls.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/form.h"

namespace {

using namespace platform;

using threads_test = platform_test::headless;

TEST_F(threads_test, synchronize_from_a_worker_runs_on_the_gui_thread)
{
    const std::thread::id gui = std::this_thread::get_id();
    // Needs no lock: the worker's calls add to it on the GUI thread, and the test reads it there
    // after the worker has ended.
    std::vector<std::thread::id> ran_on;
    std::atomic<bool> done{false};
    worker_thread worker([&](worker_thread& self) {
        for (int i = 0; i < 3 && !self.terminated(); ++i)
            platform::synchronize([&] { ran_on.push_back(std::this_thread::get_id()); });
        // Set after the last synchronize has returned, so once the GUI thread sees it, the calls
        // have run.
        done = true;
    });
    worker.start();
    // The GUI thread serves the calls while it processes messages.
    ASSERT_TRUE(host().process_until([&] { return done.load(); }));
    // The flag is set inside the body, so the thread may still be on its way out; finished() is
    // checked after this wait.
    worker.wait();
    EXPECT_TRUE(worker.finished());
    ASSERT_EQ(ran_on.size(), 3u);
    for (auto id : ran_on)
        EXPECT_EQ(id, gui);
}

TEST_F(threads_test, synchronize_on_the_gui_thread_runs_at_once)
{
    bool ran = false;
    // No messages are processed between this call and the check. Queueing the call and waiting for
    // it would make the GUI thread wait for itself.
    platform::synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(is_gui_thread());
}

TEST_F(threads_test, waiting_on_the_gui_thread_serves_the_workers_calls)
{
    int value = 0;
    worker_thread worker([&](worker_thread&) { platform::synchronize([&] { value = 5; }); });
    worker.start();
    worker.wait(); // would deadlock if wait did not process messages
    EXPECT_EQ(value, 5);
}

TEST_F(threads_test, a_message_box_from_a_worker_is_shown_on_the_gui_thread)
{
    // The answer is queued before the worker starts, so it is ready when the box opens. The
    // variables below start with the opposite of what is expected, so a body that never ran fails
    // the test.
    host().script_answer(message_answer::yes);
    message_answer answer = message_answer::cancel;
    bool worker_was_gui = true;
    worker_thread worker([&](worker_thread&) {
        worker_was_gui = is_gui_thread();
        answer = message_box("Preparation of downhill simplex method failed!", "", message_buttons::yes_no);
    });
    worker.start();
    worker.wait();
    EXPECT_FALSE(worker_was_gui);
    EXPECT_EQ(answer, message_answer::yes);
    EXPECT_EQ(host().message_texts(),
              (std::vector<std::string>{"Preparation of downhill simplex method failed!"}));
}

TEST_F(threads_test, exceptions_come_back_to_the_caller_and_the_waiter)
{
    bool caught = false;
    worker_thread worker([&](worker_thread&) {
        try {
            // The exception is thrown on the GUI thread but arrives here, in the worker that waits
            // for the call; it does not disturb the message processing.
            platform::synchronize([] { throw std::runtime_error("on the GUI thread"); });
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "on the GUI thread";
        }
        // Nothing in the body catches this one. The worker keeps it for failure(), and wait()
        // returns normally instead of throwing it.
        throw std::runtime_error("in the worker");
    });
    worker.start();
    worker.wait();
    EXPECT_TRUE(caught);
    // Must stop the test when there is no exception, as rethrowing a null exception_ptr is
    // undefined.
    ASSERT_TRUE(worker.failure());
    EXPECT_THROW(std::rethrow_exception(worker.failure()), std::runtime_error);
}

TEST_F(threads_test, a_call_the_host_discards_releases_the_waiting_worker)
{
    std::atomic<bool> finished{false};
    bool ran = false;
    bool broken = false;
    worker_thread worker([&](worker_thread&) {
        try {
            platform::synchronize([&] { ran = true; });
        } catch (const std::future_error& e) {
            // A future reports broken_promise when its promise is destroyed without a result, here
            // because the queued call was dropped before it ran.
            broken = e.code() == std::future_errc::broken_promise;
        }
        finished = true;
    });
    worker.start();
    // The GUI thread serves no call here: it only discards what is queued, until the worker is back.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Discards again and again, since the worker may queue its call after any single clearing. If
    // the time runs out, wait() below serves the call, and the test fails on ran instead of
    // hanging.
    while (!finished && std::chrono::steady_clock::now() < limit) {
        host().clear_messages();
        std::this_thread::yield();
    }
    worker.wait();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(broken);
}

TEST_F(threads_test, terminate_sets_the_flag_and_on_terminate_runs_on_the_gui_thread)
{
    std::atomic<bool> running{false};
    bool terminated_seen = false;
    worker_thread worker([&](worker_thread& self) {
        running = true;
        while (!self.terminated())
            std::this_thread::yield();
    });
    // Comes before start(), as the handler cannot be replaced once the thread runs.
    worker.set_on_terminate([&] { terminated_seen = is_gui_thread(); });
    worker.start();
    EXPECT_THROW(worker.set_on_terminate({}), std::logic_error); // the running thread reads it
    while (!running)
        std::this_thread::yield();
    // Holds for certain: the body spins until terminate() is called, which comes next.
    EXPECT_FALSE(worker.finished());
    worker.terminate();
    worker.wait();
    EXPECT_TRUE(worker.finished());
    // Read right after wait(), so wait() has to serve the terminate handler as well before it
    // returns.
    EXPECT_TRUE(terminated_seen);
}

TEST_F(threads_test, the_terminate_handler_can_come_with_the_body)
{
    int order = 0, body_at = 0, handler_at = 0;
    // The plain counter is enough because the handler runs after the body has ended, never beside
    // it: the body takes 1, the handler 2.
    worker_thread worker([&](worker_thread&) { body_at = ++order; }, [&] { handler_at = ++order; });
    worker.start();
    worker.wait();
    EXPECT_EQ(body_at, 1);
    EXPECT_EQ(handler_at, 2);
}

TEST_F(threads_test, destroying_a_running_worker_stops_it_first)
{
    std::atomic<bool> started{false};
    std::atomic<bool> left{false};
    {
        // Nobody calls terminate() here, so the loop ends only if the destructor sets the flag.
        // The destructor must also wait for the body, which still writes to left; the flags are
        // declared outside the block to outlive the worker.
        worker_thread worker([&](worker_thread& self) {
            started = true;
            while (!self.terminated()) std::this_thread::yield();
            left = true;
        });
        worker.start();
        worker.start(); // a second start does nothing
        while (!started) std::this_thread::yield();
    }
    EXPECT_TRUE(left);
}

// A worker that touches a form or a control directly is stopped where it does so: an assertion in a
// debug build, wrong_thread_error otherwise. Through synchronize the same calls run on the GUI thread.
TEST_F(threads_test, forms_and_controls_refuse_other_threads)
{
    // This style runs the test program anew for each death check instead of continuing in a bare
    // fork, which matters in a process that uses several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    form f;
    label& caption = f.add<label>("Label1");
    f.show();
    // The first text of a pair is also the pattern that the assertion's output must match in a
    // debug build, so it has to follow the wording of the messages.
    const std::pair<const char*, std::function<void()>> touches[] = {
        {"Changing a control", [&] { caption.set_caption("from the fit"); }},
        {"Repainting a control", [&] { caption.invalidate(); }},
        {"Changing a form", [&] { f.set_caption("from the fit"); }},
        {"Hiding a form", [&] { f.hide(); }},
    };
    for (const auto& [what, touch] : touches) {
        // Runs the touch on a plain thread and brings its exception back to the caller. An
        // exception that left the thread's function would end the whole program, so it is stored
        // and thrown again after the join.
        const auto from_a_worker = [&touch] {
            std::exception_ptr failure;
            std::thread fit([&] {
                try {
                    touch();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            fit.join();
            if (failure) std::rethrow_exception(failure);
        };
#ifdef NDEBUG
        EXPECT_THROW(from_a_worker(), wrong_thread_error) << what;
#else
        EXPECT_DEATH(from_a_worker(), what);
#endif
        // The same touch now goes through the GUI thread and has to succeed. These runs produce
        // the caption and the hidden form checked at the end.
        worker_thread worker([&](worker_thread&) { platform::synchronize(touch); });
        worker.start();
        worker.wait();
        EXPECT_EQ(worker.failure(), nullptr) << what;
    }
    EXPECT_EQ(caption.caption(), "from the fit");
    EXPECT_FALSE(f.visible());
}

TEST_F(threads_test, calls_posted_to_the_gui_thread_run_in_order)
{
    std::vector<int> order;
    post_to_gui([&] { order.push_back(1); });
    post_to_gui([&] {
        order.push_back(2);
        post_to_gui([&] { order.push_back(3); });
    });
    // Posting queues the call even on the GUI thread, unlike synchronize, which runs it at once
    // there.
    EXPECT_TRUE(order.empty());
    // One call is enough for all three, including the one posted while the second was running.
    platform::process_messages();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
