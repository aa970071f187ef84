// A canvas for tests: it draws nothing, records every call as one line of text, and measures text with
// fixed metrics (each character 0.6 x the font height wide, a line as high as the font).
#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class recording_canvas : public canvas
{
  public:
    explicit recording_canvas(size device = {500, 300}, size dpi = {96, 96});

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
    /// Logged as "image <format> <byte count> <left> <top> <right> <bottom>".
    void draw_image(const rect& dest, const encoded_image& image) override;
    size text_extent(std::string_view text) override;
    size device_size() const override { return device_; }
    size resolution() const override { return dpi_; }

    /// Every call so far, one line each, for example "move_to 1 2", "line_to 10 20",
    /// "pen solid 2 #0000ff", "text_out 5 7 cm". Colours print as #rrggbb.
    const std::vector<std::string>& log() const { return log_; }
    /// The calls whose line begins with `op` followed by a blank (or is exactly `op`).
    std::vector<std::string> calls(std::string_view op) const;
    /// The texts written by text_out, in order.
    std::vector<std::string> texts() const;
    void clear() { log_.clear(); }
    void set_device_size(size s) { device_ = s; }

    /// The fixed metrics: width = round(0.6 x height x characters), characters counted in UTF-8.
    static size measure(const font_desc& f, std::string_view text);

  protected:
    void moved_to(point p) override;
    void draw_line(point from, point to) override;

  private:
    void record(std::string line) { log_.push_back(std::move(line)); }
    size device_;
    size dpi_;
    std::vector<std::string> log_;
};

/// The name of an image format: "png", "bmp", "svg", "emf", "wmf".
const char* image_format_name(image_format f);

/// "#rrggbb" of a colour.
std::string color_text(color c);

} // namespace platform
