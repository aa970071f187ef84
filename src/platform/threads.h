// Worker threads and the GUI thread: synchronize runs a call on the GUI thread and waits for it;
// process_messages runs the calls queued for the GUI thread.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

/// Whether the calling thread is the GUI thread of the current host.
bool is_gui_thread();
/// Runs fn on the GUI thread and waits until it has run. On the GUI thread itself fn runs at once.
/// An exception thrown by fn is carried back to the caller.
void synchronize(const std::function<void()>& fn);
/// Queues fn for the GUI thread and returns at once.
void post_to_gui(std::function<void()> fn);
/// Runs the calls queued for the GUI thread (and, in the Qt host, the window events). On another thread
/// it does nothing.
void process_messages();

/// Raises the calling thread's priority one step above normal where the system allows it (without the
/// right to do so the priority stays as it is).
void raise_thread_priority();

/// A thread that runs execute() (or the body given to it) once. The body polls terminated() to stop.
/// Destroying a running worker_thread terminates it and waits for it; a class that overrides execute()
/// must do so in its own destructor, before its members go.
class worker_thread
{
  public:
    worker_thread() = default;
    explicit worker_thread(std::function<void(worker_thread&)> body) : body_(std::move(body)) {}
    /// A worker with the call that runs on the GUI thread after the body has finished.
    worker_thread(std::function<void(worker_thread&)> body, std::function<void()> on_terminate)
        : body_(std::move(body)), on_terminate_(std::move(on_terminate))
    {
    }
    worker_thread(const worker_thread&) = delete;
    worker_thread& operator=(const worker_thread&) = delete;
    virtual ~worker_thread();

    /// Starts the thread; does nothing when it was started before.
    void start();
    /// Asks the body to stop: sets the terminate flag.
    void terminate() { terminated_.store(true); }
    bool terminated() const { return terminated_.load(); }
    bool started() const { return started_; }
    /// True once the body has returned (or thrown).
    bool finished() const { return finished_.load(); }
    /// Waits until the body has returned. On the GUI thread it processes messages while it waits, so
    /// that the worker's synchronize calls are served.
    void wait();
    /// An exception that escaped the body, or nullptr.
    std::exception_ptr failure() const;

    /// Sets the call that runs on the GUI thread after the body has finished (queued to it). Only before
    /// start(): the running thread reads it, so a later change throws std::logic_error.
    void set_on_terminate(std::function<void()> fn);

  protected:
    /// The thread's work; the default runs the body given to the constructor.
    virtual void execute();
    /// Runs fn on the GUI thread and waits (for calls from inside execute()).
    void synchronize(const std::function<void()>& fn) { platform::synchronize(fn); }

  private:
    void run();
    std::function<void(worker_thread&)> body_;
    std::function<void()> on_terminate_;
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    bool started_ = false;
    mutable std::mutex mutex_;
    std::exception_ptr failure_;
};

} // namespace platform
