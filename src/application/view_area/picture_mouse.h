// The mouse on the main window's picture: a plain click acts on a view element, Ctrl+click edits it,
// Alt+click pastes into it, a Shift-drag moves it and a right-button drag resizes it. Editing, pasting,
// moving and resizing pass the edit-password gate.
#pragma once
#include <cstdint>
#include <functional>

#include "application/main_window/main_window_parts.h"
#include "platform/keys.h"

namespace application {

/// The state of a drag on the picture, as the main window keeps it.
struct picture_drag_state
{
    std::uint8_t move_active = 0;
    std::uint8_t resize_active = 0;
    std::uint8_t click_active = 0;
    std::int32_t drag_x = 0, drag_y = 0, drag_x1 = 0, drag_y1 = 0;
    std::int32_t size_x = 0, size_y = 0, size_y1 = 0;
};

class picture_mouse
{
  public:
    struct hooks
    {
        /// Whether an edit password is set.
        std::function<bool()> password_set;
        /// Asks for the edit password; true when it was given correctly.
        std::function<bool()> ask_password;
        std::function<void()> update_plot;
        /// Clears the action name a clicked action button leaves.
        std::function<void()> clear_button_action;
        /// Runs the action a clicked action button left, then clears it.
        std::function<void()> run_button_action;
    };

    picture_mouse(view_list_part& views, hooks h) : views_(views), hooks_(std::move(h)) {}

    void mouse_down(platform::mouse_button button, platform::shift_state shift, int x, int y);
    void mouse_move(platform::shift_state shift, int x, int y);
    void mouse_up(platform::mouse_button button, platform::shift_state shift, int x, int y);

    picture_drag_state state;

  private:
    // One password question per gated action: a click asks for itself, a drag asks at its first gated
    // step and the answer holds until the button is released. A refusal ends the drag.
    bool gate_passes();
    void end_drag();

    view_list_part& views_;
    hooks hooks_;
    bool drag_unlocked_ = false;
};

} // namespace application
