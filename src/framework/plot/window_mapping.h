// The page mapping of a field's window, for code that turns a mouse position into data coordinates.
#pragma once
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/generic_field.h"
#include "platform/host.h"

namespace framework {

/// Runs fn with the window's page mapping in force (the letter-boxed page between tool bar and status
/// bar, as the last drawing had it), without painting anything, and returns what fn returns.
template <class Fn> auto with_window_mapping(Tgeneric_field& window, Fn fn)
{
    auto dc = platform::current_host().screen_canvas(&window);
    scoped_drawing_device keep;
    const platform::rect area = window.page_area();
    set_drawing_device(dc.get(), dc.get(), area.left, area.top, area.width(), area.height());
    const int repaint = full_repaint();
    set_full_repaint(0);
    window.print_the_paper();
    set_full_repaint(repaint);
    return fn();
}

} // namespace framework
