/*
 * Creates the button pair inside the caller's dialog and hands back pointers to both, so that the
 * caller can keep them in its own fields.
 */
#include "framework/dialogs/ok_cancel_buttons.h"

namespace framework {

ok_cancel_buttons add_ok_cancel_buttons(platform::form& dialog, int left, int top)
{
    auto& ok = dialog.add<platform::button>("OKBtn");
    ok.set_caption("OK");
    ok.modal_result = platform::mr::ok;
    ok.is_default = true;
    ok.set_bounds(left, top, 75, 25);
    auto& cancel = dialog.add<platform::button>("CancelBtn");
    cancel.set_caption("Cancel");
    cancel.modal_result = platform::mr::cancel;
    cancel.is_cancel = true;
    // 90 is the button width of 75 plus a gap of 15.
    cancel.set_bounds(left + 90, top, 75, 25);
    return {&ok, &cancel};
}

} // namespace framework
