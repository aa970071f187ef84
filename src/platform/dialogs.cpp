#include "platform/dialogs.h"

#include "platform/host.h"

namespace platform {

message_answer message_box(std::string_view text, std::string_view caption, message_buttons buttons,
                           message_kind kind)
{
    return current_host().show_message({std::string(text), std::string(caption), buttons, kind});
}

} // namespace platform
