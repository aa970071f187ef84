// Test files of the SPC and SP formats built byte by byte from their published layouts.
#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spc_test {

class bytes
{
  public:
    bytes& u8(std::uint8_t v)
    {
        b_.push_back(v);
        return *this;
    }
    bytes& i16(std::int16_t v) { return u8(v & 0xff).u8((v >> 8) & 0xff); }
    bytes& u16(std::uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    bytes& i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    bytes& f32(float v) { return i32(std::bit_cast<std::int32_t>(v)); }
    bytes& f64(double v)
    {
        const auto u = std::bit_cast<std::uint64_t>(v);
        return i32(static_cast<std::int32_t>(u & 0xffffffffu)).i32(static_cast<std::int32_t>(u >> 32));
    }
    bytes& text(std::string_view s)
    {
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    /// Zero bytes up to the offset.
    bytes& pad_to(std::size_t offset)
    {
        b_.resize(offset, 0);
        return *this;
    }
    std::size_t size() const { return b_.size(); }
    const std::vector<std::uint8_t>& get() const { return b_; }
    std::string str() const { return {b_.begin(), b_.end()}; }
    bytes& cut(std::size_t n)
    {
        b_.resize(n);
        return *this;
    }
    std::uint8_t& operator[](std::size_t i) { return b_[i]; }

  private:
    std::vector<std::uint8_t> b_;
};

/// A new-variant SPC file: header at 0 .. 511, then per subfile a 32-byte subfile header and the
/// int32 (or float32 for exponent 0x80) values.
inline bytes new_spc(std::uint8_t exponent, double first_x, double last_x,
                     const std::vector<std::vector<std::int32_t>>& subfiles)
{
    bytes b;
    const auto n = static_cast<std::int32_t>(subfiles.empty() ? 0 : subfiles[0].size());
    b.u8(0).u8(0x4B).u8(0).u8(exponent).i32(n).f64(first_x).f64(last_x).i32(
        static_cast<std::int32_t>(subfiles.size()));
    b.pad_to(512);
    for (const auto& s : subfiles) {
        b.pad_to(b.size() + 32);
        for (auto v : s)
            b.i32(v);
    }
    return b;
}

/// One subfile as writers of several traces lay it out: its own exponent (offset 1 of its 32-byte
/// subfile header; 0x80 marks float32 values) and its stored values.
struct subfile
{
    std::uint8_t exponent;
    std::vector<std::int32_t> values;
};

/// A new-variant SPC file with a flags byte: the header (flags, exponent, point count, first and last
/// x, subfile count), the float32 x array when `x_values` is given (TXVALS), then per subfile its
/// header and values, each an int16 when the flags hold TSPREC and the header exponent is no float
/// marker, else four bytes.
inline bytes flagged_spc(std::uint8_t flags, std::uint8_t exponent, double first_x, double last_x,
                         const std::vector<subfile>& subfiles, const std::vector<float>& x_values = {})
{
    bytes b;
    const auto n = static_cast<std::int32_t>(subfiles.empty() ? 0 : subfiles[0].values.size());
    b.u8(flags).u8(0x4B).u8(0).u8(exponent).i32(n).f64(first_x).f64(last_x).i32(
        static_cast<std::int32_t>(subfiles.size()));
    b.pad_to(512);
    for (float x : x_values)
        b.f32(x);
    const bool sixteen_bit = (flags & 0x01) && exponent != 0x80;
    for (std::size_t k = 0; k < subfiles.size(); ++k) {
        const std::size_t start = b.size();
        b.u8(0).u8(subfiles[k].exponent).u16(static_cast<std::uint16_t>(k)).pad_to(start + 32);
        for (auto v : subfiles[k].values)
            sixteen_bit ? b.i16(static_cast<std::int16_t>(v)) : b.i32(v);
    }
    return b;
}

/// An old-variant SPC file: int16 exponent, float32 count, first and last x, header to 255, then
/// each value as its high word followed by its low word.
inline bytes old_spc(std::int16_t exponent, float count, float first_x, float last_x,
                     const std::vector<std::int32_t>& values)
{
    bytes b;
    b.u8(0).u8(0x4D).i16(exponent).f32(count).f32(first_x).f32(last_x).pad_to(256);
    for (auto v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        b.u16(static_cast<std::uint16_t>(u >> 16)).u16(static_cast<std::uint16_t>(u & 0xffff));
    }
    return b;
}

/// A binary SP file with the fields the reader uses: n at 10, 100 xmax at 14, 100 xmin at 18, D at
/// 28, M at 252, values from 512.
inline bytes binary_sp(std::int32_t n, std::int32_t x_high, std::int32_t x_low, std::int32_t divisor,
                       std::int32_t multiplier, const std::vector<std::int32_t>& values)
{
    bytes b;
    b.pad_to(10)
        .i32(n)
        .i32(x_high)
        .i32(x_low)
        .pad_to(28)
        .i32(divisor)
        .pad_to(252)
        .i32(multiplier)
        .pad_to(512);
    for (auto v : values)
        b.i32(v);
    return b;
}

/// An SP file with a text header: "PE " and some lines, the "#GR" block of G1 .. G8, three more
/// lines and the data marker, then the int32 values.
inline bytes text_sp(const std::vector<std::string>& g4_to_g8, std::string_view data_marker,
                     const std::vector<std::int32_t>& values)
{
    bytes b;
    b.text("PE IR       SPECTRUM    ASCII\r\nline\r\n#HDR\r\n-1\r\n#GR\r\nG1\r\nG2\r\nG3\r\n");
    for (const auto& g : g4_to_g8)
        b.text(g).text("\r\n");
    b.text("#xx\r\nyy\r\nzz\r\n").text(data_marker).text("\r\n");
    for (auto v : values)
        b.i32(v);
    return b;
}

} // namespace spc_test
