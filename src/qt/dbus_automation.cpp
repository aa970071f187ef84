/*
 * Answers D-Bus method calls by finding the member in the automation table, converting the
 * arguments, running the call and sending back its result or a named error. handleMessage sorts
 * what arrives: factory requests go to on_new_instance, the first other caller becomes the client,
 * and callers after it are refused. While a call runs, further ones from the client collect in
 * waiting_, which serve and serve_waiting work off through zero timers. The introspection is built
 * from the same table, so clients see the signatures that arguments_of checks.
 */
#include "qt/dbus_automation.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <QVariant>
#include <vector>

#include "application/automation/server_instances.h"
#include "application/automation/service_registration.h"
#include "application/automation/zentoole.h"

namespace qt {

using application::automation_error;
using application::automation_failure;
using application::automation_type;
using application::automation_value;

namespace {

// D-Bus has no single-precision type, so float32 travels as a double, "d". The letters must agree
// with the QVariant types that arguments_of accepts and bus_value produces.
const char* signature_of(automation_type t)
{
    switch (t) {
    case automation_type::int32:
        return "i";
    case automation_type::float32:
        return "d";
    case automation_type::text:
        break;
    }
    return "s";
}

const char* failure_name(automation_failure f)
{
    switch (f) {
    case automation_failure::index_out_of_range:
        return "IndexOutOfRange";
    case automation_failure::failed:
        return "Failed";
    case automation_failure::invalid_args:
        return "InvalidArgs";
    case automation_failure::fit_running:
        return "FitRunning";
    case automation_failure::no_user:
        return "NoUser";
    case automation_failure::busy:
        break;
    }
    return "Busy";
}

/// The bus arguments as the member's values; false when they do not match its signature.
bool arguments_of(const application::automation_member& m, const QList<QVariant>& in,
                  std::vector<automation_value>& out)
{
    if (in.size() != qsizetype(m.args.size())) return false;
    for (std::size_t i = 0; i < m.args.size(); ++i) {
        const QVariant& v = in[qsizetype(i)];
        switch (m.args[i]) {
        case automation_type::int32:
            if (v.metaType().id() != QMetaType::Int) return false;
            out.emplace_back(std::int32_t(v.toInt()));
            break;
        case automation_type::float32:
            // The type must match exactly, with no QVariant conversion: an int 3 sent where the
            // table says float32 is refused, not turned into 3.0.
            if (v.metaType().id() != QMetaType::Double) return false;
            out.emplace_back(application::float32_argument(v.toDouble()));
            break;
        case automation_type::text:
            if (v.metaType().id() != QMetaType::QString) return false;
            out.emplace_back(v.toString().toStdString());
            break;
        }
    }
    return true;
}

QVariant bus_value(const automation_value& v)
{
    if (const auto* i = std::get_if<std::int32_t>(&v)) return QVariant(int(*i));
    // For example, 0.1f leaves as about 0.1000000015, since the double keeps the float's rounding.
    if (const auto* f = std::get_if<float>(&v)) return QVariant(double(*f)); // widened exactly
    return QVariant(QString::fromStdString(std::get<std::string>(v)));
}

QString escaped(const std::string& s)
{
    return QString::fromStdString(s).toHtmlEscaped();
}

} // namespace

QString automation_error_name(const char* name)
{
    return QString::fromLatin1(application::automation_interface) + ".Error." + QString::fromLatin1(name);
}

QString automation_introspection()
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(application::automation_interface);
    for (const application::automation_member& m : application::automation_members()) {
        xml += "    <method name=\"" + escaped(m.bus_name()) + "\">\n";
        for (std::size_t i = 0; i < m.args.size(); ++i)
            xml += QStringLiteral("      <arg name=\"arg%1\" type=\"%2\" direction=\"in\"/>\n")
                       .arg(i + 1)
                       .arg(signature_of(m.args[i]));
        // A member without a result gets no out argument here, and serve sends it an empty reply.
        if (m.result)
            xml += QStringLiteral("      <arg name=\"result\" type=\"%1\" direction=\"out\"/>\n")
                       .arg(signature_of(*m.result));
        xml += "    </method>\n";
    }
    xml += "  </interface>\n";
    xml += QStringLiteral("  <interface name=\"%1\">\n    <method name=\"%2\">\n"
                          "      <arg name=\"bus_name\" type=\"s\" direction=\"out\"/>\n    </method>\n"
                          "  </interface>\n")
               .arg(application::server_factory_interface, application::new_instance_member);
    return xml;
}

dbus_automation::dbus_automation(application::Tzentoole& automation, QDBusConnection connection)
    : automation_(automation), connection_(std::move(connection))
{
}

dbus_automation::~dbus_automation()
{
    connection_.unregisterObject(QString::fromLatin1(application::automation_object_path));
}

bool dbus_automation::register_object()
{
    return connection_.registerVirtualObject(QString::fromLatin1(application::automation_object_path), this);
}

QString dbus_automation::introspect(const QString& path) const
{
    if (path != QLatin1String(application::automation_object_path)) return {};
    return automation_introspection();
}

bool dbus_automation::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // Handled before the client check, so asking for a new server neither makes the caller the
    // client nor gets it Busy.
    if (message.interface() == QLatin1String(application::server_factory_interface)) {
        if (message.member() != QLatin1String(application::new_instance_member) || !on_new_instance) {
            connection_.send(message.createErrorReply(automation_error_name("InvalidArgs"),
                                                      "No member " + message.member()));
            return true;
        }
        message.setDelayedReply(true);
        on_new_instance(message);
        return true;
    }
    // The interface field of a D-Bus call is optional, so an empty one counts as this interface.
    // Returning false tells Qt that the message was not handled.
    if (!message.interface().isEmpty() &&
        message.interface() != QLatin1String(application::automation_interface))
        return false;
    // The caller is bound before its member and arguments are looked at, so even a call that fails
    // makes it the client.
    if (client_.isEmpty()) bind_client(message.service());
    if (message.service() != client_) {
        connection_.send(
            message.createErrorReply(automation_error_name("Busy"), "The program serves another client"));
        return true;
    }
    // One call at a time: while one runs (a dialog's or a stop's loop) the next waits its turn.
    if (serving_ || automation_.calling() || !waiting_.empty()) {
        // A non-empty queue also sends a newcomer here, so it cannot overtake calls still waiting
        // for their timer.
        message.setDelayedReply(true);
        waiting_.push_back(message);
        return true;
    }
    serve(message);
    return true;
}

void dbus_automation::bind_client(const QString& name)
{
    client_ = name;
    auto* watcher =
        new QDBusServiceWatcher(name, connection_, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (on_client_gone) {
            // Moved out and cleared first, so it runs once and stays alive even if the handler
            // assigns on_client_gone anew.
            auto gone = std::move(on_client_gone);
            on_client_gone = nullptr;
            gone();
        }
    });
}

void dbus_automation::serve(const QDBusMessage& message)
{
    // Set before the call because a nested event loop inside it can deliver further messages to
    // handleMessage, which must queue them.
    serving_ = true;
    QDBusMessage reply;
    const std::string name = message.member().toStdString();
    const auto& members = application::automation_members();
    // The table's size stands for "not found"; it is tested inside the try so that it becomes an
    // InvalidArgs reply.
    std::size_t index = members.size();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].bus_name() == name) index = i;
    try {
        if (index == members.size())
            throw automation_error(automation_failure::invalid_args, "No member " + name);
        const application::automation_member& m = members[index];
        std::vector<automation_value> args;
        if (!arguments_of(m, message.arguments(), args))
            throw automation_error(automation_failure::invalid_args,
                                   name + ": the arguments do not match the signature");
        const automation_value result = automation_.call(index, args);
        reply = message.createReply();
        if (m.result) reply << bus_value(result);
    } catch (const automation_error& e) {
        reply = message.createErrorReply(automation_error_name(failure_name(e.kind)),
                                         QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        reply = message.createErrorReply(automation_error_name("Failed"), QString::fromStdString(e.what()));
    }
    connection_.send(reply);
    serving_ = false;
    // A timer instead of a direct call lets the stack unwind between calls; with this object as
    // context it is dropped if the object dies.
    if (!waiting_.empty()) QTimer::singleShot(0, this, [this] { serve_waiting(); });
}

void dbus_automation::serve_waiting()
{
    // Both serve and the end of this method set timers, so several can be pending; a surplus one
    // returns here.
    if (serving_ || automation_.calling() || waiting_.empty()) return;
    const QDBusMessage next = waiting_.front();
    // Removed before serving, since serve may run a nested loop that appends to the queue, and
    // afterwards tests whether calls remain.
    waiting_.pop_front();
    // bind_client may have named another client while this call waited, so the sender is checked
    // again.
    if (next.service() != client_)
        connection_.send(
            next.createErrorReply(automation_error_name("Busy"), "The program serves another client"));
    else
        serve(next);
    if (!waiting_.empty()) QTimer::singleShot(0, this, [this] { serve_waiting(); });
}

} // namespace qt
