// A fixed set of threads that run the numbered tasks of one step side by side; the calling thread
// takes tasks too and returns when every task has run.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/cache_line.h"

namespace platform {

class thread_pool
{
  public:
    /// A pool of `threads` threads in all, the caller of run counted (below 1: one per core).
    explicit thread_pool(std::int32_t threads = 0);
    ~thread_pool();
    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;

    /// The number of threads that run tasks, the caller of run included.
    std::int32_t size() const { return std::int32_t(workers_.size()) + 1; }

    /// Runs task(i) for i = 0 .. count-1, spread over the pool, and returns when all have run. Which
    /// thread runs which task is not fixed; callers keep the results of task i apart from the others'.
    /// When tasks throw, the exception of the lowest index is raised again after all have run. A call
    /// from inside a task of this pool runs its tasks on the calling thread. Allocates nothing.
    template <class Task>
    void run(std::int32_t count, Task&& task)
    {
        using plain = std::remove_reference_t<Task>;
        run_tasks(count, &call<plain>, const_cast<void*>(static_cast<const void*>(&task)));
    }

    /// The pool that the calling thread's steps run on (set by a pool_scope), or nullptr.
    static thread_pool* current();
    /// The calling thread's number in the pool it belongs to: 1 .. size()-1 on a worker, 0 on any
    /// other thread (the caller of run among them). A task may use it to work on what the same thread
    /// worked on in the last step, whose data are still in its caches; which tasks it runs is not fixed.
    static std::int32_t thread_index();

  private:
    friend class pool_scope;
    using task_fn = void (*)(void*, std::int32_t);
    template <class Task>
    static void call(void* task, std::int32_t index)
    {
        (*static_cast<Task*>(task))(index);
    }
    void run_tasks(std::int32_t count, task_fn fn, void* task);
    void worker_loop(std::int32_t index);
    /// Takes tasks of the current step until none is left.
    void take_tasks();
    void record_failure(std::int32_t index);

    std::vector<std::thread> workers_;
    // The hot path takes no lock: a fit's steps follow each other within microseconds, faster than a
    // sleeping thread wakes or a contended mutex hands over. generation_ is odd while the caller writes
    // a step's fields and even once they are published; a worker counts itself in busy_ and checks the
    // generation again before it reads them, and the caller writes them only when busy_ is 0. The mutex
    // and wake_ serve only threads that sleep after watching for a while, and failures.
    // Each counter that threads change while others watch it has a cache line of its own, apart from
    // the step's fields, which are only read during a step: a watcher then takes no line from a
    // thread that writes another field, and the writes are not slowed by the watchers' reads.
    std::mutex mutex_;
    std::condition_variable wake_; ///< a new step or the end
    alignas(cache_line) std::atomic<std::uint64_t> generation_{0};
    std::atomic<bool> stopping_{false};
    alignas(cache_line) task_fn fn_ = nullptr;
    void* task_ = nullptr;
    std::int32_t count_ = 0;
    std::atomic<std::int32_t> sleepers_{0}; ///< workers waiting on wake_
    alignas(cache_line) std::atomic<std::int32_t> busy_{0}; ///< workers that may read the current step's fields
    alignas(cache_line) std::atomic<std::int32_t> next_{0};
    alignas(cache_line) std::atomic<std::int32_t> done_{0}; ///< tasks ended; the caller may wait on it
    alignas(cache_line) std::int32_t failed_index_ = -1;
    std::exception_ptr failure_;
    std::atomic<bool> running_{false};
};

/// Makes `pool` the calling thread's current pool while the scope lives.
class pool_scope
{
  public:
    explicit pool_scope(thread_pool* pool);
    ~pool_scope();
    pool_scope(const pool_scope&) = delete;
    pool_scope& operator=(const pool_scope&) = delete;

  private:
    thread_pool* previous_;
};

} // namespace platform
