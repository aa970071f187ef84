// A MiniScan colorimeter simulated on a pseudo-terminal: the component opens the slave device as
// COM<n>; the simulator answers on the master side from its own thread, as the instrument would.
#pragma once
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zento_test {

/// A reply as the instrument sends it: the two-byte prefix, then 31 fields "%7.2f".
inline std::string miniscan_reply(const std::vector<double>& percent, const std::string& prefix = "\x02\x06")
{
    std::string out = prefix;
    char field[32];
    for (double v : percent) {
        // The field is padded to seven characters: 50 becomes two blanks and "50.00", while 1000
        // fills it completely. From 10000 on a field would be longer and shift those after it.
        std::snprintf(field, sizeof field, "%7.2f", v);
        out += field;
    }
    return out;
}

class simulated_miniscan
{
  public:
    explicit simulated_miniscan(int port) : port_(port)
    {
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
        termios settings{};
        tcgetattr(slave_, &settings);
        // Raw mode stops the terminal from echoing bytes and translating line ends, which would
        // alter the binary exchange.
        cfmakeraw(&settings);
        tcsetattr(slave_, TCSANOW, &settings);
        // Tells the component which device stands behind COM<n>; this has to happen before the
        // port is opened.
        setenv(variable().c_str(), name, 1);
        // Started last, when the descriptors that run() uses are ready.
        thread_ = std::thread([this] { run(); });
    }
    ~simulated_miniscan()
    {
        // The thread must have ended before the descriptors it polls are closed. It notices the
        // flag within about one poll interval of 10 ms.
        stop_ = true;
        thread_.join();
        unsetenv(variable().c_str());
        ::close(master_);
        ::close(slave_);
    }
    simulated_miniscan(const simulated_miniscan&) = delete;
    simulated_miniscan& operator=(const simulated_miniscan&) = delete;

    /// Whether AA LF is answered by the ready byte.
    void set_ready(bool ready) { ready_ = ready; }
    /// The bytes sent for the next spectrum command (none queued: silence).
    void queue_reply(std::string bytes)
    {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(bytes));
    }
    std::string received() const
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }

  private:
    std::string variable() const { return "ZENTO_COM" + std::to_string(port_); }
    void run()
    {
        std::string pending;
        char buffer[256];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            // The short time-out lets the loop look at stop_ even when no bytes arrive.
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            const long n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            pending.append(buffer, std::size_t(n));
            // Held while the lines are handled, so a test sees the received bytes together with
            // the command count that follows from them.
            std::lock_guard lock(mutex_);
            received_.append(buffer, std::size_t(n));
            // Input may arrive in pieces; an unfinished line stays in pending until its line feed
            // comes.
            for (std::size_t lf; (lf = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, lf);
                pending.erase(0, lf + 1);
                if (line == "\xAA" && ready_) send("\xAA");
                if (line == std::string("\x01\x40\x45\x86", 4)) {
                    // Counted even when no reply is queued, so a test can tell a silent instrument
                    // from a command that was not sent.
                    ++commands_;
                    if (!replies_.empty()) {
                        send(replies_.front());
                        replies_.pop_front();
                    }
                }
            }
        }
    }
    void send(const std::string& bytes) const
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A write may take just part of the bytes, so the rest is sent in further rounds; an
            // error abandons the reply.
            const long n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += std::size_t(n);
        }
    }

    int port_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{true};
    // Mutable so that the const getters can lock it too.
    mutable std::mutex mutex_;
    std::deque<std::string> replies_;
    std::string received_;
    int commands_ = 0;
    std::thread thread_;
};

} // namespace zento_test
