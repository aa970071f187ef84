/*
 * Maps a port number to a device path and passes opening, reading and writing on to the serial
 * device, adding a time limit to writes that the device takes only in parts.
 */
#include "platform/serial_port.h"

#include <chrono>

namespace platform {

std::string device_of_com_port(int number)
{
    std::string path = serial::device_from_environment("ZENTO_COM", number);
    return path.empty() ? serial::default_device(number) : path;
}

bool serial_port::open(int number, const serial::line_settings& settings)
{
    return device_.open(device_of_com_port(number), settings);
}

bool serial_port::read_byte(std::uint8_t& byte)
{
    return device_.read_some(&byte, 1) == 1;
}

bool serial_port::write_all(std::string_view bytes, int timeout_ms)
{
    using clock = std::chrono::steady_clock;
    // The steady clock keeps the limit right when the system time is changed. One deadline covers
    // all the parts, not each one.
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = device_.write_some(reinterpret_cast<const std::uint8_t*>(bytes.data()) + done,
                                          bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
        if (done == bytes.size()) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) return false;
        // The result is not needed: the loop tries the write again and then checks the deadline.
        device_.wait_writable(static_cast<int>(left));
    }
    return true;
}

} // namespace platform
