// A draw grid: its cells painted by the grid's draw-cell callback on a painter canvas, scroll bars that
// move the top row and left column, and an in-cell editor whose text goes back to the grid.
#pragma once
#include <QAbstractScrollArea>
#include <QLineEdit>

#include "platform/draw_grid.h"

namespace qt {

class form_window;

/// The in-cell editor of a grid.
class grid_editor : public QLineEdit
{
  public:
    explicit grid_editor(QWidget* parent);
    static constexpr const char* object_name = "zento_grid_editor";
};

class grid_widget : public QAbstractScrollArea
{
  public:
    grid_widget(form_window& window, QWidget* parent);
    /// Follows the grid: scroll bars, editor, repaint.
    void update_from(platform::draw_grid& g);
    grid_editor* editor() const { return editor_; }
    platform::draw_grid* grid() const;
    /// Enter and Escape in the editor close it; true when the key was one of them.
    bool editor_key(QKeyEvent* e);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int, int) override {}
    bool viewportEvent(QEvent* e) override;

  private:
    form_window& window_;
    grid_editor* editor_;
    bool updating_ = false;
};

} // namespace qt
