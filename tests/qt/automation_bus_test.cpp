// The automation server through a real session bus: the service file from "/regserver", a private
// dbus-daemon that activates "zento -Embedding", the introspection, calls of each kind and failure, a
// second client, a fit, the server's end when its client goes, servers of their own for two clients at
// once and the README's client session.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "../application/automation/two_master_model.h"
#include "../platform/temp_folder.h"
#include "application/automation/automation_member.h"
#include "application/automation/server_instances.h"
#include "application/automation/service_registration.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "qt_fixture.h"

namespace {

const QString service = QString::fromLatin1(application::automation_bus_name);
const QString object = QString::fromLatin1(application::automation_object_path);
const QString interface = QString::fromLatin1(application::automation_interface);
const std::string zento_program = std::string(ZENTO_BINARY_DIR) + "/bin/zento";

/// Saves a small model: two master parameters fitted on a spectrum whose values follow them, over a
/// grid fine enough that the fit takes a while.
void write_model(const std::string& file_name)
{
    // The host is taken away while the model is built and put back afterwards. The inner block
    // makes sure that the temporary main object is destroyed before the host returns.
    platform::host& shown = platform::current_host();
    platform::set_host(nullptr);
    {
        application::TZENTO_98_main main(
            zento_test::two_master_parts(),
            {{"-Embedding"}, std::filesystem::path(file_name).parent_path().string() + "/"});
        zento_test::build_two_master_model(main);
        main.SaveDialog1.file_name = file_name;
        main.save_configuration();
    }
    // Messages left in the headless host by the building are dropped, so that they don't show up
    // in the test that called this.
    platform::headless_host::instance().clear_messages();
    platform::set_host(&shown);
}

class automation_bus : public qt_test::qt_host_test
{
  protected:
    void SetUp() override
    {
        qt_host_test::SetUp();
        saved_data = getenv_or_null("XDG_DATA_HOME");
        saved_config = getenv_or_null("XDG_CONFIG_HOME");
        // These variables are set in the test's own process because the programs it starts inherit
        // them: the registration run, the bus daemon and, through the daemon, the activated
        // servers. They must therefore be set before any of these starts. The old values are read
        // first, for TearDown to put back.
        setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override
    {
        // Both names are tried whatever the test opened. The clients go before the bus they are
        // connected to.
        for (const char* name : {"client", "second"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        if (daemon) {
            ::kill(pid_t(daemon->processId()), SIGTERM);
            daemon->waitForFinished(5000);
        }
        restore("XDG_DATA_HOME", saved_data);
        restore("XDG_CONFIG_HOME", saved_config);
        qt_host_test::TearDown();
    }
    // Keeps an unset variable apart from one set to an empty text, so that restore can unset the
    // first and set the second.
    static std::optional<std::string> getenv_or_null(const char* name)
    {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& v)
    {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    /// Starts the private session bus; its address. `without_override`: the bus and the servers it starts
    /// obey file permissions also when the test runs as root.
    QString start_daemon(bool without_override = false)
    {
        daemon = std::make_unique<QProcess>();
        // Without forking, the process id that QProcess knows is the daemon's own, which the later
        // SIGTERM relies on. The printed address is what clients connect to.
        const QStringList bus{"dbus-daemon", "--session", "--nofork", "--print-address"};
        // Root passes over file permissions through these two capabilities. Taken out of the
        // bounding set, they are not regained when the daemon is executed, nor by the servers it
        // starts.
        if (without_override && ::geteuid() == 0)
            daemon->start("setpriv", QStringList{"--bounding-set=-dac_override,-dac_read_search"} + bus);
        else
            daemon->start(bus.front(), bus.mid(1));
        // Each failure returns an empty address, which the tests assert against before they
        // connect.
        if (!daemon->waitForStarted(5000)) return {};
        if (!qt_test::wait_until([&] { return daemon->canReadLine(); }, 10000)) return {};
        return QString::fromUtf8(daemon->readLine()).trimmed();
    }
    // Sends one method call to the activatable name and blocks for up to 25 seconds, which has to
    // cover the start of the server on a first call. Failures, a timeout included, come back as an
    // error message that error_of can name.
    QDBusMessage call(QDBusConnection& bus, const QString& member, const QList<QVariant>& args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service, object, interface, member);
        m.setArguments(args);
        return bus.call(m, QDBus::Block, 25000);
    }
    // Asks the bus daemon about the name, not the server. The question does not activate anything,
    // so polling it while a server ends cannot bring the server back.
    bool has_owner(QDBusConnection& bus) { return bus.interface()->isServiceRegistered(service).value(); }

    zento_test::temp_folder folder;
    std::unique_ptr<QProcess> daemon;
    std::optional<std::string> saved_data, saved_config;
};

QString error_of(const QDBusMessage& reply)
{
    // A successful reply gives a null string, which compares equal to both QString() and an empty
    // text. The tests can thus compare success and failure in the same way.
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
}

TEST_F(automation_bus, a_client_activates_the_server_drives_a_fit_and_ends_it_by_leaving)
{
    // Registration writes the service file and ends.
    QProcess reg;
    // Runs before the daemon is started, so that the service file is there when the first call
    // needs activation.
    reg.start(QString::fromStdString(zento_program), {"/regserver"});
    ASSERT_TRUE(reg.waitForFinished(30000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
    const std::string service_file = folder.file("data") + "/dbus-1/services/zento_98.zentoole.service";
    ASSERT_TRUE(std::filesystem::exists(service_file));
    EXPECT_EQ(zento_test::temp_folder::read(service_file), application::service_file_text(zento_program));

    const QString address = start_daemon();
    ASSERT_FALSE(address.isEmpty());
    // Held by pointer so that the test can let go of this reference before the end of its scope;
    // the client's leaving is part of what is tested.
    auto held = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "client"));
    QDBusConnection& client = *held;
    ASSERT_TRUE(client.isConnected());

    // The first call activates the server.
    QDBusMessage reply = call(client, "number_of_spectra");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_GE(reply.arguments().value(0).toInt(), 1);
    EXPECT_TRUE(has_owner(client));

    // The introspection lists the table in order, with its signatures.
    QDBusMessage intro = client.call(
        QDBusMessage::createMethodCall(service, object, "org.freedesktop.DBus.Introspectable", "Introspect"));
    const QString xml = intro.arguments().value(0).toString();
    const int start = xml.indexOf("<interface name=\"" + interface + "\">");
    ASSERT_GE(start, 0) << xml.toStdString();
    // Cuts out this one interface, so that methods of the standard interfaces in the same XML are
    // not counted.
    const QString ours = xml.mid(start, xml.indexOf("</interface>", start) - start);
    // A method element spans several lines, so the dot has to match line breaks. The lazy group
    // stops at the first closing tag instead of running on to the last.
    QRegularExpression method_re("<method name=\"([^\"]+)\">(.*?)</method>",
                                 QRegularExpression::DotMatchesEverythingOption);
    // Each match stays within one tag and needs the type ahead of the direction. The type is a
    // single character, so container types would not match.
    QRegularExpression arg_re("<arg[^>]*type=\"(.)\"[^>]*direction=\"(in|out)\"");
    std::vector<std::pair<std::string, std::string>> listed;
    for (auto it = method_re.globalMatch(ours); it.hasNext();) {
        const auto m = it.next();
        std::string signature;
        for (auto a = arg_re.globalMatch(m.captured(2)); a.hasNext();) {
            const auto arg = a.next();
            // Outputs are marked with ">", so a method with the inputs d, i, i and the output s
            // becomes "dii>s". The table's signature is put together in the same notation below.
            signature += (arg.captured(2) == "out" ? ">" : "") + arg.captured(1).toStdString();
        }
        listed.emplace_back(m.captured(1).toStdString(), signature);
    }
    const auto& members = application::automation_members();
    // Equal sizes are asserted first, since the loop indexes both lists with the same number.
    ASSERT_EQ(listed.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string signature;
        for (auto t : members[i].args)
            signature += t == application::automation_type::int32  ? "i"
                         : t == application::automation_type::text ? "s"
                                                                   : "d";
        if (const auto r = members[i].result)
            signature += std::string(">") + (*r == application::automation_type::int32  ? "i"
                                             : *r == application::automation_type::text ? "s"
                                                                                        : "d");
        EXPECT_EQ(listed[i], std::make_pair(members[i].bus_name(), signature)) << i;
    }

    // Calls of each kind and each failure.
    struct call_case
    {
        QString member;
        QList<QVariant> args;
        QString error; ///< empty: success
        // Left invalid, it means that the returned value is not checked.
        QVariant result;
    };
    const QString e = interface + ".Error.";
    const std::vector<call_case> cases{
        {"float_to_string", {3.14159, 8, 2}, {}, QString("    3.14")},
        {"put_file_format", {2}, {}, {}},
        {"file_format", {}, {}, 2},
        {"string_to_float", {QString("0.1")}, {}, double(0.1f)},
        {"add_to_report", {QString("line")}, {}, {}},
        {"simulated_spectrum_value", {0, 1000.0}, {}, 0.0},
        {"spectrum_name", {0}, e + "IndexOutOfRange", {}},
        {"df_load_from_file", {1, QString::fromStdString(folder.file("missing.std"))}, e + "Failed", {}},
        {"float_to_string", {QString("3"), 8, 2}, e + "InvalidArgs", {}},
        {"float_to_string", {1e300, 8, 2}, e + "InvalidArgs", {}},
        {"add_layer_on_top",
         {1, QString("Simple layer"), QString("Vacuum"), 100.0, QString("um")},
         e + "InvalidArgs",
         {}},
        {"no_such_member", {}, e + "InvalidArgs", {}},
        {"a_filename", {}, e + "NoUser", {}},
    };
    for (const call_case& c : cases) {
        SCOPED_TRACE(c.member.toStdString());
        const QDBusMessage r = call(client, c.member, c.args);
        EXPECT_EQ(error_of(r), c.error) << r.errorMessage().toStdString();
        if (c.result.isValid()) {
            EXPECT_EQ(r.arguments().value(0), c.result);
        }
    }

    // A second client is refused while the first holds the program.
    QDBusConnection second = QDBusConnection::connectToBus(address, "second");
    EXPECT_EQ(error_of(call(second, "number_of_spectra")), e + "Busy");

    // A fit on a small model: load, start, poll, stop.
    const std::string model = folder.file("model.zn2");
    // The model is built in the test's process and handed to the server as a file path, since the
    // two share no memory.
    write_model(model);
    ASSERT_EQ(error_of(call(client, "put_configuration_file", {QString::fromStdString(model)})), QString());
    EXPECT_EQ(call(client, "number_of_fit_parameters").arguments().value(0).toInt(), 2);
    // The 400000 points make the fit last long enough for the next calls to meet it still running.
    ASSERT_EQ(error_of(call(client, "set_global_range", {1000.0, 5000.0, 400000, QString("1/cm")})),
              QString());
    ASSERT_EQ(error_of(call(client, "start")), QString());
    const QDBusMessage during = call(client, "fit_parameter_value", {1});
    // Asked after the parameter value on purpose. If the fit is still running now, it was also
    // running during the earlier call, which must then have been refused. If it has ended in
    // between, nothing can be said about that call and the check is skipped.
    const bool still_fitting = call(client, "fitting").arguments().value(0).toInt() == 1;
    if (still_fitting) {
        EXPECT_EQ(error_of(during), e + "FitRunning");
    }
    EXPECT_EQ(error_of(call(client, "fit_deviation")), QString());
    ASSERT_EQ(error_of(call(client, "stop")), QString());
    // The reply to stop does not have to mean that the fit has ended, so the state is polled until
    // it reads 0 before the parameter is asked for again.
    ASSERT_TRUE(qt_test::wait_until([&] { return call(client, "fitting").arguments().value(0).toInt() == 0; },
                                    30000));
    const QDBusMessage after = call(client, "fit_parameter_value", {1});
    EXPECT_EQ(error_of(after), QString());

    // The client leaves: the server ends.
    held.reset();
    QDBusConnection::disconnectFromBus("client");
    // Asked through the second connection, because the first is closed.
    EXPECT_TRUE(qt_test::wait_until([&] { return !has_owner(second); }, 30000));
}

TEST_F(automation_bus, two_clients_each_drive_a_server_of_their_own)
{
    QProcess reg;
    reg.start(QString::fromStdString(zento_program), {"/regserver"});
    ASSERT_TRUE(reg.waitForFinished(30000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
    const QString address = start_daemon();
    ASSERT_FALSE(address.isEmpty());
    // Only the first client needs a pointer, as it leaves while the second goes on working.
    auto first = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "client"));
    QDBusConnection second = QDBusConnection::connectToBus(address, "second");
    ASSERT_TRUE(first->isConnected() && second.isConnected());

    // Each client asks the activatable name for a server and gets a bus name of its own.
    const auto server_of = [&](QDBusConnection& bus) {
        // The request goes to the common name but to the factory interface; the reply carries the
        // bus name of the new server. After a failure the value is empty, which the assertions
        // below catch.
        QDBusMessage m = QDBusMessage::createMethodCall(
            service, object, QString::fromLatin1(application::server_factory_interface),
            QString::fromLatin1(application::new_instance_member));
        const QDBusMessage r = bus.call(m, QDBus::Block, 25000);
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
        return r.arguments().value(0).toString();
    };
    const QString mine = server_of(*first);
    const QString theirs = server_of(second);
    ASSERT_FALSE(mine.isEmpty());
    ASSERT_FALSE(theirs.isEmpty());
    EXPECT_NE(mine, theirs);
    // Differs from the fixture's call in addressing a given bus name instead of the activatable
    // one.
    const auto call_on = [&](QDBusConnection& bus, const QString& name, const QString& member,
                             const QList<QVariant>& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(name, object, interface, member);
        m.setArguments(args);
        return bus.call(m, QDBus::Block, 25000);
    };

    // Both drive their own server at once: what one sets, the other's server does not see.
    ASSERT_EQ(error_of(call_on(*first, mine, "put_file_format", {3})), QString());
    ASSERT_EQ(error_of(call_on(second, theirs, "put_file_format", {5})), QString());
    EXPECT_EQ(call_on(*first, mine, "file_format").arguments().value(0).toInt(), 3);
    EXPECT_EQ(call_on(second, theirs, "file_format").arguments().value(0).toInt(), 5);
    // A server serves the client it was made for, no other.
    EXPECT_EQ(error_of(call_on(*first, theirs, "file_format")), interface + ".Error.Busy");

    // The first client leaves: its server ends, the second's goes on.
    first.reset();
    QDBusConnection::disconnectFromBus("client");
    EXPECT_TRUE(
        qt_test::wait_until([&] { return !second.interface()->isServiceRegistered(mine).value(); }, 30000));
    // The value put earlier is still there, so this is the same server and not a fresh one.
    EXPECT_EQ(call_on(second, theirs, "file_format").arguments().value(0).toInt(), 5);
    QDBusConnection::disconnectFromBus("second");
}

/// The README's client session: the lines of its Python script, without their indent.
QString readme_client_script()
{
    const std::string readme = zento_test::temp_folder::read(std::string(ZENTO_SOURCE_DIR) + "/README.md");
    // The script stands in an indented Markdown block, so the shell line and the closing EOF are
    // searched with their four spaces. A change to either in the README yields an empty script,
    // and the test that uses it fails.
    const std::string opening = "    /usr/bin/python3 - <<'EOF'\n";
    const auto start = readme.find(opening);
    if (start == std::string::npos) return {};
    const auto end = readme.find("\n    EOF\n", start);
    if (end == std::string::npos) return {};
    QString script;
    for (const QString& line :
         QString::fromStdString(readme.substr(start + opening.size(), end + 1 - start - opening.size()))
             .split('\n'))
        script += line.mid(4) + '\n';
    // Four characters are taken off each line; an empty line stays empty, so blank lines in the
    // script survive.
    return script;
}

TEST_F(automation_bus, the_readme_client_session_runs_twice_at_once)
{
    const QString script = readme_client_script();
    ASSERT_FALSE(script.isEmpty());
    QProcess reg;
    reg.start(QString::fromStdString(zento_program), {"/regserver"});
    ASSERT_TRUE(reg.waitForFinished(30000));
    const QString address = start_daemon();
    ASSERT_FALSE(address.isEmpty());
    // The address goes only into the clients' environment. The copy is taken after SetUp, so it
    // also holds the temporary data and config folders.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    std::vector<std::unique_ptr<QProcess>> clients;
    // Both clients are started before either is waited for, which lets their sessions overlap.
    for (int i = 0; i < 2; ++i) {
        auto& p = clients.emplace_back(std::make_unique<QProcess>());
        p->setProcessEnvironment(env);
        // The script is passed as one argument without a shell, so its quotes need no escaping.
        p->start("/usr/bin/python3", {"-c", script});
    }
    for (auto& p : clients) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Trimming touches only the ends, so the five spaces before 3.14 have to match exactly.
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed().toStdString(), "1 2     3.14");
    }
}

TEST_F(automation_bus, a_clear_text_pass_phrase_that_cannot_be_stored_is_reported_once_and_the_server_serves)
{
    // An administrator's clear text in a settings folder the server may not write to.
    const std::string settings = folder.file("config") + "/zento";
    std::filesystem::create_directories(settings);
    const std::string registry = settings + "/registry.ini";
    const std::string written = "[Software\\Zento98]\nAutomationPassPhrase=open sesame please\n";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the folder loses its write permission.
    std::ofstream(registry, std::ios::binary) << written;
    // Read and execute still let the server enter the folder and read the file, but no new file
    // can be created in it.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Gives the permissions back however the test ends, also when a failed assertion returns
    // early, so that the temporary folder can be emptied. The error code form is used because a
    // destructor must not throw.
    struct writable_again
    {
        std::string path;
        ~writable_again()
        {
            std::error_code ignored;
            std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        }
    } const writable_at_end{settings};

    QProcess reg;
    reg.start(QString::fromStdString(zento_program), {"/regserver"});
    ASSERT_TRUE(reg.waitForFinished(30000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();
    // The permissions would mean nothing to a server running as root, so the bus is started
    // without the override.
    const QString address = start_daemon(true);
    ASSERT_FALSE(address.isEmpty());
    QDBusConnection client = QDBusConnection::connectToBus(address, "client");
    ASSERT_TRUE(client.isConnected());

    const QDBusMessage reply = call(client, "number_of_spectra");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_GE(reply.arguments().value(0).toInt(), 1);
    // The phrase is accepted although it could not be stored.
    EXPECT_EQ(error_of(call(client, "remove_ole_protection", {QString("open sesame please")})), QString());
    EXPECT_EQ(error_of(call(client, "float_to_string", {2.5, 6, 1})), QString());
    EXPECT_TRUE(has_owner(client));
    // The file must be unchanged to the byte, neither rewritten nor cut short by the failed
    // attempt.
    EXPECT_EQ(zento_test::temp_folder::read(registry), written);

    // The server's report reaches the bus's error output, once.
    QDBusConnection::disconnectFromBus("client");
    ::kill(pid_t(daemon->processId()), SIGTERM);
    // The output is read after the daemon has ended, so that late lines are not missed.
    daemon->waitForFinished(5000);
    const std::string errors = daemon->readAllStandardError().toStdString();
    const std::string report = "AutomationPassPhrase cannot be stored";
    const auto first = errors.find(report);
    ASSERT_NE(first, std::string::npos) << errors;
    // The second search starts one character after the first hit and must find nothing, which
    // proves that the report came once.
    EXPECT_EQ(errors.find(report, first + 1), std::string::npos) << errors;
    EXPECT_NE(errors.find("Cannot create file " + registry), std::string::npos) << errors;
    // Keeps TearDown from signalling again. A finished QProcess gives the process id 0, and kill
    // with 0 would reach the test's own process group.
    daemon.reset();
}

} // namespace
