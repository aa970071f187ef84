#include "qt/painter_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPolygon>
#include <QSvgRenderer>

#include "qt/fonts.h"
#include "qt/symbol_font.h"

namespace qt {

namespace {
QPolygon qpolygon(const std::vector<platform::point>& points)
{
    QPolygon p;
    p.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& pt : points)
        p << QPoint(pt.x, pt.y);
    return p;
}

// Saves the painter's state for one drawing call.
class saved
{
  public:
    explicit saved(QPainter& p) : p_(p) { p_.save(); }
    ~saved() { p_.restore(); }
    saved(const saved&) = delete;
    saved& operator=(const saved&) = delete;

  private:
    QPainter& p_;
};
} // namespace

painter_canvas::painter_canvas(QPainter& painter, platform::size device, platform::size dpi)
    : painter_(painter), device_(device), dpi_(dpi)
{
    painter_canvas::set_font(font());
    take_pen();
}

painter_canvas::~painter_canvas()
{
    if (painter_.isActive()) flush();
}

void painter_canvas::set_pen(const platform::pen_desc& p)
{
    if (p == pen()) return;
    flush();
    canvas::set_pen(p);
    take_pen();
}

void painter_canvas::take_pen()
{
    line_pen_ = qpen();
    // A wide solid pen ends and joins its lines round, so a run of lines and the polyline through the
    // same points cover the same pixels. Thin lines differ at the joints (the polyline fills a pixel
    // that separate lines leave out), and a polyline would carry a dash pattern on from line to line.
    batch_lines_ = pen().style == platform::pen_style::solid && pen().width > 1;
}

void painter_canvas::use_line_pen()
{
    if (painter_.pen() != line_pen_) painter_.setPen(line_pen_);
}

void painter_canvas::flush()
{
    if (pending_.isEmpty()) return;
    use_line_pen();
    painter_.drawPolyline(pending_);
    pending_.clear();
}

void painter_canvas::set_font(const platform::font_desc& f)
{
    canvas::set_font(f);
    font_ = qfont_of(f);
    symbol_ = is_symbol_face(f.face);
}

void painter_canvas::set_clip_rect(std::optional<platform::rect> r)
{
    flush();
    canvas::set_clip_rect(r);
    if (r)
        painter_.setClipRect(QRect(r->left, r->top, r->width(), r->height()));
    else
        painter_.setClipping(false);
}

QPen painter_canvas::qpen() const
{
    const platform::pen_desc& p = pen();
    if (p.style == platform::pen_style::null) return Qt::NoPen;
    QPen q(qcolor(p.colour));
    q.setWidth(std::max(0, p.width));
    switch (p.style) {
    case platform::pen_style::dash:
        q.setStyle(Qt::DashLine);
        break;
    case platform::pen_style::dot:
        q.setStyle(Qt::DotLine);
        break;
    case platform::pen_style::dash_dot:
        q.setStyle(Qt::DashDotLine);
        break;
    default:
        q.setStyle(Qt::SolidLine);
        break;
    }
    // Wide pens end round, as geometric pens of the desktop do; thin lines end where they end.
    q.setCapStyle(p.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    q.setJoinStyle(p.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return q;
}

QBrush painter_canvas::qbrush() const
{
    if (brush().style == platform::brush_style::hollow) return Qt::NoBrush;
    return QBrush(qcolor(brush().colour));
}

void painter_canvas::draw_line(platform::point from, platform::point to)
{
    if (pen().style == platform::pen_style::null) return;
    const QPoint a(from.x, from.y);
    const QPoint b(to.x, to.y);
    if (!batch_lines_) {
        use_line_pen();
        painter_.drawLine(a, b);
        return;
    }
    // A curve is a long run of line_to calls: a run that goes on where the last line ended becomes one
    // polyline, drawn at the next flush.
    if (pending_.isEmpty() || pending_.constLast() != a) {
        flush();
        pending_ << a;
    }
    pending_ << b;
}

void painter_canvas::polyline(const std::vector<platform::point>& points)
{
    flush();
    if (points.size() < 2 || pen().style == platform::pen_style::null) return;
    use_line_pen();
    painter_.drawPolyline(qpolygon(points));
}

void painter_canvas::polygon(const std::vector<platform::point>& points)
{
    flush();
    if (points.size() < 2) return;
    saved s(painter_);
    painter_.setPen(qpen());
    painter_.setBrush(qbrush());
    painter_.drawPolygon(qpolygon(points));
}

void painter_canvas::rectangle(const platform::rect& r)
{
    flush();
    if (r.empty()) return;
    saved s(painter_);
    // The outline lies inside the rectangle, whose right and bottom edges are exclusive.
    if (brush().style == platform::brush_style::solid)
        painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), qcolor(brush().colour));
    if (pen().style == platform::pen_style::null) return;
    const double w = std::max(1, pen().width);
    painter_.setPen(qpen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(r.left + w / 2, r.top + w / 2, r.width() - w, r.height() - w));
}

void painter_canvas::ellipse(const platform::rect& r)
{
    flush();
    if (r.empty()) return;
    saved s(painter_);
    const double w = pen().style == platform::pen_style::null ? 0 : std::max(1, pen().width);
    painter_.setPen(qpen());
    painter_.setBrush(qbrush());
    painter_.drawEllipse(QRectF(r.left + w / 2, r.top + w / 2, r.width() - w, r.height() - w));
}

void painter_canvas::fill_rect(const platform::rect& r, platform::color c)
{
    flush();
    if (r.empty()) return;
    painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), qcolor(c));
}

void painter_canvas::invert_rect(const platform::rect& r)
{
    flush();
    if (r.empty()) return;
    QPaintEngine* engine = painter_.paintEngine();
    if (!engine || !engine->hasFeature(QPaintEngine::RasterOpModes)) return; // vector outputs cannot invert
    saved s(painter_);
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_.fillRect(QRect(r.left, r.top, r.width(), r.height()), Qt::white);
}

QString painter_canvas::shown_text(std::string_view text) const
{
    return symbol_ ? qstr(symbol_to_greek(text)) : qstr(text);
}

void painter_canvas::text_out(int x, int y, std::string_view text)
{
    flush();
    const QString s = shown_text(text);
    if (s.isEmpty()) return;
    saved keep(painter_);
    painter_.setFont(font_);
    const QFontMetrics m(font_, painter_.device());
    painter_.translate(x, y);
    // Escapement turns counter-clockwise; the painter's y axis points down.
    if (font().escapement != 0) painter_.rotate(-font().escapement / 10.0);
    const int baseline = current_text_align() == platform::text_align::top_left ? m.ascent() : 0;
    if (!transparent_text())
        painter_.fillRect(QRect(0, baseline - m.ascent(), m.horizontalAdvance(s), m.height()),
                          qcolor(brush().colour));
    painter_.setPen(qcolor(text_color()));
    painter_.drawText(0, baseline, s);
}

void painter_canvas::draw_image(const platform::rect& dest, const platform::encoded_image& image)
{
    flush();
    if (dest.empty() || image.bytes.empty()) return;
    const QRect target(dest.left, dest.top, dest.width(), dest.height());
    const auto* data = reinterpret_cast<const char*>(image.bytes.data());
    const auto length = static_cast<qsizetype>(image.bytes.size());
    switch (image.format) {
    case platform::image_format::png:
    case platform::image_format::bmp: {
        QImage picture;
        if (!picture.loadFromData(QByteArray::fromRawData(data, length),
                                  image.format == platform::image_format::png ? "PNG" : "BMP"))
            return;
        saved s(painter_);
        // A bitmap is stretched pixel by pixel, as the platform's stretch copy does; other pictures are
        // smoothed.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, image.format != platform::image_format::bmp);
        painter_.drawImage(target, picture);
        break;
    }
    case platform::image_format::svg: {
        QSvgRenderer renderer(QByteArray(data, length));
        if (!renderer.isValid()) return;
        saved s(painter_);
        renderer.render(&painter_, target);
        break;
    }
    default:
        break; // metafiles have their own writer; the painter cannot replay them
    }
}

platform::size painter_canvas::text_extent(std::string_view text)
{
    const QFontMetrics m(font_, painter_.device());
    return {m.horizontalAdvance(shown_text(text)), m.height()};
}

} // namespace qt
