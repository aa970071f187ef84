/*
 * Keeps string values grouped under keys in one INI-style text file. Each call on a key or value
 * works out the path, loads and parses the whole file, and looks up its entry; a changing call
 * then serializes the whole store and replaces the file. Nothing is cached between calls, so the
 * next call sees a file edited in the meantime. One mutex covers the complete load, change and
 * save, which keeps threads of this process from overwriting each other's changes; it does not
 * reach other processes.
 */
#include "platform/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/config_stream.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace platform {

namespace {

struct value_entry {
    std::string name;
    std::string value;
};
struct key_section {
    std::string key;
    std::vector<value_entry> values;
};
using store = std::vector<key_section>;

// Guards store_path_override as well as the file. It is not recursive, so a function that holds it
// must not call another function here that locks it.
std::mutex store_mutex;
std::string store_path_override;

// Folds A to Z only, whatever the locale; the bytes of other UTF-8 letters stay as they are and
// must match exactly.
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower_ascii(x) == lower_ascii(y); });
}

// serialize writes keys between the brackets without escaping, so a line break in one would split
// its section line. The writing calls check the key before they load anything.
void check_key(std::string_view key)
{
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw std::invalid_argument("Registry key with a control character");
}

// Writes two digits even for small values, high half first, because unescape expects exactly two:
// a tab becomes \x09 and '=' becomes \x3D.
void append_hex(std::string& out, unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

// Values keep every byte: backslash, CR, LF and the other control characters are escaped so that the
// value stays on its line and reads back exactly.
std::string escape(std::string_view text, bool is_name)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up; UTF-8 text would
        // then pass the c < 0x20 test and be escaped.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c < 0x20 || c == 0x7F) append_hex(out, c);
        // A name must not hold the separator, look like a section or a comment, or lose blanks at its ends.
        else if (is_name && (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#')) ||
                             (c == ' ' && (i == 0 || i + 1 == text.size()))))
            append_hex(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

// Gives -1 for a character that is no hex digit, so that unescape can test both digits before it
// combines them.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An escape that is not one of ours (a hand-edited file) is kept as it stands.
std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[i + 1];
        // The extra ++i steps over the second character of the pair. Two backslashes followed by n
        // therefore read as one backslash and the letter n, not as a line feed.
        if (e == '\\') out += '\\', ++i;
        else if (e == 'r') out += '\r', ++i;
        else if (e == 'n') out += '\n', ++i;
        else if (e == 'x' && i + 3 < text.size() && hex_value(text[i + 2]) >= 0 && hex_value(text[i + 3]) >= 0) {
            // For \x3D this is 3 * 16 + 13 = 61, the '='. Adding 3 here and 1 in the loop passes
            // all four characters.
            out += static_cast<char>(hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]));
            i += 3;
        } else out += '\\';
    }
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The result points into the store's vector and is no longer valid once a section is added to or
// removed from it.
key_section* find_section(store& s, std::string_view key)
{
    for (auto& sec : s)
        if (same_name(sec.key, key)) return &sec;
    return nullptr;
}

value_entry* find_value(key_section& sec, std::string_view name)
{
    for (auto& v : sec.values)
        if (same_name(v.name, name)) return &v;
    return nullptr;
}

// A section that appears twice is merged into its first occurrence, and a repeated name keeps the
// last value. Comments and ignored lines are not stored, so the next save writes the file without
// them.
store parse(std::string_view text)
{
    store s;
    // Set again after each emplace_back below, since growing the vector may move the sections it
    // points to.
    key_section* current = nullptr;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Drops the CR of a CR LF line end. A CR that belongs to a value is not touched, as escape
        // wrote it as \r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view t = trim(line);
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        if (t.front() == '[' && t.back() == ']' && t.size() >= 2) {
            const std::string_view key = t.substr(1, t.size() - 2);
            current = find_section(s, key);
            if (!current) current = &s.emplace_back(key_section{std::string(key), {}});
            continue;
        }
        // The first '=' separates, as escape leaves none in a name: a=b=c is the name a with the
        // value b=c. The untrimmed line is split so that blanks at the end of a value survive.
        const auto eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue; // not a value line: ignored
        // Trimming comes before unescaping; the other way round, blanks saved as \x20 at the ends
        // of a name would be lost.
        std::string name = unescape(trim(line.substr(0, eq)));
        std::string value = unescape(line.substr(eq + 1));
        if (auto* v = find_value(*current, name)) v->value = std::move(value);
        else current->values.push_back({std::move(name), std::move(value)});
    }
    return s;
}

// The counterpart of parse. A value c named a=b goes out as a\x3Db=c, and a key without values
// still gets its section line, which is what makes it exist on the next load.
std::string serialize(const store& s)
{
    std::string out;
    for (const auto& sec : s) {
        if (!out.empty()) out += '\n';
        out += '[' + sec.key + "]\n";
        for (const auto& v : sec.values) out += escape(v.name, true) + '=' + escape(v.value, false) + '\n';
    }
    return out;
}

std::string default_path()
{
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG base-directory rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return join_path(join_path(base, "zento"), "registry.ini");
}

std::string current_path() { return store_path_override.empty() ? default_path() : store_path_override; }

// Loads the store. A missing file is an empty store; a file that exists but cannot be read throws when
// `for_writing`, so that a write never replaces values it could not see.
store load(const std::string& path, bool for_writing)
{
    struct stat st {};
    // Only ENOENT means an empty store. After any other stat failure the read is still tried, so
    // that its error can reach a caller that is about to write.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    try {
        const config_stream in = config_stream::from_file(path);
        // parse copies names and values into strings of its own, so the store may outlive these
        // bytes.
        const auto& b = in.bytes();
        return parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    } catch (const stream_error&) {
        if (for_writing) throw;
        return {};
    }
}

// Creates missing parents first by recursion, each open to the owner only. For /a/b/c with only /a
// present, the call for /a returns at once, then /a/b and /a/b/c are made. The slash > 0 test ends
// the recursion below the root.
void make_folders(const std::string& folder)
{
    if (folder.empty() || directory_exists(folder)) return;
    std::string parent = folder;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const auto slash = parent.rfind('/');
    if (slash != std::string::npos && slash > 0) make_folders(parent.substr(0, slash));
    ::mkdir(parent.c_str(), 0700); // the result shows when the file is written
}

// Replaces the whole file with s, so s must come from a load with for_writing set; otherwise
// values that could not be read would be wiped out. The folders are made first, as the new file
// needs one to be written in.
void save(const std::string& path, const store& s)
{
    make_folders(extract_file_path(path));
    const std::string text = serialize(s);
    write_file_atomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace

std::string registry_file_path()
{
    std::lock_guard lock(store_mutex);
    return current_path();
}

// Only changes where later calls look; no values are copied from the old file to the new one.
void set_registry_file_path(std::string path)
{
    std::lock_guard lock(store_mutex);
    store_path_override = std::move(path);
}

// Loads without for_writing, so a file that cannot be read answers false instead of throwing
// stream_error.
bool registry_key_exists(std::string_view key)
{
    std::lock_guard lock(store_mutex);
    store s = load(current_path(), false);
    return find_section(s, key) != nullptr;
}

void registry_create_key(std::string_view key)
{
    check_key(key);
    std::lock_guard lock(store_mutex);
    const std::string path = current_path();
    store s = load(path, true);
    // An existing key ends the call here, without rewriting the file.
    if (find_section(s, key)) return;
    s.push_back({std::string(key), {}});
    save(path, s);
}

std::optional<std::string> registry_read(std::string_view key, std::string_view name)
{
    std::lock_guard lock(store_mutex);
    store s = load(current_path(), false);
    key_section* sec = find_section(s, key);
    if (!sec) return std::nullopt;
    value_entry* v = find_value(*sec, name);
    if (!v) return std::nullopt;
    // The store is local to this call, so the string can be moved out instead of copied.
    return std::move(v->value);
}

// Takes no lock itself: registry_read does, and locking here as well would block on the same
// mutex.
std::string registry_read_string(std::string_view key, std::string_view name, std::string_view fallback)
{
    auto v = registry_read(key, name);
    return v ? std::move(*v) : std::string(fallback);
}

void registry_write_string(std::string_view key, std::string_view name, std::string_view value)
{
    check_key(key);
    std::lock_guard lock(store_mutex);
    const std::string path = current_path();
    store s = load(path, true);
    key_section* sec = find_section(s, key);
    if (!sec) sec = &s.emplace_back(key_section{std::string(key), {}});
    // The name is matched without regard to ASCII case, and only the value is replaced: the
    // spelling first stored for a name stays.
    if (value_entry* v = find_value(*sec, name)) v->value = std::string(value);
    else sec->values.push_back({std::string(name), std::string(value)});
    save(path, s);
}

// Both early returns skip the save, so a missing value leaves the file untouched. Removing the
// last value keeps the section, and the key still exists.
bool registry_delete_value(std::string_view key, std::string_view name)
{
    std::lock_guard lock(store_mutex);
    const std::string path = current_path();
    store s = load(path, true);
    key_section* sec = find_section(s, key);
    if (!sec) return false;
    const auto it = std::find_if(sec->values.begin(), sec->values.end(),
                                 [&](const value_entry& v) { return same_name(v.name, name); });
    if (it == sec->values.end()) return false;
    sec->values.erase(it);
    save(path, s);
    return true;
}

} // namespace platform
