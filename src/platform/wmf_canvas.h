// A canvas that writes a Windows metafile (*.wmf): every drawing call becomes a metafile record, and the
// result is a standard metafile or, behind the 22-byte placeable header, a placeable one.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class wmf_canvas : public canvas
{
  public:
    /// `extent`: the logical size the drawing uses (device_size); `dpi`: what resolution() reports.
    explicit wmf_canvas(size extent, size dpi = {96, 96});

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
    /// The fixed metrics of recording_canvas::measure (a metafile has no font of its own to measure with).
    size text_extent(std::string_view text) override;
    size device_size() const override { return extent_; }
    size resolution() const override { return dpi_; }

    // Mapping records of the metafile.
    static constexpr int mm_anisotropic = 8;
    void set_map_mode(int mode);
    void set_window_org(int x, int y);
    void set_window_ext(int width, int height);

    /// The standard metafile: header, records, end record.
    std::vector<std::uint8_t> metafile() const;
    /// The placeable header and the metafile.
    std::vector<std::uint8_t> placeable_metafile(const rect& bounds, std::uint16_t units_per_inch) const;
    /// The 22-byte placeable header: key 9AC6CDD7h, handle 0, bounding box, units per inch, reserved 0
    /// and the XOR of the ten 16-bit words before the checksum.
    static std::array<std::uint8_t, 22> placeable_header(const rect& bounds, std::uint16_t units_per_inch);

    /// Write the file through a temporary file that replaces the target only when complete; throw
    /// stream_error on failure.
    void save(const std::string& path) const;
    void save_placeable(const std::string& path, const rect& bounds, std::uint16_t units_per_inch) const;

  protected:
    void moved_to(point p) override;
    void draw_line(point from, point to) override;

  private:
    void record(std::uint16_t function, const std::vector<std::int16_t>& words);
    int create_object(std::uint16_t function, const std::vector<std::int16_t>& words);
    void delete_object(int slot);
    void select_object(int slot);
    int create_pen(const pen_desc& p);
    int create_brush(const brush_desc& b);
    int create_font(const font_desc& f);
    void select_current_objects();

    size extent_;
    size dpi_;
    std::vector<std::uint8_t> records_;
    std::uint32_t max_record_words_ = 3;
    std::vector<bool> slots_;
    std::size_t max_objects_ = 0;
    int pen_slot_ = -1;
    int brush_slot_ = -1;
    int font_slot_ = -1;
    bool clipped_ = false;
};

} // namespace platform
