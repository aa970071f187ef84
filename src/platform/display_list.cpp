#include "platform/display_list.h"

#include <string>

#include "platform/recording_canvas.h"

namespace platform {

display_list::display_list(size device, size dpi, canvas* measurer)
    : device_(device), dpi_(dpi), measurer_(measurer)
{
}

void display_list::set_pen(const pen_desc& p)
{
    canvas::set_pen(p);
    ops_.push_back([p](canvas& c) { c.set_pen(p); });
}

void display_list::set_brush(const brush_desc& b)
{
    canvas::set_brush(b);
    ops_.push_back([b](canvas& c) { c.set_brush(b); });
}

void display_list::set_font(const font_desc& f)
{
    canvas::set_font(f);
    ops_.push_back([f](canvas& c) { c.set_font(f); });
}

void display_list::set_text_color(color col)
{
    canvas::set_text_color(col);
    ops_.push_back([col](canvas& c) { c.set_text_color(col); });
}

void display_list::set_transparent_text(bool on)
{
    canvas::set_transparent_text(on);
    ops_.push_back([on](canvas& c) { c.set_transparent_text(on); });
}

void display_list::set_text_align(text_align a)
{
    canvas::set_text_align(a);
    ops_.push_back([a](canvas& c) { c.set_text_align(a); });
}

void display_list::set_clip_rect(std::optional<rect> r)
{
    canvas::set_clip_rect(r);
    ops_.push_back([r](canvas& c) { c.set_clip_rect(r); });
}

void display_list::moved_to(point p)
{
    ops_.push_back([p](canvas& c) { c.move_to(p.x, p.y); });
}

void display_list::draw_line(point from, point to)
{
    ops_.push_back([from, to](canvas& c) {
        if (c.pen_position() != from) c.move_to(from.x, from.y);
        c.line_to(to.x, to.y);
    });
}

void display_list::polyline(const std::vector<point>& points)
{
    ops_.push_back([points](canvas& c) { c.polyline(points); });
}

void display_list::polygon(const std::vector<point>& points)
{
    ops_.push_back([points](canvas& c) { c.polygon(points); });
}

void display_list::rectangle(const rect& r)
{
    ops_.push_back([r](canvas& c) { c.rectangle(r); });
}

void display_list::ellipse(const rect& r)
{
    ops_.push_back([r](canvas& c) { c.ellipse(r); });
}

void display_list::fill_rect(const rect& r, color col)
{
    ops_.push_back([r, col](canvas& c) { c.fill_rect(r, col); });
}

void display_list::invert_rect(const rect& r)
{
    ops_.push_back([r](canvas& c) { c.invert_rect(r); });
}

void display_list::text_out(int x, int y, std::string_view text)
{
    ops_.push_back([x, y, t = std::string(text)](canvas& c) { c.text_out(x, y, t); });
}

void display_list::draw_image(const rect& dest, const encoded_image& image)
{
    ops_.push_back([dest, image](canvas& c) { c.draw_image(dest, image); });
}

size display_list::text_extent(std::string_view text)
{
    if (!measurer_) return recording_canvas::measure(font(), text);
    measurer_->set_font(font());
    return measurer_->text_extent(text);
}

void display_list::replay(canvas& target) const
{
    for (const auto& op : ops_)
        op(target);
}

void display_list::clear(size device)
{
    ops_.clear();
    device_ = device;
}

} // namespace platform
