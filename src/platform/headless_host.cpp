#include "platform/headless_host.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<host*> installed_host{nullptr};
}

host& current_host()
{
    host* h = installed_host.load();
    return h ? *h : headless_host::instance();
}

void set_host(host* h) { installed_host.store(h); }

headless_host& headless_host::instance()
{
    static headless_host the_host;
    return the_host;
}

message_answer headless_host::show_message(const message_request& request)
{
    std::lock_guard lock(mutex_);
    messages_.push_back(request);
    if (!answers_.empty()) {
        const message_answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return request.buttons == message_buttons::ok ? message_answer::ok : message_answer::cancel;
}

void headless_host::script_answer(message_answer a)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(a);
}

std::vector<message_request> headless_host::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

void headless_host::clear_messages()
{
    std::lock_guard lock(mutex_);
    messages_.clear();
    answers_.clear();
}

} // namespace platform
