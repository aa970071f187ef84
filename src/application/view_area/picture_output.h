// The current view page on other outputs than the picture: the printer, the clipboard (a vector
// picture and a bitmap) and two metafiles.
#pragma once
#include <string>

#include "application/main_window/main_window_parts.h"
#include "platform/geometry.h"

namespace application {

/// The folder of the two metafiles write_view_metafiles writes.
inline constexpr const char* metafile_folder = "c:/temp";

/// "&Print...": the print dialog, then the page on the printer when its paper is the drawing page;
/// other paper is reported and nothing is printed.
void print_view_page(view_list_part& views, const std::string& title);
/// "&Copy to clipboard": the page as a picture of 10000 x 6000 units.
void copy_view_to_clipboard(view_list_part& views);
/// "Copy bitmap": the page as a bitmap of the picture's visible size.
void copy_view_bitmap(view_list_part& views, platform::size visible);
/// The page as "klein.emf" in the visible size and "gross.emf" ten times as large, in `folder`.
void write_view_metafiles(view_list_part& views, platform::size visible,
                          const std::string& folder = metafile_folder);

} // namespace application
