// OPUS and Zeiss test files built from their published layouts: OPUS blocks of parameters or values
// behind a directory, and Zeiss text headers followed by float32 values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/spc/spc_bytes.h"

namespace instrument_test {

using spc_test::bytes;

/// A block type from its bit fields.
constexpr std::uint32_t opus_type(std::uint32_t kind, std::uint32_t parameters, std::uint32_t data_class,
                                  std::uint32_t extension = 0, std::uint32_t flag = 0)
{
    return kind << 2 | parameters << 4 | data_class << 10 | extension << 19 | flag << 22;
}
inline constexpr std::uint32_t ratio_status = opus_type(3, 1, 0);
inline constexpr std::uint32_t ratio_data = opus_type(3, 0, 1);
inline constexpr std::uint32_t sample_status = opus_type(1, 1, 0);
inline constexpr std::uint32_t sample_data = opus_type(1, 0, 1);
inline constexpr std::uint32_t reference_status = opus_type(2, 1, 0);
inline constexpr std::uint32_t reference_data = opus_type(2, 0, 1);
inline constexpr std::uint32_t origin = opus_type(0, 10, 0);

/// A parameter block: name, a fourth byte, type, size in 16-bit words, value.
class opus_parameters
{
  public:
    opus_parameters& i32(const char* name, std::int32_t v) { return add(name, 1, bytes().i32(v)); }
    opus_parameters& f64(const char* name, double v) { return add(name, 2, bytes().f64(v)); }
    opus_parameters& text(const char* name, const std::string& v)
    {
        bytes b;
        b.text(v).u8(0);
        if (b.size() % 2) b.u8(0);
        return add(name, 3, b);
    }
    opus_parameters& end() { return add("END", 0, bytes()); }
    /// A parameter with a size field of its own (for damaged blocks).
    opus_parameters& raw(const char* name, std::int16_t size, const bytes& value)
    {
        b_.text(std::string(name, 3)).u8(0).i16(0).i16(size);
        b_.text(value.str());
        return *this;
    }
    const bytes& get() const { return b_; }

  private:
    opus_parameters& add(const char* name, std::int16_t type, const bytes& value)
    {
        b_.text(std::string(name, 3)).u8(0).i16(type).i16(static_cast<std::int16_t>(value.size() / 2));
        b_.text(value.str());
        return *this;
    }
    bytes b_;
};

inline opus_parameters status_block(std::int32_t npt, double fxv, double lxv, double csf)
{
    opus_parameters p;
    p.i32("DPF", 1).i32("NPT", npt).f64("FXV", fxv).f64("LXV", lxv).f64("CSF", csf).f64("MXY", 9).f64("MNY", 0);
    p.text("DXU", "WN").end();
    return p;
}

inline bytes values_block(const std::vector<float>& values)
{
    bytes b;
    for (const float v : values)
        b.f32(v);
    return b;
}

struct opus_block
{
    std::uint32_t type;
    bytes content;
};

/// Header (24 bytes), the directory right after it, then the blocks in order. `stored_count`
/// replaces the entry count of the header; `last_position` the position of the last entry.
inline bytes opus_file(const std::vector<opus_block>& blocks, std::optional<std::int32_t> stored_count = {},
                       std::optional<std::int32_t> last_position = {})
{
    constexpr std::int32_t directory = 24;
    std::int32_t at = directory + 12 * static_cast<std::int32_t>(blocks.size());
    bytes f;
    f.i32(0x0a0a0a0a).f64(920622.0).i32(directory).i32(static_cast<std::int32_t>(blocks.size()));
    f.i32(stored_count.value_or(static_cast<std::int32_t>(blocks.size())));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const bool last = i + 1 == blocks.size();
        f.i32(static_cast<std::int32_t>(blocks[i].type))
            .i32(static_cast<std::int32_t>(blocks[i].content.size() / 4))
            .i32(last && last_position ? *last_position : at);
        at += static_cast<std::int32_t>(blocks[i].content.size());
    }
    for (const auto& b : blocks)
        f.text(b.content.str());
    return f;
}

/// A Zeiss file: the header lines (CR LF), the data line, then the binary values: with TYP=4 the x
/// values, 10 bytes, the y values; else the y values.
inline bytes zeiss_file(const std::vector<std::string>& header, const std::vector<float>& x,
                        const std::vector<float>& y, const std::string& data_line = "XYDATA=(X++(Y..Y))")
{
    bytes f;
    for (const auto& line : header)
        f.text(line + "\r\n");
    f.text(data_line + "\r\n");
    for (const float v : x)
        f.f32(v);
    if (!x.empty()) f.text("0123456789");
    for (const float v : y)
        f.f32(v);
    return f;
}

} // namespace instrument_test
