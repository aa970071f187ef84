// Message boxes and the other standard dialogs, shown through the current host.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class message_buttons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel, abort_retry };
enum class message_answer { ok, cancel, yes, no, retry, abort };
enum class message_kind { information, warning, error, confirmation };

struct message_request {
    std::string text;
    std::string caption;
    message_buttons buttons = message_buttons::ok;
    message_kind kind = message_kind::information;
};

/// Shows a modal message box and returns the button pressed. Safe from any thread: a request from a
/// worker thread is carried out on the GUI thread while the worker waits.
message_answer message_box(std::string_view text, std::string_view caption = "",
                           message_buttons buttons = message_buttons::ok,
                           message_kind kind = message_kind::information);

} // namespace platform
