/*
 * Routes a computation's message to the GUI thread without making another thread wait for the
 * answer.
 */
#include "layers/distributions/computation_messages.h"

#include "framework/text/user_messages.h"
#include "platform/threads.h"

namespace layers {

void tell(const std::string& text)
{
    // The queued call captures the text by value, because the caller's string may be gone when it
    // runs.
    if (platform::is_gui_thread())
        framework::message_box(text);
    else
        platform::post_to_gui([text] { framework::message_box(text); });
}

} // namespace layers
