// The OK and Cancel buttons of a modal form: OK the default (modal result OK), Cancel the cancel button.
#pragma once
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace framework {

struct ok_cancel_buttons
{
    platform::button* ok;
    platform::button* cancel;
};

/// Adds "OK" at (left, top) and "Cancel" 90 pixels to its right, each 75 x 25, named OKBtn and CancelBtn.
ok_cancel_buttons add_ok_cancel_buttons(platform::form& dialog, int left, int top);

} // namespace framework
