#include "platform/paint_box.h"

#include "platform/host.h"

namespace platform {

void paint_box::paint(canvas& c)
{
    if (on_paint) dispatch([&] { on_paint(c); });
}

} // namespace platform
