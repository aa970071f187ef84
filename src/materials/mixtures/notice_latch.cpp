#include "materials/mixtures/notice_latch.h"

#include "platform/dialogs.h"
#include "platform/threads.h"

namespace materials {

void notice_latch::raise()
{
    if (raised_.exchange(true)) return;
    // The text travels by value: the object that raised it may be gone when the box is shown.
    platform::post_to_gui([text = text_] { platform::message_box(text); });
}

} // namespace materials
