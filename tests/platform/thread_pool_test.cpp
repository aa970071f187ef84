// The thread pool: every task once per step, also after its threads slept, the lowest failing task's
// exception, nested steps.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread_pool.h"

namespace {

TEST(thread_pool, every_task_runs_once_per_step_on_pools_of_any_size)
{
    for (std::int32_t threads : {1, 2, 3, 8}) {
        platform::thread_pool pool(threads);
        EXPECT_EQ(pool.size(), threads);
        for (std::int32_t count : {0, 1, 5, 100}) {
            std::vector<std::atomic<int>> runs(std::size_t(count + 1));
            for (int step = 0; step < 20; ++step)
                pool.run(count, [&](std::int32_t i) { runs[std::size_t(i)].fetch_add(1); });
            for (std::int32_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[std::size_t(i)].load(), 20) << threads << " threads, task " << i;
        }
    }
    EXPECT_GE(platform::thread_pool().size(), 1);
}

TEST(thread_pool, steps_of_any_size_after_the_threads_slept_run_each_task_once_before_they_return)
{
    // The threads sleep after watching for a while; a step then wakes them. Counts below, at and
    // above the pool's size take tasks from the threads' slots and from the shared counter.
    platform::thread_pool pool(8);
    std::vector<std::atomic<int>> runs(20);
    for (int step = 0; step < 300; ++step) {
        if (step % 25 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::int32_t count = std::array<std::int32_t, 5>{3, 8, 13, 1, 20}[std::size_t(step % 5)];
        for (auto& r : runs)
            r.store(0);
        pool.run(count, [&](std::int32_t i) { runs[std::size_t(i)].fetch_add(1); });
        for (std::int32_t i = 0; i < 20; ++i)
            ASSERT_EQ(runs[std::size_t(i)].load(), i < count ? 1 : 0) << "step " << step << ", task " << i;
    }
}

TEST(thread_pool, tasks_run_side_by_side)
{
    platform::thread_pool pool(4);
    std::mutex m;
    std::set<std::thread::id> ids;
    std::atomic<int> waiting{0};
    // Each task waits until all four run: only four threads at once let the step end.
    pool.run(4, [&](std::int32_t) {
        {
            std::lock_guard lock(m);
            ids.insert(std::this_thread::get_id());
        }
        waiting.fetch_add(1);
        while (waiting.load() < 4)
            std::this_thread::yield();
    });
    EXPECT_EQ(ids.size(), 4u);
}

TEST(thread_pool, the_lowest_failing_task_is_raised_after_all_ran)
{
    for (std::int32_t threads : {1, 4}) {
        platform::thread_pool pool(threads);
        std::atomic<int> ran{0};
        try {
            pool.run(50, [&](std::int32_t i) {
                ran.fetch_add(1);
                if (i == 7 || i == 31) throw std::runtime_error("task " + std::to_string(i));
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "task 7");
        }
        EXPECT_EQ(ran.load(), 50);
        // The pool goes on after a failure.
        std::atomic<int> later{0};
        pool.run(10, [&](std::int32_t) { later.fetch_add(1); });
        EXPECT_EQ(later.load(), 10);
    }
}

TEST(thread_pool, a_step_inside_a_task_runs_on_that_thread_and_the_current_pool_is_per_thread)
{
    platform::thread_pool pool(3);
    EXPECT_EQ(platform::thread_pool::current(), nullptr);
    {
        platform::pool_scope scope(&pool);
        EXPECT_EQ(platform::thread_pool::current(), &pool);
        std::atomic<int> inner{0};
        std::atomic<bool> other_thread_sees_none{true};
        pool.run(6, [&](std::int32_t) {
            pool.run(4, [&](std::int32_t) { inner.fetch_add(1); });
            std::thread([&] {
                if (platform::thread_pool::current()) other_thread_sees_none = false;
            }).join();
        });
        EXPECT_EQ(inner.load(), 24);
        EXPECT_TRUE(other_thread_sees_none.load());
    }
    EXPECT_EQ(platform::thread_pool::current(), nullptr);
}

} // namespace
