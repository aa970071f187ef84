// A host without a display: it records every message box and answers from a queue of scripted answers
// (unscripted: Cancel, or OK for a box that only has OK).
#pragma once
#include <deque>
#include <mutex>
#include <vector>

#include "platform/host.h"

namespace platform {

class headless_host : public host {
public:
    message_answer show_message(const message_request& request) override;

    /// Queues the answer for the next message box.
    void script_answer(message_answer a);
    /// The message boxes shown so far, in order.
    std::vector<message_request> messages() const;
    void clear_messages();

    /// The built-in instance used when no other host is installed.
    static headless_host& instance();

private:
    mutable std::mutex mutex_;
    std::deque<message_answer> answers_;
    std::vector<message_request> messages_;
};

} // namespace platform
