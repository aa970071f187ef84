/*
 * Opens a numbered serial port, sends lines and waits for replies without freezing the windows.
 * Both public reads go through waiting_read, which collects bytes until a test passes or the timer
 * sets timed_out_. Messages run during the wait, so other code can call in: in_use_ turns away a
 * second read, and a port closed meanwhile ends the first. With ShowErrors off no dialog appears
 * and failures show only in the results.
 */
#include "acquisition/serial/t_qccom32.h"

#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/threads.h"

namespace acquisition {

T_QCCom32::T_QCCom32() : timer_("serial time-out", 1000, false)
{
    timer_.on_timer = [this] { time_out(); };
}

T_QCCom32::~T_QCCom32()
{
    timer_.set_enabled(false);
    close();
}

void T_QCCom32::set_Port(std::int32_t n)
{
    if (n == port_) return;
    port_ = n;
    if (Opened()) open();
}

void T_QCCom32::set_Baud(std::int32_t rate)
{
    if (rate == baud_) return;
    baud_ = rate;
    if (Opened()) open();
}

bool T_QCCom32::open()
{
    close();
    // Each Retry tries the same port again. With ShowErrors off there is one attempt, and the
    // caller learns the outcome from Opened().
    for (;;) {
        const unsigned rate = baud_ > 0 ? static_cast<unsigned>(baud_) : 9600u;
        if (device_.open(port_, {rate, 8, serial::parity::none, 1})) break;
        if (!ShowErrors) break;
        const auto answer =
            platform::message_box("Error opening COM" + std::to_string(port_) + ": " + device_.error(), "",
                                  platform::message_buttons::abort_retry, platform::message_kind::warning);
        if (answer != platform::message_answer::retry) break;
    }
    return Opened();
}

bool T_QCCom32::send_line(const std::string& text)
{
    if (!Opened()) return false;
    return device_.write_all(text + "\n");
}

std::string T_QCCom32::wait_ready()
{
    // The bytes received are dropped: a non-empty success text is returned in their place, whereas
    // read_reply passes an empty one to get the bytes themselves.
    return waiting_read(
        [](const std::string& s) {
            return s.find('\0') != std::string::npos || s.find('\xAA') != std::string::npos;
        },
        "MiniScan ready!");
}

std::string T_QCCom32::read_reply()
{
    return waiting_read([](const std::string& s) { return s.size() >= reply_length; }, {});
}

std::string T_QCCom32::waiting_read(const std::function<bool(const std::string&)>& done,
                                    const std::string& success)
{
    if (in_use_) {
        if (ShowErrors) platform::message_box("Port is in use -- operation aborted");
        return {};
    }
    if (!Opened()) return {};
    in_use_ = true;
    // The guard stops the timer and frees the port on every way out, exceptions included; a flag
    // left set would refuse all later reads.
    struct release
    {
        T_QCCom32& c;
        ~release()
        {
            c.timer_.set_enabled(false);
            c.in_use_ = false;
        }
    } guard{*this};

    // Declared outside the retry loop, so bytes from before a time-out still count: after 100
    // characters and a Retry, read_reply needs only 119 more.
    std::string received;
    for (;;) {
        timed_out_ = false;
        // The timer is armed once per attempt, not per byte, so response_time_ limits the whole
        // reply.
        timer_.set_interval(response_time_);
        timer_.set_enabled(true);
        bool complete = false;
        while (!complete && !timed_out_) {
            std::uint8_t byte = 0;
            if (device_.in_count() > 0 && device_.read_byte(byte)) {
                received.push_back(static_cast<char>(byte));
                complete = done(received);
                continue;
            }
            // Nothing waiting: the windows and timers run, then the device is watched for a moment.
            platform::process_messages();
            // A handler run by process_messages may have closed the port.
            if (!Opened()) return {};
            if (!timed_out_) device_.wait_for_input(poll_ms);
        }
        timer_.set_enabled(false);
        if (complete) return success.empty() ? received : success;
        if (!ShowErrors) return incorrect_response_text;
        const auto answer =
            platform::message_box("Timeout waiting for response.", "", platform::message_buttons::abort_retry,
                                  platform::message_kind::warning);
        if (answer != platform::message_answer::retry) return incorrect_response_text;
    }
}

void T_QCCom32::time_out()
{
    timed_out_ = true;
    timer_.set_enabled(false);
    if (OnTimeout) OnTimeout();
}

void T_QCCom32::pick_port()
{
    // The list counts from 0 and ports from 1, so port 3 preselects index 2. A port outside 1 to 4
    // preselects Com1 but stays set unless the choice is confirmed.
    int index = port_ >= 1 && port_ <= 4 ? port_ - 1 : 0;
    if (platform::choose_item("Serial Port Settings", "Port", {"Com1", "Com2", "Com3", "com4"}, index))
        set_Port(index + 1);
}

} // namespace acquisition
