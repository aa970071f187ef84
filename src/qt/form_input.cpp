// The user's keys, mouse and focus in a form's window, delivered through the form's model.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "platform/basic_controls.h"
#include "platform/host.h"
#include "platform/user_input.h"
#include "qt/drawn_widgets.h"
#include "qt/form_window.h"
#include "qt/grid_widget.h"
#include "qt/key_map.h"

namespace qt {

namespace {
platform::button* find_button(const platform::control_parent& p, bool want_default)
{
    for (const auto& c : p.children()) {
        if (auto* b = dynamic_cast<platform::button*>(c.get());
            b && b->usable() && (want_default ? b->is_default : b->is_cancel))
            return b;
        if (auto* inner = dynamic_cast<const platform::control_parent*>(c.get()))
            if (auto* b = find_button(*inner, want_default)) return b;
    }
    return nullptr;
}

bool in_grid_editor(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String(grid_editor::object_name)) return true;
    return false;
}

grid_widget* grid_widget_of(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = dynamic_cast<grid_widget*>(w)) return g;
    return nullptr;
}

bool is_grid_navigation(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}
} // namespace

bool form_window::seen_before(QWidget* receiver, const QInputEvent* e)
{
    // Qt hands an event that a widget ignores on to its parents; the model hears it once, from the
    // widget that got it first.
    const bool passed_on = e == last_event_ && e->type() == last_event_type_ &&
                           e->timestamp() == last_event_time_ && last_receiver_ &&
                           last_receiver_ != receiver && receiver->isAncestorOf(last_receiver_);
    last_event_ = e;
    last_event_type_ = e->type();
    last_event_time_ = e->timestamp();
    last_receiver_ = receiver;
    return passed_on;
}

bool form_window::handle_input(QWidget* receiver, QEvent* e)
{
    if (!form_) return false;
    switch (e->type()) {
    case QEvent::KeyPress:
        return key_press(receiver, static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease:
        return key_release(receiver, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse_event(receiver, static_cast<QMouseEvent*>(e));
    case QEvent::FocusIn:
        if (platform::control* c = control_of(receiver)) c->set_focus();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (platform::control* c = control_of(receiver); c && model_of_widget(receiver) == c)
            platform::leave(*c);
        return false;
    }
    case QEvent::Enter:
        if (platform::control* c = control_of(receiver); c && !c->hint.empty() && form_->on_hint)
            platform::dispatch_call(form_->on_hint, c->hint);
        return false;
    case QEvent::Leave:
        if (platform::control* c = control_of(receiver); c && !c->hint.empty() && form_->on_hint)
            platform::dispatch_call(form_->on_hint, std::string());
        return false;
    default:
        return false;
    }
}

bool form_window::key_press(QWidget* receiver, QKeyEvent* e)
{
    if (seen_before(receiver, e)) return false;
    platform::form& f = *form_;
    platform::control* c = control_of(receiver);
    const platform::key_code vk = vk_of(e->key(), e->modifiers());
    const platform::shift_state s = shift_of(e->modifiers());
    const bool editor = in_grid_editor(receiver);

    if (editor && is_grid_navigation(e->key())) {
        // The arrow and page keys leave the in-cell editor and move the grid's current cell.
        if (grid_widget* g = grid_widget_of(receiver)) {
            if (platform::draw_grid* model = g->grid()) platform::dispatch([&] { model->hide_editor(); });
            g->setFocus(Qt::OtherFocusReason);
        }
        platform::press_key(f, vk, s);
        return true;
    }

    if (!editor && (!c || is_drawn(*c))) {
        if (vk != 0) platform::press_key(f, vk, s);
        if (!form_) return true; // a handler destroyed the form
        // Tab goes on to Qt, which moves the focus to the next control.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
        const QString text = e->text();
        for (QChar ch : text) {
            if (ch.unicode() != 0 && ch.unicode() < 0x80)
                platform::type_char(f, static_cast<char>(ch.unicode()));
            if (!form_) return true;
        }
        if (auto* g = dynamic_cast<platform::draw_grid*>(f.active_control()); g && form_) {
            // Typing a character outside ASCII into a grid opens its editor with it, as ASCII does.
            if (!text.isEmpty() && text.front().unicode() >= 0x80 && text.front().isPrint())
                platform::dispatch([&] {
                    if (g->editor_mode() || g->show_editor())
                        g->set_editor_text(g->editor_text() + text.toStdString());
                });
            // The typed text replaced the editor's text without a change notice.
            if (g->editor_mode()) sync_control(*g);
        }
        return true;
    }

    // A native widget (or the grid's editor): the form's preview and the control's handlers come first,
    // and may consume the key; then the widget does its own work.
    platform::key_code key = vk;
    // A handler may destroy the control or the form; each step looks again.
    if (key != 0 && f.key_preview) platform::dispatch_call(f.on_key_down, key, s);
    if (!form_) return true;
    c = control_of(receiver);
    if (key != 0 && c) platform::dispatch_call(c->on_key_down, key, s);
    if (!form_) return true;
    c = control_of(receiver);
    if (vk != 0 && key == 0) return true;
    const bool multiline = c && c->kind() == platform::control_kind::memo;
    if (!editor && !multiline && (key == platform::vk::enter || key == platform::vk::escape)) {
        if (platform::button* b = find_button(f, key == platform::vk::enter)) {
            platform::click(*b);
            return true;
        }
    }
    // A key-press handler may replace the character (an editor that upper-cases what is typed): the
    // widget then gets the replaced text instead of Qt's own.
    QString text = e->text();
    bool replaced = false;
    for (QChar& ch : text) {
        if (ch.unicode() == 0 || ch.unicode() >= 0x80) continue;
        char typed = static_cast<char>(ch.unicode());
        if (f.key_preview) platform::dispatch_call(f.on_key_press, typed);
        if (!form_) return true;
        c = control_of(receiver);
        if (typed != 0 && c) platform::dispatch_call(c->on_key_press, typed);
        if (!form_) return true;
        c = control_of(receiver);
        if (typed == 0) return true;
        if (typed != static_cast<char>(ch.unicode())) {
            ch = QChar(static_cast<unsigned char>(typed));
            replaced = true;
        }
    }
    if (!replaced) return false;
    if (auto* line = qobject_cast<QLineEdit*>(receiver)) {
        line->insert(text);
        emit line->textEdited(line->text());
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(receiver)) {
        plain->insertPlainText(text);
        return true;
    }
    return false;
}

bool form_window::key_release(QWidget* receiver, QKeyEvent* e)
{
    if (seen_before(receiver, e)) return false;
    platform::form& f = *form_;
    platform::control* c = control_of(receiver);
    if (!in_grid_editor(receiver) && (!c || is_drawn(*c))) return true; // press_key did the key up
    platform::key_code key = vk_of(e->key(), e->modifiers());
    if (key == 0) return false;
    const platform::shift_state s = shift_of(e->modifiers());
    if (f.key_preview) platform::dispatch_call(f.on_key_up, key, s);
    if (!form_) return true;
    c = control_of(receiver);
    if (key != 0 && c) platform::dispatch_call(c->on_key_up, key, s);
    return key == 0;
}

bool form_window::mouse_event(QWidget* receiver, QMouseEvent* e)
{
    if (receiver != client_ && !client_->isAncestorOf(receiver)) return false; // menus, status line
    if (receiver->window() != this) return false;                              // popups of native widgets
    if (seen_before(receiver, e)) return false;
    if (in_grid_editor(receiver)) return false;

    platform::form& f = *form_;
    platform::control* c = control_of(receiver);
    const bool drawn = !c || is_drawn(*c);
    const QPoint at = receiver->mapTo(client_, e->position().toPoint());
    const platform::mouse_button b = button_of(e->button());
    // The shift state of a press does not yet hold the button itself; mouse_down adds it.
    Qt::MouseButtons held = e->buttons();
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        held &= ~e->button();
    const platform::shift_state s = shift_of(e->modifiers(), held);

    switch (e->type()) {
    case QEvent::MouseButtonPress:
        press_target_ = c;
        press_on_client_ = true;
        platform::mouse_down(f, b, s, at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease: {
        const bool clicked = press_on_client_ && press_target_ == c && e->button() == Qt::LeftButton &&
                             receiver->rect().contains(e->position().toPoint());
        press_on_client_ = false;
        platform::mouse_up(f, b, s, at.x(), at.y());
        if (clicked && drawn && form_) {
            if (c)
                platform::click(*c);
            else if (f.on_click)
                platform::dispatch_call(f.on_click);
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (e->button() != Qt::LeftButton) break;
        press_target_ = c;
        press_on_client_ = true;
        platform::mouse_down(f, platform::mouse_button::left, s | platform::ss::double_click, at.x(), at.y());
        if (!form_) break;
        if (c) {
            if (drawn && c->usable() && c->on_dbl_click) platform::dispatch_call(c->on_dbl_click);
            if (auto* g = dynamic_cast<platform::draw_grid*>(c); g && g->usable() && !g->editor_mode())
                platform::dispatch([g] { g->show_editor(); });
        } else if (f.on_dbl_click) {
            platform::dispatch_call(f.on_dbl_click);
        }
        break;
    case QEvent::MouseMove:
        platform::mouse_move(f, s, at.x(), at.y());
        break;
    default:
        break;
    }
    return drawn;
}

} // namespace qt
