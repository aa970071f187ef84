/*
 * Turns drawing calls into lines of text in one log, which calls() and texts() search afterwards.
 * The state setters first hand the value to the base canvas, so that text_extent can measure with
 * the current font, and then log it. A line is an operation name followed by its values, parted by
 * single blanks; both searches rely on this layout, so a change to the line format must be matched
 * there.
 */
#include "platform/recording_canvas.h"

#include "platform/text_codec.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {
const char* style_name(pen_style s)
{
    switch (s) {
    case pen_style::solid:
        return "solid";
    case pen_style::dash:
        return "dash";
    case pen_style::dot:
        return "dot";
    case pen_style::dash_dot:
        return "dash_dot";
    case pen_style::null:
        return "null";
    }
    return "?";
}

// Each number brings its own leading blank, so the result joins directly onto an operation name:
// points (1, 2) and (3, 4) give " 1 2 3 4", and an empty list adds nothing.
std::string points_text(const std::vector<point>& points)
{
    std::string out;
    for (const point& p : points)
        for (int v : {p.x, p.y}) {
            out += ' ';
            out += std::to_string(v);
        }
    return out;
}

std::string rect_text(const rect& r)
{
    std::string out;
    for (int v : {r.left, r.top, r.right, r.bottom}) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

} // namespace

std::string color_text(color c)
{
    // The '#', six hex digits and the closing null fill the eight bytes exactly.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", red_of(c), green_of(c), blue_of(c));
    return buffer;
}

recording_canvas::recording_canvas(size device, size dpi) : device_(device), dpi_(dpi) {}

void recording_canvas::set_pen(const pen_desc& p)
{
    canvas::set_pen(p);
    record(std::string("pen ") + style_name(p.style) + " " + std::to_string(p.width) + " " +
           color_text(p.colour));
}

void recording_canvas::set_brush(const brush_desc& b)
{
    canvas::set_brush(b);
    // A hollow brush is logged without its colour.
    record(b.style == brush_style::hollow ? "brush hollow" : "brush solid " + color_text(b.colour));
}

void recording_canvas::set_font(const font_desc& f)
{
    canvas::set_font(f);
    record("font " + f.face + " " + std::to_string(f.height) + " " + std::to_string(f.escapement) + " " +
           std::to_string(f.weight) + (f.italic ? " italic" : ""));
}

void recording_canvas::set_text_color(color c)
{
    canvas::set_text_color(c);
    record("text_color " + color_text(c));
}

void recording_canvas::set_transparent_text(bool on)
{
    canvas::set_transparent_text(on);
    record(on ? "background transparent" : "background opaque");
}

void recording_canvas::set_text_align(text_align a)
{
    canvas::set_text_align(a);
    record(a == text_align::baseline ? "text_align baseline" : "text_align top_left");
}

void recording_canvas::set_clip_rect(std::optional<rect> r)
{
    canvas::set_clip_rect(r);
    record(r ? "clip" + rect_text(*r) : std::string("clip none"));
}

void recording_canvas::moved_to(point p)
{
    record("move_to " + std::to_string(p.x) + " " + std::to_string(p.y));
}

void recording_canvas::draw_line(point, point to)
{
    // Only the end point is logged; the start is dropped.
    record("line_to " + std::to_string(to.x) + " " + std::to_string(to.y));
}

void recording_canvas::polyline(const std::vector<point>& points)
{
    record("polyline" + points_text(points));
}
void recording_canvas::polygon(const std::vector<point>& points)
{
    record("polygon" + points_text(points));
}
void recording_canvas::rectangle(const rect& r)
{
    record("rectangle" + rect_text(r));
}
void recording_canvas::ellipse(const rect& r)
{
    record("ellipse" + rect_text(r));
}
void recording_canvas::fill_rect(const rect& r, color c)
{
    record("fill_rect" + rect_text(r) + " " + color_text(c));
}
void recording_canvas::invert_rect(const rect& r)
{
    record("invert_rect" + rect_text(r));
}

void recording_canvas::text_out(int x, int y, std::string_view text)
{
    // The text goes last and unescaped, since it may hold blanks itself; texts() takes everything
    // after y as the text.
    record("text_out " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
}

const char* image_format_name(image_format f)
{
    switch (f) {
    case image_format::png:
        return "png";
    case image_format::bmp:
        return "bmp";
    case image_format::svg:
        return "svg";
    case image_format::emf:
        return "emf";
    case image_format::wmf:
        return "wmf";
    }
    return "?";
}

void recording_canvas::draw_image(const rect& dest, const encoded_image& image)
{
    // Only the number of encoded bytes is logged, so two images of the same format, size and place
    // give equal lines.
    record(std::string("image ") + image_format_name(image.format) + " " +
           std::to_string(image.bytes.size()) + rect_text(dest));
}

size recording_canvas::measure(const font_desc& f, std::string_view text)
{
    // Characters are counted, not bytes: three characters at height 12 give 0.6 * 12 * 3 = 21.6,
    // rounded to 22.
    const double w = 0.6 * f.height * static_cast<double>(utf8_length(text));
    return {static_cast<int>(std::lround(w)), f.height};
}

size recording_canvas::text_extent(std::string_view text)
{
    return measure(font(), text);
}

// The blank required after op keeps it from matching a longer name: "text" does not find "text_out
// 5 7 cm". Since op may hold blanks too, "pen solid" finds just the solid pens. The size test
// comes first so that line[op.size()] stays inside the line.
std::vector<std::string> recording_canvas::calls(std::string_view op) const
{
    std::vector<std::string> out;
    for (const auto& line : log_)
        if (line == op ||
            (line.size() > op.size() && line.compare(0, op.size(), op) == 0 && line[op.size()] == ' '))
            out.push_back(line);
    return out;
}

std::vector<std::string> recording_canvas::texts() const
{
    std::vector<std::string> out;
    for (const auto& line : log_) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind("text_out ", 0) != 0) continue;
        // "text_out x y text": the text follows the second blank after the name.
        std::size_t at = line.find(' ', 9);
        if (at == std::string::npos) continue;
        // In "text_out 5 7 cm" the blanks after x and y are at 10 and 12, so the text starts at
        // 13. For an empty text the line ends with the blank after y, and substr gives an empty
        // string.
        at = line.find(' ', at + 1);
        out.push_back(at == std::string::npos ? std::string() : line.substr(at + 1));
    }
    return out;
}

} // namespace platform
