/*
 * Reading yields either an empty string or a verifier, and writing accepts the same two forms, so
 * a typed password found in a slot is replaced at the next write.
 */
#include "application/configuration/password_slot.h"

#include "application/main_window/main_window_parts.h"
#include "framework/objects/stream_strings.h"
#include "platform/errors.h"
#include "platform/text_codec.h"

namespace application {

bool is_password_verifier(const std::string& text)
{
    // The size test comes first, so front() is not reached for an empty text.
    return text.size() == password_verifier_length && text.front() == '\x01';
}

std::string read_password_slot(platform::config_stream& stream, password_part& password)
{
    const std::string slot = stream.read_string_bytes(password_slot_size);
    const auto length = static_cast<unsigned char>(slot.front());
    // The length byte takes one of the 31 bytes: 30 still fits, 31 throws.
    if (length >= password_slot_size)
        throw platform::stream_error("Incorrect data file! The edit password's field is damaged.");
    const std::string text = slot.substr(1, length);
    if (text.empty()) return {};
    if (is_password_verifier(text)) return text;
    // Stored as typed by an older writer: the typed form is not kept.
    return password.make_verifier(platform::cp1252_to_utf8(text));
}

void write_password_slot(platform::config_stream& stream, const std::string& verifier)
{
    // Text that fails the check is written as an empty slot instead of being stored.
    framework::write_short_string(stream, is_password_verifier(verifier) ? verifier : std::string{},
                                  password_slot_size);
}

} // namespace application
