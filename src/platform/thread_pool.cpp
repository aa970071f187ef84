// The thread pool: one step at a time, each thread's task handed to it in a slot of its own.
#include "platform/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace platform {

namespace {
thread_local thread_pool* current_pool = nullptr;
thread_local const thread_pool* worker_of = nullptr; ///< the pool whose task this thread runs
thread_local std::int32_t worker_index = 0;           ///< the worker's number in its pool, else 0

/// How long a thread watches for the next step (or the end of one) before it sleeps: longer than the
/// serial part between a fit's steps, short enough not to keep a busy machine's cores from others.
constexpr auto spin_time = std::chrono::microseconds(50);

/// How long the caller waits for the threads to come before it takes the tasks of those that have not.
constexpr auto claim_wait = std::chrono::microseconds(20);

/// Spins until done() holds or `time` has passed; true when it holds.
template <class Done> bool spin_until(Done&& done, std::chrono::microseconds time = spin_time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    for (int k = 0;; ++k) {
        if (done()) return true;
        if ((k & 63) == 63 && std::chrono::steady_clock::now() > end) return false;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

/// The step number a stopping pool gives its workers: above any step.
constexpr std::uint64_t stop_step = std::numeric_limits<std::uint64_t>::max();
} // namespace

thread_pool::thread_pool(std::int32_t threads)
{
    if (threads < 1) threads = std::int32_t(std::thread::hardware_concurrency());
    if (threads < 1) threads = 1;
    slots_ = std::make_unique<slot[]>(std::size_t(threads));
    workers_.reserve(std::size_t(threads - 1));
    for (std::int32_t k = 1; k < threads; ++k)
        workers_.emplace_back([this, k] { worker_loop(k); });
}

thread_pool::~thread_pool()
{
    stopping_.store(true);
    go_.store(stop_step);
    go_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

thread_pool* thread_pool::current()
{
    return current_pool;
}

std::int32_t thread_pool::thread_index()
{
    return worker_index;
}

void thread_pool::record_failure(std::int32_t index)
{
    std::lock_guard lock(mutex_);
    if (failed_index_ < 0 || index < failed_index_) {
        failed_index_ = index;
        failure_ = std::current_exception();
    }
}

void thread_pool::task_ended()
{
    // The caller sleeps only after watching for a while; it sets its flag before it looks again.
    if (caller_sleeping_.load()) {
        caller_wake_.fetch_add(1);
        caller_wake_.notify_one();
    }
}

void thread_pool::run_one(std::int32_t i, task_fn fn, void* task)
{
    const thread_pool* outer = worker_of;
    worker_of = this;
    try {
        fn(task, i);
    } catch (...) {
        record_failure(i);
    }
    worker_of = outer;
}

bool thread_pool::run_claimed(std::int32_t i, std::uint64_t step, task_fn fn, void* task)
{
    slot& s = slots_[std::size_t(i)];
    std::uint64_t claimed = s.claimed.load(std::memory_order_relaxed);
    do {
        if (claimed >= step) return false;
    } while (!s.claimed.compare_exchange_weak(claimed, step, std::memory_order_acq_rel));
    run_one(i, fn, task);
    s.ended.store(step);
    task_ended();
    return true;
}

void thread_pool::run_extra(std::uint64_t step, std::int32_t count, task_fn fn, void* task)
{
    const std::int32_t threads = size();
    std::uint64_t next = extra_.load(std::memory_order_relaxed);
    for (;;) {
        if (std::uint32_t(next >> 32) != std::uint32_t(step)) return;
        const auto i = std::int32_t(next & 0xffffffffu) + threads;
        if (i >= count) return;
        if (!extra_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
        run_one(i, fn, task);
        extra_ended_.fetch_add(1);
        task_ended();
        next = extra_.load(std::memory_order_relaxed);
    }
}

void thread_pool::worker_loop(std::int32_t index)
{
    worker_index = index;
    slot& mine = slots_[std::size_t(index)];
    std::uint64_t seen = 0;
    for (;;) {
        std::uint64_t step = 0;
        // Sequentially consistent, as the caller's look at `sleeping` after its store to `go`: one of
        // the two sees the other's store, so that a sleeper is always woken.
        const auto asked = [&] {
            step = go_.load();
            return step != seen;
        };
        if (!spin_until(asked)) {
            mine.sleeping.store(true);
            while (!asked())
                go_.wait(seen);
            mine.sleeping.store(false);
        }
        if (step == stop_step || stopping_.load()) return;
        seen = step;
        // A thread that comes late may find the fields of a later step, or being written: it reads
        // them only when fields_step_ names its step before and after. Its claims then fail when the
        // step is over, as every task of the step has been claimed.
        if (fields_step_.load(std::memory_order_acquire) != step) continue;
        const task_fn fn = fn_.load(std::memory_order_relaxed);
        void* const task = task_.load(std::memory_order_relaxed);
        const std::int32_t count = count_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (fields_step_.load(std::memory_order_relaxed) != step) continue;
        if (index < count) run_claimed(index, step, fn, task);
        if (count > size()) run_extra(step, count, fn, task);
    }
}

void thread_pool::run_tasks(std::int32_t count, task_fn fn, void* task)
{
    if (count <= 0) return;
    // Inside one of this pool's tasks, or with a step already running: the caller does it all.
    if (worker_of == this || workers_.empty() || running_.exchange(true)) {
        std::int32_t failed = -1;
        std::exception_ptr failure;
        for (std::int32_t i = 0; i < count; ++i) {
            try {
                fn(task, i);
            } catch (...) {
                if (failed < 0) failed = i, failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        return;
    }
    // Every task of the last step has ended: the fields are free to write.
    const std::uint64_t step = ++step_;
    fields_step_.store(0, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    fn_.store(fn, std::memory_order_relaxed);
    task_.store(task, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    fields_step_.store(step, std::memory_order_release);
    failed_index_ = -1;
    failure_ = nullptr;
    const std::int32_t threads = size();
    if (count > threads) {
        extra_ended_.store(0, std::memory_order_relaxed);
        extra_.store(std::uint64_t(std::uint32_t(step)) << 32, std::memory_order_release);
    }
    const std::int32_t asked = std::min(count, threads);
    go_.store(step); // publishes the fields above
    for (std::int32_t k = 1; k < threads; ++k)
        if (slots_[std::size_t(k)].sleeping.load()) {
            go_.notify_all();
            break;
        }
    run_claimed(0, step, fn, task);
    if (count > threads) run_extra(step, count, fn, task);
    const auto all_ended = [&] {
        // Sequentially consistent, as a task's look at caller_sleeping_ after its store to `ended`.
        for (std::int32_t k = 0; k < asked; ++k)
            if (slots_[std::size_t(k)].ended.load() != step) return false;
        return count <= threads || extra_ended_.load() == count - threads;
    };
    // The tasks of threads that have not come are the caller's, after a while: looking at a claim
    // takes its line from the thread that has come. The last tasks may have been put aside by the
    // system: after the spin time the caller sleeps until the last one ends instead of taking turns
    // with them.
    bool ended = spin_until(all_ended, claim_wait);
    if (!ended) {
        for (std::int32_t k = 1; k < asked; ++k)
            run_claimed(k, step, fn, task);
        ended = spin_until(all_ended);
    }
    if (!ended) {
        caller_sleeping_.store(true);
        for (;;) {
            const std::uint32_t wake = caller_wake_.load();
            if (all_ended()) break;
            caller_wake_.wait(wake);
        }
        caller_sleeping_.store(false);
    }
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex_);
        failure = failure_;
        failure_ = nullptr;
    }
    running_.store(false);
    if (failure) std::rethrow_exception(failure);
}

pool_scope::pool_scope(thread_pool* pool) : previous_(current_pool)
{
    current_pool = pool;
}

pool_scope::~pool_scope()
{
    current_pool = previous_;
}

} // namespace platform
