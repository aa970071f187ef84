#pragma once
// An initialisation file in memory with the semantics of the Windows private-profile functions:
// sections and keys compared without regard to case, defaults for missing keys, values read into a
// buffer of limited room, and a save that replaces the file only when the whole file was written.
#include <string>
#include <vector>

namespace vexdrv::detail {

class profile_file {
 public:
  /// Reads the file; a missing file reads as empty. One that exists but cannot be read (no regular
  /// file, too large, a read error) reads as empty too and is marked unreadable.
  explicit profile_file(std::string path);

  /// The file exists but could not be read; a flush then writes nothing.
  bool unreadable() const { return unreadable_; }

  /// The value of the key, or the default when the key is missing; cut to room - 1 characters.
  std::string get(const std::string& section, const std::string& key, const std::string& fallback,
                  std::size_t room) const;
  bool has(const std::string& section, const std::string& key) const;
  void set(const std::string& section, const std::string& key, const std::string& value);
  void remove(const std::string& section, const std::string& key);

  /// Writes the file (temporary file beside it, then rename), through a symbolic link to its target and
  /// with the old file's permissions; false when that failed, when the target is no regular file this
  /// user may write, or when the file could not be read.
  bool flush();

  const std::string& path() const { return path_; }

 private:
  // Comments and lines without "=" are kept as they stand (raw), so that a save loses nothing of them.
  struct entry {
    std::string key;
    std::string value;
    bool raw = false;
  };
  struct section_data {
    std::string name;
    std::vector<entry> entries;
  };

  const section_data* find_section(const std::string& name) const;
  section_data& section(const std::string& name);

  std::string path_;
  bool unreadable_ = false;
  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<section_data> sections_;
};

/// printf-style formatting with "." as decimal point whatever the process locale.
std::string format_c(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The integer at the start of the text (0 without one), clamped to the int range.
int leading_integer(const std::string& text);
/// The number at the start of the text (0 without one), "." as decimal point.
double leading_number(const std::string& text);

}  // namespace vexdrv::detail
