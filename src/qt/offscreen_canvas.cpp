/*
 * Sets up a white image with an active painter and hands that painter to the canvas base class.
 */
#include "qt/offscreen_canvas.h"

namespace qt {

// A zero or negative size becomes 1, since a painter cannot begin on a null image.
detail::offscreen_surface::offscreen_surface(platform::size pixels)
    : image(std::make_unique<QImage>(std::max(1, pixels.width), std::max(1, pixels.height),
                                     QImage::Format_RGB32))
{
    image->fill(Qt::white);
    painter = std::make_unique<QPainter>(image.get());
}

std::unique_ptr<offscreen_canvas> offscreen_canvas::make(platform::size pixels, int dpi)
{
    return std::unique_ptr<offscreen_canvas>(new offscreen_canvas(pixels, dpi));
}

offscreen_canvas::offscreen_canvas(platform::size pixels, int dpi)
    : detail::offscreen_surface(pixels), painter_canvas(*offscreen_surface::painter, pixels, {dpi, dpi})
{
}

} // namespace qt
