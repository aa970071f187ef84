// A 256-byte text field of the plot records: a length byte and up to 255 Windows-1252 characters. The
// bytes behind the text are kept as read, so that a record is written back byte for byte.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

class record_text
{
  public:
    static constexpr std::size_t size = 256;

    /// The text as UTF-8.
    std::string get() const;
    /// Stores the UTF-8 text in Windows-1252, cut to 255 characters; bytes after it stay as they are.
    void set(std::string_view utf8);

    std::array<std::uint8_t, size> bytes{};
    friend bool operator==(const record_text&, const record_text&) = default;
};

} // namespace framework
