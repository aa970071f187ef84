// The device context: a drawing surface with a current pen, brush and font, drawn on in device pixels.
// Implementations: recording_canvas (tests), the Qt backend's painter canvases, metafile writers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"
#include "platform/geometry.h"

namespace platform {

enum class pen_style { solid, dash, dot, dash_dot, null };

struct pen_desc
{
    pen_style style = pen_style::solid;
    int width = 1; ///< in device units; 0 draws a one-pixel line
    color colour = colors::black;
    friend bool operator==(const pen_desc&, const pen_desc&) = default;
};

enum class brush_style { solid, hollow };

struct brush_desc
{
    brush_style style = brush_style::solid;
    color colour = colors::white;
    friend bool operator==(const brush_desc&, const brush_desc&) = default;
};

struct font_desc
{
    std::string face = "Times New Roman";
    int height = 15;    ///< cell height in device units
    int escapement = 0; ///< text direction in tenths of a degree, counter-clockwise
    int weight = 400;   ///< 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    friend bool operator==(const font_desc&, const font_desc&) = default;
};

enum class image_format { png, bmp, svg, emf, wmf };

/// A picture as the bytes of its file format (a bitmap file, a PNG, an SVG document, a metafile).
struct encoded_image
{
    image_format format = image_format::png;
    std::vector<std::uint8_t> bytes;
};

/// Where text_out's point lies on the text: its top-left corner or the left end of its baseline.
enum class text_align { top_left, baseline };

class canvas
{
  public:
    virtual ~canvas() = default;

    // Current drawing state. Implementations may override to follow changes; call the base.
    virtual void set_pen(const pen_desc& p) { pen_ = p; }
    virtual void set_brush(const brush_desc& b) { brush_ = b; }
    virtual void set_font(const font_desc& f) { font_ = f; }
    virtual void set_text_color(color c) { text_color_ = c; }
    /// Transparent: text is drawn without filling its background; opaque fills it with the brush colour.
    virtual void set_transparent_text(bool on) { transparent_text_ = on; }
    virtual void set_text_align(text_align a) { text_align_ = a; }
    /// Restricts drawing to r (nullopt: the whole device).
    virtual void set_clip_rect(std::optional<rect> r) { clip_ = r; }

    const pen_desc& pen() const { return pen_; }
    const brush_desc& brush() const { return brush_; }
    const font_desc& font() const { return font_; }
    color text_color() const { return text_color_; }
    bool transparent_text() const { return transparent_text_; }
    text_align current_text_align() const { return text_align_; }
    std::optional<rect> clip_rect() const { return clip_; }
    point pen_position() const { return position_; }

    /// Moves the current position without drawing.
    void move_to(int x, int y)
    {
        position_ = {x, y};
        moved_to(position_);
    }
    /// Draws a line in the pen from the current position to (x, y), which becomes the current position;
    /// the end point itself is not drawn (as on the Windows desktop).
    void line_to(int x, int y)
    {
        const point from = position_;
        position_ = {x, y};
        draw_line(from, position_);
    }

    /// Connected lines through the points in the pen; does not change the current position.
    virtual void polyline(const std::vector<point>& points) = 0;
    /// A closed polygon: filled with the brush, outlined with the pen.
    virtual void polygon(const std::vector<point>& points) = 0;
    /// A rectangle: filled with the brush, outlined with the pen. As on the Windows desktop the figure
    /// covers r without its right column and bottom row of pixels (so does ellipse).
    virtual void rectangle(const rect& r) = 0;
    /// The ellipse inscribed in r: filled with the brush, outlined with the pen.
    virtual void ellipse(const rect& r) = 0;
    /// Fills r with a solid colour; no outline; the pen and brush stay as they are.
    virtual void fill_rect(const rect& r, color c) = 0;
    /// Inverts every pixel of r.
    virtual void invert_rect(const rect& r) = 0;
    /// Writes text (UTF-8) in the current font and text colour at (x, y), placed by the text alignment and
    /// rotated counter-clockwise about (x, y) by the font's escapement.
    virtual void text_out(int x, int y, std::string_view text) = 0;
    /// Draws a picture scaled into dest. A picture the canvas cannot decode draws nothing.
    virtual void draw_image(const rect& dest, const encoded_image& image)
    {
        (void)dest;
        (void)image;
    }
    /// The width and height of text in the current font, unrotated.
    virtual size text_extent(std::string_view text) = 0;
    int text_width(std::string_view text) { return text_extent(text).width; }
    int text_height(std::string_view text) { return text_extent(text).height; }

    /// The size of the drawing surface in pixels.
    virtual size device_size() const = 0;
    /// Pixels per inch, horizontally and vertically.
    virtual size resolution() const = 0;

  protected:
    /// Called when the current position moved (metafile writers record it).
    virtual void moved_to(point) {}
    /// A line from `from` to `to` in the current pen.
    virtual void draw_line(point from, point to) = 0;

  private:
    pen_desc pen_;
    brush_desc brush_;
    font_desc font_;
    color text_color_ = colors::black;
    bool transparent_text_ = false;
    text_align text_align_ = text_align::top_left;
    std::optional<rect> clip_;
    point position_;
};

} // namespace platform
