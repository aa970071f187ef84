/*
 * Keeps a window's state and leaves its display to the GUI host. Setters such as set_caption and
 * set_bounds store the new value before they call changed(), so the host finds the current state
 * when it is told. The client size is not stored but derived from the window size less frame and
 * menu bar. Event handlers run through dispatch, and close() and show_modal() share modal_result_
 * to settle how a modal run ended.
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/desktop.h"
#include "platform/host.h"
#include "platform/panels.h"

namespace platform {

form::form(form* owner) : owner_(owner), menu_(std::make_unique<menu_item>())
{
    menu_->form_ = this;
}

form::~form()
{
    // Cleared first so that it does not point at a control that destroy_children has already
    // deleted.
    active_ = nullptr;
    destroy_children();
    gui_host("Destroying a form").form_destroyed(*this);
}

void form::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

void form::set_bounds(int l, int t, int w, int h)
{
    // Clamped before the comparison, so that a negative size counts as unchanged when 0 is already
    // stored.
    w = std::max(0, w);
    h = std::max(0, h);
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    const bool resized = w != width_ || h != height_;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    // A mere move leaves the client area the same size, so the children need no new layout.
    if (resized) realign();
    changed();
}

bool form::has_menu() const
{
    for (std::size_t i = 0; i < menu_->count(); ++i)
        if (menu_->item(i).visible) return true;
    return false;
}

int form::client_width() const
{
    return std::max(0, width_ - frame_x_);
}

int form::client_height() const
{
    return std::max(0, height_ - frame_y_ - (has_menu() ? menu_bar_height : 0));
}

void form::set_client_size(int w, int h)
{
    set_bounds(left_, top_, w + frame_x_, h + frame_y_ + (has_menu() ? menu_bar_height : 0));
}

void form::set_reported_client_size(int w, int h)
{
    // Solves the client size formula for the frame: a 600 by 405 window without menu, reported as
    // 590 by 370, gives a frame of 10 and 35. client_width() and client_height() then return the
    // reported numbers.
    frame_x_ = width_ - w;
    frame_y_ = height_ - h - (has_menu() ? menu_bar_height : 0);
    realign();
    changed();
}

void form::centre_if_asked()
{
    if (!centred_on_screen) return;
    const size screen = screen_size();
    // The lower limit of 0 keeps the top left corner on the screen when the window is larger than
    // it.
    set_bounds(std::max(0, (screen.width - width_) / 2), std::max(0, (screen.height - height_) / 2), width_,
               height_);
}

void form::show()
{
    // A form already visible is announced to the host again, but it is neither centred anew nor
    // given another on_show.
    if (visible_) {
        gui_host("Showing a form").form_shown(*this);
        return;
    }
    centre_if_asked();
    visible_ = true;
    gui_host("Showing a form").form_shown(*this);
    if (on_show) dispatch(on_show);
}

void form::hide()
{
    if (!visible_) return;
    visible_ = false;
    gui_host("Hiding a form").form_hidden(*this);
    if (on_hide) dispatch(on_hide);
}

bool form::close()
{
    bool can_close = true;
    // A dispatch that returns false stops the close just as a refusal by the handler does.
    if (on_close_query && !dispatch([&] { on_close_query(can_close); })) return false;
    if (!can_close) return false;
    close_action action = close_action::hide;
    if (on_close && !dispatch([&] { on_close(action); })) return false;
    if (action == close_action::none) return false;
    // A result the program has already set is kept; otherwise closing a modal form counts as
    // cancel.
    if (modal_ && modal_result_ == mr::none) modal_result_ = mr::cancel;
    // A window never frees itself here: its owner (a list) decides when the object goes.
    if (action != close_action::minimize) hide();
    return true;
}

int form::show_modal()
{
    modal_ = true;
    modal_result_ = mr::none;
    if (!visible_) {
        centre_if_asked();
        visible_ = true;
        if (on_show) dispatch(on_show);
    }
    int result = gui_host("Showing a form modally").run_modal(*this);
    // The host's result comes first, then the one stored on the form, then cancel, so the caller
    // never gets mr::none.
    if (result == mr::none) result = modal_result_ != mr::none ? modal_result_ : mr::cancel;
    modal_result_ = result;
    modal_ = false;
    // close() may have hidden the form during the run; the test keeps on_hide from running twice.
    if (visible_) {
        visible_ = false;
        gui_host("Hiding a form").form_hidden(*this);
        if (on_hide) dispatch(on_hide);
    }
    return result;
}

void form::set_modal_result(int r)
{
    modal_result_ = r;
    if (modal_) changed();
}

void form::set_state(window_state s)
{
    if (s == state_) return;
    state_ = s;
    changed();
}

void form::set_stay_on_top(bool on)
{
    if (on == stay_on_top_) return;
    stay_on_top_ = on;
    changed();
}

popup_menu& form::add_popup_menu(std::string popup_name)
{
    auto p = std::make_unique<popup_menu>();
    p->name = std::move(popup_name);
    p->form_ = this;
    // The reference outlives growth of popups_, because the vector moves only the pointers and not
    // the menus.
    popup_menu& ref = *p;
    popups_.push_back(std::move(p));
    return ref;
}

void form::set_active_control(control* c)
{
    if (c && c->owner_form() != this) return;
    active_ = c;
}

namespace {
status_bar* find_status_bar(const control_parent& p)
{
    // Searches depth first in child order, so a bar nested in an earlier child wins over a later
    // direct child.
    for (const auto& c : p.children()) {
        if (auto* s = dynamic_cast<status_bar*>(c.get())) return s;
        if (auto* inner = dynamic_cast<const control_parent*>(c.get()))
            if (status_bar* s = find_status_bar(*inner)) return s;
    }
    return nullptr;
}
} // namespace

void form::set_status_text(std::string t)
{
    // The text is kept even when a status bar shows it, so status_text() returns it either way.
    status_text_ = std::move(t);
    if (status_bar* bar = find_status_bar(*this)) {
        if (bar->simple_panel)
            bar->set_simple_text(status_text_);
        else
            bar->set_panel_text(0, status_text_);
    }
    changed();
}

void form::paint(canvas& c)
{
    if (on_paint) dispatch([&] { on_paint(c); });
}

void form::invalidate()
{
    gui_host("Repainting a form").invalidate(*this, nullptr);
}

void form::changed()
{
    gui_host("Changing a form").form_changed(*this);
}

} // namespace platform
