// Small vector objects of the drawing page (positions in mm, 32-bit floats): points, circles, lines,
// arrows, boxes and frame boxes. They are created, drawn and freed within one drawing.
#pragma once
#include <cstdint>

#include "framework/plot/page_vector.h"
#include "platform/config_stream.h"

namespace framework {

class tgraphic_object
{
  public:
    tgraphic_object() = default;
    explicit tgraphic_object(std::int16_t pen_number) : pen(pen_number) {}
    virtual ~tgraphic_object() = default;

    virtual void draw() {}
    /// Distance in mm from the page point p.
    virtual double distance(page_vector p) const;
    virtual void move(float, float) {}
    virtual void write_to_stream(platform::config_stream& s) const;
    virtual void read_from_stream(platform::config_stream& s);

    std::int32_t kind = 0;
    std::int16_t pen = 2;
};

class tpoint : public tgraphic_object
{
  public:
    tpoint() { kind = 1; }
    tpoint(std::int16_t pen_number, float px, float py);

    void draw() override;
    double distance(page_vector p) const override;
    void move(float dx, float dy) override;
    void write_to_stream(platform::config_stream& s) const override;
    void read_from_stream(platform::config_stream& s) override;

    /// Moves the device pen position to the point.
    void move_to() const;
    /// Selects the point's pen and draws a line to the point.
    void line_to() const;
    page_vector vec() const { return {x, y}; }

    float x = 0;
    float y = 0;
};

class tcircle : public tpoint
{
  public:
    tcircle() { kind = 2; }
    tcircle(std::int16_t pen_number, float px, float py, float r);

    void draw() override;
    double distance(page_vector p) const override;
    void write_to_stream(platform::config_stream& s) const override;
    void read_from_stream(platform::config_stream& s) override;

    float radius = 0;
};

class tfullcircle : public tcircle
{
  public:
    using tcircle::tcircle;
    void draw() override;
};

class tline : public tgraphic_object
{
  public:
    tline() { kind = 4; }
    tline(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode);

    /// The line from p1 to p2 in its line mode; the dash phase runs on from the previous line.
    void draw() override;
    double distance(page_vector p) const override;
    void move(float dx, float dy) override;
    void write_to_stream(platform::config_stream& s) const override;
    void read_from_stream(platform::config_stream& s) override;

    /// Selects the pen, moves to p1 and draws a solid line to p2.
    virtual void draw_solid();
    /// As draw, without the move to p1, so that consecutive lines form one polyline.
    void draw_continued();

    tpoint p1;
    tpoint p2;
    std::int32_t line_mode = 1;

  private:
    void draw_dashed(bool move_first);
};

class tarrow : public tline
{
  public:
    tarrow() { kind = 5; }
    tarrow(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode);
    /// The shaft and an open head at p2, 4 mm long and 4 mm wide.
    void draw() override;
};

class tbox : public tline
{
  public:
    tbox() { kind = 6; }
    tbox(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode);

    /// The filled rectangle; line mode 2 adds a border in pen 1.
    void draw() override;
    double distance(page_vector p) const override;
    /// The outline p1, (p1.x, p2.y), p2, (p2.x, p1.y), p1, solid.
    void draw_solid() override;
    /// True when p lies strictly inside.
    bool contains(page_vector p) const;
};

class tframe_box : public tbox
{
  public:
    tframe_box() { kind = 7; }
    /// The box from (x, y) to (x + width, y + height).
    tframe_box(std::int16_t pen_number, float x, float y, float width, float height, std::int32_t mode);
    /// Mode 2: an axis cross of two arrows reaching 8 % beyond the box; else the outline. Never filled.
    void draw() override;
};

/// Distance from p to the segment a-b.
double segment_distance(page_vector p, page_vector a, page_vector b);

} // namespace framework
