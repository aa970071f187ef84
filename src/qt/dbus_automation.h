// The automation object on the D-Bus session bus: the interface zento_98.Izentoole at /zentoole, its
// methods and introspection built from the member table. Calls run one at a time on the GUI thread;
// one that arrives while another runs (in a nested loop) waits and is answered after it.
#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <deque>
#include <functional>

namespace application {
class Tzentoole;
}

namespace qt {

/// Serves the member table at /zentoole: int32 as i, float32 as d (rounded on entry, widened exactly on
/// return), text as s; the first connection that calls is the client, any other gets Busy. Beside it,
/// the factory interface hands out servers of their own.
class dbus_automation : public QDBusVirtualObject
{
    Q_OBJECT
  public:
    dbus_automation(application::Tzentoole& automation, QDBusConnection connection);
    ~dbus_automation() override;

    /// Registers the object at /zentoole (not the bus name).
    bool register_object();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    /// The unique bus name of the client; empty until the first call.
    const QString& client() const { return client_; }
    /// Serves that connection alone from now on (a server started for one client).
    void bind_client(const QString& name);
    /// Called once when the client's connection closes.
    std::function<void()> on_client_gone;
    /// A request for a server of its own, from any connection: the handler sends the reply (the bus
    /// name of that server) when it has one.
    std::function<void(const QDBusMessage& request)> on_new_instance;

  private:
    void serve(const QDBusMessage& message);
    void serve_waiting();

    application::Tzentoole& automation_;
    QDBusConnection connection_;
    QString client_;
    std::deque<QDBusMessage> waiting_;
    bool serving_ = false;
};

/// The introspection XML of the interface: one method per table entry in table order.
QString automation_introspection();

/// The full error name of a failure: zento_98.Izentoole.Error.<name>.
QString automation_error_name(const char* name);

} // namespace qt
