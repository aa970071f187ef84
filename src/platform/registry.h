// The user's small registry of string values, such as the recent configuration files under the key
// "Software\Zento98": an INI file with one section per key under the user's configuration folder.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The key of the program's values.
inline constexpr std::string_view program_registry_key = "Software\\Zento98";

/// The store's file: ($XDG_CONFIG_HOME or ~/.config)/zento/registry.ini unless set otherwise.
std::string registry_file_path();
/// Uses another file for the store (tests); an empty path returns to the default.
void set_registry_file_path(std::string path);

// Keys and value names are compared without regard to the case of ASCII letters, as the Windows
// registry does. A key is a text such as "Software\Zento98" without line breaks. Each change is
// written at once, atomically; a failed write throws stream_error and keeps the old file. An
// unreadable or damaged file reads as far as its lines make sense, the rest counts as missing.

/// True when the key exists (it may hold no values).
bool registry_key_exists(std::string_view key);
/// Creates the key when missing.
void registry_create_key(std::string_view key);
/// The value, or nullopt when the key or the value does not exist.
std::optional<std::string> registry_read(std::string_view key, std::string_view name);
/// The value, or `fallback` when the key or the value does not exist.
std::string registry_read_string(std::string_view key, std::string_view name, std::string_view fallback = {});
/// Writes the value (any text), creating the key when missing.
void registry_write_string(std::string_view key, std::string_view name, std::string_view value);
/// Deletes the value; true when it existed.
bool registry_delete_value(std::string_view key, std::string_view name);

} // namespace platform
