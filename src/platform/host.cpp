/*
 * Connects the program to whichever host is installed, falling back on the headless one, and
 * supplies host behaviour that needs no display by using recording objects. Handlers run through
 * dispatch(), which turns an exception into a call to the current host's handle_exception() and
 * from there into an error box. The installed host and the application title are shared by the
 * whole process: the first is atomic, the second guarded by a mutex.
 */
#include "platform/host.h"
#include "platform/media_player.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <mutex>

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/headless_host.h"
#include "platform/recording_canvas.h"

namespace platform {

namespace {
std::atomic<host*> installed_host{nullptr};
std::mutex title_mutex;
// A local static is built on first use, so the title works even during static initialisation.
// Callers hold title_mutex.
std::string& title_storage()
{
    static std::string title;
    return title;
}
} // namespace

host& current_host()
{
    host* h = installed_host.load();
    return h ? *h : headless_host::instance();
}

void set_host(host* h)
{
    // Only the pointer is kept: the caller owns the host and must keep it alive while installed.
    // Null brings back the headless host.
    installed_host.store(h);
}

host& gui_host(const char* what)
{
    host& h = current_host();
    if (!h.is_gui_thread()) {
        const std::string message = std::string(what) + " was called from a thread other than the GUI thread";
#ifndef NDEBUG
        // Builds with assertions print the message and stop here; with NDEBUG the caller gets the
        // exception instead.
        std::fprintf(stderr, "%s\n", message.c_str());
        assert(!"forms and controls are used on the GUI thread only");
#endif
        throw wrong_thread_error(message);
    }
    return h;
}

void host::handle_exception(std::exception_ptr e)
{
    std::string text = "Unknown error";
    try {
        // Rethrowing is the way to reach the text inside an exception_ptr. A null pointer, or an
        // exception not derived from std::exception, keeps the default text.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text = ex.what();
    } catch (...) {
    }
    message_box(text, application_title(), message_buttons::ok, message_kind::error);
}

std::unique_ptr<media_player> host::create_media_player()
{
    return std::make_unique<recording_media_player>();
}

std::unique_ptr<canvas> host::screen_canvas(form* f)
{
    // Without a form the canvas covers the whole screen.
    const size area = f ? f->client_size() : screen_size();
    return std::make_unique<recording_canvas>(area);
}

std::vector<std::uint8_t> host::render_image(size pixels, image_format,
                                             const std::function<void(canvas&)>& draw)
{
    recording_canvas c(pixels);
    if (draw) draw(c);
    std::vector<std::uint8_t> out;
    // The bytes are the drawing log, not an encoded image, and the format is ignored. Entries "a"
    // and "b" give the four bytes of "a\nb\n".
    for (const auto& line : c.log()) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\n');
    }
    return out;
}

bool dispatch(const std::function<void()>& handler)
{
    if (!handler) return true;
    // A copy: a handler may destroy the object that holds it (a menu rebuilt from its own click).
    const std::function<void()> call = handler;
    try {
        call();
        return true;
    } catch (...) {
        // False tells the caller that the handler failed; an empty handler counts as success. An
        // exception thrown by handle_exception() itself still leaves this function.
        current_host().handle_exception(std::current_exception());
        return false;
    }
}

std::string application_title()
{
    std::lock_guard lock(title_mutex);
    // The returned copy is made before the lock is released, so a concurrent change cannot disturb
    // it.
    return title_storage();
}

void set_application_title(std::string title)
{
    std::lock_guard lock(title_mutex);
    title_storage() = std::move(title);
}

} // namespace platform
