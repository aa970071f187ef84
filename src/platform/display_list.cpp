/*
 * Records drawing calls as closures and replays them in order on another canvas. The state setters
 * also call the canvas base, so that queries such as font() answer correctly while recording. Line
 * segments that join are gathered in one closure through run_, until another operation is pushed.
 */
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
    push([p](canvas& c) { c.set_pen(p); });
}

void display_list::set_brush(const brush_desc& b)
{
    canvas::set_brush(b);
    push([b](canvas& c) { c.set_brush(b); });
}

void display_list::set_font(const font_desc& f)
{
    canvas::set_font(f);
    push([f](canvas& c) { c.set_font(f); });
}

void display_list::set_text_color(color col)
{
    canvas::set_text_color(col);
    push([col](canvas& c) { c.set_text_color(col); });
}

void display_list::set_transparent_text(bool on)
{
    canvas::set_transparent_text(on);
    push([on](canvas& c) { c.set_transparent_text(on); });
}

void display_list::set_text_align(text_align a)
{
    canvas::set_text_align(a);
    push([a](canvas& c) { c.set_text_align(a); });
}

void display_list::set_clip_rect(std::optional<rect> r)
{
    canvas::set_clip_rect(r);
    push([r](canvas& c) { c.set_clip_rect(r); });
}

void display_list::moved_to(point p)
{
    push([p](canvas& c) { c.move_to(p.x, p.y); });
}

void display_list::push(std::function<void(canvas&)> op)
{
    // A segment added to the old run after this point would be replayed before this operation, so
    // the run ends here.
    run_.reset();
    ops_.push_back(std::move(op));
}

void display_list::draw_line(point from, point to)
{
    // Lines (0,0)-(5,5) and (5,5)-(9,5) become one run of three points; no new operation is
    // stored.
    if (run_ && run_->back() == from) {
        run_->push_back(to);
        return;
    }
    auto run = std::make_shared<std::vector<point>>(std::vector<point>{from, to});
    // The closure shares the vector with run_, so points appended later are replayed too.
    push([run](canvas& c) {
        const std::vector<point>& points = *run;
        // The move is left out when the target's pen already stands at the start of the run.
        if (c.pen_position() != points.front()) c.move_to(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i)
            c.line_to(points[i].x, points[i].y);
    });
    // Set only after push, which resets run_.
    run_ = std::move(run);
}

void display_list::polyline(const std::vector<point>& points)
{
    push([points](canvas& c) { c.polyline(points); });
}

void display_list::polygon(const std::vector<point>& points)
{
    push([points](canvas& c) { c.polygon(points); });
}

void display_list::rectangle(const rect& r)
{
    push([r](canvas& c) { c.rectangle(r); });
}

void display_list::ellipse(const rect& r)
{
    push([r](canvas& c) { c.ellipse(r); });
}

void display_list::fill_rect(const rect& r, color col)
{
    push([r, col](canvas& c) { c.fill_rect(r, col); });
}

void display_list::invert_rect(const rect& r)
{
    push([r](canvas& c) { c.invert_rect(r); });
}

void display_list::text_out(int x, int y, std::string_view text)
{
    // The view may not outlive this call, so the closure keeps its own string.
    push([x, y, t = std::string(text)](canvas& c) { c.text_out(x, y, t); });
}

void display_list::draw_image(const rect& dest, const encoded_image& image)
{
    push([dest, image](canvas& c) { c.draw_image(dest, image); });
}

size display_list::text_extent(std::string_view text)
{
    if (!measurer_) return recording_canvas::measure(font(), text);
    // The measurer has its own state; it needs this list's font before each measurement and keeps
    // it afterwards.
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
    // Without this, the next joining line would extend a run whose closure is gone and would not
    // be drawn.
    run_.reset();
    ops_.clear();
    device_ = device;
}

} // namespace platform
