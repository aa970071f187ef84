// Widgets that the program draws itself: the form's client area, paint boxes and images, panels and
// status bars. Each paints through a painter canvas from its model.
#pragma once
#include <QFrame>
#include <QWidget>

#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/panels.h"

namespace qt {

class form_window;

/// The client area of a form: paints the form's background and on_paint, receives drops.
class client_widget : public QWidget
{
  public:
    explicit client_widget(form_window& window);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    form_window& window_;
};

/// A paint box or image: paints the control's on_paint.
class paint_widget : public QWidget
{
  public:
    paint_widget(form_window& window, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    form_window& window_;
};

/// A panel: a bevelled frame with a centred caption, holding child controls.
class panel_widget : public QFrame
{
  public:
    panel_widget(form_window& window, QWidget* parent);
    void update_from(const platform::panel& p);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    form_window& window_;
    QString caption_;
};

/// A status bar: a row of text panels or one simple text.
class status_widget : public QWidget
{
  public:
    status_widget(form_window& window, QWidget* parent);
    void update_from(const platform::status_bar& s);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    form_window& window_;
};

} // namespace qt
