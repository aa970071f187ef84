#include "platform/threads.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>

#include "platform/host.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

bool is_gui_thread()
{
    return current_host().is_gui_thread();
}

void synchronize(const std::function<void()>& fn)
{
    if (!fn) return;
    host& h = current_host();
    if (h.is_gui_thread()) {
        fn();
        return;
    }
    // The call's outcome is handed over under a mutex rather than through a promise: the GUI thread gives
    // up its reference to a thrown exception before it signals, so the exception object is only ever
    // freed by the waiting thread, and every hand-over is ordered by the mutex.
    struct outcome
    {
        std::mutex mutex;
        std::condition_variable ready;
        bool done = false;
        bool dropped = false; ///< the host discarded the call without running it
        std::exception_ptr error;

        void finish(std::exception_ptr e, bool was_dropped)
        {
            {
                std::lock_guard lock(mutex);
                error = std::move(e);
                dropped = was_dropped;
                done = true;
            }
            ready.notify_one();
        }
    };
    /// The posted call; when the host discards it unrun (its last copy goes), the waiter is released.
    struct posted_call
    {
        posted_call(std::function<void()> f, std::shared_ptr<outcome> s) : fn(std::move(f)), state(std::move(s)) {}
        posted_call(const posted_call&) = delete;
        posted_call& operator=(const posted_call&) = delete;
        std::function<void()> fn;
        std::shared_ptr<outcome> state;
        bool ran = false;
        ~posted_call()
        {
            if (!ran) state->finish(nullptr, true);
        }
    };
    auto state = std::make_shared<outcome>();
    auto call = std::make_shared<posted_call>(fn, state);
    h.post([call] {
        std::exception_ptr error;
        try {
            call->fn();
        } catch (...) {
            error = std::current_exception();
        }
        call->ran = true;
        call->state->finish(std::move(error), false);
    });
    call.reset();
    std::exception_ptr error;
    bool dropped = false;
    {
        std::unique_lock lock(state->mutex);
        state->ready.wait(lock, [&] { return state->done; });
        error = std::move(state->error);
        dropped = state->dropped;
    }
    if (dropped) throw std::future_error(std::future_errc::broken_promise);
    if (error) std::rethrow_exception(error); // what fn threw
}

void raise_thread_priority()
{
    // A nice value of its own for this thread; lowering it needs a privilege that a desktop user may
    // lack, so a refusal is no error.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    if (errno == 0) (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), now - 1);
}

void post_to_gui(std::function<void()> fn)
{
    if (fn) current_host().post(std::move(fn));
}

void process_messages()
{
    host& h = current_host();
    if (h.is_gui_thread()) h.process_messages();
}

worker_thread::~worker_thread()
{
    if (thread_.joinable()) {
        terminate();
        wait();
    }
}

void worker_thread::start()
{
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { run(); });
}

void worker_thread::set_on_terminate(std::function<void()> fn)
{
    if (started_) throw std::logic_error("The terminate handler of a worker thread is set before it starts");
    on_terminate_ = std::move(fn);
}

void worker_thread::execute()
{
    if (body_) body_(*this);
}

void worker_thread::run()
{
    try {
        execute();
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
    finished_.store(true);
    if (on_terminate_) post_to_gui(on_terminate_);
}

void worker_thread::wait()
{
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) return; // a thread cannot wait for itself
    if (is_gui_thread()) {
        // Serve the worker's synchronize calls while waiting, or both would wait for ever.
        while (!finished_.load()) {
            process_messages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    thread_.join();
    if (is_gui_thread()) process_messages();
}

std::exception_ptr worker_thread::failure() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

} // namespace platform
