// Drawing surfaces with their own paint handler: paint_box (drawn on demand) and image (a picture area).
#pragma once
#include <functional>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/display_list.h"

namespace platform {

class paint_box : public control
{
  public:
    using control::control;
    control_kind kind() const override { return control_kind::paint_box; }
    /// Draws the whole surface; the canvas's device size is the control's size.
    std::function<void(canvas&)> on_paint;
    /// Runs on_paint on a canvas (the backend's painter or a test's recording canvas), through dispatch.
    virtual void paint(canvas& c);
};

/// A picture area that keeps what was drawn on its picture (drawn at any time, not only while painting)
/// and shows it; with on_paint set it is drawn like a paint box instead. `stretch` scales the picture to
/// the control (the backend scales its painter by control size / picture size before paint()).
class image : public paint_box
{
  public:
    using paint_box::paint_box;
    control_kind kind() const override { return control_kind::image; }
    bool stretch = false;
    /// The kept picture; draw on it, then invalidate() to show it.
    display_list& picture() { return picture_; }
    const display_list& picture_data() const { return picture_; }
    /// Empties the picture and sizes it to the control.
    void clear_picture();
    /// on_paint when set, otherwise the kept picture.
    void paint(canvas& c) override;

  private:
    display_list picture_;
};

} // namespace platform
