/*
 * Answers questions about files and folders through POSIX calls and takes path texts apart without
 * touching the disk. The path functions rest on two helpers: name_start finds where the folder
 * part ends, and ext_start looks for a dot only behind that point. Both public listings go through
 * list_entries, which filters and sorts, and find_file_ignoring_case searches such a listing when
 * the exact path fails. Failures come back as false, nullopt or an empty string rather than as
 * exceptions of this code's own.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Changes only the bytes A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through unaltered.
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because std::equal reads as many characters from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower_ascii(x) == lower_ascii(y); });
}

// Case-blind order, with the exact bytes deciding between names that differ only in case, so that a
// listing is the same on every run.
bool less_ignoring_case(const std::string& a, const std::string& b)
{
    const auto r = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast makes bytes from 0x80 up sort behind the ASCII characters even where char is
        // signed.
        return static_cast<unsigned char>(lower_ascii(x)) < static_cast<unsigned char>(lower_ascii(y));
    });
    if (r) return true;
    // Names that differ only in case fall back to their bytes: "ABC" comes before "abc", since 'A'
    // is 65 and 'a' is 97. Without this step the sort would treat them as equal and could leave
    // them in either order.
    if (equal_ignoring_case(a, b)) return a < b;
    return false;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Index just behind the folder part: behind the last separator, or behind a leading drive "X:".
std::size_t name_start(std::string_view path)
{
    // i stays one past the character looked at, so it is already the start of the name: "a/b.z98"
    // gives 2.
    for (std::size_t i = path.size(); i > 0; --i)
        if (is_separator(path[i - 1])) return i;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return 2;
    return 0;
}

// Position of the extension's dot in the file name, npos when it has none.
std::size_t ext_start(std::string_view path)
{
    const std::size_t start = name_start(path);
    // A dot in the folder part does not count: in "a.b/c" the name starts at 4 and the dot is at
    // 1, so there is no extension. A leading dot does count, so ".tmp" is all extension.
    const std::size_t dot = path.rfind('.');
    return (dot == std::string_view::npos || dot < start) ? std::string_view::npos : dot;
}

enum class entry_kind { file, folder };

std::optional<std::vector<std::string>> list_entries(const std::string& folder, entry_kind kind,
                                                     std::string_view mask)
{
    const std::string dir = folder.empty() ? std::string(".") : folder;
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d) return std::nullopt;
    // The descriptor lets fstatat resolve each name relative to the open folder. It belongs to d
    // and is closed with it, so it must not be closed separately.
    const int dfd = dirfd(d.get());
    std::vector<std::string> names;
    while (const dirent* e = readdir(d.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Follows symbolic links: a link to a file lists as a file.
        if (fstatat(dfd, e->d_name, &st, 0) != 0) continue;
        if (kind == entry_kind::file) {
            if (!S_ISREG(st.st_mode) || !matches_mask(name, mask)) continue;
        } else if (!S_ISDIR(st.st_mode)) {
            continue;
        }
        names.emplace_back(name);
    }
    // readdir gives the names in no defined order; find_file_ignoring_case relies on this sort for
    // its choice of the first match.
    std::sort(names.begin(), names.end(), less_ignoring_case);
    return names;
}

} // namespace

std::string program_folder()
{
    std::string buffer(256, '\0');
    for (;;) {
        // readlink adds no terminating zero and cuts a long target silently. A result that fills
        // the buffer may therefore be incomplete, and the loop tries again with twice the size
        // (256, 512 and so on), giving up once a buffer of 1 MiB is full.
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            break;
        }
        if (buffer.size() >= (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    const auto slash = buffer.rfind('/');
    if (slash == std::string::npos) return {};
    return buffer.substr(0, slash + 1);
}

bool file_exists(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Asks about the opened descriptor, not the path again, so the type belongs to the very file
    // that could be opened.
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

bool is_special_file(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool directory_exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool matches_mask(std::string_view name, std::string_view mask)
{
    // A literal "*.*" would demand a dot and miss names such as "README".
    if (mask == "*.*") mask = "*";
    // Wildcard matching with backtracking to the last "*": linear in practice, never recursive.
    std::size_t n = 0, m = 0;
    // star is the place of the last "*" in the mask and resume the place in the name where the
    // text after it was last tried. On a mismatch that "*" swallows one more character: with
    // "a.b.z98" and "*.z98" the first dot matches, 'b' fails against 'z', and the search resumes
    // at index 2 until ".z98" fits at the end.
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || lower_ascii(mask[m]) == lower_ascii(name[n]))) {
            ++n;
            ++m;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // Any mask left over besides "*" needs further characters, so "a" does not match "a?".
    return m == mask.size();
}

std::optional<std::vector<std::string>> list_files(const std::string& folder, std::string_view mask)
{
    return list_entries(folder, entry_kind::file, mask);
}

std::optional<std::vector<std::string>> list_subfolders(const std::string& folder)
{
    return list_entries(folder, entry_kind::folder, {});
}

std::optional<std::string> find_file_ignoring_case(const std::string& path)
{
    if (file_exists(path)) return path;
    const std::size_t start = name_start(path);
    const std::string folder = path.substr(0, start);
    const std::string name = path.substr(start);
    if (name.empty()) return std::nullopt;
    const auto files = list_files(folder.empty() ? std::string(".") : folder, "*");
    if (!files) return std::nullopt;
    for (const auto& f : *files) {
        // The listing may hold several names that differ only in case. One that cannot be opened
        // for reading is passed over and the next is tried.
        if (!equal_ignoring_case(f, name)) continue;
        std::string found = folder + f;
        if (file_exists(found)) return found;
    }
    return std::nullopt;
}

std::string normalize_separators(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string extract_file_name(std::string_view path) { return std::string(path.substr(name_start(path))); }

std::string extract_file_path(std::string_view path) { return std::string(path.substr(0, name_start(path))); }

std::string extract_file_ext(std::string_view path)
{
    const std::size_t dot = ext_start(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

bool has_file_ext(std::string_view path, std::string_view extension)
{
    const std::size_t dot = ext_start(path);
    // A name without a dot matches only the empty extension; "name." has the extension "." and
    // does not.
    if (dot == std::string_view::npos) return extension.empty();
    const std::string_view ext = path.substr(dot);
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return ext.size() == extension.size() &&
           std::equal(ext.begin(), ext.end(), extension.begin(), [&](char a, char b) { return upper(a) == upper(b); });
}

std::string change_file_ext(std::string_view path, std::string_view extension)
{
    // Only the last extension is replaced: "a.b.z98" with ".tmp" becomes "a.b.tmp", while "a.b/c"
    // becomes "a.b/c.tmp".
    const std::size_t dot = ext_start(path);
    std::string out(dot == std::string_view::npos ? path : path.substr(0, dot));
    out += extension;
    return out;
}

std::string join_path(std::string_view folder, std::string_view name)
{
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    // One slash is added only if the folder lacks it, and leading slashes of the name are dropped
    // below, so "/tmp/" and "/x" give "/tmp/x".
    if (out.back() != '/') out += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out += name;
    return out;
}

std::string user_temp_folder()
{
    const char* env = std::getenv("TMPDIR");
    if (env && *env) {
        // Trailing slashes go, but a lone "/" stays, since an empty text would no longer name the
        // root.
        std::string folder = env;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (directory_exists(folder)) return folder;
    }
    return "/tmp";
}

std::optional<std::string> make_temp_file(std::string_view prefix, std::string_view extension)
{
    std::string suffix;
    if (!extension.empty()) {
        if (extension.front() != '.') suffix = ".";
        suffix += extension;
    }
    // A prefix with a separator would place the file outside the temporary folder.
    if (prefix.find('/') != std::string_view::npos || suffix.find('/') != std::string::npos) return std::nullopt;
    // mkstemps needs the six X directly before the suffix and overwrites them in place, so
    // afterwards path holds the real name.
    std::string path = user_temp_folder() + "/" + std::string(prefix) + "XXXXXX" + suffix;
    // mkstemps creates the file exclusively (O_EXCL) with mode 0600, so no other user can take the name.
    const int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return path;
}

bool remove_file(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a link to a folder is itself removed, while a real folder is
    // refused.
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

} // namespace platform
