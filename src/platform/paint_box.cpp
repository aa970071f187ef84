/*
 * Runs paint handlers through dispatch; an image without a handler replays its kept picture, and
 * clearing that picture also invalidates the control.
 */
#include "platform/paint_box.h"

#include "platform/host.h"

namespace platform {

void paint_box::paint(canvas& c)
{
    if (on_paint) dispatch([&] { on_paint(c); });
}

void image::clear_picture()
{
    picture_.clear({width(), height()});
    invalidate();
}

void image::paint(canvas& c)
{
    if (on_paint) {
        paint_box::paint(c);
        return;
    }
    dispatch([&] { picture_.replay(c); });
}

} // namespace platform
