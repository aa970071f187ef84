// The edit password's 31-byte slot in a configuration: a length byte, then nothing (no password) or a
// verifier of 29 characters; an older writer's typed password is turned into a verifier when read.
#pragma once
#include <string>

#include "platform/config_stream.h"

namespace application {

class password_part;

inline constexpr std::size_t password_slot_size = 31;
inline constexpr std::size_t password_verifier_length = 29;

/// A slot's text is a verifier: 29 characters beginning with the control character 0x01.
bool is_password_verifier(const std::string& text);
/// Reads the slot: empty, the stored verifier unchanged, or a new verifier made from a typed password.
/// A length byte beyond the slot is a damaged file (stream_error).
std::string read_password_slot(platform::config_stream& stream, password_part& password);
/// Writes the verifier (or nothing) and zeros behind it.
void write_password_slot(platform::config_stream& stream, const std::string& verifier);

} // namespace application
