/*
 * Packs a message box's texts, buttons and kind into one request and has the host show it on the
 * GUI thread.
 */
#include "platform/dialogs.h"

#include "platform/gui_call_impl.h"
#include "platform/host.h"

namespace platform {

message_answer message_box(std::string_view text, std::string_view caption, message_buttons buttons,
                           message_kind kind)
{
    const message_request request{std::string(text), std::string(caption), buttons, kind};
    return detail::on_gui_thread([&] { return current_host().show_message(request); });
}

} // namespace platform
