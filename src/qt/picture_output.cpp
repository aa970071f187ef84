/*
 * Runs a draw callback against a painter canvas whose painter targets either a raster image or an
 * in-memory SVG, and encodes images to bytes through a buffer. In both renderers the canvas lives
 * in an inner scope, because its destructor still draws collected lines and needs the painter
 * active.
 */
#include "qt/picture_output.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "qt/painter_canvas.h"

namespace qt {

QImage render_image(platform::size size, const draw_function& draw, platform::color background, int dpi)
{
    QImage image(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32);
    // Dots per inch become dots per metre, an inch being 0.0254 m: 96 / 0.0254 = 3779.5, rounded
    // to 3780.
    const int per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(per_metre);
    image.setDotsPerMeterY(per_metre);
    image.fill(qcolor(background));
    QPainter painter(&image);
    {
        painter_canvas canvas(painter, size, {dpi, dpi});
        if (draw) draw(canvas);
    } // the canvas draws what it still holds before the painter ends
    painter.end();
    return image;
}

std::vector<std::uint8_t> png_bytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> bmp_bytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

std::string render_svg(platform::size size, const draw_function& draw, int dpi)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size.width, size.height));
    generator.setViewBox(QRect(0, 0, size.width, size.height));
    generator.setResolution(dpi);
    QPainter painter(&generator);
    {
        painter_canvas canvas(painter, size, {dpi, dpi});
        if (draw) draw(canvas);
    }
    // The generator writes its document to the buffer when the painter ends, so the bytes are read
    // only after this.
    painter.end();
    return bytes.toStdString();
}

platform::clipboard_picture render_picture(platform::size size, const draw_function& draw, int dpi)
{
    // Calls `draw` twice, once per format, so it must give the same picture each time.
    return {render_svg(size, draw, dpi), png_bytes(render_image(size, draw, platform::colors::white, dpi))};
}

} // namespace qt
