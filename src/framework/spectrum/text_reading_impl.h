// Reading the text files of spectra: lines that end at LF, and the number tokens of the standard format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace framework::detail {

/// The lines of a text: each ends at LF, a CR before the LF belongs to the line end; a last line without
/// LF counts, an LF at the very end starts no further line.
std::vector<std::string_view> split_lines(std::string_view text);

/// The text of a file's bytes, as the readers see it (8-bit characters).
inline std::string_view as_text(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The longest start of the text that is a number ([sign] digits [. digits] [(e|E) [sign] digits]),
/// converted; 0 when the text does not begin with a number.
double leading_number(std::string_view text);

/// Sequential reading of numbers separated by any characters of code 32 or below, line by line. After
/// the first failed conversion every further read does nothing (`failed` stays true); at the end of the
/// text a read gives 0 without failing.
class token_reader
{
  public:
    explicit token_reader(std::string_view text) : text_(text) {}

    /// The next number; nullopt when nothing was read (failed before, failed now, or the end of the text).
    std::optional<double> read_real();
    std::optional<std::int32_t> read_integer();
    /// As read_real, for a value stored as a 32-bit float: a number beyond the float range fails.
    std::optional<float> read_float();
    /// Skips one number without converting it.
    void skip_token();
    /// Skips to the start of the next line.
    void skip_line();
    /// The rest of the current line (without CR LF), then the start of the next line.
    std::string_view read_line();

    bool failed() const { return failed_; }
    bool at_end() const { return pos_ >= text_.size(); }
    /// Bytes not yet read.
    std::size_t remaining() const { return text_.size() - pos_; }

  private:
    std::optional<std::string_view> next_token();
    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

} // namespace framework::detail
