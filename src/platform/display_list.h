// A canvas that keeps what is drawn on it and draws it again on another canvas: the retained picture of
// an image control, and any drawing made outside a paint event that must be shown later.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class display_list : public canvas
{
  public:
    /// A picture of `device` pixels. Text is measured on `measurer` when given (not owned; the host's
    /// screen canvas), else with the fixed metrics of recording_canvas.
    explicit display_list(size device = {0, 0}, size dpi = {96, 96}, canvas* measurer = nullptr);

    void set_pen(const pen_desc& p) override;
    void set_brush(const brush_desc& b) override;
    void set_font(const font_desc& f) override;
    void set_text_color(color c) override;
    void set_transparent_text(bool on) override;
    void set_text_align(text_align a) override;
    void set_clip_rect(std::optional<rect> r) override;
    void polyline(const std::vector<point>& points) override;
    void polygon(const std::vector<point>& points) override;
    void rectangle(const rect& r) override;
    void ellipse(const rect& r) override;
    void fill_rect(const rect& r, color c) override;
    void invert_rect(const rect& r) override;
    void text_out(int x, int y, std::string_view text) override;
    void draw_image(const rect& dest, const encoded_image& image) override;
    size text_extent(std::string_view text) override;
    size device_size() const override { return device_; }
    size resolution() const override { return dpi_; }

    /// Draws everything kept so far on the target, in order (the target's state changes accordingly).
    void replay(canvas& target) const;
    /// Forgets the drawing and gives the picture a new size.
    void clear(size device);
    void clear() { clear(device_); }
    bool empty() const { return ops_.empty(); }
    std::size_t operation_count() const { return ops_.size(); }

  protected:
    void moved_to(point p) override;
    void draw_line(point from, point to) override;

  private:
    /// Appends an operation; it ends any run of lines.
    void push(std::function<void(canvas&)> op);

    std::vector<std::function<void(canvas&)>> ops_;
    // Lines that continue one another are kept as one operation (a plot's curve is thousands of them).
    std::shared_ptr<std::vector<point>> run_;
    size device_;
    size dpi_;
    canvas* measurer_;
};

} // namespace platform
