// zento: starts the Qt backend, shows the main window (command line, start.zn2) and runs the event loop
// until it closes. With "-Embedding" it serves the automation object instead, hidden; "/regserver" and
// "/unregserver" install or remove the automation service and end before any window.
#include <string>
#include <vector>

#include "acquisition/driver/vexdrv_functions.h"
#include "application/main_window/zento_98_main.h"
#include "framework/collector/graphics_window.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/host.h"
#include "qt/automation_server.h"
#include "qt/program_parts.h"
#include "qt/qt_application.h"
#include "qt/qt_host.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto code = qt::run_server_registration(arguments)) return *code;
    qt::application app(argc, argv);
    QApplication::setApplicationName("ZENTO");
    platform::set_application_title("ZENTO");
    qt::qt_host host;
    platform::set_host(&host);
    framework::register_graphics_window();
    // The driver library is linked at load time; the program does not start without its functions.
    static acquisition::vexdrv_functions driver_functions;
    std::string driver_message;
    if (!acquisition::bind_vexdrv_functions(&vexdrv_ordinal, driver_functions, driver_message)) {
        platform::message_box(driver_message, "ZENTO", platform::message_buttons::ok, platform::message_kind::error);
        platform::set_host(nullptr);
        return 1;
    }
    acquisition::set_vexdrv_table(&driver_functions);
    vexdrv_set_message_handler(&acquisition::driver_message_box);
    int code = 0;
    if (!arguments.empty() && arguments.front() == "-Embedding") {
        code = qt::run_automation_server(host, arguments, platform::program_folder());
    } else {
        application::TZENTO_98_main main_window(qt::program_parts(), {arguments, platform::program_folder()});
        code = host.run(main_window);
    }
    platform::set_host(nullptr);
    return code;
}
