#include "qt/offscreen_canvas.h"

namespace qt {

std::unique_ptr<offscreen_canvas> offscreen_canvas::make(platform::size pixels, int dpi)
{
    auto image =
        std::make_unique<QImage>(std::max(1, pixels.width), std::max(1, pixels.height), QImage::Format_RGB32);
    image->fill(Qt::white);
    auto painter = std::make_unique<QPainter>(image.get());
    return std::unique_ptr<offscreen_canvas>(
        new offscreen_canvas(std::move(image), std::move(painter), pixels, dpi));
}

offscreen_canvas::offscreen_canvas(std::unique_ptr<QImage> image, std::unique_ptr<QPainter> painter,
                                   platform::size pixels, int dpi)
    : painter_canvas(*painter, pixels, {dpi, dpi}), image_(std::move(image)), painter_(std::move(painter))
{
}

offscreen_canvas::~offscreen_canvas()
{
    painter_->end();
}

} // namespace qt
