// The platform canvas drawn with a QPainter: windows, PNG images, PDF pages and printers, SVG.
#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include "framework/text/colors.h"
#include "platform/canvas.h"

namespace qt {

inline QColor qcolor(platform::color c)
{
    // A colour as object records keep it may name a system colour (0x80000000 | index, the button face
    // of a new object): it shows as the desktop's colour, not as the low bytes of its code.
    if ((c & 0xFF000000u) == 0x80000000u) {
        const framework::rgb_bytes b = framework::color_to_rgb_bytes(c);
        return QColor(b.red, b.green, b.blue);
    }
    return QColor(platform::red_of(c), platform::green_of(c), platform::blue_of(c));
}
inline platform::color color_of(const QColor& c)
{
    return platform::rgb(c.red(), c.green(), c.blue());
}

/// A canvas on an active painter. Apart from its pen, which may be left as the canvas's pen, the painter's
/// state outside the canvas's calls is left as found. Runs of line_to calls in a wide solid pen are
/// collected into polylines: they reach the painter at the next other drawing call, pen or clip change,
/// at flush() or when the canvas goes; end the painter only after that.
class painter_canvas : public platform::canvas
{
  public:
    painter_canvas(QPainter& painter, platform::size device, platform::size dpi = {96, 96});
    ~painter_canvas() override;
    painter_canvas(const painter_canvas&) = delete;
    painter_canvas& operator=(const painter_canvas&) = delete;

    /// Draws the lines collected so far.
    void flush();

    void set_pen(const platform::pen_desc& p) override;
    void set_font(const platform::font_desc& f) override;
    void set_clip_rect(std::optional<platform::rect> r) override;

    void polyline(const std::vector<platform::point>& points) override;
    void polygon(const std::vector<platform::point>& points) override;
    void rectangle(const platform::rect& r) override;
    void ellipse(const platform::rect& r) override;
    void fill_rect(const platform::rect& r, platform::color c) override;
    void invert_rect(const platform::rect& r) override;
    void text_out(int x, int y, std::string_view text) override;
    /// PNG, BMP and SVG pictures; metafiles draw nothing.
    void draw_image(const platform::rect& dest, const platform::encoded_image& image) override;
    platform::size text_extent(std::string_view text) override;
    platform::size device_size() const override { return device_; }
    platform::size resolution() const override { return dpi_; }

    /// The text as the current font shows it (Symbol letters mapped to Greek).
    QString shown_text(std::string_view text) const;

  protected:
    void draw_line(platform::point from, platform::point to) override;

  private:
    QPen qpen() const;
    QBrush qbrush() const;
    /// Follows the canvas's pen: its Qt pen and whether its lines are collected.
    void take_pen();
    /// The painter's pen becomes the canvas's pen, unless it is already.
    void use_line_pen();
    QPainter& painter_;
    QPen line_pen_;            // the Qt pen of pen(), made once per pen change
    QPolygon pending_;         // the points of a run of line_to calls not drawn yet (none, or two and more)
    bool batch_lines_ = false; // whether the pen's lines may wait for the next flush
    platform::size device_;
    platform::size dpi_;
    QFont font_;
    bool symbol_ = false;
};

} // namespace qt
