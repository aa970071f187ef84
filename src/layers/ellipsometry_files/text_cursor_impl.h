// Reading the text of an ellipsometry data file: numbers separated by blanks, tabs and line ends, and
// whole lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace layers::detail {

/// The bytes of a file as 8-bit text.
inline std::string_view as_text(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The lines of a text: each ends at LF (a CR before it belongs to the line end); a last line without
/// LF counts, an LF at the very end starts no further line.
std::vector<std::string_view> text_lines(std::string_view text);

/// A number that a 32-bit float holds, the whole text being the number; nullopt otherwise.
std::optional<float> float_of(std::string_view text);

/// Numbers one after the other. The first number that cannot be read, or one missing at the end of
/// the text, makes the cursor fail; every read after that fails too.
class text_cursor
{
  public:
    explicit text_cursor(std::string_view text) : text_(text) {}

    std::optional<float> read_float();
    std::optional<std::int64_t> read_integer();
    /// Skips the rest of the current line and its line end.
    void skip_line();
    bool failed() const { return failed_; }
    std::size_t remaining() const { return text_.size() - pos_; }

  private:
    std::optional<std::string_view> token();
    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

} // namespace layers::detail
