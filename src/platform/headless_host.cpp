/*
 * Plays the user for code that opens dialogs: a dialog method takes the next scripted answer,
 * checks that its kind fits, hands back the result and leaves a record. With the script used up,
 * the dialog takes its default. Beside this run a virtual clock that moves only through advance()
 * and a call queue drained by process_messages(), which advance() and process_until() call. The
 * mutex covers the script, the records, the queue and the GUI thread id; clock, timers, clipboard,
 * cursor, drag and popups are used without it. It is not recursive, so no method holds it while
 * calling another that locks or while running a callback.
 */
#include "platform/headless_host.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/color_dialog.h"
#include "platform/control.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/print_dialogs.h"
#include "platform/timer.h"

namespace platform {

namespace {
using answer_kind = scripted_answer::kind;

// The answer has already left the queue when this throws, so the next dialog sees the one after
// it.
[[noreturn]] void wrong_answer(const char* dialog)
{
    throw std::logic_error(std::string("Scripted answer of the wrong kind for ") + dialog);
}

// OK-like answers of a message script (ok, yes, retry) confirm other dialogs; cancel and no refuse.
bool confirms(const scripted_answer& a)
{
    // A message answer of yes confirms a file or print dialog just as script_ok() does. The last
    // return covers kinds that carry data, which callers handle before they ask here.
    if (a.what == answer_kind::ok) return true;
    if (a.what == answer_kind::cancel) return false;
    if (a.what == answer_kind::message)
        return a.answer == message_answer::ok || a.answer == message_answer::yes ||
               a.answer == message_answer::retry;
    return false;
}

// Plain answers carry no text, colour or index, so a dialog accepting one falls back on the values
// it was opened with.
bool is_plain(const scripted_answer& a)
{
    return a.what == answer_kind::ok || a.what == answer_kind::cancel || a.what == answer_kind::message;
}
} // namespace

// The constructing thread becomes the GUI thread until set_gui_thread() is called from another.
headless_host::headless_host() : gui_thread_(std::this_thread::get_id()) {}

headless_host::~headless_host() = default;

headless_host& headless_host::instance()
{
    // Built on first use, so the thread that first gets here becomes its GUI thread.
    static headless_host the_host;
    return the_host;
}

// Removes at most one answer. Empty means the script has run out, and the caller then keeps its
// default instead of failing.
std::optional<scripted_answer> headless_host::next_answer()
{
    std::lock_guard lock(mutex_);
    if (answers_.empty()) return std::nullopt;
    scripted_answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void headless_host::record(dialog_record r)
{
    std::lock_guard lock(mutex_);
    dialogs_.push_back(std::move(r));
}

message_answer headless_host::show_message(const message_request& request)
{
    {
        // The box is logged before its answer is looked up, so a box that fails on a wrong answer
        // still appears in the records. The lock ends with this block because next_answer() takes
        // it again.
        std::lock_guard lock(mutex_);
        messages_.push_back(request);
        dialogs_.push_back({dialog_kind::message, request.caption, request.text, {}, false});
    }
    // The default without a script depends on the buttons. A yes_no box gives cancel here, while a
    // scripted cancel gives no.
    message_answer answer = request.buttons == message_buttons::ok            ? message_answer::ok
                            : request.buttons == message_buttons::abort_retry ? message_answer::abort
                                                                              : message_answer::cancel;
    if (auto a = next_answer()) {
        // A message answer is returned as it is, without a check that the box has such a button.
        // Plain ok and cancel are translated to the buttons shown: script_ok() on a retry_cancel
        // box gives retry, on a yes_no box yes.
        if (a->what == answer_kind::message)
            answer = a->answer;
        else if (a->what == answer_kind::ok)
            answer = request.buttons == message_buttons::yes_no ||
                             request.buttons == message_buttons::yes_no_cancel
                         ? message_answer::yes
                     : request.buttons == message_buttons::retry_cancel ||
                             request.buttons == message_buttons::abort_retry
                         ? message_answer::retry
                         : message_answer::ok;
        else if (a->what == answer_kind::cancel)
            answer = request.buttons == message_buttons::yes_no ? message_answer::no
                     : request.buttons == message_buttons::ok          ? message_answer::ok
                     : request.buttons == message_buttons::abort_retry ? message_answer::abort
                                                                       : message_answer::cancel;
        else
            wrong_answer("a message box");
    }
    std::lock_guard lock(mutex_);
    // Retry is not recorded as confirmed here, although confirms() accepts it for other dialogs.
    dialogs_.back().confirmed = answer == message_answer::ok || answer == message_answer::yes;
    return answer;
}

bool headless_host::answer_text_dialog(dialog_record r, const std::string& preset, std::string& result,
                                       const char* what)
{
    // A refused dialog leaves result untouched. With preset "abc", script_text("x") gives "x",
    // script_ok() gives "abc", and script_cancel() or no script returns false.
    bool ok = false;
    if (auto a = next_answer()) {
        if (a->what == answer_kind::text) {
            result = a->texts.empty() ? std::string() : a->texts.front();
            ok = true;
        } else if (is_plain(*a)) {
            ok = confirms(*a);
            if (ok) result = preset;
        } else {
            wrong_answer(what);
        }
    }
    // The record keeps the proposed value, not the text that was answered. It is added only now,
    // so a wrong answer throws before anything is logged.
    r.confirmed = ok;
    record(std::move(r));
    return ok;
}

bool headless_host::answer_plain_dialog(dialog_record r, const char* what)
{
    bool ok = false;
    if (auto a = next_answer()) {
        // An answer with data, such as a text or a colour, would be lost on a dialog that can only
        // be confirmed, so it counts as a scripting mistake.
        if (!is_plain(*a)) wrong_answer(what);
        ok = confirms(*a);
    }
    r.confirmed = ok;
    record(std::move(r));
    return ok;
}

bool headless_host::input_query(const input_request& request, std::string& result)
{
    return answer_text_dialog({dialog_kind::input, request.caption, request.prompt, request.value, false},
                              request.value, result, "an input box");
}

bool headless_host::run_file_dialog(file_dialog& dialog)
{
    const bool save = dialog.kind == file_dialog_kind::save;
    // Built before the answer is applied, so the record shows the file name the program proposed.
    dialog_record r{save ? dialog_kind::save_file : dialog_kind::open_file, dialog.title, dialog.filter,
                    dialog.file_name, false};
    bool ok = false;
    if (auto a = next_answer()) {
        if (a->what == answer_kind::text || a->what == answer_kind::files) {
            dialog.files = a->texts;
            // Without multiple selection only the first file survives: three scripted names become
            // one. file_name then follows the first entry, or becomes empty if there is none.
            if (!dialog.allow_multi_select && dialog.files.size() > 1) dialog.files.resize(1);
            dialog.file_name = dialog.files.empty() ? std::string() : dialog.files.front();
            // Zero means the user left the filter alone; script_file(name, 2) selects the second
            // one.
            if (a->filter_index > 0) dialog.filter_index = a->filter_index;
            ok = true;
        } else if (is_plain(*a)) {
            ok = confirms(*a);
            // Plain confirmation accepts the proposed name, so files holds one entry even when
            // that name is empty.
            if (ok) dialog.files = {dialog.file_name};
        } else {
            wrong_answer("a file dialog");
        }
    }
    r.confirmed = ok;
    record(std::move(r));
    // Saving over an existing file opens a second dialog, with its own record and its own answer.
    // A test therefore scripts script_text(name) and then script_answer(yes); without the second
    // answer the save is refused. The file dialog's record stays confirmed either way, and the
    // chosen names remain in the dialog.
    if (ok && save && dialog.overwrite_prompt && !dialog.file_name.empty()) {
        std::error_code ec;
        // The error_code overload does not throw on a file system error; it returns false, and the
        // question is skipped.
        if (std::filesystem::exists(dialog.file_name, ec)) {
            const message_answer replace =
                show_message({dialog.file_name + " already exists.\nDo you want to replace it?",
                              dialog.title.empty() ? std::string("Save As") : dialog.title,
                              message_buttons::yes_no, message_kind::warning});
            ok = replace == message_answer::yes;
        }
    }
    return ok;
}

bool headless_host::run_color_dialog(color_dialog& dialog)
{
    // Takes the colour as text before an answer can replace it. A plain confirmation leaves the
    // dialog's colour unchanged.
    dialog_record r{dialog_kind::color, {}, {}, color_text(dialog.colour), false};
    bool ok = false;
    if (auto a = next_answer()) {
        if (a->what == answer_kind::color) {
            dialog.colour = a->colour;
            ok = true;
        } else if (is_plain(*a)) {
            ok = confirms(*a);
        } else {
            wrong_answer("a colour dialog");
        }
    }
    r.confirmed = ok;
    record(std::move(r));
    return ok;
}

bool headless_host::run_print_dialog(print_dialog&)
{
    // The printer's name goes into the record as its caption. The dialog object is not read or
    // changed.
    return answer_plain_dialog({dialog_kind::print, printer_.name(), {}, {}, false}, "a print dialog");
}

bool headless_host::run_printer_setup(printer_setup_dialog&)
{
    return answer_plain_dialog({dialog_kind::printer_setup, printer_.name(), {}, {}, false},
                               "a printer setup dialog");
}

bool headless_host::select_directory(const directory_request& request, std::string& result)
{
    return answer_text_dialog(
        {dialog_kind::directory, request.caption, request.root, request.directory, false}, request.directory,
        result, "a directory dialog");
}

bool headless_host::choose_item(const choice_request& request, int& index)
{
    // Gives an empty string for an index outside the list, such as -1 for no selection, so both
    // the proposed and the picked index can be looked up.
    const auto item = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < request.items.size() ? request.items[i]
                                                                            : std::string();
    };
    dialog_record r{dialog_kind::choice, request.caption, request.prompt, item(request.index), false};
    bool ok = false;
    if (auto a = next_answer()) {
        if (a->what == answer_kind::choice) {
            // The picked index is passed on without a range check: script_choice(7) on three items
            // returns 7 and records an empty value.
            index = a->filter_index;
            ok = true;
        } else if (is_plain(*a)) {
            ok = confirms(*a);
            if (ok) index = request.index;
        } else {
            wrong_answer("a list choice");
        }
    }
    // Unlike the text dialogs, a confirmed choice records the item picked rather than the one
    // proposed.
    if (ok) r.value = item(index);
    r.confirmed = ok;
    record(std::move(r));
    return ok;
}

int headless_host::run_modal(form& f)
{
    // Recorded before the form runs, so dialogs opened by the callback come after it in the list.
    // Its position is kept in order to fill in the outcome later.
    record({dialog_kind::modal_form, f.caption(), {}, {}, false});
    const std::size_t index = dialogs().size() - 1;
    int result = mr::cancel;
    if (auto a = next_answer()) {
        if (a->what == answer_kind::modal) {
            int returned = mr::none;
            // The callback runs without the lock, since it may open further dialogs. If it throws,
            // dispatch() reports the exception and returned stays none.
            if (a->modal) dispatch([&] { returned = a->modal(f); });
            // The callback's own result wins, then the one set on the form, then cancel. A
            // callback that returns none after setting the form's result to ok therefore yields
            // ok.
            result = returned != mr::none           ? returned
                     : f.modal_result() != mr::none ? f.modal_result()
                                                    : mr::cancel;
        } else if (is_plain(*a)) {
            result = confirms(*a) ? mr::ok : mr::cancel;
        } else {
            wrong_answer("a modal form");
        }
    }
    std::lock_guard lock(mutex_);
    // The callback may have called clear_messages(), which leaves the saved position past the end.
    if (index < dialogs_.size()) dialogs_[index].confirmed = result == mr::ok || result == mr::yes;
    return result;
}

void headless_host::show_popup(popup_menu& menu, point)
{
    popups_.push_back(&menu);
}

void headless_host::form_shown(form&) {}
void headless_host::form_hidden(form&) {}

void headless_host::invalidate(form&, control*)
{
    ++invalidations_;
}

void headless_host::form_destroyed(form& f)
{
    // The stored pointers are followed to find the owner, so the form's menus must still exist
    // when this is called.
    std::erase_if(popups_, [&](popup_menu* p) { return p->owner_form() == &f; });
}

void headless_host::control_destroyed(control& c)
{
    // Only the source pointer is dropped; the drag data stays pending until clear_drag() or a new
    // drag.
    if (drag_source_ == &c) drag_source_ = nullptr;
}

void headless_host::timer_started(timer& t)
{
    // Starting a timer that already runs replaces its entry, so its wait begins again from the
    // current virtual time. The order number decides between timers due at the same moment.
    timers_[&t] = {now_ + t.interval(), timer_order_++};
}

void headless_host::timer_stopped(timer& t)
{
    timers_.erase(&t);
}

std::size_t headless_host::running_timers() const
{
    return timers_.size();
}

void headless_host::advance(std::int64_t ms)
{
    // A negative step counts as zero, which still fires timers that are already due.
    const std::int64_t end = now_ + std::max<std::int64_t>(0, ms);
    for (;;) {
        // Searches afresh for the earliest due timer on every round, because a handler may add or
        // remove entries. With intervals of 100 and 250 started at 0, advance(300) fires at 100,
        // 200, 250 and 300.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due > end) continue;
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == timers_.end()) break;
        timer* t = next->first;
        // The clock stands at the due time while the handler runs, so a timer started inside it
        // counts from that moment rather than from the end.
        now_ = next->second.due;
        // Rescheduled before firing, since the entry may be gone afterwards. The step of at least
        // 1 keeps a zero interval from holding the clock in place forever. The new order number
        // puts this timer behind others due at the same time.
        next->second.due += std::max(1, t->interval());
        next->second.order = timer_order_++;
        t->fire(); // may stop, restart or destroy the timer
        process_messages();
    }
    now_ = end;
    process_messages();
}

bool headless_host::is_gui_thread() const
{
    // Locks because set_gui_thread() may change the id from another thread. Callers must not hold
    // the mutex.
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == gui_thread_;
}

void headless_host::set_gui_thread()
{
    std::lock_guard lock(mutex_);
    gui_thread_ = std::this_thread::get_id();
}

void headless_host::post(std::function<void()> fn)
{
    // May be called from any thread; the call waits here until the GUI thread processes messages.
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void headless_host::process_messages()
{
    // On other threads this does nothing, so posted calls run on the GUI thread only.
    if (!is_gui_thread()) return;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            // Taken out of the queue and run after the lock is released, so the call may itself
            // post. Calls posted meanwhile run in this same loop, in order.
            fn = std::move(queue_.front());
            queue_.pop_front();
        }
        dispatch(fn);
    }
}

bool headless_host::process_until(const std::function<bool()>& pred, int limit_ms)
{
    // The limit is real time, and the virtual clock stands still, so timers do not fire while
    // waiting.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!pred()) {
        // One last check after the limit, in case the condition came true during the final sleep.
        // The sleep gives worker threads time to post.
        if (std::chrono::steady_clock::now() > stop) return pred();
        process_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void headless_host::set_cursor(cursor_shape c)
{
    cursor_ = c;
    // Repeated shapes are kept too, so the history shows each call and not just changes.
    cursors_.push_back(c);
}

color headless_host::system_color_value(system_color c) const
{
    // Fixed values keep results independent of the desktop's colour settings. A value outside the
    // list gives black.
    switch (c) {
    case system_color::button_face:
        return rgb(240, 240, 240);
    case system_color::button_shadow:
        return rgb(160, 160, 160);
    case system_color::button_highlight:
        return colors::white;
    case system_color::button_text:
        return colors::black;
    case system_color::window:
        return colors::white;
    case system_color::window_text:
        return colors::black;
    case system_color::highlight:
        return rgb(0, 120, 215);
    case system_color::highlight_text:
        return colors::white;
    case system_color::gray_text:
        return rgb(109, 109, 109);
    case system_color::info_background:
        return rgb(255, 255, 225);
    }
    return colors::black;
}

void headless_host::set_clipboard_text(const std::string& text)
{
    clipboard_ = text;
    // New text replaces the whole clipboard, as a new picture does, so text and picture are never
    // both present.
    picture_.reset();
    clipboard_formats_.clear();
}

std::optional<std::vector<std::uint8_t>> headless_host::clipboard_data(const std::string& format) const
{
    const auto found = clipboard_formats_.find(format);
    // An absent format gives nullopt, which differs from a format stored with no bytes.
    if (found == clipboard_formats_.end()) return std::nullopt;
    return found->second;
}

void headless_host::set_clipboard_data(const std::string& format, std::vector<std::uint8_t> bytes)
{
    // Adds to what is there without clearing text or picture. Set the text first and the extra
    // formats afterwards, or the text will remove them.
    clipboard_formats_[format] = std::move(bytes);
}

std::optional<std::string> headless_host::clipboard_text() const
{
    return clipboard_;
}

void headless_host::set_clipboard_picture(const clipboard_picture& picture)
{
    picture_ = picture;
    clipboard_.reset();
    clipboard_formats_.clear();
}

void headless_host::start_drag(control& source, const drag_data& data)
{
    // Keeps a copy of the data but only a pointer to the source, which control_destroyed() clears.
    drag_ = data;
    drag_source_ = &source;
}

void headless_host::clear_drag()
{
    drag_.reset();
    drag_source_ = nullptr;
}

void headless_host::script_answer(message_answer a)
{
    std::lock_guard lock(mutex_);
    // The braces follow the field order of scripted_answer: kind, message answer, texts, colour,
    // callback. The filter index is left at 0.
    answers_.push_back({answer_kind::message, a, {}, 0, {}});
}

void headless_host::script_cancel()
{
    std::lock_guard lock(mutex_);
    answers_.push_back({answer_kind::cancel, message_answer::cancel, {}, 0, {}});
}

void headless_host::script_ok()
{
    std::lock_guard lock(mutex_);
    answers_.push_back({answer_kind::ok, message_answer::ok, {}, 0, {}});
}

void headless_host::script_text(std::string text)
{
    std::lock_guard lock(mutex_);
    answers_.push_back({answer_kind::text, message_answer::ok, {std::move(text)}, 0, {}});
}

void headless_host::script_files(std::vector<std::string> files)
{
    std::lock_guard lock(mutex_);
    answers_.push_back({answer_kind::files, message_answer::ok, std::move(files), 0, {}});
}

void headless_host::script_file(std::string name, int filter_index)
{
    std::lock_guard lock(mutex_);
    scripted_answer a{answer_kind::files, message_answer::ok, {std::move(name)}, 0, {}};
    a.filter_index = filter_index;
    answers_.push_back(std::move(a));
}

void headless_host::script_color(platform::color c)
{
    std::lock_guard lock(mutex_);
    answers_.push_back({answer_kind::color, message_answer::ok, {}, c, {}});
}

void headless_host::script_choice(int index)
{
    std::lock_guard lock(mutex_);
    scripted_answer a{answer_kind::choice, message_answer::ok, {}, 0, {}};
    // The item index travels in filter_index, where choose_item() reads it.
    a.filter_index = index;
    answers_.push_back(std::move(a));
}

void headless_host::script_modal(std::function<int(form&)> user)
{
    std::lock_guard lock(mutex_);
    // The callback stays in the queue until a modal form takes it, so whatever it refers to must
    // live that long.
    answers_.push_back({answer_kind::modal, message_answer::ok, {}, 0, std::move(user)});
}

std::size_t headless_host::pending_answers() const
{
    // Zero at the end of a test shows that the whole script was used.
    std::lock_guard lock(mutex_);
    return answers_.size();
}

std::vector<message_request> headless_host::messages() const
{
    // Returns a copy made under the lock, so the caller can walk it while other dialogs are being
    // recorded.
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> headless_host::message_texts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& m : messages_)
        out.push_back(m.text);
    return out;
}

std::vector<dialog_record> headless_host::dialogs() const
{
    std::lock_guard lock(mutex_);
    return dialogs_;
}

void headless_host::clear_messages()
{
    // Dropped calls may own windows whose destruction asks the host again: they go after the lock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        messages_.clear();
        dialogs_.clear();
        answers_.clear();
        dropped.swap(queue_);
    }
    // Destroyed before the fields below are reset, so repaint requests made by those destructors
    // are wiped as well. Screen size, printer and GUI thread keep their values.
    dropped.clear();
    cursor_ = cursor_shape::arrow;
    cursors_.clear();
    clipboard_.reset();
    picture_.reset();
    clipboard_formats_.clear();
    clear_drag();
    popups_.clear();
    invalidations_ = 0;
}

} // namespace platform
