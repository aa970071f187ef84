// The edit password as it is held and stored: never as typed, but as a salted one-way verifier of 29
// characters (0x01, 8 salt characters, 20 Base64 characters of a SHA-256 digest), or empty for none.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "application/configuration/password_slot.h"

namespace application {

inline constexpr char password_verifier_mark = '\x01';
inline constexpr std::size_t password_salt_length = 8;
inline constexpr std::size_t password_hash_length = 20;
static_assert(password_verifier_length == 1 + password_salt_length + password_hash_length);
/// The longest password; a longer new one is cut to this many characters.
inline constexpr std::size_t password_max_length = 30;

/// The verifier of a password given as its Windows-1252 bytes, with the given salt of 8 characters:
/// the mark, the salt, then the standard Base64 text of the first 15 bytes of SHA-256(salt + password).
std::string password_verifier_for(std::string_view salt, std::string_view password_bytes);

/// 8 characters of the Base64 alphabet from the system's random source, 6 random bits each.
std::string new_password_salt();

/// The Windows-1252 bytes of a UTF-8 text (the five code points the code page leaves undefined stand
/// for their bytes, as the text was read); nullopt when it holds a character the code page lacks.
std::optional<std::string> password_bytes(std::string_view text);

/// A verifier with a new salt for a password typed as UTF-8 text: its first 30 characters count.
/// Empty for an empty text (no password); nullopt when the text holds a character Windows-1252 lacks.
std::optional<std::string> new_password_verifier(std::string_view text);

/// Whether a typed text (UTF-8) is the password of the verifier; with no password set (an empty
/// verifier) only the empty text is; like a new password, only its first 30 characters count. The
/// digests are compared in constant time.
bool password_matches(std::string_view verifier, std::string_view typed);

/// Overwrites the text's memory and empties it: for copies of a typed password.
void wipe_text(std::string& text);

} // namespace application
