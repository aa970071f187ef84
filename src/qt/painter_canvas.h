// The platform canvas drawn with a QPainter: windows, PNG images, PDF pages and printers, SVG.
#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include "platform/canvas.h"

namespace qt {

inline QColor qcolor(platform::color c)
{
    return QColor(platform::red_of(c), platform::green_of(c), platform::blue_of(c));
}
inline platform::color color_of(const QColor& c)
{
    return platform::rgb(c.red(), c.green(), c.blue());
}

/// A canvas on an active painter. The painter's state outside the canvas's calls is left as found.
class painter_canvas : public platform::canvas
{
  public:
    painter_canvas(QPainter& painter, platform::size device, platform::size dpi = {96, 96});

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
    QPainter& painter_;
    platform::size device_;
    platform::size dpi_;
    QFont font_;
    bool symbol_ = false;
};

} // namespace qt
