// A fixed set of threads that run the numbered tasks of one step side by side; the calling thread
// takes tasks too and returns when every task has run.
#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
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
    template <class Task> void run(std::int32_t count, Task&& task)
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
    template <class Task> static void call(void* task, std::int32_t index)
    {
        (*static_cast<Task*>(task))(index);
    }
    void run_tasks(std::int32_t count, task_fn fn, void* task);
    void worker_loop(std::int32_t index);
    /// Runs task i on the calling thread as one of this pool's tasks, keeping what it raises.
    void run_one(std::int32_t i, task_fn fn, void* task);
    /// Runs task i of step `step` unless another thread has claimed it; true when this thread ran it.
    bool run_claimed(std::int32_t i, std::uint64_t step, task_fn fn, void* task);
    /// Runs the tasks beyond the threads' own of step `step` until none is left.
    void run_extra(std::uint64_t step, std::int32_t count, task_fn fn, void* task);
    void record_failure(std::int32_t index);
    /// Says that a task of the step has ended: wakes the caller if it sleeps.
    void task_ended();

    // The hot path takes no lock and no counter that all threads change: a fit's steps follow each
    // other within microseconds, and on a machine whose cores are far apart every change of a shared
    // line costs a trip from core to core. The caller starts a step by writing its number to go_,
    // which the workers watch; thread k runs task k, and each thread has a slot on cache lines of its
    // own, which says in which step its task was claimed and ended. A task is claimed by raising its
    // claim to the step's number, so that a thread that comes late, having read an older step, can
    // claim none of a newer one; after a while the caller takes the tasks of threads that have not
    // come, and it waits until every task has ended. Tasks beyond the number of threads are taken
    // from one counter that carries the step's number too. The step's fields are written only while
    // no task of the last step is left, and are atomics: a thread that comes late may still read
    // them, and takes them as its step's only when fields_step_ says so before and after (a sequence
    // lock).
    struct alignas(cache_line) slot
    {
        /// The last step in which task k was claimed; on a line of its own, which stays in its
        /// thread's cache from step to step.
        std::atomic<std::uint64_t> claimed{0};
        /// The last step in which task k ended; the caller reads this line at every step.
        alignas(cache_line) std::atomic<std::uint64_t> ended{0};
        std::atomic<bool> sleeping{false}; ///< the thread waits on go_
    };
    std::vector<std::thread> workers_;
    std::unique_ptr<slot[]> slots_; ///< one per thread, the caller's first
    std::mutex mutex_;              ///< failures
    std::atomic<bool> stopping_{false};
    // go_ and the step's fields share a line: a worker that sees the new step has its fields too,
    // where a line of their own would cost it a second trip to the caller's core.
    alignas(cache_line) std::atomic<std::uint64_t> go_{0}; ///< the step the workers are asked to join
    /// The step whose fields follow, 0 while they are written.
    std::atomic<std::uint64_t> fields_step_{0};
    std::atomic<task_fn> fn_{nullptr};
    std::atomic<void*> task_{nullptr};
    std::atomic<std::int32_t> count_{0};
    std::uint64_t step_ = 0; ///< the caller's count of steps
    /// The step's number (its low 32 bits) << 32 | the next task beyond the threads'.
    alignas(cache_line) std::atomic<std::uint64_t> extra_{0};
    alignas(cache_line) std::atomic<std::int32_t> extra_ended_{0};
    alignas(cache_line) std::atomic<bool> caller_sleeping_{false};
    std::atomic<std::uint32_t> caller_wake_{0};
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
