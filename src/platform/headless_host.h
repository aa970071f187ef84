// A host without a display: it records every dialog in order and answers from a queue of scripted answers
// (unscripted: Cancel, or OK for a box with only OK); a virtual clock, a message queue, a clipboard.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/recording_printer.h"

namespace platform {

enum class dialog_kind {
    message,
    input,
    open_file,
    save_file,
    color,
    print,
    printer_setup,
    directory,
    modal_form,
    choice
};

/// One dialog as the headless host saw it.
struct dialog_record
{
    dialog_kind kind = dialog_kind::message;
    std::string caption; ///< message caption, input caption, file dialog title, form caption
    std::string text;    ///< message text, input prompt, file dialog filter, directory root
    std::string value;   ///< the proposed value: input text, file name, directory, chosen item; colour
                         ///< as #rrggbb
    bool confirmed = false;
};

/// A scripted answer for the next dialog.
struct scripted_answer
{
    enum class kind { message, cancel, ok, text, files, color, modal, choice };
    kind what = kind::cancel;
    message_answer answer = message_answer::cancel;
    std::vector<std::string> texts; ///< text: one; files: the chosen files
    platform::color colour = 0;
    std::function<int(form&)> modal;
    int filter_index = 0; ///< file dialogs: the filter the user picked (0: as proposed); list choices:
                          ///< the item picked
};

class headless_host : public host
{
  public:
    headless_host();
    ~headless_host() override;

    message_answer show_message(const message_request& request) override;
    bool input_query(const input_request& request, std::string& result) override;
    bool run_file_dialog(file_dialog& dialog) override;
    bool run_color_dialog(color_dialog& dialog) override;
    bool run_print_dialog(print_dialog& dialog) override;
    bool run_printer_setup(printer_setup_dialog& dialog) override;
    bool select_directory(const directory_request& request, std::string& result) override;
    bool choose_item(const choice_request& request, int& index) override;
    int run_modal(form& f) override;
    void show_popup(popup_menu& menu, point screen) override;

    void form_shown(form& f) override;
    void form_hidden(form& f) override;
    void form_changed(form&) override {}
    void control_changed(control&) override {}
    void invalidate(form& f, control* c) override;
    void form_destroyed(form& f) override;
    void control_destroyed(control& c) override;

    void timer_started(timer& t) override;
    void timer_stopped(timer& t) override;

    bool is_gui_thread() const override;
    void post(std::function<void()> fn) override;
    void process_messages() override;

    void set_cursor(cursor_shape c) override;
    size screen_size() const override { return screen_; }
    color system_color_value(system_color c) const override;
    void set_clipboard_text(const std::string& text) override;
    std::optional<std::string> clipboard_text() const override;
    void set_clipboard_picture(const clipboard_picture& picture) override;
    std::optional<std::vector<std::uint8_t>> clipboard_data(const std::string& format) const override;
    /// What a test puts on the clipboard by format; replaced by the next text or picture.
    void set_clipboard_data(const std::string& format, std::vector<std::uint8_t> bytes);
    void start_drag(control& source, const drag_data& data) override;
    printer& current_printer() override { return printer_; }

    // Scripting: answers are consumed in order by the dialogs that follow; an answer of the wrong kind
    // for a dialog raises std::logic_error (a test scripted the wrong sequence).
    /// The answer of the next message box (also Cancel/OK of other dialogs: ok/yes confirm).
    void script_answer(message_answer a);
    void script_cancel();
    /// Confirms the next dialog as it stands (file dialog with its proposed name, print dialogs).
    void script_ok();
    /// The text of an input box, the file of a file dialog, the folder of a directory dialog.
    void script_text(std::string text);
    void script_files(std::vector<std::string> files);
    /// A file chosen with the filter of the given 1-based index.
    void script_file(std::string name, int filter_index);
    void script_color(platform::color c);
    /// The item (0-based) picked in the next list choice before OK.
    void script_choice(int index);
    /// What the user does in the next modal form: the callback returns the modal result.
    void script_modal(std::function<int(form&)> user);
    std::size_t pending_answers() const;

    /// The message boxes shown so far, in order.
    std::vector<message_request> messages() const;
    /// The texts of the message boxes, in order.
    std::vector<std::string> message_texts() const;
    /// Every dialog (message boxes included), in order.
    std::vector<dialog_record> dialogs() const;
    /// Forgets the records, the scripted answers and the pending calls; resets cursor, clipboard and drag
    /// (the clock and its timers stay).
    void clear_messages();
    void reset() { clear_messages(); }

    // Virtual clock.
    std::int64_t now_ms() const { return now_; }
    /// Advances the clock, firing every due timer in time order (a timer due at the same time as the
    /// end fires); queued calls run between timer events.
    void advance(std::int64_t ms);
    std::size_t running_timers() const;

    // Threads.
    /// Makes the calling thread the GUI thread (the creating thread is the first).
    void set_gui_thread();
    /// Processes messages until pred() is true or the real-time limit passes; returns pred().
    bool process_until(const std::function<bool()>& pred, int limit_ms = 5000);

    // State for assertions.
    cursor_shape cursor() const { return cursor_; }
    const std::vector<cursor_shape>& cursor_history() const { return cursors_; }
    const std::optional<clipboard_picture>& clipboard_picture_data() const { return picture_; }
    /// The drag a control started and no test has dropped yet.
    const std::optional<drag_data>& pending_drag() const { return drag_; }
    control* drag_source() const { return drag_source_; }
    void clear_drag();
    void set_screen_size(size s) { screen_ = s; }
    recording_printer& test_printer() { return printer_; }
    /// The popup menus shown, in order.
    const std::vector<popup_menu*>& popups_shown() const { return popups_; }
    /// Repaint requests so far.
    int invalidations() const { return invalidations_; }

    /// The built-in instance used when no other host is installed.
    static headless_host& instance();

  private:
    std::optional<scripted_answer> next_answer();
    void record(dialog_record r);
    /// A dialog that gives back one text: a text answer, or with a plain confirmation the text it
    /// started with.
    bool answer_text_dialog(dialog_record r, const std::string& preset, std::string& result,
                            const char* what);
    /// A dialog that is only confirmed or refused.
    bool answer_plain_dialog(dialog_record r, const char* what);

    mutable std::mutex mutex_;
    std::deque<scripted_answer> answers_;
    std::vector<message_request> messages_;
    std::vector<dialog_record> dialogs_;
    std::deque<std::function<void()>> queue_;
    std::thread::id gui_thread_;

    struct timer_entry
    {
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };
    std::map<timer*, timer_entry> timers_;
    std::uint64_t timer_order_ = 0;
    std::int64_t now_ = 0;

    cursor_shape cursor_ = cursor_shape::arrow;
    std::vector<cursor_shape> cursors_;
    std::optional<std::string> clipboard_;
    std::optional<clipboard_picture> picture_;
    std::map<std::string, std::vector<std::uint8_t>> clipboard_formats_;
    std::optional<drag_data> drag_;
    control* drag_source_ = nullptr;
    size screen_{1280, 1024};
    recording_printer printer_;
    std::vector<popup_menu*> popups_;
    int invalidations_ = 0;
};

} // namespace platform
