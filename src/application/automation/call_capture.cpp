/*
 * Takes the current host's place for the length of an automation call and answers its prompts
 * without a user. The texts of plain OK boxes and of exceptions that escape a handler collect in
 * one list, in order; questions get a fixed answer and leave no text. Captures may nest, but must
 * end in reverse order of creation, because each destructor reinstates the host its constructor
 * found.
 */
#include "application/automation/call_capture.h"

#include "platform/form.h"

namespace application {

call_capture::call_capture() : inner_(platform::current_host())
{
    // inner_ is bound before this line; read afterwards, the current host would be this object and
    // forwarding would call itself.
    platform::set_host(this);
}

call_capture::~call_capture()
{
    platform::set_host(&inner_);
}

platform::message_answer call_capture::show_message(const platform::message_request& request)
{
    using platform::message_answer;
    using platform::message_buttons;
    switch (request.buttons) {
    case message_buttons::ok:
        messages_.push_back(request.text);
        return message_answer::ok;
    // A question takes its default button: the first one.
    case message_buttons::ok_cancel:
        return message_answer::ok;
    case message_buttons::yes_no:
    case message_buttons::yes_no_cancel:
        return message_answer::yes;
    case message_buttons::retry_cancel:
        return message_answer::cancel;
    case message_buttons::abort_retry:
        return message_answer::abort;
    }
    return message_answer::cancel;
}

int call_capture::run_modal(platform::form& f)
{
    f.hide();
    return 2; // cancel
}

void call_capture::handle_exception(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        messages_.push_back(x.what());
    } catch (...) {
        messages_.push_back("Unknown error");
    }
}

} // namespace application
