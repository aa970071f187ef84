#include "driver/profile_file.h"

#include <fcntl.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace vexdrv::detail {

namespace {

bool same_name(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

locale_t c_locale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a save replaces: a symbolic link is followed to its target (also a target that does not
// exist yet), so that the link stays a link. Relative targets count from the link's own folder.
// Nothing for a loop of links or a link that cannot be read.
std::optional<std::string> save_target(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return std::nullopt;
}

// The largest parameter file read, far above any real one.
constexpr off_t max_file_size = off_t{16} << 20;

// The whole file, when it is a regular file of bounded size. A FIFO, device or folder is refused
// without opening it for long: O_NONBLOCK keeps the open from waiting for a writer, and the
// descriptor's own kind decides. Nothing for a missing file; `unreadable` tells the other failures.
std::optional<std::string> read_regular_file(const std::string& path, bool& unreadable) {
  unreadable = false;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    unreadable = errno != ENOENT && errno != ENOTDIR;
    return std::nullopt;
  }
  unreadable = true;
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string text;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= max_file_size;
  if (ok) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    char block[8192];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || text.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(max_file_size)) {
        ok = false;
        break;
      }
      text.append(block, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  unreadable = false;
  return text;
}

// A save may replace only a regular file this user may write (the effective ids decide, as for an
// open: root may write a read-only file), or make a new one. `exists` tells which.
bool may_replace(const std::string& target, struct stat& info, bool& exists) {
  exists = false;
  if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
  exists = true;
  return S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

void sync_folder(const std::string& file) {
  const auto slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

profile_file::profile_file(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  const std::optional<std::string> text = read_regular_file(path_, unreadable_);
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  section_data* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string text = trimmed(line);
    if (text.empty()) continue;
    if (text[0] == '[') {
      const auto close = text.find(']');
      const std::string name = trimmed(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      current = &section(name);
      continue;
    }
    const auto equals = text.find('=');
    if (!current) {
      preamble_.push_back(line);
    } else if (text[0] == ';' || equals == std::string::npos) {
      current->entries.push_back({{}, line, true});
    } else {
      current->entries.push_back({trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))});
    }
  }
}

const profile_file::section_data* profile_file::find_section(const std::string& name) const {
  for (const section_data& s : sections_)
    if (same_name(s.name, name)) return &s;
  return nullptr;
}

profile_file::section_data& profile_file::section(const std::string& name) {
  for (section_data& s : sections_)
    if (same_name(s.name, name)) return s;
  sections_.push_back({name, {}});
  return sections_.back();
}

std::string profile_file::get(const std::string& section_name, const std::string& key, const std::string& fallback,
                              std::size_t room) const {
  std::string value = fallback;
  if (const section_data* s = find_section(section_name)) {
    for (const entry& e : s->entries) {
      if (e.raw || !same_name(e.key, key)) continue;
      value = e.value;
      // A value in matching quotes is read without them.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      break;
    }
  }
  if (room == 0) return {};
  if (value.size() > room - 1) value.resize(room - 1);
  return value;
}

bool profile_file::has(const std::string& section_name, const std::string& key) const {
  if (const section_data* s = find_section(section_name))
    for (const entry& e : s->entries)
      if (!e.raw && same_name(e.key, key)) return true;
  return false;
}

void profile_file::set(const std::string& section_name, const std::string& key, const std::string& value) {
  section_data& s = section(section_name);
  for (entry& e : s.entries) {
    if (!e.raw && same_name(e.key, key)) {
      e.value = value;
      return;
    }
  }
  s.entries.push_back({key, value});
}

void profile_file::remove(const std::string& section_name, const std::string& key) {
  for (section_data& s : sections_) {
    if (!same_name(s.name, section_name)) continue;
    std::erase_if(s.entries, [&](const entry& e) { return !e.raw && same_name(e.key, key); });
  }
}

bool profile_file::flush() {
  std::ostringstream out;
  for (const std::string& line : preamble_) out << line << "\r\n";
  bool first = preamble_.empty();
  for (const section_data& s : sections_) {
    if (!first) out << "\r\n";
    first = false;
    out << '[' << s.name << "]\r\n";
    for (const entry& e : s.entries) {
      if (e.raw)
        out << e.value << "\r\n";
      else
        out << e.key << '=' << e.value << "\r\n";
    }
  }
  // A file that exists but could not be read is not replaced by what little of it is known.
  if (unreadable_) return false;
  const std::optional<std::string> resolved = save_target(path_);
  if (!resolved) return false;
  const std::string& target = *resolved;
  struct stat old_file {};
  bool exists = false;
  if (!may_replace(target, old_file, exists)) return false;
  // mkstemp makes the temporary file exclusively under an unpredictable name beside the target. The
  // replacement keeps the permissions of the file it replaces (without set-id bits); a new file is
  // readable by all.
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written =
      ::fchmod(fd, exists ? old_file.st_mode & 0777 : 0644) == 0 && write_all(fd, out.str()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // The target may have changed kind while the file was written.
  struct stat now {};
  bool still = false;
  if (!written || !closed || !may_replace(target, now, still) || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_folder(target);
  return true;
}

std::string format_c(const char* format, ...) {
  locale_t previous = uselocale(c_locale());
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  uselocale(previous);
  return buffer;
}

int leading_integer(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double leading_number(const std::string& text) { return strtod_l(text.c_str(), nullptr, c_locale()); }

}  // namespace vexdrv::detail
