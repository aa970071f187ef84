// The host's desktop services: cursor, screen, theme colours, clipboard and drag and drop.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "platform/control.h"
#include "platform/form.h"
#include "qt/fonts.h"
#include "qt/offscreen_canvas.h"
#include "qt/painter_canvas.h"
#include "qt/picture_output.h"
#include "qt/qt_host.h"

namespace qt {

const char* qt_host::drag_mime_type()
{
    return "application/x-zento-drag";
}

// Qt keeps override cursors on a stack. This host holds at most one entry there, and
// cursor_overridden_ tells whether it does, so an arrow request without an earlier override pops
// nothing.
void qt_host::set_cursor(platform::cursor_shape c)
{
    if (c == platform::cursor_shape::arrow) {
        if (cursor_overridden_) QGuiApplication::restoreOverrideCursor();
        cursor_overridden_ = false;
        return;
    }
    // Shapes without a case below show the wait cursor.
    Qt::CursorShape shape = Qt::WaitCursor;
    switch (c) {
    case platform::cursor_shape::cross:
        shape = Qt::CrossCursor;
        break;
    case platform::cursor_shape::size_all:
        shape = Qt::SizeAllCursor;
        break;
    case platform::cursor_shape::drag:
        shape = Qt::DragCopyCursor;
        break;
    default:
        break;
    }
    // Replacing the entry instead of pushing a second one lets a single arrow request undo cross
    // followed by drag.
    if (cursor_overridden_)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
    cursor_overridden_ = true;
}

platform::size qt_host::screen_size() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, callers still get a usable size.
    if (!screen) return {1280, 1024};
    return {screen->size().width(), screen->size().height()};
}

platform::color qt_host::system_color_value(platform::system_color c) const
{
    const QPalette pal = QApplication::palette();
    switch (c) {
    case platform::system_color::button_face:
        return color_of(pal.color(QPalette::Button));
    case platform::system_color::button_shadow:
        return color_of(pal.color(QPalette::Dark));
    case platform::system_color::button_highlight:
        return color_of(pal.color(QPalette::Light));
    case platform::system_color::button_text:
        return color_of(pal.color(QPalette::ButtonText));
    case platform::system_color::window:
        return color_of(pal.color(QPalette::Base));
    case platform::system_color::window_text:
        return color_of(pal.color(QPalette::Text));
    case platform::system_color::highlight:
        return color_of(pal.color(QPalette::Highlight));
    case platform::system_color::highlight_text:
        return color_of(pal.color(QPalette::HighlightedText));
    case platform::system_color::gray_text:
        // Grey text is the only colour taken from the disabled group; the others use the palette's
        // current group.
        return color_of(pal.color(QPalette::Disabled, QPalette::Text));
    case platform::system_color::info_background:
        return color_of(pal.color(QPalette::ToolTipBase));
    }
    return platform::colors::black;
}

void qt_host::set_clipboard_text(const std::string& text)
{
    QGuiApplication::clipboard()->setText(qstr(text));
}

std::optional<std::string> qt_host::clipboard_text() const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // No text at all gives nullopt, which callers can tell from an empty text.
    if (!mime || !mime->hasText()) return std::nullopt;
    return mime->text().toStdString();
}

std::optional<std::vector<std::uint8_t>> qt_host::clipboard_data(const std::string& format) const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return std::nullopt;
    QByteArray bytes;
    // This format is converted from whatever picture Qt can decode; other names are looked up
    // literally as MIME types and their bytes are returned unchanged.
    if (format == "image/bmp") {
        // Any picture of the clipboard, as a bitmap file.
        if (!mime->hasImage()) return std::nullopt;
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "BMP")) return std::nullopt;
    } else {
        const QString type = QString::fromStdString(format);
        if (!mime->hasFormat(type)) return std::nullopt;
        bytes = mime->data(type);
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void qt_host::set_clipboard_picture(const platform::clipboard_picture& picture)
{
    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"),
                  QByteArray(picture.svg.data(), static_cast<qsizetype>(picture.svg.size())));
    // The bitmap is an addition to the SVG: when the PNG is empty or does not decode, only the SVG
    // is offered.
    QImage image;
    if (!picture.png.empty() &&
        image.loadFromData(picture.png.data(), static_cast<int>(picture.png.size()), "PNG"))
        mime->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Runs a drag from start to end. The MIME data carries only a serial number; the real data stays
// in drag_, where the receiving windows of this process read it through current_drag().
void qt_host::start_drag(platform::control& source, const platform::drag_data& data)
{
    QWidget* from = widget_of(source);
    if (!from || data.empty()) return;
    // The serial is incremented first, so the first drag has number 1 and the MIME text "1"; 0
    // remains the default of a running_drag that was never started.
    running_drag drag{++drag_serial_, data, &source};
    // This must be set before exec(), which delivers drag events to the windows while it runs. If
    // the source control is destroyed meanwhile, control_destroyed() clears the pointer in this
    // copy.
    drag_ = drag;
    auto* mime = new QMimeData;
    mime->setData(drag_mime_type(), QByteArray::number(static_cast<qulonglong>(drag.serial)));
    // Qt deletes the QDrag after the drag, and the QDrag owns the MIME data.
    auto* qdrag = new QDrag(from);
    qdrag->setMimeData(mime);
    // A source offers only the copy effect: a move would let a file manager take the temporary file.
    qdrag->exec(Qt::CopyAction, Qt::CopyAction);
    drag_.reset();
}

} // namespace qt

namespace qt {

std::unique_ptr<platform::canvas> qt_host::screen_canvas(platform::form* f)
{
    // Without a form the canvas is as large as the screen.
    return offscreen_canvas::make(f ? f->client_size() : screen_size());
}

std::vector<std::uint8_t> qt_host::render_image(platform::size pixels, platform::image_format format,
                                                const std::function<void(platform::canvas&)>& draw)
{
    switch (format) {
    case platform::image_format::png:
        // The qualification selects the free function; a plain render_image would find this
        // member.
        return png_bytes(qt::render_image(pixels, draw));
    case platform::image_format::bmp:
        return bmp_bytes(qt::render_image(pixels, draw));
    case platform::image_format::svg: {
        const std::string svg = render_svg(pixels, draw);
        return {svg.begin(), svg.end()};
    }
    default:
        return {};
    }
}

} // namespace qt
