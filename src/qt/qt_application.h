// The Qt application object of the program: an exception that escapes any event handler is shown as
// the platform's error message instead of ending the program.
#pragma once
#include <QApplication>

namespace qt {

class application : public QApplication
{
  public:
    application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qt
