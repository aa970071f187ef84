// Little-endian reads at fixed offsets of a byte buffer and appends to one; the callers check the
// buffer's length before they read.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace framework::spc::detail {

// Assembles the value byte by byte, so the result does not depend on the host's byte order or on
// alignment. Each byte is widened to 32 bits before its shift; as a promoted int, a top byte of
// 128 or more would not fit after a shift by 24.
inline std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
inline std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline std::int32_t i32_at(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::int32_t>(u32_at(b, at));
}
inline float f32_at(std::span<const std::uint8_t> b, std::size_t at)
{
    // Reinterprets the bit pattern; a numeric conversion would change the value.
    return std::bit_cast<float>(u32_at(b, at));
}
inline double f64_at(std::span<const std::uint8_t> b, std::size_t at)
{
    // The low word comes first, matching the order in which put_f64 appends its halves.
    const std::uint64_t v = std::uint64_t{u32_at(b, at)} | std::uint64_t{u32_at(b, at + 4)} << 32;
    return std::bit_cast<double>(v);
}

inline void put_u8(std::vector<std::uint8_t>& out, std::uint8_t v)
{
    out.push_back(v);
}
inline void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    // The cast keeps only the low eight bits, so 0x1234 is stored as 0x34, 0x12.
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put_i16(std::vector<std::uint8_t>& out, std::int16_t v)
{
    // The unsigned conversion keeps the two's complement pattern: -2 becomes 0xFFFE and is stored
    // as FE FF.
    put_u16(out, static_cast<std::uint16_t>(v));
}
inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put_i32(std::vector<std::uint8_t>& out, std::int32_t v)
{
    put_u32(out, static_cast<std::uint32_t>(v));
}
inline void put_f64(std::vector<std::uint8_t>& out, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    put_u32(out, static_cast<std::uint32_t>(bits));
    put_u32(out, static_cast<std::uint32_t>(bits >> 32));
}
inline void put_zeros(std::vector<std::uint8_t>& out, std::size_t n)
{
    out.insert(out.end(), n, 0);
}

} // namespace framework::spc::detail
