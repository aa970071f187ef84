/*
 * Shortens message texts before they reach the platform's box, and joins the platform's date and
 * time texts into one.
 */
#include "framework/text/user_messages.h"

#include "platform/dialogs.h"
#include "platform/locale_info.h"

namespace framework {

namespace {
// The first `n` characters of a UTF-8 text (a character is never split).
std::string_view first_characters(std::string_view text, std::size_t n)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx, so only other bytes start a character.
        // The cut falls at the start of character n + 1, which keeps every byte of character n.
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
    const platform::date_time_texts now = platform::format_current_date_time();
    return now.date + "  " + now.time;
}

} // namespace framework
