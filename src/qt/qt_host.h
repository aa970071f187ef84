// The Qt host: shows the platform's forms as Qt windows, runs its dialogs, timers and messages on the Qt
// event loop and gives it the desktop's clipboard, cursor, screen, colours and drag and drop.
#pragma once
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/host.h"

class QAction;
class QMainWindow;
class QTimer;
class QWidget;

namespace qt {

class form_window;
class qt_printer;

class qt_host : public QObject, public platform::host
{
  public:
    /// Needs the QApplication to exist; installs the font substitutions. Install it with set_host.
    qt_host();
    ~qt_host() override;

    platform::message_answer show_message(const platform::message_request& request) override;
    bool input_query(const platform::input_request& request, std::string& result) override;
    bool run_file_dialog(platform::file_dialog& dialog) override;
    bool run_color_dialog(platform::color_dialog& dialog) override;
    bool run_print_dialog(platform::print_dialog& dialog) override;
    bool run_printer_setup(platform::printer_setup_dialog& dialog) override;
    bool select_directory(const platform::directory_request& request, std::string& result) override;
    bool choose_item(const platform::choice_request& request, int& index) override;
    int run_modal(platform::form& f) override;
    void show_popup(platform::popup_menu& menu, platform::point screen) override;

    void form_shown(platform::form& f) override;
    void form_hidden(platform::form& f) override;
    void form_changed(platform::form& f) override;
    void control_changed(platform::control& c) override;
    void invalidate(platform::form& f, platform::control* c) override;
    void form_destroyed(platform::form& f) override;
    void control_destroyed(platform::control& c) override;

    void timer_started(platform::timer& t) override;
    void timer_stopped(platform::timer& t) override;

    bool is_gui_thread() const override;
    void post(std::function<void()> fn) override;
    void process_messages() override;

    void set_cursor(platform::cursor_shape c) override;
    platform::size screen_size() const override;
    platform::color system_color_value(platform::system_color c) const override;
    void set_clipboard_text(const std::string& text) override;
    std::optional<std::string> clipboard_text() const override;
    void set_clipboard_picture(const platform::clipboard_picture& picture) override;
    std::optional<std::vector<std::uint8_t>> clipboard_data(const std::string& format) const override;
    void start_drag(platform::control& source, const platform::drag_data& data) override;
    platform::printer& current_printer() override;
    std::unique_ptr<platform::media_player> create_media_player() override;
    /// A canvas on an offscreen image of the form's client size (or the screen's) with the real fonts.
    std::unique_ptr<platform::canvas> screen_canvas(platform::form* f) override;
    /// PNG, BMP and SVG through the painter; the metafile formats are not drawn here (empty result).
    std::vector<std::uint8_t> render_image(platform::size pixels, platform::image_format format,
                                           const std::function<void(platform::canvas&)>& draw) override;
    qt_printer& printer();

    /// Shows the main form and runs the event loop until it is hidden (closed); returns the loop's code.
    int run(platform::form& main_form);

    /// When set, message boxes go to this function instead of the screen (tests answer them).
    std::function<platform::message_answer(const platform::message_request&)> message_hook;

    // The widgets behind the model, for tests and for code that embeds Qt widgets.
    /// The window of a form (nullptr before it was first shown).
    QMainWindow* window_of(const platform::form& f) const;
    /// Every form that has a window.
    std::vector<platform::form*> forms() const;
    /// The widget of a control (nullptr when its form has no window yet).
    QWidget* widget_of(const platform::control& c) const;
    /// The action of a main menu or popup item of a shown form (nullptr when there is none).
    QAction* action_of(const platform::menu_item& item) const;
    /// Brings every window up to date with its form now (normally done on the next turn of the loop).
    void sync_now();

    /// The drag this process is running (read by the windows that receive it).
    struct running_drag
    {
        std::uint64_t serial = 0;
        platform::drag_data data;
        platform::control* source = nullptr;
    };
    const std::optional<running_drag>& current_drag() const { return drag_; }

    /// The private MIME type of a drag between the program's windows.
    static const char* drag_mime_type();

    /// The window of a form, made when it does not exist yet.
    form_window& window_for(platform::form& f);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unordered_map<const platform::form*, form_window*> windows_;
    std::unordered_map<platform::timer*, QPointer<QTimer>> timers_;
    std::unique_ptr<qt_printer> printer_;
    std::optional<running_drag> drag_;
    std::uint64_t drag_serial_ = 0;
    platform::form* main_form_ = nullptr;
    bool cursor_overridden_ = false;
};

/// The current host as the Qt host, or nullptr.
qt_host* current_qt_host();

} // namespace qt
