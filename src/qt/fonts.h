// Fonts of the platform's canvases as Qt fonts: face substitutions and cell heights.
#pragma once
#include <QFont>
#include <QString>
#include <string_view>

#include "platform/canvas.h"

namespace qt {

/// Maps the faces the program names to metric-compatible faces installed here ("Times New Roman" to
/// Liberation Serif, "Arial" to Liberation Sans, "Courier New" to Liberation Mono). Call once after the
/// application object exists; calling it again does nothing.
void install_font_substitutions();
/// The Qt font of a font description: its cell height (ascent + descent) is the description's height in
/// device pixels (a negative height is the character height, as on the Windows desktop). The Symbol face
/// becomes a normal serif face (its letters are mapped by the caller).
QFont qfont_of(const platform::font_desc& f);
/// UTF-8 to QString.
inline QString qstr(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace qt
