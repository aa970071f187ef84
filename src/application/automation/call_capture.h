// The host of an automation call: forwards everything to the host it replaces, but shows no message box
// and no dialog. Messages are kept as the call's failure text; questions and input boxes take their
// default answer unseen, dialogs are cancelled.
#pragma once
#include <string>
#include <vector>

#include "platform/host.h"

namespace application {

class call_capture : public platform::host
{
  public:
    /// Installs itself in place of the current host; the destructor puts that host back.
    call_capture();
    ~call_capture() override;
    call_capture(const call_capture&) = delete;
    call_capture& operator=(const call_capture&) = delete;

    /// The texts of the message boxes the call raised, in order.
    const std::vector<std::string>& messages() const { return messages_; }
    /// The host the call runs over (for the dialogs a client asks for).
    platform::host& inner() { return inner_; }

    platform::message_answer show_message(const platform::message_request& request) override;
    bool input_query(const platform::input_request&, std::string&) override { return false; }
    bool run_file_dialog(platform::file_dialog&) override { return false; }
    bool run_color_dialog(platform::color_dialog&) override { return false; }
    bool run_print_dialog(platform::print_dialog&) override { return false; }
    bool run_printer_setup(platform::printer_setup_dialog&) override { return false; }
    bool select_directory(const platform::directory_request&, std::string&) override { return false; }
    bool choose_item(const platform::choice_request&, int&) override { return false; }
    /// A modal form ends as cancelled at once.
    int run_modal(platform::form& f) override;
    void show_popup(platform::popup_menu&, platform::point) override {}

    void form_shown(platform::form& f) override { inner_.form_shown(f); }
    void form_hidden(platform::form& f) override { inner_.form_hidden(f); }
    void form_changed(platform::form& f) override { inner_.form_changed(f); }
    void control_changed(platform::control& c) override { inner_.control_changed(c); }
    void invalidate(platform::form& f, platform::control* c) override { inner_.invalidate(f, c); }
    void form_destroyed(platform::form& f) override { inner_.form_destroyed(f); }
    void control_destroyed(platform::control& c) override { inner_.control_destroyed(c); }
    void timer_started(platform::timer& t) override { inner_.timer_started(t); }
    void timer_stopped(platform::timer& t) override { inner_.timer_stopped(t); }
    bool is_gui_thread() const override { return inner_.is_gui_thread(); }
    void post(std::function<void()> fn) override { inner_.post(std::move(fn)); }
    void process_messages() override { inner_.process_messages(); }
    void set_cursor(platform::cursor_shape c) override { inner_.set_cursor(c); }
    platform::size screen_size() const override { return inner_.screen_size(); }
    platform::color system_color_value(platform::system_color c) const override
    {
        return inner_.system_color_value(c);
    }
    void set_clipboard_text(const std::string& text) override { inner_.set_clipboard_text(text); }
    std::optional<std::string> clipboard_text() const override { return inner_.clipboard_text(); }
    void set_clipboard_picture(const platform::clipboard_picture& p) override
    {
        inner_.set_clipboard_picture(p);
    }
    void start_drag(platform::control&, const platform::drag_data&) override {}
    platform::printer& current_printer() override { return inner_.current_printer(); }
    std::unique_ptr<platform::canvas> screen_canvas(platform::form* f) override
    {
        return inner_.screen_canvas(f);
    }
    std::vector<std::uint8_t> render_image(platform::size pixels, platform::image_format format,
                                           const std::function<void(platform::canvas&)>& draw) override
    {
        return inner_.render_image(pixels, format, draw);
    }
    /// An exception that escaped an event handler during the call: its text is kept as a message.
    void handle_exception(std::exception_ptr e) override;

  private:
    platform::host& inner_;
    std::vector<std::string> messages_;
};

} // namespace application
