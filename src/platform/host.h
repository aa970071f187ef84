// The one backend interface: everything the program asks of the desktop goes through the current host.
// The headless host (the default) records and scripts; the Qt host shows real windows.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/colors.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/drag_drop.h"
#include "platform/geometry.h"

namespace platform {

class canvas;
class form;
class control;
class menu_item;
class popup_menu;
class timer;
class printer;
class file_dialog;
class color_dialog;
class print_dialog;
class printer_setup_dialog;

struct input_request
{
    std::string caption;
    std::string prompt;
    std::string value; ///< the text the box starts with
};

/// A choice of one item from a list (a drop-down list with OK and Cancel).
struct choice_request
{
    std::string caption;
    std::string prompt;
    std::vector<std::string> items;
    int index = 0; ///< the item selected when the dialog opens
};

struct directory_request
{
    std::string caption;
    std::string root;
    std::string directory; ///< the folder the dialog starts in
};

/// The form model is the truth. The host is told when a form is shown, hidden, changed, repainted or
/// destroyed and reads the model to build its widgets; it writes the user's input back through the entry
/// points of user_input.h, which the tests use as well. Every virtual function is called on the GUI
/// thread only (the free functions of the platform marshal calls from other threads), except post(),
/// is_gui_thread() and handle_exception() (which marshals its message box itself).
class host
{
  public:
    virtual ~host() = default;

    // Dialogs. Each returns the user's answer; Cancel leaves the out-values untouched.
    /// Shows a message box and returns the answer.
    virtual message_answer show_message(const message_request& request) = 0;
    /// A text input: true on OK with the text in `result`.
    virtual bool input_query(const input_request& request, std::string& result) = 0;
    /// An open or save dialog: on OK the host sets file_name, files and filter_index of the dialog
    /// (the default extension is added by file_dialog::execute, not by the host).
    virtual bool run_file_dialog(file_dialog& dialog) = 0;
    virtual bool run_color_dialog(color_dialog& dialog) = 0;
    virtual bool run_print_dialog(print_dialog& dialog) = 0;
    virtual bool run_printer_setup(printer_setup_dialog& dialog) = 0;
    virtual bool select_directory(const directory_request& request, std::string& result) = 0;
    /// A list choice: true on OK with the chosen item's index in `index`.
    virtual bool choose_item(const choice_request& request, int& index) = 0;
    /// Runs a form modally until its modal result is set (or it is closed: cancel); returns the result.
    /// The form is already marked visible (on_show has run); the host shows its window and, when the
    /// modal result is set (form_changed tells) or the form is hidden, ends the loop. 0 means "take the
    /// form's modal result".
    virtual int run_modal(form& f) = 0;
    /// Shows a popup menu at a screen point; the user's pick arrives as menu_item::click.
    virtual void show_popup(popup_menu& menu, point screen) = 0;

    // Forms: the backend creates, updates and drops its windows from these.
    virtual void form_shown(form& f) = 0;
    virtual void form_hidden(form& f) = 0;
    /// Caption, bounds, menu, controls or status text changed.
    virtual void form_changed(form& f) = 0;
    /// A control's state changed (its widget must follow).
    virtual void control_changed(control& c) = 0;
    /// A repaint of the client area (c == nullptr) or of one control.
    virtual void invalidate(form& f, control* c) = 0;
    /// The form (and with it its controls and menus) is being destroyed.
    virtual void form_destroyed(form& f) = 0;
    /// A control is being destroyed (its parent form may live on).
    virtual void control_destroyed(control& c) = 0;

    // Timers: the host calls timer::fire when a running timer's period has passed.
    virtual void timer_started(timer& t) = 0;
    virtual void timer_stopped(timer& t) = 0;

    // Threads and messages.
    virtual bool is_gui_thread() const = 0;
    /// Queues a call for the GUI thread; callable from any thread.
    virtual void post(std::function<void()> fn) = 0;
    /// Runs what is queued for the GUI thread (and window events in a real backend).
    virtual void process_messages() = 0;

    // Desktop services.
    virtual void set_cursor(cursor_shape c) = 0;
    virtual size screen_size() const = 0;
    virtual color system_color_value(system_color c) const = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::optional<std::string> clipboard_text() const = 0;
    virtual void set_clipboard_picture(const clipboard_picture& picture) = 0;
    /// Picture data of a format ("image/emf", "image/x-emf", "image/bmp"); none by default.
    virtual std::optional<std::vector<std::uint8_t>> clipboard_data(const std::string& format) const
    {
        (void)format;
        return std::nullopt;
    }
    /// A control starts a drag; the backend runs it and delivers the drop through user_input.h.
    virtual void start_drag(control& source, const drag_data& data) = 0;
    virtual printer& current_printer() = 0;
    /// A canvas on the screen (the form's, or the desktop's for nullptr) for measuring text and for
    /// drawing outside paint events. The default measures with the fixed metrics of recording_canvas.
    virtual std::unique_ptr<canvas> screen_canvas(form* f);
    /// Draws on an offscreen canvas of `pixels` and returns the result encoded as a png, bmp or svg file
    /// (the Qt backend renders with its painter). The default returns the text log of a recording canvas,
    /// one call a line, so that tests can read what was drawn.
    virtual std::vector<std::uint8_t> render_image(size pixels, image_format format,
                                                   const std::function<void(canvas&)>& draw);

    /// The application's default error handler: shows the text of an exception that escaped an event
    /// handler in an error box ("Unknown error" for one that is no std::exception).
    virtual void handle_exception(std::exception_ptr e);
};

/// The current host; a headless host until another is installed.
host& current_host();
/// Installs a host (not owned); nullptr returns to the built-in headless host.
void set_host(host* h);
/// The current host for a call that acts on a form or a control, which belong to the GUI thread. From
/// another thread it stops a debug build at an assertion and throws wrong_thread_error in a release
/// build, naming `what`; such calls go through synchronize.
host& gui_host(const char* what);

/// Runs an event handler as the host runs every event: an exception that escapes it is caught and given
/// to the host's default error handler. Returns false when the handler threw.
bool dispatch(const std::function<void()>& handler);

/// Calls a handler with arguments through dispatch. The handler is copied first, so that it may destroy
/// the object that holds it. Returns false when it threw (true when it is empty).
template <class F, class... Args> bool dispatch_call(const F& handler, Args&&... args)
{
    if (!handler) return true;
    const F call = handler;
    return dispatch([&] { call(std::forward<Args>(args)...); });
}

/// The application's title (the caption of error boxes).
std::string application_title();
void set_application_title(std::string title);

} // namespace platform
