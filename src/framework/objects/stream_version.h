// The version globals of configuration streams, the tests of a version against a decimal threshold
// and the section end byte.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/config_stream.h"

namespace framework {

/// The version this program writes (2.31001, bytes 34 D7 13 40); also the newest version it reads.
/// A writer of an older format lowers it for the duration of its save (scoped_write_version).
extern float write_version;
/// The version of the stream being read; set from the file head by the loaders.
extern float read_version;

/// The version of the current program: the value write_version starts with.
inline constexpr float program_version = 2.31001f;

// Threshold tests: the 32-bit version, widened exactly, against the decimal threshold in extended
// precision. The float of 2.13 lies above 2.13, that of 2.1 below 2.1, so the kind of test matters.
constexpr bool version_at_least(float version, long double threshold)
{
    return static_cast<long double>(version) >= threshold;
}
constexpr bool version_above(float version, long double threshold)
{
    return static_cast<long double>(version) > threshold;
}
constexpr bool version_below(float version, long double threshold)
{
    return static_cast<long double>(version) < threshold;
}
constexpr bool version_at_most(float version, long double threshold)
{
    return static_cast<long double>(version) <= threshold;
}

/// Whether a stream of this version can be read: a finite positive number not above write_version.
bool readable_version(float version);

/// The refusal of a version that readable_version refused: `younger_text` for one a later program
/// could have written, else "damaged_version_text" (NaN, 0, a negative number, or the first bytes
/// of a text file, which read as a huge number).
std::string version_refusal_text(float version, std::string_view younger_text);
// At most 80 characters: the framework's message box shows no more.
inline constexpr std::string_view damaged_version_text =
    "Error: no valid object version in the file: it is damaged or of another kind!";

/// Sets write_version for its lifetime and restores the previous value afterwards, also when the save
/// in between throws.
class scoped_write_version
{
  public:
    explicit scoped_write_version(float version) : saved_(write_version) { write_version = version; }
    ~scoped_write_version() { write_version = saved_; }
    scoped_write_version(const scoped_write_version&) = delete;
    scoped_write_version& operator=(const scoped_write_version&) = delete;

  private:
    float saved_;
};

/// The byte that closes most levels of a section.
inline constexpr std::uint8_t section_end = 1;
void write_section_end(platform::config_stream& stream);
/// Reads the section end byte; its value carries no meaning.
void read_section_end(platform::config_stream& stream);

} // namespace framework
