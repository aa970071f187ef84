#include "qt/automation_server.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "application/automation/service_registration.h"
#include "application/automation/zentoole.h"
#include "application/main_window/zento_98_main.h"
#include "platform/file_dialogs.h"
#include "qt/dbus_automation.h"
#include "qt/program_parts.h"
#include "qt/qt_host.h"

namespace qt {

namespace {

/// A dialog a client asked for closes as cancelled after this long, so that the reply comes within
/// the bus's default time-out of 25 s.
constexpr int user_dialog_limit_ms = 20000;

std::string program_path()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string{} : path.string();
}

bool run_dialog_with_limit(platform::file_dialog& dialog)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
        else if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    limit.start(user_dialog_limit_ms);
    return dialog.execute();
}

} // namespace

std::optional<int> run_server_registration(const std::vector<std::string>& arguments)
{
    using application::server_switch;
    const server_switch which = application::server_switch_of(arguments);
    if (which != server_switch::regserver && which != server_switch::unregserver) return std::nullopt;
    const std::optional<std::string> error = which == server_switch::regserver
                                                 ? application::register_server(program_path())
                                                 : application::unregister_server();
    if (error) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    return 0;
}

int run_automation_server(qt_host& host, const std::vector<std::string>& arguments,
                          const std::string& program_folder)
{
    (void)host;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "No session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    application::TZENTO_98_main main(program_parts(), {arguments, program_folder});
    application::Tzentoole automation(main);
    if (!automation.pass_phrase_store_fault.empty())
        std::fprintf(stderr, "%s\n", automation.pass_phrase_store_fault.c_str());
    automation.run_user_dialog = run_dialog_with_limit;
    dbus_automation object(automation, bus);
    if (!object.register_object()) {
        std::fprintf(stderr, "The automation object cannot be registered\n");
        return 1;
    }
    const auto taken = bus.interface()->registerService(QString::fromLatin1(application::automation_bus_name),
                                                        QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (!taken.isValid() || taken.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr, "The bus name %s is taken\n", application::automation_bus_name);
        return 1;
    }
    object.on_client_gone = [&main] {
        main.fit_control->stop_if_running();
        QCoreApplication::exit(0);
    };
    const int code = QApplication::exec();
    main.fit_control->stop_if_running();
    bus.interface()->unregisterService(QString::fromLatin1(application::automation_bus_name));
    return code;
}

} // namespace qt
