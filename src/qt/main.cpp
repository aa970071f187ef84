// zento: starts the Qt backend, shows the main window and runs the event loop until it closes.
#include "framework/collector/graphics_window.h"
#include "platform/form.h"
#include "platform/host.h"
#include "qt/qt_application.h"
#include "qt/qt_host.h"

int main(int argc, char** argv)
{
    qt::application app(argc, argv);
    QApplication::setApplicationName("ZENTO");
    platform::set_application_title("ZENTO");
    qt::qt_host host;
    platform::set_host(&host);
    framework::register_graphics_window();
    int code = 0;
    {
        platform::form main_form;
        main_form.name = "MainForm";
        main_form.set_caption("ZENTO");
        code = host.run(main_form);
    }
    platform::set_host(nullptr);
    return code;
}
