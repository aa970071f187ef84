// The picture's mouse protocol. The modifier tests run in a fixed order: Ctrl before Alt before Shift
// before the right button, so Ctrl+Shift edits and Alt+Shift pastes.
#include "application/view_area/picture_mouse.h"

namespace application {

namespace ss = platform::ss;

bool picture_mouse::gate_passes()
{
    // Without a page there is nothing to change, so the answer is no and no password is asked for.
    if (views_.page_count() <= 0) return false;
    if (drag_unlocked_ || !hooks_.password_set || !hooks_.password_set()) return true;
    // When a password is set but no hook can ask for it, the action counts as refused.
    const bool given = hooks_.ask_password && hooks_.ask_password();
    // The answer is kept only during a drag, so the next Ctrl or Alt click asks again.
    if (given && (state.move_active || state.resize_active)) drag_unlocked_ = true;
    return given;
}

void picture_mouse::end_drag()
{
    state.move_active = 0;
    state.resize_active = 0;
    drag_unlocked_ = false;
}

void picture_mouse::mouse_down(platform::mouse_button button, platform::shift_state shift, int x, int y)
{
    // An action name left by an earlier click has to go first, or run_button_action below could
    // run it again.
    if (hooks_.clear_button_action) hooks_.clear_button_action();
    // A new press begins a new mode: whatever a lost release left behind ends here.
    end_drag();
    state.click_active = 0;
    if (shift & ss::ctrl) {
        if (gate_passes()) views_.edit_object_at(x, y);
        hooks_.update_plot();
    } else if (shift & ss::alt) {
        if (gate_passes()) views_.paste_object_at(x, y);
        hooks_.update_plot();
    } else if (shift & ss::shift) {
        // The press only notes the starting point; the gate is first asked when the mouse moves or
        // the button is released.
        state.move_active = 1;
        state.drag_x = x;
        state.drag_y = y;
    } else if (button == platform::mouse_button::right) {
        state.resize_active = 1;
        state.size_x = x;
        state.size_y = y;
    } else {
        state.click_active = 1;
        views_.object_click(x, y);
        if (hooks_.run_button_action) hooks_.run_button_action();
    }
}

void picture_mouse::mouse_move(platform::shift_state, int x, int y)
{
    if (state.move_active) {
        state.drag_x1 = x;
        state.drag_y1 = y;
        if (gate_passes()) {
            // Each call gets only the step since the last one: a press at (10, 10) moved to (14,
            // 13) and on to (20, 13) shifts from (10, 10) to (14, 13), then from (14, 13) to (20,
            // 13).
            views_.shift_object(state.drag_x, state.drag_y, x, y);
            state.drag_x = x;
            state.drag_y = y;
        } else {
            // Ending the drag on a refusal keeps the following moves from asking for the password
            // again.
            end_drag();
        }
        hooks_.update_plot();
    } else if (state.resize_active) {
        state.size_y1 = y;
        if (gate_passes()) {
            views_.size_object(state.size_x, state.size_y, y);
            state.size_x = x;
            state.size_y = y;
        } else {
            end_drag();
        }
        hooks_.update_plot();
    } else if (state.click_active) {
        // While a plain press is held, every move acts like another click at the new position, but
        // button actions run only on the press.
        views_.object_click(x, y);
    } else {
        views_.cursor(x, y);
    }
}

void picture_mouse::mouse_up(platform::mouse_button, platform::shift_state, int x, int y)
{
    if (state.move_active) {
        state.drag_x1 = x;
        state.drag_y1 = y;
        // This covers the rest of the way since the last move; a drag released without any move
        // meets the gate here for the first time.
        if (gate_passes()) views_.shift_object(state.drag_x, state.drag_y, x, y);
        end_drag();
        hooks_.update_plot();
    }
    // end_drag above clears both flags, so at most one of these two blocks runs per release.
    if (state.resize_active) {
        state.size_y1 = y;
        if (gate_passes()) views_.size_object(state.size_x, state.size_y, y);
        end_drag();
        hooks_.update_plot();
    }
    state.click_active = 0;
}

} // namespace application
