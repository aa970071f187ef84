// Text on the drawing page with a small markup: "^" toggles superscript, "_" subscript, and text between
// two "|" is set in the Greek symbol face.
#pragma once
#include <cstdint>
#include <string>

#include "framework/plot/graphic_objects.h"

namespace framework {

class tvector_text : public tpoint
{
  public:
    tvector_text() { kind = 8; }
    /// Horizontal alignment 0 centre, 1 right, other left; vertical 0 middle, 1 top, other baseline.
    tvector_text(std::int16_t pen_number, float px, float py, std::string text_value, float text_height,
                 float angle_degrees, std::int32_t horizontal, std::int32_t vertical);

    /// Draws the text in its pen's colour (a pen outside 0 to 16 draws in pen 1's colour).
    void draw() override;
    /// 0 inside the text's rectangle widened by 2 mm on every side, else 4.
    double distance(page_vector p) const override;
    void write_to_stream(platform::config_stream& s) const override;
    void read_from_stream(platform::config_stream& s) override;

    std::string text; ///< UTF-8 with markup
    float height = 0; ///< mm
    float angle = 0;  ///< degrees, counter-clockwise
    std::int32_t horizontal_alignment = 2;
    std::int32_t vertical_alignment = 2;
};

/// Width in mm of `text` (with markup) at the object's height, measured on text_dc; 0 when the height
/// is 0 or less or the text is empty.
double vector_text_width(const tvector_text& object, const std::string& text);

} // namespace framework
