/*
 * Performs one dialogue with the instrument and decodes its text reply. The port is opened, a
 * wake-up line is sent, the ready text is awaited, and then the spectrum command goes out; that
 * order matters because the command is sent just after the ready text. Decoding is all or nothing:
 * one bad field discards the whole spectrum.
 */
#include "acquisition/miniscan/miniscan_measurement.h"

#include "framework/text/user_messages.h"
#include "platform/strict_number.h"

namespace acquisition {

miniscan_values percent_to_fractions(const miniscan_values& percent)
{
    miniscan_values fractions;
    // A reading of 45 percent becomes 0.45; values above 100 are not clipped.
    for (std::size_t k = 0; k < miniscan_points; ++k)
        fractions[k] = percent[k] / 100.0f;
    return fractions;
}

std::optional<miniscan_values> convert_miniscan_reply(const std::string& reply)
{
    // The reply may begin with status bytes: the values start at the first blank.
    const std::size_t start = reply.find(' ');
    if (start == std::string::npos) return std::nullopt;
    const std::string_view text = std::string_view(reply).substr(start);
    // 31 fields of 7 characters need 217 characters, counted from the first blank on; 216 or fewer
    // are refused, and text beyond 217 is ignored.
    if (text.size() <= miniscan_points * miniscan_field_width - 1) return std::nullopt;
    miniscan_values values{};
    for (std::size_t k = 0; k < miniscan_points; ++k) {
        // Field k covers characters 7k to 7k + 6, so field 2 starts at 14. The blank found above
        // is the first character of field 0.
        const auto v = platform::parse_double(platform::trim_blanks(text.substr(k * miniscan_field_width,
                                                                                miniscan_field_width)));
        if (!v) return std::nullopt;
        values[k] = static_cast<float>(*v);
    }
    return values;
}

std::optional<miniscan_values> miniscan_measurement(T_QCCom32& port)
{
    if (!port.open()) {
        framework::message_box("Error! Serial port cannot be opened.");
        return std::nullopt;
    }
    port.send_line("\xAA");
    // Given up (or refused while another read waits): the instrument is not asked for a spectrum.
    if (port.wait_ready() != "MiniScan ready!") return std::nullopt;
    port.send_line(std::string("\x01\x40\x45\x86", 4));
    const auto values = convert_miniscan_reply(port.read_reply());
    if (!values) framework::message_box("Error converting MiniScan output!");
    return values;
}

} // namespace acquisition
