// The Qt window of one platform form: its menu bar, client area, status line and the widgets of its
// controls, kept in step with the form both ways.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "platform/geometry.h"

class QAction;
class QEventLoop;
class QInputEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace qt {

class qt_host;
class client_widget;

class form_window : public QMainWindow
{
  public:
    form_window(qt_host& host, platform::form& f);
    ~form_window() override;

    /// The form, or nullptr once it is destroyed.
    platform::form* model() const { return form_; }
    /// The form is being destroyed: the window forgets it and every control.
    void detach();

    /// Brings caption, bounds, menus, status text and every control's widget up to date.
    void sync();
    /// Syncs on the next turn of the event loop (many model changes come in a row).
    void schedule_sync();
    /// Updates the widget of one control (made when it does not exist yet).
    void sync_control(platform::control& c);
    /// The control is being destroyed: its widget goes.
    void control_gone(platform::control& c);
    /// Repaints the client area or a control.
    void repaint_part(platform::control* c);

    QWidget* widget_of(const platform::control& c) const;
    /// The control of exactly this widget, or nullptr.
    platform::control* model_of_widget(const QWidget* w) const;
    /// The control of a widget or of the nearest parent widget that stands for one.
    platform::control* control_of(const QObject* o) const;
    QAction* action_of(const platform::menu_item& item) const;
    QWidget* client() const;
    qt_host& host() const { return host_; }

    // Modal runs.
    void set_modal_loop(QEventLoop* loop) { modal_loop_ = loop; }
    /// Ends the modal loop when the form has a modal result or was hidden.
    void check_modal_end();

    /// The layout moves or sizes a free control: it keeps the place the program gave it.
    void place(platform::control& c, const platform::rect& r);
    /// The layout makes a strip (a control aligned to an edge) `size` deep across its edge, to hold its
    /// controls: it keeps the depth the program gave it.
    void grow_strip(platform::control& c, int size);
    /// Input events of this window's widgets, from the host's application-wide filter; true consumes.
    bool handle_input(QWidget* receiver, QEvent* e);
    /// The client area was resized or the window moved: tells the form.
    void report_geometry();

    // Menus.
    /// Fills a Qt menu with the visible sub-items of a menu item (separators, sub-menus, actions).
    void fill_menu(QMenu* menu, platform::menu_item& item);
    /// Whether an item still belongs to the form's main menu or to the popup being shown.
    bool live_item(const platform::menu_item* item) const;
    void set_popup_root(platform::menu_item* root) { popup_root_ = root; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void ensure_widgets(platform::control_parent& parent, QWidget* parent_widget);
    void rebuild_menu_bar();
    void apply_geometry();
    /// Gives the window the form's stay-on-top flag and its normal, minimised or maximised state.
    void apply_window_state();
    /// Places the controls through the layout and keeps the window large enough to show them.
    void fit_to_controls();
    /// Before a layout: each free control that a layout moved or sized, and that the program has not
    /// placed since, goes back to the place the program gave it, so that a control that made room for
    /// a wider neighbour returns when the neighbour narrows again. A strip that the layout deepened
    /// goes back to its own depth likewise: it holds one row again when its controls fit one row.
    void restore_own_places();
    void sync_status_text();
    bool key_press(QWidget* receiver, QKeyEvent* e);
    bool key_release(QWidget* receiver, QKeyEvent* e);
    bool mouse_event(QWidget* receiver, QMouseEvent* e);
    void forget_widget(QWidget* w);
    bool seen_before(QWidget* receiver, const QInputEvent* e);

    qt_host& host_;
    platform::form* form_;
    client_widget* client_;
    std::unordered_map<const platform::control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, platform::control*> models_;
    std::unordered_map<const platform::menu_item*, QPointer<QAction>> actions_;
    /// Per free control that a layout moved, the place the program gave it and the one the layout gave.
    struct places
    {
        platform::rect own, laid_out;
    };
    std::unordered_map<const platform::control*, places> places_;
    /// Per strip that a layout deepened, the depth the program gave it and the one the layout gave.
    struct depths
    {
        int own, laid_out;
    };
    std::unordered_map<const platform::control*, depths> depths_;
    std::vector<QPointer<QMenu>> menus_;
    std::string menu_signature_;
    platform::menu_item* popup_root_ = nullptr;
    platform::rect applied_{};
    bool geometry_known_ = false;
    bool sync_pending_ = false;
    bool laying_out_ = false;
    bool showing_status_ = false;
    QEventLoop* modal_loop_ = nullptr;
    // The control that got the last button press, to tell a click (press and release on it) apart.
    platform::control* press_target_ = nullptr;
    bool press_on_client_ = false;
    const QEvent* last_event_ = nullptr;
    int last_event_type_ = 0;
    unsigned long long last_event_time_ = 0;
    QPointer<QWidget> last_receiver_;
};

/// Whether a control is drawn by the program (its mouse and keys go through the form's model) rather
/// than a native widget with its own input handling.
bool is_drawn(const platform::control& c);

} // namespace qt
