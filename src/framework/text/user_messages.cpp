#include "framework/text/user_messages.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/dialogs.h"

namespace framework {

namespace {
// The first `n` characters of a UTF-8 text (a character is never split).
std::string_view first_characters(std::string_view text, std::size_t n)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (chars == n) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}
} // namespace

void message_box(std::string_view body, std::string_view title)
{
    platform::message_box(first_characters(body, 80), first_characters(title, 80));
}

std::string date_time_text()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    try {
        // The user's formats on this stream only; the process locale is left alone.
        out.imbue(std::locale(""));
    } catch (const std::exception&) {
    }
    out << std::put_time(&local, "%x") << "  " << std::put_time(&local, "%X");
    return out.str();
}

} // namespace framework
