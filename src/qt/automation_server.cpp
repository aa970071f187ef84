#include "qt/automation_server.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "application/automation/server_instances.h"
#include "application/automation/service_registration.h"
#include "application/automation/zentoole.h"
#include "application/main_window/zento_98_main.h"
#include "platform/file_dialogs.h"
#include "qt/dbus_automation.h"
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

/// The time a new server has to take its bus name before its client is told that it failed.
constexpr int instance_start_limit_ms = 20000;

/// Starts a server process of its own for each client that asks and answers the client with that
/// server's bus name once the server owns it.
class instance_starter
{
  public:
    explicit instance_starter(QDBusConnection bus) : bus_(std::move(bus)) {}

    /// Requests still waiting for their server.
    int pending() const { return pending_; }
    /// Called whenever a request has been answered.
    std::function<void()> on_answered;

    void start_for(const QDBusMessage& request)
    {
        const application::server_instance instance{
            application::server_instance_name(QCoreApplication::applicationPid(), ++started_),
            request.service().toStdString()};
        const QString name = QString::fromStdString(instance.bus_name);
        ++pending_;
        auto answered = std::make_shared<bool>(false);
        auto* watcher = new QDBusServiceWatcher(name, bus_, QDBusServiceWatcher::WatchForRegistration);
        auto* limit = new QTimer;
        limit->setSingleShot(true);
        const auto answer = [this, answered, watcher, limit](const QDBusMessage& reply) {
            if (*answered) return;
            *answered = true;
            bus_.send(reply);
            watcher->deleteLater();
            limit->deleteLater();
            --pending_;
            if (on_answered) on_answered();
        };
        QObject::connect(watcher, &QDBusServiceWatcher::serviceRegistered, watcher,
                         [answer, request, name] { answer(request.createReply(name)); });
        QObject::connect(limit, &QTimer::timeout, limit, [answer, request] {
            answer(request.createErrorReply(automation_error_name("Failed"), "The server did not start"));
        });
        limit->start(instance_start_limit_ms);
        QStringList arguments;
        for (const std::string& a : application::server_instance_arguments(instance))
            arguments << QString::fromStdString(a);
        // Detached: the new server outlives this one, whose client may leave first.
        if (!QProcess::startDetached(QString::fromStdString(program_path()), arguments))
            answer(request.createErrorReply(automation_error_name("Failed"), "The server cannot be started"));
    }

  private:
    QDBusConnection bus_;
    int started_ = 0;
    int pending_ = 0;
};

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
                          const std::string& program_folder, const main_window_factory& make_main_window)
{
    (void)host;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "No session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    const std::unique_ptr<application::TZENTO_98_main> window = make_main_window({arguments, program_folder});
    application::TZENTO_98_main& main = *window;
    application::Tzentoole automation(main);
    if (!automation.pass_phrase_store_fault.empty())
        std::fprintf(stderr, "%s\n", automation.pass_phrase_store_fault.c_str());
    automation.run_user_dialog = run_dialog_with_limit;
    dbus_automation object(automation, bus);
    if (!object.register_object()) {
        std::fprintf(stderr, "The automation object cannot be registered\n");
        return 1;
    }
    // The server on the activatable name serves the first client that asks; every other client that
    // asks for a server gets one of its own. A server started for one client serves that client only.
    const std::optional<application::server_instance> instance = application::server_instance_of(arguments);
    const QString own_name =
        QString::fromStdString(instance ? instance->bus_name : application::automation_bus_name);
    const auto taken = bus.interface()->registerService(own_name, QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (!taken.isValid() || taken.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr, "The bus name %s is taken\n", qPrintable(own_name));
        return 1;
    }
    instance_starter starter(bus);
    bool client_gone = false;
    const auto end_when_done = [&main, &starter, &client_gone] {
        // Requests still waiting for their servers are answered first.
        if (!client_gone || starter.pending() > 0) return;
        main.fit_control->stop_if_running();
        QCoreApplication::exit(0);
    };
    starter.on_answered = end_when_done;
    object.on_client_gone = [&client_gone, end_when_done] {
        client_gone = true;
        end_when_done();
    };
    object.on_new_instance = [&object, &starter, &bus, own_name](const QDBusMessage& request) {
        if (object.client().isEmpty()) {
            object.bind_client(request.service());
            bus.send(request.createReply(own_name));
        } else {
            starter.start_for(request);
        }
    };
    if (instance) {
        const QString client = QString::fromStdString(instance->client);
        object.bind_client(client);
        // A client that left before this server came up ends it at once.
        if (!bus.interface()->isServiceRegistered(client).value()) return 0;
    }
    const int code = QApplication::exec();
    main.fit_control->stop_if_running();
    bus.interface()->unregisterService(own_name);
    return code;
}

} // namespace qt
