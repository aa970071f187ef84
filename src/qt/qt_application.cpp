/*
 * Installs the font substitutions once QApplication is constructed, and hands exceptions thrown
 * during event delivery to the current host, then reports the event as handled.
 */
#include "qt/qt_application.h"

#include "platform/host.h"
#include "qt/fonts.h"

namespace qt {

application::application(int& argc, char** argv) : QApplication(argc, argv)
{
    install_font_substitutions();
}

bool application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        platform::current_host().handle_exception(std::current_exception());
        return true;
    }
}

} // namespace qt
