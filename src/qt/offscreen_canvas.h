// A painter canvas on an image of its own: measures text with the real fonts outside paint events.
#pragma once
#include <QImage>
#include <QPainter>
#include <memory>

#include "qt/painter_canvas.h"

namespace qt {

namespace detail {
// The image and its painter, made before the canvas on them and ended after it is gone.
struct offscreen_surface
{
    explicit offscreen_surface(platform::size pixels);
    offscreen_surface(const offscreen_surface&) = delete;
    offscreen_surface& operator=(const offscreen_surface&) = delete;
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> painter;
    ~offscreen_surface()
    {
        if (painter) painter->end();
    }
};
} // namespace detail

class offscreen_canvas : private detail::offscreen_surface, public painter_canvas
{
  public:
    /// An image of `pixels` (at least 1 x 1) at `dpi`, filled white.
    static std::unique_ptr<offscreen_canvas> make(platform::size pixels, int dpi = 96);
    /// The image with everything drawn so far.
    const QImage& image()
    {
        flush();
        return *offscreen_surface::image;
    }

  private:
    offscreen_canvas(platform::size pixels, int dpi);
};

} // namespace qt
