/*
 * Shows a failed scan's status in a message box, right-aligned to at least five characters.
 */
#include "acquisition/window/scan_mean.h"

#include <cstdio>

#include "framework/text/user_messages.h"

namespace acquisition {

void show_scan_error(std::int32_t status)
{
    char text[32];
    std::snprintf(text, sizeof text, "Error code %5d", int(status));
    framework::message_box(text);
}

} // namespace acquisition
