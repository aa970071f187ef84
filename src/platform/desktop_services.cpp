/*
 * Forwards the free functions for the cursor, screen size, theme colours, offscreen pictures,
 * clipboard and drags to the current host. Except for current_printer, the calls go through
 * detail::on_gui_thread and look up the host inside the lambda, so the lookup happens on the
 * thread that does the work. The lambdas capture the arguments by reference, which relies on the
 * call being finished before the function returns.
 */
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/drag_drop.h"
#include "platform/gui_call_impl.h"
#include "platform/host.h"
#include "platform/printer.h"

namespace platform {

void set_cursor(cursor_shape c)
{
    detail::on_gui_thread([&] { current_host().set_cursor(c); });
}

size screen_size()
{
    return detail::on_gui_thread([&] { return current_host().screen_size(); });
}

color system_color_value(system_color c)
{
    return detail::on_gui_thread([&] { return current_host().system_color_value(c); });
}

std::vector<std::uint8_t> render_image(size pixels, image_format format,
                                       const std::function<void(canvas&)>& draw)
{
    return detail::on_gui_thread([&] { return current_host().render_image(pixels, format, draw); });
}

void clipboard_set_text(const std::string& text)
{
    detail::on_gui_thread([&] { current_host().set_clipboard_text(text); });
}

std::optional<std::string> clipboard_text()
{
    return detail::on_gui_thread([&] { return current_host().clipboard_text(); });
}

std::optional<std::vector<std::uint8_t>> clipboard_data(const std::string& format)
{
    return detail::on_gui_thread([&] { return current_host().clipboard_data(format); });
}

void clipboard_set_picture(const clipboard_picture& picture)
{
    detail::on_gui_thread([&] { current_host().set_clipboard_picture(picture); });
}

void begin_drag(control& source, drag_data data)
{
    detail::on_gui_thread([&] { current_host().start_drag(source, data); });
}

printer& current_printer()
{
    // Not passed through on_gui_thread: the host is looked up on the caller's own thread, and the
    // caller gets a reference, not a copy.
    return current_host().current_printer();
}

} // namespace platform
