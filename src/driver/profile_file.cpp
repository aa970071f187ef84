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
#include <fstream>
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

}  // namespace

profile_file::profile_file(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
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
  const std::optional<std::string> resolved = save_target(path_);
  if (!resolved) return false;
  const std::string& target = *resolved;
  // The replacement keeps the permissions of the file it replaces; a new file is readable by all.
  struct stat old_file {};
  const mode_t mode = ::stat(target.c_str(), &old_file) == 0 ? old_file.st_mode & 07777 : 0644;
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = ::fchmod(fd, mode) == 0 && write_all(fd, out.str()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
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
