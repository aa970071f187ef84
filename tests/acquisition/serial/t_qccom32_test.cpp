/*
 * Runs the serial component against a pseudo-terminal instead of a real instrument. instrument_end
 * creates the terminal pair and publishes the far side's path in an environment variable, which
 * the component looks up for its port number when it opens. Tests write instrument bytes into the
 * master side and compare what the component returns, what it leaves unread and which boxes it
 * shows. A blocking read lets the headless host's messages run, so callbacks posted beforehand
 * execute inside the wait; time-outs and nested reads are produced that way.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "acquisition/serial/t_qccom32.h"
#include "platform/headless_host.h"

namespace {

using acquisition::T_QCCom32;
using platform::headless_host;

/// The far end of a pseudo-terminal that a component opens as COM<n>.
struct instrument_end
{
    // openpty fills in the path of the slave side, and the variable has to exist before the
    // component opens the port.
    explicit instrument_end(int port) : port(port)
    {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty failed";
        setenv(("ZENTO_COM" + std::to_string(port)).c_str(), name, 1);
    }
    ~instrument_end()
    {
        unsetenv(("ZENTO_COM" + std::to_string(port)).c_str());
        ::close(master);
        ::close(slave);
    }
    // The ASSERT returns from this method only, so a failed write marks the test as failed but the
    // caller goes on.
    void send(const std::string& bytes) const
    {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), long(bytes.size()));
        usleep(20000); // through the line discipline
    }
    // Collects until 50 ms pass with nothing new; the result is empty when the component sent
    // nothing.
    std::string take()
    {
        std::string out;
        char buffer[256];
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, 50) > 0) {
            const long n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, std::size_t(n));
        }
        return out;
    }
    int port;
    int master = -1;
    // Kept open here as well, so the master sees no hang-up while the component closes and reopens
    // its own side.
    int slave = -1;
};

class serial_component : public ::testing::Test
{
  protected:
    // The host is shared by the whole process, and several tests compare the complete message
    // list, so each one starts with an empty list.
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static headless_host& host() { return headless_host::instance(); }
    /// The component's time-out passes on the virtual clock once the wait lets the messages run.
    void time_out_during_wait()
    {
        // Has to be posted before the blocking read. Advancing the clock directly would let the
        // time pass before the wait had begun.
        host().post([this] { host().advance(com.ResponseTime()); });
    }

    // Declared before com and therefore destroyed after it, so the terminal outlives the component
    // that has it open.
    instrument_end miniscan{5};
    T_QCCom32 com;
};

TEST_F(serial_component, waits_end_on_their_condition_and_leave_the_rest)
{
    struct stream_case
    {
        const char* what;
        std::string bytes;
        bool ready; ///< wait_ready, else read_reply
        std::string result;
        int left;
    };
    // One space and 218 digits make the 219 bytes at which read_reply stops. The 4 control bytes
    // and "rest" stay behind, which gives the 8 expected below.
    const std::string long_reply = " " + std::string(218, '1') + std::string("\x03\x11\x0D\x0A", 4) + "rest";
    // "\xAA" stands apart from "abc" because a, b and c are hex digits and would extend the
    // escape. The explicit lengths keep the zero byte in the string.
    const stream_case cases[] = {
        {"0xAA first",
         "\xAA"
         "abc",
         true, "MiniScan ready!", 3},
        {"0x00 mid-stream", std::string("xy\0z", 4), true, "MiniScan ready!", 1},
        {"219 bytes", long_reply, false, long_reply.substr(0, 219), 8},
        {"control bytes unchanged", std::string(215, 'a') + std::string("\x03\x11\x0D\x0A", 4), false,
         std::string(215, 'a') + std::string("\x03\x11\x0D\x0A", 4), 0},
    };
    com.set_Port(5);
    ASSERT_TRUE(com.open());
    for (const stream_case& c : cases) {
        miniscan.send(c.bytes);
        EXPECT_EQ(c.ready ? com.wait_ready() : com.read_reply(), c.result) << c.what;
        EXPECT_EQ(com.InCount(), c.left) << c.what;
        EXPECT_FALSE(com.InUse());
        EXPECT_FALSE(com.TimedOut());
        com.open(); // opening anew discards what was left
        EXPECT_EQ(com.InCount(), 0);
    }
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(serial_component, send_line_ends_with_a_line_feed)
{
    EXPECT_FALSE(com.send_line("x"));
    com.set_Port(5);
    ASSERT_TRUE(com.open());
    EXPECT_TRUE(com.send_line(std::string("\x01\x40\x45\x86", 4)));
    // The line feed must arrive alone; a carriage return added by the terminal's output processing
    // would make this 6 bytes.
    EXPECT_EQ(miniscan.take(), std::string("\x01\x40\x45\x86\n", 5));
}

TEST_F(serial_component, a_second_read_during_a_wait_is_refused)
{
    com.set_Port(5);
    ASSERT_TRUE(com.open());
    // Differs from the empty string of a refused read, so a callback that never ran is noticed.
    std::string inner = "not run";
    // Runs inside the outer read's wait, ahead of the time-out posted next, hence the order of the
    // two messages below.
    host().post([&] { inner = com.read_reply(); });
    time_out_during_wait();
    int timeouts = 0;
    com.OnTimeout = [&] { ++timeouts; };
    EXPECT_EQ(com.read_reply(), "Incorrect MiniScan response!"); // the time-out box answered Abort
    EXPECT_EQ(inner, "");
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(com.TimedOut());
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>{"Port is in use -- operation aborted",
                                                                "Timeout waiting for response."}));
    EXPECT_EQ(host().messages().back().buttons, platform::message_buttons::abort_retry);
}

// The 100 bytes from before the time-out and the 119 sent after Retry add up to one 219-byte
// reply. The clock is advanced only once, so the second wait ends by its byte count.
TEST_F(serial_component, retry_after_a_time_out_keeps_the_bytes_received)
{
    com.set_Port(5);
    ASSERT_TRUE(com.open());
    miniscan.send(std::string(100, 'a'));
    host().script_answer(platform::message_answer::retry);
    time_out_during_wait();
    // The rest arrives once the user chose Retry.
    std::thread late([this] {
        // A real-time limit, so that the thread ends and can be joined even if no box ever
        // appears.
        const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (host().messages().empty() && std::chrono::steady_clock::now() < stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        miniscan.send(std::string(119, 'b'));
    });
    const std::string reply = com.read_reply();
    late.join();
    EXPECT_EQ(reply, std::string(100, 'a') + std::string(119, 'b'));
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{"Timeout waiting for response."});
}

TEST_F(serial_component, without_errors_shown_a_time_out_gives_up_silently)
{
    com.set_Port(5);
    com.ShowErrors = false;
    ASSERT_TRUE(com.open());
    time_out_during_wait();
    EXPECT_EQ(com.wait_ready(), "Incorrect MiniScan response!");
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(serial_component, closed_and_missing_devices)
{
    EXPECT_FALSE(com.Opened());
    // On a closed port both reads return an empty string, not the time-out text, and show no box:
    // the message list below holds only the two open errors.
    EXPECT_EQ(com.wait_ready(), "");
    EXPECT_EQ(com.read_reply(), "");
    EXPECT_EQ(com.InCount(), 0);

    setenv("ZENTO_COM8", "/nonexistent/tty", 1);
    com.set_Port(8);
    host().script_answer(platform::message_answer::retry);
    EXPECT_FALSE(com.open()); // Retry, then the unscripted Abort
    EXPECT_EQ(host().message_texts(),
              (std::vector<std::string>{"Error opening COM8: No such file or directory",
                                        "Error opening COM8: No such file or directory"}));
    com.ShowErrors = false;
    // With errors hidden there is no box to answer, so the attempt fails at once and the count
    // stays at 2.
    EXPECT_FALSE(com.open());
    EXPECT_EQ(host().messages().size(), 2u);
    unsetenv("ZENTO_COM8");
}

TEST_F(serial_component, port_changes)
{
    instrument_end other{6};
    com.set_Port(1);
    EXPECT_EQ(com.Port(), 1);
    com.set_Port(6); // closed: only stored
    EXPECT_FALSE(com.Opened());
    ASSERT_TRUE(com.open());
    other.send("\xAA");
    com.set_Port(6); // the same number: the device stays open with its input
    EXPECT_EQ(com.InCount(), 1);
    com.set_Port(5); // open: closed and opened on the new number
    EXPECT_TRUE(com.Opened());
    miniscan.send("\xAA");
    EXPECT_EQ(com.wait_ready(), "MiniScan ready!");
    com.set_Baud(4800);
    EXPECT_TRUE(com.Opened());
    EXPECT_TRUE(host().messages().empty());
}

TEST_F(serial_component, the_port_choice)
{
    com.set_Port(2);
    // The choice is a zero-based index into the ports, so 3 selects COM4.
    host().script_choice(3);
    com.pick_port();
    EXPECT_EQ(com.Port(), 4);
    EXPECT_EQ(host().dialogs().back().caption, "Serial Port Settings");
    com.pick_port(); // cancelled
    EXPECT_EQ(com.Port(), 4);
}

} // namespace
