/*
 * Turns a typed password into a salted verifier and checks later entries against it. Both ways
 * share one path: `password_bytes` converts the UTF-8 text to Windows-1252, `cut_to_max_length`
 * limits it, and `hash_text` digests it with the salt. Checking takes the salt out of the stored
 * verifier, so both sides must convert, cut and hash alike, or passwords already set stop
 * matching. Working buffers with password bytes or digests are overwritten through
 * `explicit_bzero`, which the compiler may not drop as a useless store.
 */
#include "application/password/password_verifier.h"

#include <nettle/base64.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>
#include <string.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "platform/text_codec.h"

namespace application {

namespace {

// 15 digest bytes are exactly 20 Base64 characters, without padding; 6 random bytes exactly 8.
constexpr std::size_t digest_bytes_used = 15;
constexpr std::size_t salt_random_bytes = 6;
static_assert(BASE64_ENCODE_RAW_LENGTH(digest_bytes_used) == password_hash_length);
static_assert(BASE64_ENCODE_RAW_LENGTH(salt_random_bytes) == password_salt_length);

// The 20 hash characters of SHA-256(salt + password).
std::array<char, password_hash_length> hash_text(std::string_view salt, std::string_view password)
{
    sha256_ctx context;
    sha256_init(&context);
    // Two updates in a row digest the same bytes as one joined string, without building another
    // copy of the password.
    sha256_update(&context, salt.size(), reinterpret_cast<const std::uint8_t*>(salt.data()));
    sha256_update(&context, password.size(), reinterpret_cast<const std::uint8_t*>(password.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    std::array<char, password_hash_length> text{};
    // Writes exactly 20 characters and no terminator, so the result must be passed on with its
    // size and not as a C string.
    base64_encode_raw(text.data(), digest_bytes_used, digest.data());
    explicit_bzero(digest.data(), digest.size());
    explicit_bzero(&context, sizeof context);
    return text;
}

} // namespace

std::string password_verifier_for(std::string_view salt, std::string_view password_bytes)
{
    std::string verifier;
    verifier.reserve(password_verifier_length);
    verifier.push_back(password_verifier_mark);
    verifier.append(salt.substr(0, password_salt_length));
    // A short salt is padded, so "abc" becomes "abcAAAAA", and a long one was cut above. The hash
    // below runs over this final form, because that is what `password_matches` reads back from the
    // verifier.
    verifier.resize(1 + password_salt_length, 'A');
    auto hash = hash_text(verifier.substr(1), password_bytes);
    verifier.append(hash.data(), hash.size());
    explicit_bzero(hash.data(), hash.size());
    return verifier;
}

std::string new_password_salt()
{
    std::array<std::uint8_t, salt_random_bytes> random{};
    std::size_t got = 0;
    // getrandom can be interrupted by a signal or return fewer bytes than asked for, so the loop
    // goes on behind the bytes already received.
    while (got < random.size()) {
        const ssize_t n = getrandom(random.data() + got, random.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("The system's random source cannot be read.");
        }
        got += static_cast<std::size_t>(n);
    }
    std::string salt(password_salt_length, '\0');
    base64_encode_raw(salt.data(), random.size(), random.data());
    explicit_bzero(random.data(), random.size());
    return salt;
}

std::optional<std::string> password_bytes(std::string_view text)
{
    std::string bytes;
    // Each character adds one byte and takes at least one from the text, so the string does not
    // reallocate while it grows and leaves no stray copy of the password in freed memory.
    bytes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (length > text.size() - i) {
            wipe_text(bytes);
            return std::nullopt;
        }
        const std::string_view character = text.substr(i, length);
        i += length;
        if (length == 2) {
            // The UTF-8 pair C2 81 gives (2 << 6) | 1 = 0x81, which is kept as that byte without
            // asking the codec.
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(character[1]) & 0x3Fu);
            if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D) {
                bytes.push_back(static_cast<char>(code));
                continue;
            }
        }
        // One character at a time: a character the code page lacks comes back as "?".
        std::string byte = platform::utf8_to_cp1252(character);
        std::string back = platform::cp1252_to_utf8(byte);
        const bool same = byte.size() == 1 && back == character;
        wipe_text(back);
        if (!same) {
            wipe_text(byte);
            wipe_text(bytes);
            return std::nullopt;
        }
        bytes.push_back(byte.front());
        wipe_text(byte);
    }
    return bytes;
}

namespace {

/// The first 30 characters of a password's bytes, the rest overwritten: what is set and what is typed
/// are cut alike, so that a longer password typed in full unlocks.
void cut_to_max_length(std::string& bytes)
{
    // One Windows-1252 byte per character: the first 30 bytes are the first 30 characters.
    if (bytes.size() > password_max_length) {
        // Shrinking a string only moves its end, so the tail has to be overwritten first.
        explicit_bzero(bytes.data() + password_max_length, bytes.size() - password_max_length);
        bytes.resize(password_max_length);
    }
}

} // namespace

std::optional<std::string> new_password_verifier(std::string_view text)
{
    auto bytes = password_bytes(text);
    if (!bytes) return std::nullopt;
    cut_to_max_length(*bytes);
    std::string verifier = bytes->empty() ? std::string() : password_verifier_for(new_password_salt(), *bytes);
    wipe_text(*bytes);
    return verifier;
}

bool password_matches(std::string_view verifier, std::string_view typed)
{
    if (verifier.empty()) return typed.empty();
    // The length check also keeps the fixed offsets below in range: the mark at 0, the salt at 1
    // to 8, the hash at 9 to 28.
    if (verifier.size() != password_verifier_length || verifier.front() != password_verifier_mark) return false;
    // A text the code page cannot hold is no password that could have been set.
    auto typed_bytes = password_bytes(typed);
    if (!typed_bytes) return false;
    std::string& bytes = *typed_bytes;
    cut_to_max_length(bytes);
    auto hash = hash_text(verifier.substr(1, password_salt_length), bytes);
    wipe_text(bytes);
    const bool same = memeql_sec(hash.data(), verifier.data() + 1 + password_salt_length, hash.size()) != 0;
    explicit_bzero(hash.data(), hash.size());
    return same;
}

void wipe_text(std::string& text)
{
    // Covers the current length only, so a text must be wiped before it is shortened. Clearing
    // alone would leave the characters in memory.
    explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace application
