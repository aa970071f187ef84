// Desktop services through the host: the mouse cursor, the screen size and the theme colours.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/geometry.h"

namespace platform {

enum class cursor_shape { arrow, hourglass, cross, size_all, drag };

void set_cursor(cursor_shape c);
/// The screen size in pixels.
size screen_size();
color system_color_value(system_color c);
/// Draws on an offscreen canvas and returns the picture encoded as a png, bmp or svg file (see
/// host::render_image); runs on the GUI thread.
std::vector<std::uint8_t> render_image(size pixels, image_format format,
                                       const std::function<void(canvas&)>& draw);

/// Shows the hourglass while it lives and the arrow afterwards, also when an exception leaves the scope.
class hourglass
{
  public:
    hourglass() { set_cursor(cursor_shape::hourglass); }
    ~hourglass() { set_cursor(cursor_shape::arrow); }
    hourglass(const hourglass&) = delete;
    hourglass& operator=(const hourglass&) = delete;
};

} // namespace platform
