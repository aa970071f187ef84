/*
 * Keeps a window for each form shown and a QTimer for each running timer, and carries
 * notifications between the platform's model and Qt. Notices from the model look up the form in
 * windows_ and mostly do nothing when it has no window; window_for() is where windows are made.
 * Input travels the other way: an application-wide event filter offers it to the form's window
 * before the widget gets it. Modal loops and popups run handlers that may destroy their form, so
 * the form is looked up again afterwards. The QApplication must exist before the host and outlive
 * it.
 */
#include "qt/qt_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include "platform/form.h"
#include "platform/menu_item.h"
#include "platform/timer.h"
#include "qt/fonts.h"
#include "qt/form_window.h"
#include "qt/qt_media_player.h"
#include "qt/qt_printer.h"

namespace qt {

qt_host* current_qt_host()
{
    // The cast gives nullptr when another kind of host is installed.
    return dynamic_cast<qt_host*>(&platform::current_host());
}

qt_host::qt_host()
{
    install_font_substitutions();
    qApp->installEventFilter(this);
}

qt_host::~qt_host()
{
    qApp->removeEventFilter(this);
    // Each window is detached from its form before it is deleted. A QPointer in timers_ may
    // already be null, which delete accepts.
    for (auto& [f, w] : windows_) {
        w->detach();
        delete w;
    }
    for (auto& [t, q] : timers_)
        delete q.data();
}

form_window& qt_host::window_for(platform::form& f)
{
    if (auto it = windows_.find(&f); it != windows_.end()) return *it->second;
    auto* w = new form_window(*this, f);
    // The window is registered before its first sync, so a lookup made during sync() finds it
    // instead of making a second one.
    windows_[&f] = w;
    w->sync();
    return *w;
}

// Sees every event of the GUI thread's objects, so it first discards the types that are not input.
// Returning true keeps the event from the widget.
bool qt_host::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* window = dynamic_cast<form_window*>(widget->window());
    // A window detached from its form can still receive events until it is deleted; it has no
    // model then.
    if (!window || !window->model()) return false;
    bool consumed = false;
    platform::dispatch([&] { consumed = window->handle_input(widget, event); });
    return consumed;
}

void qt_host::form_shown(platform::form& f)
{
    form_window& w = window_for(f);
    w.sync();
    w.show();
    w.raise();
    w.activateWindow();
}

void qt_host::form_hidden(platform::form& f)
{
    const auto it = windows_.find(&f);
    if (it != windows_.end()) {
        it->second->hide();
        it->second->check_modal_end();
    }
    // The program ends with its main form. quit() would first try to close every window, which runs
    // the close handlers of the other forms and is refused when one of them keeps its window.
    if (&f == main_form_) QCoreApplication::exit(0);
}

void qt_host::form_changed(platform::form& f)
{
    const auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    it->second->check_modal_end();
    it->second->schedule_sync();
}

void qt_host::control_changed(platform::control& c)
{
    platform::form* f = c.owner_form();
    if (!f) return;
    const auto it = windows_.find(f);
    if (it != windows_.end()) it->second->sync_control(c);
}

void qt_host::invalidate(platform::form& f, platform::control* c)
{
    const auto it = windows_.find(&f);
    if (it != windows_.end()) it->second->repaint_part(c);
}

void qt_host::form_destroyed(platform::form& f)
{
    // Clearing the pointer keeps a later form at the same address from being taken for the main
    // form.
    if (&f == main_form_) main_form_ = nullptr;
    const auto it = windows_.find(&f);
    if (it == windows_.end()) return;
    form_window* w = it->second;
    // The entry goes first, so notices raised while the window hides no longer find it.
    windows_.erase(it);
    w->detach();
    w->hide();
    // The window may be running the event handler that released its form.
    w->deleteLater();
}

void qt_host::control_destroyed(platform::control& c)
{
    // The drag goes on with its own copy of the data; only the pointer to its source is dropped.
    if (drag_ && drag_->source == &c) drag_->source = nullptr;
    for (auto& [f, w] : windows_)
        w->control_gone(c);
}

int qt_host::run_modal(platform::form& f)
{
    form_window& w = window_for(f);
    QEventLoop loop;
    w.set_modal_loop(&loop);
    w.setWindowModality(Qt::ApplicationModal);
    w.sync();
    w.show();
    w.raise();
    w.activateWindow();
    // Showing the form may already have hidden it or set its result. The loop is skipped then,
    // because an exit requested before exec() would be lost and the loop would not end.
    if (f.visible() && f.modal_result() == platform::mr::none) loop.exec();
    // The form may be gone once the loop ends.
    if (windows_.count(&f)) {
        w.set_modal_loop(nullptr);
        // Qt lifts the blocked state of the other windows only when the modal window is hidden; a
        // modality reset on a visible window would leave them deaf to the mouse.
        w.hide();
        w.setWindowModality(Qt::NonModal);
        return f.modal_result();
    }
    // A form destroyed during its own loop has no result left to read, so it counts as cancelled.
    return platform::mr::cancel;
}

void qt_host::show_popup(platform::popup_menu& menu, platform::point screen)
{
    platform::form* owner = menu.owner_form();
    form_window* w = nullptr;
    if (owner)
        if (auto it = windows_.find(owner); it != windows_.end()) w = it->second;
    if (!w) return;
    QMenu qmenu(w);
    w->set_popup_root(&menu);
    w->fill_menu(&qmenu, menu);
    // The form's model places popups at its own left/top plus a client point; the window knows where
    // that client point really is on the screen.
    const QPoint global = w->client()->mapToGlobal(QPoint(screen.x - owner->left(), screen.y - owner->top()));
    qmenu.exec(global);
    // The menu runs its own event loop, in which the owner may have been destroyed; w is used only
    // if the owner still has a window.
    if (windows_.count(owner)) w->set_popup_root(nullptr);
}

void qt_host::timer_started(platform::timer& t)
{
    // Starting a running timer replaces its QTimer, so a new interval counts from now.
    timer_stopped(t);
    auto* q = new QTimer(this);
    // An interval of 0 would make Qt fire on every turn of the loop, so 1 ms is the minimum.
    q->setInterval(std::max(1, t.interval()));
    connect(q, &QTimer::timeout, this, [this, timer = &t, q] {
        const auto it = timers_.find(timer);
        // Only the QTimer currently registered may fire; the map is checked before the platform
        // timer is touched, as it may have been stopped or restarted.
        if (it != timers_.end() && it->second == q) timer->fire();
    });
    timers_[&t] = q;
    q->start();
}

void qt_host::timer_stopped(platform::timer& t)
{
    const auto it = timers_.find(&t);
    if (it == timers_.end()) return;
    if (QTimer* q = it->second) {
        q->stop();
        q->deleteLater(); // it may be the timer whose timeout is running
    }
    timers_.erase(it);
}

bool qt_host::is_gui_thread() const
{
    return QThread::currentThread() == thread();
}

void qt_host::post(std::function<void()> fn)
{
    if (!fn) return;
    // Queued delivery runs fn on the host's thread in a later turn of the loop, even when post()
    // is called from that thread. Calls still pending when the host is destroyed are dropped.
    QMetaObject::invokeMethod(
        this, [fn = std::move(fn)] { platform::dispatch(fn); }, Qt::QueuedConnection);
}

void qt_host::process_messages()
{
    // From any other thread this does nothing.
    if (!is_gui_thread()) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int qt_host::run(platform::form& main_form)
{
    main_form_ = &main_form;
    main_form.show();
    // The form may close itself while it is being shown; an exit() before exec() has no effect, so
    // the loop must not start.
    if (!main_form.visible()) return 0;
    const int code = QApplication::exec();
    main_form_ = nullptr;
    return code;
}

QMainWindow* qt_host::window_of(const platform::form& f) const
{
    const auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second;
}

std::vector<platform::form*> qt_host::forms() const
{
    std::vector<platform::form*> out;
    for (const auto& [f, w] : windows_)
        if (w->model()) out.push_back(w->model());
    return out;
}

QWidget* qt_host::widget_of(const platform::control& c) const
{
    platform::form* f = c.owner_form();
    // A control without a form is treated like one whose form has no window.
    const auto it = f ? windows_.find(f) : windows_.end();
    return it == windows_.end() ? nullptr : it->second->widget_of(c);
}

QAction* qt_host::action_of(const platform::menu_item& item) const
{
    platform::form* f = item.owner_form();
    const auto it = f ? windows_.find(f) : windows_.end();
    return it == windows_.end() ? nullptr : it->second->action_of(item);
}

void qt_host::sync_now()
{
    for (auto& [f, w] : windows_)
        w->sync();
}

std::unique_ptr<platform::media_player> qt_host::create_media_player()
{
    return std::make_unique<qt_media_player>(*this);
}

platform::printer& qt_host::current_printer()
{
    return printer();
}

qt_printer& qt_host::printer()
{
    // The printer is made on first use and then kept, so the dialogs and current_printer() share
    // its settings.
    if (!printer_) printer_ = std::make_unique<qt_printer>();
    return *printer_;
}

} // namespace qt
