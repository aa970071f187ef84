// The two scales of a view page (pixels per view unit of the output being drawn or clicked) and the
// conversions between view units and pixels that every element shares.
#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace views {

/// View units: 1/10000 of the picture's width (x) and height (y), from its upper left corner.
inline constexpr std::int32_t view_units_across = 10000;

/// Pixels per view unit, horizontally and vertically: the picture's width and height times 1e-4. The
/// main window hands the scales of the output in hand (screen, printer, bitmap, metafile) to the list of
/// views before each drawing or mouse action; 0 means nothing has been drawn yet.
struct view_scales
{
    float x = 0.0f;
    float y = 0.0f;

    /// Both scales positive: pixels can be turned back into view units.
    bool usable() const { return x > 0.0f && y > 0.0f; }
    /// The scales of a picture of this many pixels.
    static view_scales of_picture(int width, int height);
};

/// Nearest integer, halves to the even neighbour (the rounding of the view geometry).
double round_half_even(double v);

/// A view-unit coordinate (or a sum of them, formed in 64 bits) as a pixel coordinate: round(value times
/// scale), halves to the even neighbour, saturated into int range.
int to_pixel(std::int64_t units, float scale);

/// A pixel distance in view units: round(pixels / scale), halves to even, saturated into int32 range;
/// 0 for a scale that is not positive.
std::int32_t to_view_units(double pixels, float scale);

/// A sum of view units as an int32 field keeps it: saturated into int32 range.
std::int32_t saturate_units(std::int64_t units);

/// The element rectangle in pixels: left and top converted on their own, the right and bottom edges as
/// round((left + width) times scale), not the sum of two rounded numbers.
platform::rect pixel_rect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                          const view_scales& scales);

} // namespace views
