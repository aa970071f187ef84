/*
 * Checks serial::device against pseudo-terminals instead of real ports. A test makes a pty_pair,
 * opens the device on its path and may write from the master, then calls settle so that the bytes
 * have time to cross before they are counted. The last test needs no terminal: it covers port
 * names, default paths and the environment lookup.
 */
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "serial/line_speed.h"
#include "serial/serial_device.h"

namespace {

/// A pseudo-terminal: the device opens the slave's path, the test plays the far end on the master.
struct pty_pair
{
    pty_pair()
    {
        char name[128] = {};
        // ASSERT macros cannot be used in a constructor, so a failure is only recorded and the
        // test goes on with an empty path.
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty failed";
        path = name;
    }
    ~pty_pair()
    {
        ::close(master);
        ::close(slave);
    }
    void send(const std::string& bytes) const
    {
        // A failed ASSERT leaves only send, not the test that called it.
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), long(bytes.size()));
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

void settle()
{
    usleep(20000);
}

TEST(serial_device, opens_raw_and_exclusive_and_discards_what_came_before)
{
    pty_pair pty;
    pty.send("old");
    // "old" must have arrived before open, or it could come in after the discard and be counted.
    settle();
    serial::device d;
    ASSERT_TRUE(d.open(pty.path, {57600, 8, serial::parity::none, 1}));
    EXPECT_EQ(d.in_count(), 0);
    EXPECT_EQ(d.rate(), 57600u);
    termios t{};
    ASSERT_EQ(tcgetattr(d.fd(), &t), 0);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));

    // Exclusive: further opens are refused (a privileged user may still open it, so ask the flag).
    int exclusive = 0;
    ASSERT_EQ(ioctl(d.fd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    // Control bytes pass unchanged.
    pty.send(std::string("\x03\x11\x0D\x0A", 4));
    // The wait can end at the first byte, so settle lets the other three arrive before the exact
    // count.
    ASSERT_TRUE(d.wait_readable(500));
    settle();
    EXPECT_EQ(d.in_count(), 4);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(d.read_some(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), std::string("\x03\x11\x0D\x0A", 4));
    EXPECT_EQ(d.read_some(buffer, sizeof buffer), 0);

    d.close();
    EXPECT_EQ(d.in_count(), 0);
    // A closed device gives -1, while an open one with nothing waiting gave 0 above.
    EXPECT_EQ(d.read_some(buffer, 1), -1);
}

TEST(serial_device, rates_without_a_constant_and_a_missing_device)
{
    pty_pair pty;
    serial::device d;
    ASSERT_TRUE(d.open(pty.path, {28800, 7, serial::parity::even, 2}));
    EXPECT_EQ(d.rate(), 28800u);
    EXPECT_TRUE(d.set_rate(20900));
    // Asks the descriptor itself, so the rate is known to have reached the terminal.
    EXPECT_EQ(serial::line_speed(d.fd()), 20900u);
    EXPECT_FALSE(d.open("/nonexistent/tty", {}));
    // The failed open also ends the earlier, successful one on the pty.
    EXPECT_FALSE(d.is_open());
    EXPECT_NE(d.error().find("No such file"), std::string::npos);
}

TEST(serial_device, port_names_and_devices)
{
    struct name_case
    {
        const char* name;
        int number;
    };
    for (const name_case& c : {name_case{"COM1", 1}, {"COM10", 10}, {"COM", -1}, {"COMX", -1}, {"com7a", 7}})
        EXPECT_EQ(serial::port_number_of(c.name), c.number) << c.name;
    EXPECT_EQ(serial::default_device(3), "/dev/ttyS2");
    // A port number read from a damaged record names no device, and opening it fails with a reason.
    for (int number : {0, -5, std::numeric_limits<int>::min()}) {
        // The smallest int has no predecessor, so the step from port 3 to ttyS2 must not be taken
        // before the range is checked.
        EXPECT_EQ(serial::default_device(number), "") << number;
        serial::device d;
        EXPECT_FALSE(d.open(serial::default_device(number), {}));
        EXPECT_FALSE(d.error().empty());
    }
    setenv("SERIAL_TEST_COM4", "/dev/pts/99", 1);
    EXPECT_EQ(serial::device_from_environment("SERIAL_TEST_COM", 4), "/dev/pts/99");
    unsetenv("SERIAL_TEST_COM4");
    EXPECT_EQ(serial::device_from_environment("SERIAL_TEST_COM", 4), "");
}

} // namespace
