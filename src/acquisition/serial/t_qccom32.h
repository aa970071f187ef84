#pragma once
// A serial device opened by its port number, with line writes and two waiting reads that keep the
// windows alive: between polls of the device the pending messages run, against a one-shot time-out timer.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/serial_port.h"
#include "platform/timer.h"

namespace acquisition {

/// The text of a read that timed out and was given up.
inline constexpr const char* incorrect_response_text = "Incorrect MiniScan response!";

class T_QCCom32
{
  public:
    T_QCCom32();
    ~T_QCCom32();
    T_QCCom32(const T_QCCom32&) = delete;
    T_QCCom32& operator=(const T_QCCom32&) = delete;

    // Properties.
    std::int32_t Port() const { return port_; }
    /// A different number closes an open device and opens the new one; on a closed device it is stored.
    void set_Port(std::int32_t n);
    std::int32_t Baud() const { return baud_; }
    void set_Baud(std::int32_t rate);
    std::int32_t ResponseTime() const { return response_time_; }
    void set_ResponseTime(std::int32_t ms) { response_time_ = ms; }
    std::function<void()> OnTimeout;
    bool TimedOut() const { return timed_out_; }
    /// Bytes waiting in the receive queue; 0 when closed.
    std::int32_t InCount() const { return device_.in_count(); }
    std::string EndOfResponse;
    bool ShowErrors = true;
    bool Opened() const { return device_.is_open(); }
    bool InUse() const { return in_use_; }

    // Operations.
    /// Opens "COM" + Port anew; a failure asks Abort or Retry when errors are shown.
    bool open();
    void close() { device_.close(); }
    /// Writes the text and a line feed; false when closed or not all bytes went out.
    bool send_line(const std::string& text);
    /// Waits for a byte 0x00 or 0xAA: "MiniScan ready!", or the incorrect-response text when given up.
    std::string wait_ready();
    /// Waits for at least 219 characters: the text received, or the incorrect-response text.
    std::string read_reply();
    /// The port choice; OK sets Port.
    void pick_port();

    /// How long a wait polls the device before it lets the messages run again.
    static constexpr int poll_ms = 5;
    static constexpr std::size_t reply_length = 219;

  private:
    std::string waiting_read(const std::function<bool(const std::string&)>& done, const std::string& success);
    void time_out();

    platform::serial_port device_;
    platform::timer timer_;
    std::int32_t port_ = 1;
    std::int32_t baud_ = 9600;
    std::int32_t response_time_ = 1000;
    bool timed_out_ = false;
    bool in_use_ = false;
};

} // namespace acquisition
