/*
 * Splits and joins file names purely as text, without asking the file system. strip_extension and
 * extension_of share extension_length, so what one removes is exactly what the other returns.
 */
#include "framework/files/file_name_helpers.h"

#include <algorithm>

namespace framework {

namespace {
bool is_separator(char c)
{
    return c == '/' || c == '\\';
}
std::size_t extension_length(std::string_view name, std::size_t dot)
{
    // The dot counts as one of the four characters: "ab.c" has its dot at 2 and gives min(4, 2) =
    // 2, the extension ".c".
    return std::min<std::size_t>(4, name.size() - dot);
}
} // namespace

bool has_no_path(std::string_view name)
{
    return name.find_first_of("/\\") == std::string_view::npos;
}

std::string strip_extension(std::string_view name)
{
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(name);
    std::string out(name);
    out.erase(dot, extension_length(name, dot));
    return out;
}

std::string extension_of(std::string_view name)
{
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return {};
    return std::string(name.substr(dot, extension_length(name, dot)));
}

std::string name_without_path(std::string_view name)
{
    const auto sep = name.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? name : name.substr(sep + 1));
}

char drive_letter(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' ? path[0] : 0;
}

std::string strip_drive(std::string_view path)
{
    // "C:/data" becomes "data"; a bare "C:" is too short for substr(3) and stays as it is.
    if (path.size() > 2 && path[1] == ':') return std::string(path.substr(3));
    return std::string(path);
}

std::string build_path(char drive, std::string_view folder, std::string_view file)
{
    std::string s;
    if (drive != 0) {
        s += drive;
        s += ":/";
    }
    s += folder;
    if (!folder.empty() && !is_separator(folder.back())) s += '/';
    s += file;
    // Backslashes are converted before pairs are reduced, so a mixed pair such as "\/" also
    // becomes a single "/".
    for (char& c : s)
        if (c == '\\') c = '/';
    std::string out;
    // Skipping one character after a "/" turns "a//b" into "a/b", but three separators in a row
    // leave two.
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') ++i; // a pair becomes one
    }
    return out;
}

} // namespace framework
