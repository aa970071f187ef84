// The thread pool: one step at a time, its tasks handed out by an atomic counter.
#include "platform/thread_pool.h"

#include <chrono>

namespace platform {

namespace {
thread_local thread_pool* current_pool = nullptr;
thread_local const thread_pool* worker_of = nullptr; ///< the pool whose task this thread runs
thread_local std::int32_t worker_index = 0;           ///< the worker's number in its pool, else 0

/// How long a thread watches for the next step (or the end of one) before it sleeps: longer than the
/// serial part between a fit's steps, short enough not to keep a busy machine's cores from others.
constexpr auto spin_time = std::chrono::microseconds(50);

/// Spins until done() holds or the spin time has passed; true when it holds.
template <class Done> bool spin_until(Done&& done)
{
    const auto end = std::chrono::steady_clock::now() + spin_time;
    for (int k = 0;; ++k) {
        if (done()) return true;
        if ((k & 63) == 63 && std::chrono::steady_clock::now() > end) return false;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}
/// Spins until done() holds, yielding the processor after the spin time (a thread that holds the last
/// task may have been put aside by the system).
template <class Done> void spin_until_forever(Done&& done)
{
    if (spin_until(done)) return;
    while (!done())
        std::this_thread::yield();
}
} // namespace

thread_pool::thread_pool(std::int32_t threads)
{
    if (threads < 1) threads = std::int32_t(std::thread::hardware_concurrency());
    if (threads < 1) threads = 1;
    workers_.reserve(std::size_t(threads - 1));
    for (std::int32_t k = 1; k < threads; ++k)
        workers_.emplace_back([this, k] { worker_loop(k); });
}

thread_pool::~thread_pool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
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

void thread_pool::take_tasks()
{
    const thread_pool* outer = worker_of;
    worker_of = this;
    for (;;) {
        const std::int32_t i = next_.fetch_add(1);
        if (i >= count_) break;
        try {
            fn_(task_, i);
        } catch (...) {
            record_failure(i);
        }
        // The caller may sleep on done_ once it has spun for a while: the last task wakes it.
        if (done_.fetch_add(1) + 1 == count_) done_.notify_all();
    }
    worker_of = outer;
}

void thread_pool::worker_loop(std::int32_t index)
{
    worker_index = index;
    std::uint64_t seen = 0;
    for (;;) {
        std::uint64_t g = 0;
        const auto ready = [&] {
            g = generation_.load();
            return stopping_.load() || (g != seen && (g & 1) == 0);
        };
        if (!spin_until(ready)) {
            std::unique_lock lock(mutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, ready);
            sleepers_.fetch_sub(1);
        }
        if (stopping_.load()) return;
        busy_.fetch_add(1);
        // The caller may have begun the next step meanwhile: then this one is over for us.
        if (generation_.load() != g) {
            busy_.fetch_sub(1);
            continue;
        }
        seen = g;
        take_tasks();
        busy_.fetch_sub(1);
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
    generation_.fetch_add(1); // odd: the fields are being written
    // A worker that came late to the last step may still read its fields.
    spin_until_forever([&] { return busy_.load() == 0; });
    fn_ = fn;
    task_ = task;
    count_ = count;
    next_.store(0);
    done_.store(0);
    failed_index_ = -1;
    failure_ = nullptr;
    generation_.fetch_add(1); // even: published
    if (sleepers_.load() > 0) {
        // Taking the mutex orders this wake after a sleeper's test of the generation.
        { std::lock_guard lock(mutex_); }
        wake_.notify_all();
    }
    take_tasks();
    // The last tasks may have been put aside by the system: after the spin time the caller sleeps until
    // the last one ends instead of taking turns with them.
    if (!spin_until([&] { return done_.load() == count; }))
        for (std::int32_t d = done_.load(); d != count; d = done_.load())
            done_.wait(d);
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
