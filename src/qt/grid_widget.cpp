/*
 * Shows a draw_grid in a Qt scroll area, with one line edit laid over the cell being edited. The
 * model holds the scroll position, the cells and the editor text: scroll bars, wheel and typing
 * change it through platform::dispatch(), and update_from() copies its state back into the
 * widgets. updating_ keeps that copy from being taken for user input. Handlers look the model up
 * through grid() when they run, since the control can go before its widget does.
 */
#include "qt/grid_widget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "platform/desktop.h"
#include "platform/host.h"
#include "platform/user_input.h"
#include "qt/fonts.h"
#include "qt/form_window.h"
#include "qt/painter_canvas.h"

namespace qt {

namespace {
// Watches the line edit for keys and loss of focus. It is a child of the grid widget, so its
// reference does not outlive the grid.
class editor_keys : public QObject
{
  public:
    explicit editor_keys(grid_widget& grid) : QObject(&grid), grid_(grid) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    grid_widget& grid_;
};
} // namespace

grid_editor::grid_editor(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(object_name);
    setFrame(false);
    hide();
}

grid_widget::grid_widget(form_window& window, QWidget* parent)
    : QAbstractScrollArea(parent), window_(window), editor_(new grid_editor(viewport()))
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::NoFrame);
    // Without tracking, Qt reports mouse moves just while a button is held.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor_->installEventFilter(new editor_keys(*this));
    // textEdited is sent for typing but not for setText(), so the text that update_from() sets
    // does not come back to the model.
    QObject::connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (platform::draw_grid* g = grid(); g && g->editor_mode())
            platform::dispatch([&] { g->set_editor_text(text.toStdString()); });
    });
    // Unlike textEdited, valueChanged is also sent for values set by code, hence the test of
    // updating_ here and below.
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (platform::draw_grid* g = grid(); g && !updating_) platform::dispatch([&] { g->set_top_row(v); });
    });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (platform::draw_grid* g = grid(); g && !updating_) platform::dispatch([&] { g->set_left_col(v); });
    });
}

// Gives nullptr once the window has dropped the control, so callers test the result.
platform::draw_grid* grid_widget::grid() const
{
    return dynamic_cast<platform::draw_grid*>(window_.model_of_widget(this));
}

void grid_widget::update_from(platform::draw_grid& g)
{
    updating_ = true;
    const int rows = std::max(1, g.visible_row_count());
    const int cols = std::max(1, g.visible_col_count());
    // The range ends where the last page begins: 1 fixed row, 100 rows and 10 visible give 1 to
    // 90. With 5 rows the end would be -5, so it is raised to 1, and the bar, having nowhere to
    // go, hides. The range is set before the value, which Qt clamps to it.
    verticalScrollBar()->setRange(g.fixed_rows(), std::max(g.fixed_rows(), g.row_count() - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setValue(g.top_row());
    horizontalScrollBar()->setRange(g.fixed_cols(), std::max(g.fixed_cols(), g.col_count() - cols));
    horizontalScrollBar()->setPageStep(cols);
    horizontalScrollBar()->setValue(g.left_col());
    updating_ = false;

    // An empty cell rectangle hides the line edit even though the model is still in editor mode.
    const platform::rect cell = g.editor_mode() ? g.cell_rect(g.col(), g.row()) : platform::rect{};
    if (g.editor_mode() && !cell.empty()) {
        editor_->setGeometry(cell.left, cell.top, cell.width(), cell.height());
        const QString text = qstr(g.editor_text());
        if (!editor_->isVisible()) {
            editor_->setText(text);
            editor_->show();
            editor_->setFocus(Qt::OtherFocusReason);
            editor_->end(false);
        } else if (editor_->text() != text) {
            // Set just on a difference, because setText() moves the cursor to the end and would
            // disturb typing in the middle.
            editor_->setText(text);
        }
    } else if (editor_->isVisible()) {
        // Read before hiding, which takes the focus away. The grid then takes it over, so that
        // keys keep going to it.
        const bool had_focus = editor_->hasFocus();
        editor_->hide();
        if (had_focus) setFocus(Qt::OtherFocusReason);
    }
    viewport()->update();
}

void grid_widget::paintEvent(QPaintEvent*)
{
    platform::draw_grid* g = grid();
    QPainter painter(viewport());
    const platform::color back = g && g->colour != platform::default_color
                                     ? g->colour
                                     : platform::system_color_value(platform::system_color::window);
    painter.fillRect(viewport()->rect(), qcolor(back));
    if (!g) return;
    // The cells on screen are measured once; the lines and the cells are drawn from that.
    const platform::draw_grid::shown_cells shown = g->visible_cells();
    // The gaps between the cells are the grid lines: fill them first, then the cells draw over the rest.
    const QColor line = qcolor(platform::rgb(128, 128, 128));
    const int lw = g->grid_line_width;
    if (lw > 0) {
        for (const auto& row : shown.rows) {
            for (const auto& col : shown.cols) {
                if (col.size <= 0 || row.size <= 0) continue;
                // One fixed coordinate is enough: with 1 fixed row, the cell in row 0 and column 5
                // uses the fixed line options.
                const bool fixed = col.index < g->fixed_cols() || row.index < g->fixed_rows();
                // Lines lie just past the cell and also cover the corner. A cell at 50, 20 of size
                // 64 by 24 with line width 1 gets a vertical line at x 114, 25 high, and a
                // horizontal one at y 44, 65 wide.
                if (g->has_option(fixed ? platform::grid_option::fixed_vert_line
                                        : platform::grid_option::vert_line))
                    painter.fillRect(QRect(col.start + col.size, row.start, lw, row.size + lw), line);
                if (g->has_option(fixed ? platform::grid_option::fixed_horz_line
                                        : platform::grid_option::horz_line))
                    painter.fillRect(QRect(col.start, row.start + row.size, col.size + lw, lw), line);
            }
        }
    }
    painter_canvas canvas(painter, {g->width(), g->height()});
    g->paint(canvas, shown);
}

void grid_widget::wheelEvent(QWheelEvent* e)
{
    platform::draw_grid* g = grid();
    if (!g) return;
    // One wheel notch is 120 units and scrolls three rows: a delta of 240 gives 2 steps, so top
    // row 20 becomes 14.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) platform::dispatch([&] { g->set_top_row(g->top_row() - 3 * steps); });
    e->accept();
}

bool grid_widget::viewportEvent(QEvent* e)
{
    // Mouse input reaches the grid through the form's model (the host's filter); the scroll area's own
    // handling of it is not wanted.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        // Wheel and paint events take this way and reach the handlers above.
        return QAbstractScrollArea::viewportEvent(e);
    }
}

// Return, Enter and Escape all just close the editor: the typed text has already reached the model
// edit by edit. Returning true keeps the key from the line edit.
bool grid_widget::editor_key(QKeyEvent* e)
{
    platform::draw_grid* g = grid();
    if (!g) return false;
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape) return false;
    platform::dispatch([&] { g->hide_editor(); });
    return true;
}

namespace {
bool editor_keys::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        if (grid_.editor_key(static_cast<QKeyEvent*>(e))) return true;
    } else if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Opening a context menu or switching to another window does not end the edit.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // Leaving the editor ends it, as clicking elsewhere does.
            QMetaObject::invokeMethod(
                &grid_,
                [g = &grid_] {
                    // Checked again when the queued call runs, as by then the focus may have
                    // returned, the edit may be over or the control may be gone.
                    if (auto* model = g->grid(); model && model->editor_mode() && !g->editor()->hasFocus())
                        platform::dispatch([&] { model->hide_editor(); });
                },
                Qt::QueuedConnection);
        }
    }
    // The focus event is passed on, because the line edit needs it to update its own state.
    return QObject::eventFilter(watched, e);
}
} // namespace

} // namespace qt
