// Drawing surfaces with their own paint handler: paint_box (drawn on demand) and image (a picture area).
#pragma once
#include <functional>

#include "platform/canvas.h"
#include "platform/control.h"

namespace platform {

class paint_box : public control {
public:
    using control::control;
    control_kind kind() const override { return control_kind::paint_box; }
    /// Draws the whole surface; the canvas's device size is the control's size.
    std::function<void(canvas&)> on_paint;
    /// Runs on_paint on a canvas (the backend's painter or a test's recording canvas), through dispatch.
    void paint(canvas& c);
};

/// A picture area. Its content is drawn by on_paint, like a paint box's; `stretch` scales the picture
/// to the control.
class image : public paint_box {
public:
    using paint_box::paint_box;
    control_kind kind() const override { return control_kind::image; }
    bool stretch = false;
};

} // namespace platform
