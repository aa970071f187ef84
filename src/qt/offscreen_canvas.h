// A painter canvas on an image of its own: measures text with the real fonts outside paint events.
#pragma once
#include <QImage>
#include <QPainter>
#include <memory>

#include "qt/painter_canvas.h"

namespace qt {

class offscreen_canvas : public painter_canvas
{
  public:
    /// An image of `pixels` (at least 1 x 1) at `dpi`, filled white.
    static std::unique_ptr<offscreen_canvas> make(platform::size pixels, int dpi = 96);
    ~offscreen_canvas() override;
    const QImage& image() const { return *image_; }

  private:
    offscreen_canvas(std::unique_ptr<QImage> image, std::unique_ptr<QPainter> painter, platform::size pixels,
                     int dpi);
    std::unique_ptr<QImage> image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace qt
