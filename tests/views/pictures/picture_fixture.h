// Small pictures made in the tests: a bitmap file of a given size and a metafile with one drawing
// record between its header and end record.
#pragma once
#include <cstdint>
#include <vector>

#include "views/pictures/picture_checks.h"

namespace picture_test {

inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// A 24-bit bitmap file of w x h grey pixels.
inline std::vector<std::uint8_t> bitmap_file(int w, int h)
{
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + stride * static_cast<std::size_t>(h), 0x80);
    std::fill(b.begin(), b.begin() + 54, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(w));
    put32(b, 22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    return b;
}

/// The empty metafile with a rectangle record (EMR_RECTANGLE, 24 bytes) before its end record.
inline std::vector<std::uint8_t> metafile_with_rectangle()
{
    std::vector<std::uint8_t> b = views::empty_metafile();
    std::vector<std::uint8_t> record(24, 0);
    put32(record, 0, 43);
    put32(record, 4, 24);
    put32(record, 16, 100);
    put32(record, 20, 50);
    b.insert(b.begin() + views::emf_header_size, record.begin(), record.end());
    put32(b, 48, static_cast<std::uint32_t>(b.size()));
    put32(b, 52, 3);
    put32(b, 8 + 8, 100); // bounds right, bottom
    put32(b, 8 + 12, 50);
    put32(b, 24 + 8, 2646); // frame in 0.01 mm
    put32(b, 24 + 12, 1323);
    put32(b, 72, 1024);
    put32(b, 76, 768);
    put32(b, 80, 270);
    put32(b, 84, 203);
    return b;
}

} // namespace picture_test
