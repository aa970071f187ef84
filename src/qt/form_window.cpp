/*
 * Mirrors a platform form into a Qt main window and carries window changes back to the form. A
 * full pass runs through sync(): menus and status text first, then geometry and window state, then
 * the widgets, and last the layout. schedule_sync() folds a run of requests into one queued pass,
 * and sync_control() asks for such a pass when updating one control is not enough. The maps are
 * keyed by raw model pointers, so control_gone() and detach() have to drop entries as the model
 * goes. applied_ remembers the rectangle both sides last agreed on, which stops a change from
 * bouncing between window and form.
 */
#include "qt/form_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/host.h"
#include "platform/panels.h"
#include "platform/user_input.h"
#include "qt/control_layout.h"
#include "qt/control_widgets.h"
#include "qt/custom_widgets.h"
#include "qt/drawn_widgets.h"
#include "qt/fonts.h"
#include "qt/grid_widget.h"
#include "qt/key_map.h"
#include "qt/qt_host.h"

namespace qt {

// Sorts by kind, with native widgets as the default case. A custom control asks its registered
// family, and one whose type has no family counts as drawn.
bool is_drawn(const platform::control& c)
{
    using platform::control_kind;
    switch (c.kind()) {
    case control_kind::custom: {
        const custom_widget_family* family = custom_widgets().find(c.custom_type());
        return !family || family->drawn;
    }
    case control_kind::label:
    case control_kind::panel:
    case control_kind::status_bar:
    case control_kind::draw_grid:
    case control_kind::paint_box:
    case control_kind::image:
        return true;
    default:
        return false;
    }
}

namespace {
// Everything of a menu tree the menu bar shows, to rebuild it only when something changed.
void signature(const platform::menu_item& item, std::string& out)
{
    // The caption ends with a control character, so its text does not run into the state digit
    // that follows.
    out += item.caption;
    out += '\x1f';
    // Packs the three flags into one digit: visible and checked but disabled gives 1 + 4, so '5'.
    out += static_cast<char>('0' + (item.visible ? 1 : 0) + (item.enabled ? 2 : 0) + (item.checked ? 4 : 0));
    out += std::to_string(item.shortcut.key) + ',' + std::to_string(item.shortcut.shift);
    // The brackets record the nesting. Without them, moving an item into its neighbour's sub-menu
    // could leave the string unchanged.
    out += '(';
    for (std::size_t i = 0; i < item.count(); ++i)
        signature(item.item(i), out);
    out += ')';
}

// Compares addresses and does not read through `wanted`, so it may be asked about an item that has
// already been destroyed.
bool contains(const platform::menu_item& root, const platform::menu_item* wanted)
{
    if (&root == wanted) return true;
    for (std::size_t i = 0; i < root.count(); ++i)
        if (contains(root.item(i), wanted)) return true;
    return false;
}

// Searches depth first, so a status bar nested in a panel is found as well as one directly on the
// form.
platform::status_bar* find_status_bar(const platform::control_parent& p)
{
    for (const auto& c : p.children()) {
        if (auto* s = dynamic_cast<platform::status_bar*>(c.get())) return s;
        if (auto* inner = dynamic_cast<const platform::control_parent*>(c.get()))
            if (auto* s = find_status_bar(*inner)) return s;
    }
    return nullptr;
}
} // namespace

form_window::form_window(qt_host& host, platform::form& f)
    : host_(host), form_(&f), client_(new client_widget(*this))
{
    setCentralWidget(client_);
    // Closing must not delete the window: closeEvent() leaves the decision to the form, which may
    // show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Keeps the menu bar inside the window on every desktop, since the height calculations below
    // add it to the client height.
    menuBar()->setNativeMenuBar(false);
}

form_window::~form_window() = default;

// Clearing form_ is what turns later calls into no-ops: a sync still queued, or a move or close
// event arriving afterwards, checks it before touching the model.
void form_window::detach()
{
    form_ = nullptr;
    widgets_.clear();
    models_.clear();
    actions_.clear();
    popup_root_ = nullptr;
    press_target_ = nullptr;
}

QWidget* form_window::client() const
{
    return client_;
}

void form_window::schedule_sync()
{
    // A pass is already queued and will read the model's state when it runs, so further requests
    // add nothing.
    if (sync_pending_) return;
    sync_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, not after it, so that a change made during sync() can queue
            // another one.
            sync_pending_ = false;
            platform::dispatch([this] { sync(); });
        },
        Qt::QueuedConnection);
}

// The order matters. Menu bar and status line come before apply_geometry(), which adds their
// heights to the client height, and the widgets exist before fit_to_controls() lays the controls
// out.
void form_window::sync()
{
    if (!form_) return;
    setWindowTitle(qstr(form_->caption()));
    setEnabled(form_->enabled);
    rebuild_menu_bar();
    sync_status_text();
    apply_geometry();
    apply_window_state();
    ensure_widgets(*form_, client_);
    fit_to_controls();
    client_->update();
}

// Records the program's place once and then just the latest layout place. A control at left 10
// that the layout moves to 40 and later to 60 keeps own at 10 while laid_out becomes 60. If the
// program moves it to 25 in between, the bounds no longer match laid_out and 25 becomes the new
// own place.
void form_window::place(platform::control& c, const platform::rect& r)
{
    const auto it = places_.find(&c);
    // A control that someone else placed since the layout moved it has that place as its own now.
    if (it == places_.end() || !(it->second.laid_out == c.bounds()))
        places_[&c] = {c.bounds(), r};
    else
        it->second.laid_out = r;
    c.set_bounds(r.left, r.top, r.width(), r.height());
}

namespace {
// A strip at the left or right edge is as deep as it is wide; for other alignments the depth is
// the height.
bool across_width(const platform::control& c)
{
    return c.alignment() == platform::align::left || c.alignment() == platform::align::right;
}
int depth_of(const platform::control& c)
{
    return across_width(c) ? c.width() : c.height();
}
void set_depth(platform::control& c, int depth)
{
    if (across_width(c))
        c.set_width(depth);
    else
        c.set_height(depth);
}
} // namespace

// Works like place(), with one number instead of a rectangle: a strip of depth 30 deepened to 60
// and then 90 keeps own at 30, unless something else changed its depth in between.
void form_window::grow_strip(platform::control& c, int size)
{
    const auto it = depths_.find(&c);
    if (it == depths_.end() || it->second.laid_out != depth_of(c))
        depths_[&c] = {depth_of(c), size};
    else
        it->second.laid_out = size;
    set_depth(c, size);
}

// Tells the layout's changes from the program's by comparing the current value with laid_out. On a
// match the own value is put back; on a mismatch the program has spoken since, and the entry is
// dropped so that its value stands.
void form_window::restore_own_places()
{
    for (auto it = depths_.begin(); it != depths_.end();) {
        // The keys are const for lookups, but place() and grow_strip() took these controls as
        // non-const, so casting back is valid.
        platform::control& c = *const_cast<platform::control*>(it->first);
        if (it->second.laid_out != depth_of(c)) {
            it = depths_.erase(it); // the program sized it since
            continue;
        }
        set_depth(c, it->second.own);
        // The entry stays, now recording the own depth as current. If the program later changes
        // the depth, the next pass sees the difference and forgets the entry.
        it->second.laid_out = it->second.own;
        ++it;
    }
    for (auto it = places_.begin(); it != places_.end();) {
        platform::control& c = *const_cast<platform::control*>(it->first);
        if (!(it->second.laid_out == c.bounds())) {
            it = places_.erase(it); // the program placed it since
            continue;
        }
        const platform::rect own = it->second.own;
        c.set_bounds(own.left, own.top, own.width(), own.height());
        it->second.laid_out = own; // its own place now, until the layout moves it again
        ++it;
    }
}

// Measures the controls from their own places, sets the window's minimum size and enlarges the
// form if its client area is too small. With a need of 400 by 300, a menu bar of 20 and a status
// line of 18, the minimum is 400 by 338; a client area of 350 by 320 grows to 400 by 320. It
// expects form_ to be set, as sync() has checked.
void form_window::fit_to_controls()
{
    if (laying_out_) return;
    // While this is set, sync_control() does not queue a pass for the moves the layout itself
    // makes; otherwise each layout could cause the next one.
    laying_out_ = true;
    restore_own_places();
    QSize need = lay_out_controls(*this, *form_);
    // The menu bar's entries can need more width than the controls do.
    if (form_->has_menu()) need.setWidth(std::max(need.width(), menuBar()->sizeHint().width()));
    int extra = 0;
    if (form_->has_menu()) extra += menuBar()->sizeHint().height();
    if (showing_status_) extra += statusBar()->sizeHint().height();
    setMinimumSize(need.width(), need.height() + extra);
    if (form_->client_width() < need.width() || form_->client_height() < need.height()) {
        form_->set_client_size(std::max(form_->client_width(), need.width()),
                               std::max(form_->client_height(), need.height()));
        // The strips follow the wider window: their controls may wrap less now.
        lay_out_controls(*this, *form_);
        // Enlarging the client area changes the form's outer bounds, so the window has to be
        // resized to match.
        apply_geometry();
    }
    laying_out_ = false;
}

// Moves and resizes the window to the form's bounds, unless they equal what was last applied. The
// first call goes through regardless, because geometry_known_ is still false.
void form_window::apply_geometry()
{
    const platform::rect model{form_->left(), form_->top(), form_->left() + form_->width(),
                               form_->top() + form_->height()};
    if (geometry_known_ && model == applied_) return;
    if (geometry_known_ && isMaximized() && form_->state() == platform::form::window_state::maximized) {
        // A maximised window keeps the desktop's size, as it would on the platform: bounds given now
        // (a configuration that is loaded) do not take it out of its state, and the form learns the
        // size it has instead of laying out for the one it was given.
        report_geometry();
        return;
    }
    applied_ = model;
    geometry_known_ = true;
    int extra = 0;
    // isVisibleTo() answers for a window that is not on screen yet, where isVisible() would be
    // false and the menu bar's height would be lost.
    if (menuBar()->isVisibleTo(this)) extra += menuBar()->sizeHint().height();
    if (showing_status_) extra += statusBar()->sizeHint().height();
    move(form_->left(), form_->top());
    // Qt's size includes the menu bar and status line while the form's client size does not:
    // client height 300 with bars of 20 and 18 gives 338. The lower bound of 1 keeps an empty form
    // from asking for a zero size.
    resize(std::max(1, form_->client_width()), std::max(1, form_->client_height() + extra));
}

void form_window::apply_window_state()
{
    using state = platform::form::window_state;
    const bool on_top = form_->stay_on_top();
    // Compared first because changing a window flag hides the window in Qt, which would flicker on
    // each pass.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on_top) {
        // A new flag takes effect when the window is shown again.
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
        if (shown) show();
    }
    const Qt::WindowStates now = windowState();
    // Minimised is tested first, since a window minimised from the maximised state carries both
    // flags.
    const state current = now.testFlag(Qt::WindowMinimized)   ? state::minimized
                          : now.testFlag(Qt::WindowMaximized) ? state::maximized
                                                              : state::normal;
    if (current == form_->state()) return;
    // Replaces just these two flags, so that others, such as the active state, survive.
    Qt::WindowStates wanted = now & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (form_->state() == state::minimized) wanted |= Qt::WindowMinimized;
    if (form_->state() == state::maximized) wanted |= Qt::WindowMaximized;
    setWindowState(wanted);
}

// Passes the window's actual size to the form, then its client size. Nothing is reported before
// the form's bounds have been applied once, or Qt's initial geometry would overwrite them.
void form_window::report_geometry()
{
    if (!form_ || !geometry_known_) return;
    const QRect frame = frameGeometry();
    const platform::rect now{frame.left(), frame.top(), frame.left() + frame.width(),
                             frame.top() + frame.height()};
    platform::form& f = *form_;
    if (now.width() != f.width() || now.height() != f.height()) {
        // Set before the form is asked. If it stays at 400 wide while the window is at 500,
        // applied_ says 500, so the scheduled sync sees a difference and puts the window back.
        applied_ = now;
        platform::user_resize(f, now.width(), now.height());
        if (f.width() != now.width() || f.height() != now.height()) {
            // The window refused the size (its on_can_resize): the next sync applies the one it took.
            schedule_sync();
            return;
        }
    }
    // The client area can change while the frame does not, for instance when the menu bar appears.
    if (client_->width() != f.client_width() || client_->height() != f.client_height())
        platform::report_client_size(f, client_->width(), client_->height());
    // Taken from the form after it was told, so the next apply_geometry() finds nothing to do.
    applied_ = {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
}

void form_window::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (!form_ || !geometry_known_ || !isVisible()) return;
    const QPoint at = frameGeometry().topLeft();
    // The form is already there, as after a move() from apply_geometry(), so there is no user move
    // to report.
    if (at.x() == form_->left() && at.y() == form_->top()) return;
    platform::user_move(*form_, at.x(), at.y());
    applied_ = {form_->left(), form_->top(), form_->left() + form_->width(), form_->top() + form_->height()};
}

void form_window::sync_status_text()
{
    // A status bar control on the form takes over the text; the window's own line would be a
    // second one.
    const bool want = !form_->status_text().empty() && !find_status_bar(*form_);
    if (want) {
        statusBar()->showMessage(qstr(form_->status_text()));
        statusBar()->show();
    } else if (showing_status_) {
        // Reached only if the line was shown before, because statusBar() creates a status bar on
        // first use.
        statusBar()->clearMessage();
        statusBar()->hide();
    }
    showing_status_ = want;
}

// Compares the menu's signature with the last one and rebuilds the bar on a difference. While
// menus_ is empty the bar is built again on each call.
void form_window::rebuild_menu_bar()
{
    std::string now;
    signature(form_->menu(), now);
    if (now == menu_signature_ && !menus_.empty()) return;
    menu_signature_ = std::move(now);
    menuBar()->clear();
    // Deletion waits for the event loop, as one of these menus may still be running a handler. The
    // pointers clear themselves if a menu has gone already.
    for (auto& m : menus_)
        if (m) m->deleteLater();
    menus_.clear();
    actions_.clear();
    platform::menu_item& root = form_->menu();
    for (std::size_t i = 0; i < root.count(); ++i) {
        platform::menu_item& top = root.item(i);
        if (!top.visible || top.is_separator()) continue;
        if (top.count() == 0) {
            // A menu bar entry without sub-items acts at once.
            QAction* a = menuBar()->addAction(qstr(top.caption));
            a->setEnabled(top.enabled);
            // The captured item pointer may outlive the item, so live_item() is asked before it is
            // used.
            connect(a, &QAction::triggered, this, [this, item = &top] {
                if (live_item(item)) item->click();
            });
            actions_[&top] = a;
            continue;
        }
        auto* menu = new QMenu(qstr(top.caption), this);
        menus_.emplace_back(menu);
        fill_menu(menu, top);
        menu->menuAction()->setEnabled(top.enabled);
        menuBar()->addMenu(menu);
        actions_[&top] = menu->menuAction();
        // Refilled just before opening, so the entries show the item's state at that moment.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, item = &top] {
            if (live_item(item)) fill_menu(menu, *item);
        });
    }
    menuBar()->setVisible(form_->has_menu());
}

void form_window::fill_menu(QMenu* menu, platform::menu_item& item)
{
    // QMenu::clear() does not delete sub-menus, so those made by the previous fill are removed
    // here. Direct children suffice, since deeper ones go with their parents.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    menu->clear();
    for (std::size_t i = 0; i < item.count(); ++i) {
        platform::menu_item& child = item.item(i);
        if (!child.visible) continue;
        if (child.is_separator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (child.count() > 0) {
            auto* sub = new QMenu(qstr(child.caption), menu);
            fill_menu(sub, child);
            menu->addMenu(sub);
            action = sub->menuAction();
            connect(sub, &QMenu::aboutToShow, this, [this, sub, at = &child] {
                if (live_item(at)) fill_menu(sub, *at);
            });
        } else {
            action = menu->addAction(qstr(child.caption));
            // Qt shows a check mark just on checkable actions, so an item that is checked now must
            // be checkable even if clicking does not toggle it.
            action->setCheckable(child.checked || child.auto_check || child.radio_item);
            action->setChecked(child.checked);
            action->setShortcut(sequence_of(child.shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this, [this, at = &child] {
                if (live_item(at)) at->click();
            });
        }
        action->setEnabled(child.enabled);
        action->setStatusTip(qstr(child.hint));
        connect(action, &QAction::hovered, this, [this, at = &child] {
            // form_ needs its own check: live_item() can also succeed through the popup root when
            // there is no form.
            if (form_ && live_item(at)) platform::hover(*form_, *at);
        });
        actions_[&child] = action;
    }
}

bool form_window::live_item(const platform::menu_item* item) const
{
    if (form_ && contains(form_->menu(), item)) return true;
    return popup_root_ && contains(*popup_root_, item);
}

// Returns nullptr both for an item without an entry and for one whose action has been deleted,
// since the map holds guarded pointers.
QAction* form_window::action_of(const platform::menu_item& item) const
{
    const auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second.data();
}

// Makes missing widgets and updates the existing ones, parents first, because each widget is the
// Qt parent for the controls inside it.
void form_window::ensure_widgets(platform::control_parent& parent, QWidget* parent_widget)
{
    for (const auto& child : parent.children()) {
        platform::control& c = *child;
        QWidget* w = widget_of(c);
        if (!w) {
            w = make_control_widget(*this, c, parent_widget);
            // Both maps are filled together; input finds its control through models_, and updates
            // find their widget through widgets_.
            widgets_[&c] = w;
            models_[w] = &c;
        }
        update_control_widget(*w, c);
        // Raising each child in turn makes the stacking follow the list: the last child ends up on
        // top.
        w->raise();
        if (auto* inner = dynamic_cast<platform::control_parent*>(&c)) ensure_widgets(*inner, w);
    }
}

void form_window::sync_control(platform::control& c)
{
    QWidget* w = widget_of(c);
    if (!w) {
        schedule_sync();
        return;
    }
    // A control that appears, or changes its place or size, may need the others to make room; so may a
    // label whose new text is wider or narrower (the layout sizes labels to their text).
    bool moves = w->isVisibleTo(w->parentWidget()) != c.visible() ||
                 w->geometry() != QRect(c.left(), c.top(), c.width(), c.height());
    const bool label = c.kind() == platform::control_kind::label;
    // Measured before the update and compared after it: a label going from 60 to 90 wide needs a
    // new layout even if its bounds have not changed yet.
    const QSize text_size = label ? w->sizeHint() : QSize();
    update_control_widget(*w, c);
    if (label && w->sizeHint() != text_size) moves = true;
    if (auto* inner = dynamic_cast<platform::control_parent*>(&c)) ensure_widgets(*inner, w);
    if (moves && !laying_out_) schedule_sync();
}

// Drops the map entries for a widget and those nested in it. The caller has already removed the
// widget's own entry from widgets_, and the widget must still be alive for the ancestor test.
void form_window::forget_widget(QWidget* w)
{
    models_.erase(w);
    // Widgets of controls inside it go with it.
    for (auto it = models_.begin(); it != models_.end();) {
        if (w->isAncestorOf(it->first)) {
            widgets_.erase(it->second);
            it = models_.erase(it);
        } else {
            ++it;
        }
    }
}

// Unmaps the control before its widget goes, so events that reach the widget until its deferred
// deletion find no model. The recorded places are erased first, as they do not depend on a widget.
void form_window::control_gone(platform::control& c)
{
    places_.erase(&c);
    depths_.erase(&c);
    const auto it = widgets_.find(&c);
    if (it == widgets_.end()) return;
    QWidget* w = it->second;
    widgets_.erase(it);
    forget_widget(w);
    if (press_target_ == &c) press_target_ = nullptr;
    // The widget may be running the very event handler that removed its control.
    w->hide();
    w->deleteLater();
}

void form_window::repaint_part(platform::control* c)
{
    if (!c) {
        client_->update();
        return;
    }
    if (QWidget* w = widget_of(*c)) {
        // A scroll area paints on its viewport; updating the outer widget would not redraw the
        // cells.
        if (auto* grid = dynamic_cast<grid_widget*>(w))
            grid->viewport()->update();
        else
            w->update();
    }
}

QWidget* form_window::widget_of(const platform::control& c) const
{
    const auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

platform::control* form_window::model_of_widget(const QWidget* w) const
{
    const auto it = models_.find(w);
    return it == models_.end() ? nullptr : it->second;
}

// Climbs from the widget towards this window, so an inner part such as a grid's viewport or editor
// leads to the grid's control. Objects that are not widgets give nullptr.
platform::control* form_window::control_of(const QObject* o) const
{
    for (auto* w = qobject_cast<const QWidget*>(o); w && w != this; w = w->parentWidget())
        if (platform::control* c = model_of_widget(w)) return c;
    return nullptr;
}

void form_window::check_modal_end()
{
    if (!modal_loop_) return;
    // A detached form ends the loop too; nothing would be left to set a result.
    if (!form_ || form_->modal_result() != platform::mr::none || !form_->visible()) modal_loop_->quit();
}

void form_window::closeEvent(QCloseEvent* e)
{
    // The form decides: closing only hides it, through the model.
    e->ignore();
    // After detach() there is no form to ask, and the close request is simply ignored.
    if (form_) platform::user_close(*form_);
}

void form_window::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && form_) {
        // The user (or the desktop) maximised, minimised or restored the window.
        using state = platform::form::window_state;
        const Qt::WindowStates now = windowState();
        // With the form updated here, apply_window_state() finds both sides equal and does not set
        // the state again.
        form_->set_state(now.testFlag(Qt::WindowMinimized)   ? state::minimized
                         : now.testFlag(Qt::WindowMaximized) ? state::maximized
                                                             : state::normal);
    }
    // The event comes for losing activation as well; isActiveWindow() lets only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && form_) platform::activate(*form_);
}

} // namespace qt
