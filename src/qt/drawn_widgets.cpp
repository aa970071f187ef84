/*
 * Paints a form's background, paint boxes, panels and status bars, and turns Qt drag events into
 * the platform's drag_over and drop. Except for panels, the widgets keep no copy of what they
 * show: each paint asks the form window for the model again and copes with finding none. A panel
 * instead caches its caption, frame and palette in update_from, which must run again after the
 * model changes. None of them takes the keyboard focus.
 */
#include "qt/drawn_widgets.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "platform/user_input.h"
#include "qt/fonts.h"
#include "qt/form_window.h"
#include "qt/painter_canvas.h"
#include "qt/qt_host.h"

namespace qt {

namespace {
platform::color face_or(platform::color c)
{
    return c == platform::default_color ? platform::system_color_value(platform::system_color::button_face)
                                        : c;
}

// What a drag brings: the program's own drag (by its serial) or files from the desktop.
bool drag_of(const QMimeData* mime, const qt_host& host, platform::drag_data& data,
             platform::control*& source)
{
    source = nullptr;
    if (mime->hasFormat(qt_host::drag_mime_type())) {
        const auto& running = host.current_drag();
        bool ok = false;
        const std::uint64_t serial = mime->data(qt_host::drag_mime_type()).toULongLong(&ok);
        // The mime data carries only a serial; contents and source come from the drag the host has
        // running. A serial that is unreadable or belongs to another drag is refused, so an old
        // source pointer is not picked up.
        if (!ok || !running || running->serial != serial) return false;
        data = running->data;
        source = running->source;
        return true;
    }
    if (mime->hasUrls()) {
        std::vector<std::string> files;
        // Links that are not local files are skipped: two files and a web address give two files,
        // a web address alone gives no drag.
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
        if (files.empty()) return false;
        data = platform::drag_data::of_files(std::move(files));
        return true;
    }
    return false;
}
} // namespace

client_widget::client_widget(form_window& window) : QWidget(&window), window_(window)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent must fill the whole
    // rectangle, even when there is no form.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void client_widget::paintEvent(QPaintEvent*)
{
    platform::form* f = window_.model();
    QPainter painter(this);
    painter.fillRect(rect(), qcolor(f ? face_or(f->colour) : platform::colors::silver));
    if (!f) return;
    painter_canvas canvas(painter, {width(), height()});
    f->paint(canvas);
}

void client_widget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    window_.report_geometry();
}

void client_widget::dragEnterEvent(QDragEnterEvent* e)
{
    // Qt hands the moves of a drag only to the widget that took its entry, and this one answers for
    // every control of the window: it takes the entry also where the point itself takes nothing (a
    // drag that comes in over a button), and answers at each move whether the drag may drop there.
    dragMoveEvent(e);
    if (!e->isAccepted()) {
        // Accepted with no action: the entry is taken but no drop is promised. The one-pixel
        // rectangle limits that answer to this point, so Qt asks again as the pointer moves on.
        e->setDropAction(Qt::IgnoreAction);
        e->accept(QRect(e->position().toPoint(), QSize(1, 1)));
    }
}

void client_widget::dragMoveEvent(QDragMoveEvent* e)
{
    platform::form* f = window_.model();
    platform::drag_data data;
    platform::control* source = nullptr;
    const QPoint at = e->position().toPoint();
    // The order matters: drag_of fills data and source before drag_over reads them.
    if (f && drag_of(e->mimeData(), window_.host(), data, source) &&
        platform::drag_over(*f, data, at.x(), at.y(), source))
        e->acceptProposedAction();
    else
        e->ignore();
}

void client_widget::dropEvent(QDropEvent* e)
{

    platform::form* f = window_.model();
    platform::drag_data data;
    platform::control* source = nullptr;
    const QPoint at = e->position().toPoint();
    // The data is read afresh, since nothing is kept from the last move; drop itself may still
    // refuse.
    if (f && drag_of(e->mimeData(), window_.host(), data, source) &&
        platform::drop(*f, data, at.x(), at.y(), source))
        e->acceptProposedAction();
    else
        e->ignore();
}

paint_widget::paint_widget(form_window& window, QWidget* parent) : QWidget(parent), window_(window)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void paint_widget::paintEvent(QPaintEvent*)
{
    auto* box = dynamic_cast<platform::paint_box*>(window_.model_of_widget(this));
    if (!box) return;
    QPainter painter(this);
    // With the default colour nothing is filled, and what lies behind the control shows through.
    if (box->colour != platform::default_color) painter.fillRect(rect(), qcolor(box->colour));
    platform::size device{width(), height()};
    auto* picture = dynamic_cast<platform::image*>(box);
    // A picture with its own on_paint handler is not scaled; the handler draws in the control's
    // pixels.
    if (picture && picture->stretch && !picture->on_paint) {
        // A stretched picture is drawn in its own size on a painter scaled to the control.
        const platform::size own = picture->picture_data().device_size();
        // An empty picture would divide by zero. A 100 by 50 picture in a 200 by 200 control is
        // scaled by 2 across and 4 down, so its proportions are not kept.
        if (own.width > 0 && own.height > 0) {
            painter.scale(static_cast<double>(width()) / own.width,
                          static_cast<double>(height()) / own.height);
            device = own;
        }
    }
    painter_canvas canvas(painter, device);
    box->paint(canvas);
}

panel_widget::panel_widget(form_window& window, QWidget* parent) : QFrame(parent), window_(window)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void panel_widget::update_from(const platform::panel& p)
{
    const auto shadow = [](platform::bevel b) {
        return b == platform::bevel::lowered  ? QFrame::Sunken
               : b == platform::bevel::raised ? QFrame::Raised
                                              : QFrame::Plain;
    };
    // A QFrame has a single shadow, so two bevels are merged: the outer one decides the look, the
    // inner one only where there is no outer, and both together give a line width of 2.
    if (p.bevel_outer == platform::bevel::none && p.bevel_inner == platform::bevel::none)
        setFrameStyle(QFrame::NoFrame);
    else
        setFrameStyle(QFrame::Panel |
                      shadow(p.bevel_outer != platform::bevel::none ? p.bevel_outer : p.bevel_inner));
    setLineWidth(p.bevel_outer != platform::bevel::none && p.bevel_inner != platform::bevel::none ? 2 : 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolor(face_or(p.colour)));
    setPalette(pal);
    // drawText is called without a mnemonic flag and would show the accelerator mark, so it is
    // removed here.
    caption_ = qstr(platform::strip_accelerator(p.caption()));
    update();
}

void panel_widget::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

status_widget::status_widget(form_window& window, QWidget* parent) : QWidget(parent), window_(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void status_widget::update_from(const platform::status_bar&)
{
    // A repaint is enough, because paintEvent reads the texts and widths from the model.
    update();
}

void status_widget::paintEvent(QPaintEvent*)
{
    auto* bar = dynamic_cast<platform::status_bar*>(window_.model_of_widget(this));
    if (!bar) return;
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    auto panel = [&](QRect r, const std::string& text) {
        painter.setPen(shadow);
        // An outline drawn with a one-pixel pen reaches one pixel past its rectangle, hence the -1
        // on the right and bottom.
        painter.drawRect(r.adjusted(0, 1, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(4, 1, -2, -1), Qt::AlignVCenter | Qt::AlignLeft, qstr(text));
    };
    if (bar->simple_panel || bar->panels().empty()) {
        panel(rect(), bar->simple_panel ? bar->simple_text() : std::string());
        return;
    }
    int x = 0;
    const auto& panels = bar->panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const bool last = i + 1 == panels.size();
        // The last panel takes what is left, whatever its own width. In a bar 300 wide, panels of
        // 100 and 50 start at 0 and 102, and the last starts at 154 and gets 146.
        const int w = last ? std::max(0, width() - x) : std::max(0, panels[i].width);
        panel(QRect(x, 0, w, height()), panels[i].text);
        x += w + 2;
    }
}

} // namespace qt
