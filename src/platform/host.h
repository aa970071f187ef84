// The one backend interface: everything the program asks of the desktop goes through the current host.
// The headless host (the default) records and scripts; the Qt host shows real windows.
#pragma once
#include "platform/dialogs.h"

namespace platform {

class host {
public:
    virtual ~host() = default;
    /// Shows a message box on the GUI thread and returns the answer.
    virtual message_answer show_message(const message_request& request) = 0;
};

/// The current host; a headless host until another is installed.
host& current_host();
/// Installs a host (not owned); nullptr returns to the built-in headless host.
void set_host(host* h);

} // namespace platform
