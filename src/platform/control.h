// The base of every child control: parent, bounds, alignment, visibility, mouse events, drop target.
// Controls belong to the GUI thread: other threads reach them only through synchronize (threads.h).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"
#include "platform/drag_drop.h"
#include "platform/geometry.h"
#include "platform/keys.h"

namespace platform {

class form;
class popup_menu;
class control_parent;

enum class align { none, top, bottom, left, right, client };

enum class control_kind {
    label,
    edit,
    memo,
    button,
    tool_button,
    check_box,
    radio_group,
    combo_box,
    list_box,
    track_bar,
    scroll_bar,
    panel,
    status_bar,
    draw_grid,
    paint_box,
    image,
    custom, ///< a control family defined above the platform (for example a spreadsheet view)
};

class control
{
  public:
    explicit control(std::string name = {});
    control(const control&) = delete;
    control& operator=(const control&) = delete;
    virtual ~control();

    virtual control_kind kind() const = 0;
    /// For control_kind::custom: the family's type name, by which the backend picks its widget.
    virtual std::string_view custom_type() const { return {}; }

    std::string name;
    std::string hint;
    bool show_hint = false;
    color colour = default_color;          ///< default_color: the default colour of the kind of control
    platform::popup_menu* popup = nullptr; ///< shown on a right click (not owned)
    drop_target drop;
    int tag = 0;

    // Mouse and keyboard events, in client coordinates of the control.
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void(mouse_button, shift_state, int x, int y)> on_mouse_down;
    std::function<void(shift_state, int x, int y)> on_mouse_move;
    std::function<void(mouse_button, shift_state, int x, int y)> on_mouse_up;
    /// Set key to 0 to consume it.
    std::function<void(key_code& key, shift_state)> on_key_down;
    std::function<void(key_code& key, shift_state)> on_key_up;
    std::function<void(char& c)> on_key_press;

    // Bounds relative to the parent's client area.
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    rect bounds() const { return bounds_; }
    void set_bounds(int left, int top, int width, int height);
    void set_left(int v) { set_bounds(v, top(), width(), height()); }
    void set_top(int v) { set_bounds(left(), v, width(), height()); }
    void set_width(int v) { set_bounds(left(), top(), v, height()); }
    void set_height(int v) { set_bounds(left(), top(), width(), v); }
    int client_width() const { return width(); }
    int client_height() const { return height(); }

    platform::align alignment() const { return align_; }
    void set_align(platform::align a);
    bool visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    /// Visible and enabled, and so are all its parents.
    bool usable() const;

    control_parent* parent() const { return parent_; }
    /// The form that holds this control (through panels), or nullptr.
    form* owner_form() const;
    /// Makes this control the active control of its form.
    void set_focus();
    bool focused() const;

    /// Asks the host to repaint the control.
    void invalidate();
    /// Tells the host that the control's state changed (the Qt backend updates its widget).
    void changed();

  protected:
    friend class control_parent;

  private:
    control_parent* parent_ = nullptr;
    rect bounds_{0, 0, 100, 25};
    platform::align align_ = platform::align::none;
    bool visible_ = true;
    bool enabled_ = true;
};

/// A window or panel that owns child controls. Aligned children are laid out when its size changes:
/// top and bottom strips first, then left and right, then the client child fills what remains.
class control_parent
{
  public:
    control_parent() = default;
    control_parent(const control_parent&) = delete;
    control_parent& operator=(const control_parent&) = delete;
    virtual ~control_parent();

    /// Creates a child control owned by this parent and returns it.
    template <class T, class... Args> T& add(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        adopt(std::move(c));
        return ref;
    }
    /// Takes ownership of a control.
    control& adopt(std::unique_ptr<control> c);
    /// Removes and destroys a child; false when it is not a child.
    bool remove(const control& c);
    /// Moves a child below its siblings (first in the order, drawn first, found last by control_at).
    void send_to_back(const control& c);

    const std::vector<std::unique_ptr<control>>& children() const { return children_; }
    /// The child (at any depth) with the given name, or nullptr.
    control* find_control(std::string_view control_name) const;
    /// The topmost visible child (at any depth, through panels) at a point of this parent's client area.
    control* control_at(point p) const;

    /// The client size of this parent.
    virtual size client_size() const = 0;
    /// Lays out the aligned children in the client area.
    void realign();
    /// The part of the client area that the children aligned to its edges leave free (where a child
    /// aligned to the client goes).
    rect free_area() const;
    /// The form at the top of this parent chain, or nullptr.
    virtual form* parent_form() { return nullptr; }
    /// True when this parent and everything above it is visible and enabled.
    virtual bool parent_usable() const { return false; }

  protected:
    /// Destroys the children; derived parents call it in their destructors while they are still whole.
    void destroy_children();

  private:
    std::vector<std::unique_ptr<control>> children_;
};

} // namespace platform
