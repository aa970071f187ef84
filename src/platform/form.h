// A top-level window with caption, bounds, menus, status text, child controls and events. Closing it only
// hides it: the object lives on. Forms belong to the GUI thread (other threads use synchronize).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/menu_item.h"

namespace platform {

enum class close_action { none, hide, free, minimize };

/// Modal results, as the standard buttons give them.
namespace mr {
constexpr int none = 0;
constexpr int ok = 1;
constexpr int cancel = 2;
constexpr int abort = 3;
constexpr int retry = 4;
constexpr int ignore = 5;
constexpr int yes = 6;
constexpr int no = 7;
} // namespace mr

class form : public control_parent
{
  public:
    explicit form(form* owner = nullptr);
    ~form() override;

    /// The form that created this one (the owner chain of the object windows); not an owning pointer.
    form* owner() const { return owner_; }
    void set_owner(form* o) { owner_ = o; }

    std::string name;
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);

    // Position and size of the whole window in screen pixels; the client area is the window less its
    // frame, caption bar and menu bar (the backend reports the real client size when it knows it).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void set_left(int v) { set_bounds(v, top_, width_, height_); }
    void set_top(int v) { set_bounds(left_, v, width_, height_); }
    void set_width(int v) { set_bounds(left_, top_, v, height_); }
    void set_height(int v) { set_bounds(left_, top_, width_, v); }
    void set_bounds(int left, int top, int width, int height);
    int client_width() const;
    int client_height() const;
    /// Sets the window size so that the client area gets this size.
    void set_client_size(int w, int h);
    /// The window comes up in the middle of the screen whenever it is shown, as dialogs do.
    bool centred_on_screen = false;
    /// The backend reports the real client size for the current window size; the frame it implies is
    /// used from then on.
    void set_reported_client_size(int w, int h);
    size client_size() const override { return {client_width(), client_height()}; }
    /// Frame sizes used to derive the client size: total horizontal, total vertical without the menu.
    static constexpr int frame_width = 8;
    static constexpr int frame_height = 27;
    static constexpr int menu_bar_height = 20;

    // Visibility. show() asks the host to display the form; hide() and close() only hide it.
    bool visible() const { return visible_; }
    void show();
    void hide();
    void set_visible(bool v) { v ? show() : hide(); }
    /// The user's or the program's close: asks on_close_query, then on_close (default action hide),
    /// then hides. Returns whether the form was closed.
    bool close();
    bool enabled = true;

    /// Shows the form modally through the host and returns its modal result (headless: the scripted
    /// callback decides). While it runs, setting the modal result ends it.
    int show_modal();
    int modal_result() const { return modal_result_; }
    /// Setting a result other than 0 on a modal form ends the modal loop.
    void set_modal_result(int r);
    bool modal() const { return modal_; }

    // Window states: the desktop keeps a stay-on-top window above the ordinary ones.
    enum class window_state { normal, minimized, maximized };
    window_state state() const { return state_; }
    void set_state(window_state s);
    bool stay_on_top() const { return stay_on_top_; }
    void set_stay_on_top(bool on);

    // Menus.
    /// The root of the main menu; its sub-items are the menu bar's menus.
    menu_item& menu() { return *menu_; }
    const menu_item& menu() const { return *menu_; }
    bool has_menu() const;
    /// A popup menu owned by the form.
    popup_menu& add_popup_menu(std::string name = {});
    popup_menu* popup = nullptr; ///< the form's own right-click menu (not owned)

    // Keys reach the form before its controls when key_preview is set.
    bool key_preview = false;
    control* active_control() const { return active_; }
    void set_active_control(control* c);
    /// The control that got the last mouse button press; it gets the moves and the release.
    control* mouse_capture() const { return capture_; }
    void set_mouse_capture(control* c) { capture_ = c; }

    /// A text for the window's status line: the first panel of the form's status bar when it has one,
    /// otherwise kept here for the backend to show.
    const std::string& status_text() const { return status_text_; }
    void set_status_text(std::string t);

    color colour = default_color; ///< default_color: the button-face colour
    int tag = 0;
    drop_target drop;

    // Events.
    std::function<void()> on_show;
    std::function<void()> on_hide;
    std::function<void()> on_activate;
    std::function<void(bool& can_close)> on_close_query;
    std::function<void(close_action& action)> on_close;
    std::function<void(canvas&)> on_paint;
    std::function<void()> on_resize;
    /// Asked before the user's resize takes effect: may change the requested size.
    std::function<void(int& width, int& height)> on_can_resize;
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void(mouse_button, shift_state, int x, int y)> on_mouse_down;
    std::function<void(shift_state, int x, int y)> on_mouse_move;
    std::function<void(mouse_button, shift_state, int x, int y)> on_mouse_up;
    /// Set key to 0 to consume it.
    std::function<void(key_code& key, shift_state)> on_key_down;
    std::function<void(key_code& key, shift_state)> on_key_up;
    std::function<void(char& c)> on_key_press;
    /// A hint to show (a menu item's or control's under the pointer; empty when it leaves).
    std::function<void(const std::string& hint)> on_hint;

    /// Runs on_paint on a canvas of the client area (the backend's or a test's), through dispatch.
    void paint(canvas& c);
    /// Asks the host to repaint the client area.
    void invalidate();
    /// Tells the host that caption, bounds, menu or controls changed.
    void changed();

    form* parent_form() override { return this; }
    bool parent_usable() const override { return visible_ && enabled; }

  private:
    /// Moves the window to the middle of the screen when centred_on_screen asks for it.
    void centre_if_asked();
    friend struct form_access;
    form* owner_ = nullptr;
    std::string caption_;
    int left_ = 100;
    int top_ = 100;
    int width_ = 600;
    int height_ = 405;
    bool visible_ = false;
    window_state state_ = window_state::normal;
    bool stay_on_top_ = false;
    bool modal_ = false;
    int modal_result_ = 0;
    std::unique_ptr<menu_item> menu_;
    std::vector<std::unique_ptr<popup_menu>> popups_;
    control* active_ = nullptr;
    control* capture_ = nullptr;
    std::string status_text_;
    int frame_x_ = frame_width;
    int frame_y_ = frame_height; // without the menu bar
};

/// Destroys a form (or any object) after the pending messages are handled, as a window that is
/// released from inside its own event handler must be.
template <class T> void release_later(std::unique_ptr<T> object);

} // namespace platform

#include "platform/threads.h"

template <class T> void platform::release_later(std::unique_ptr<T> object)
{
    if (!object) return;
    post_to_gui([p = std::shared_ptr<T>(std::move(object))]() mutable { p.reset(); });
}
