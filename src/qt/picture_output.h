// The same drawing rendered off screen: into a QImage (PNG) or an SVG document.
#pragma once
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/clipboard.h"

namespace qt {

using draw_function = std::function<void(platform::canvas&)>;

/// Draws into an image of `size` pixels, first filled with `background`, at `dpi`.
QImage render_image(platform::size size, const draw_function& draw,
                    platform::color background = platform::colors::white, int dpi = 96);
/// The image as PNG bytes.
std::vector<std::uint8_t> png_bytes(const QImage& image);
/// The image as the bytes of a BMP file.
std::vector<std::uint8_t> bmp_bytes(const QImage& image);
/// Draws into an SVG document of `size` pixels at `dpi`.
std::string render_svg(platform::size size, const draw_function& draw, int dpi = 96);
/// The drawing as a clipboard picture: SVG with a PNG beside it.
platform::clipboard_picture render_picture(platform::size size, const draw_function& draw, int dpi = 96);

} // namespace qt
