// The desktop clipboard: text, and a vector picture (SVG bytes with a PNG rendering beside it).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct clipboard_picture
{
    std::string svg;               ///< an SVG document
    std::vector<std::uint8_t> png; ///< the same picture as a PNG image
};

void clipboard_set_text(const std::string& text);
/// The clipboard's text, or nullopt when it holds none.
std::optional<std::string> clipboard_text();
void clipboard_set_picture(const clipboard_picture& picture);

/// The clipboard's picture data of a format, or nullopt: "image/emf" (also offered as "image/x-emf")
/// an enhanced metafile, "image/bmp" any picture of the clipboard as a bitmap file.
std::optional<std::vector<std::uint8_t>> clipboard_data(const std::string& format);

} // namespace platform
