/*
 * Starts up in a fixed order, then runs either the automation server or the main window and
 * returns its exit code. Registration requests end before the Qt application exists; the host and
 * the driver library's functions follow, and a failure to bind those ends the run with 1. An event
 * filter on the application can stop the loop after the main window's first paint.
 */
#include "qt/program_main.h"

#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QWidget>
#include <string>
#include <vector>

#include "acquisition/driver/vexdrv_functions.h"
#include "framework/collector/graphics_window.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/host.h"
#include "qt/automation_server.h"
#include "qt/qt_application.h"
#include "qt/qt_host.h"

namespace qt {

namespace {

/// Calls `shown` after the first paint of the main window (or of a widget in it), then ends the event loop.
class first_paint : public QObject
{
  public:
    first_paint(const qt_host& host, const platform::form& main_form, std::function<void()> shown)
        : host_(host), main_form_(main_form), shown_(std::move(shown))
    {
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        // Installed on the application, the filter sees events of any object in the main thread;
        // without a `shown` callback it lets them all pass.
        if (!shown_ || event->type() != QEvent::Paint) return false;
        QMainWindow* window = host_.window_of(main_form_);
        // The type test guards the cast, since the filter also sees objects that are not widgets.
        // Comparing window() lets a child's paint count.
        if (!window || !target->isWidgetType() || static_cast<QWidget*>(target)->window() != window)
            return false;
        // After the paint itself: the call comes once the window's first picture is made.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Several paints can queue this call before the first one runs; the later ones
                // find `shown_` empty and stop.
                if (!shown_) return;
                auto call = std::move(shown_);
                // A moved-from function has an unspecified state, so it is emptied explicitly,
                // before the callback can cause more paints.
                shown_ = nullptr;
                call();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    const qt_host& host_;
    const platform::form& main_form_;
    std::function<void()> shown_;
};

} // namespace

int run_program(int argc, char** argv, const main_window_factory& make_main_window,
                std::function<void()> shown)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto code = run_server_registration(arguments)) return *code;
    application app(argc, argv);
    QApplication::setApplicationName("ZENTO");
    platform::set_application_title("ZENTO");
    qt_host host;
    platform::set_host(&host);
    framework::register_graphics_window();
    // The driver library is linked at load time; the program does not start without its functions.
    static acquisition::vexdrv_functions driver_functions;
    std::string driver_message;
    if (!acquisition::bind_vexdrv_functions(&vexdrv_ordinal, driver_functions, driver_message)) {
        platform::message_box(driver_message, "ZENTO", platform::message_buttons::ok,
                              platform::message_kind::error);
        platform::set_host(nullptr);
        return 1;
    }
    // The table is static, so its address stays valid after this function returns.
    acquisition::set_vexdrv_table(&driver_functions);
    vexdrv_set_message_handler(&acquisition::driver_message_box);
    int code = 0;
    if (!arguments.empty() && arguments.front() == "-Embedding") {
        code = run_automation_server(host, arguments, platform::program_folder(), make_main_window);
    } else {
        const auto main_window = make_main_window({arguments, platform::program_folder()});
        first_paint watch(host, *main_window, std::move(shown));
        app.installEventFilter(&watch);
        code = host.run(*main_window);
        app.removeEventFilter(&watch);
    }
    // `host` is a local object, so the platform's pointer to it is cleared before it is destroyed,
    // as on the failed path above.
    platform::set_host(nullptr);
    return code;
}

} // namespace qt
