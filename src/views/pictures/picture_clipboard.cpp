/*
 * Asks the clipboard for bytes by format name and turns them into a checked, drawable picture.
 */
#include "views/pictures/picture_clipboard.h"

#include "platform/clipboard.h"

namespace views {

std::optional<stored_picture> clipboard_metafile()
{
    for (const char* format : {"image/emf", "image/x-emf"})
        if (auto bytes = platform::clipboard_data(format)) return metafile_picture(std::move(*bytes));
    return std::nullopt;
}

std::optional<stored_picture> clipboard_bitmap()
{
    if (auto bytes = platform::clipboard_data("image/bmp")) return bitmap_picture(std::move(*bytes));
    return std::nullopt;
}

} // namespace views
