// Pictures taken from the clipboard: an enhanced metafile (image/emf, image/x-emf) or any picture as a
// bitmap file. The program's own copies (SVG, PNG) hold no metafile.
#pragma once
#include <optional>

#include "views/pictures/picture_images.h"

namespace views {

std::optional<stored_picture> clipboard_metafile();
std::optional<stored_picture> clipboard_bitmap();

} // namespace views
