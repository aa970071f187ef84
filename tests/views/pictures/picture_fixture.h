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

/// A 24-bit bitmap file of w x h pixels, `colour` (x, y) giving each pixel as 0x00BBGGRR (y from the
/// top); grey without one.
template <class Colour> std::vector<std::uint8_t> bitmap_file(int w, int h, Colour colour)
{
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + stride * static_cast<std::size_t>(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(w));
    put32(b, 22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    // The rows are stored from the bottom up, each pixel as blue, green, red.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            const std::size_t at =
                54 + stride * static_cast<std::size_t>(h - 1 - y) + 3 * static_cast<std::size_t>(x);
            b[at] = static_cast<std::uint8_t>(c >> 16);
            b[at + 1] = static_cast<std::uint8_t>(c >> 8);
            b[at + 2] = static_cast<std::uint8_t>(c);
        }
    return b;
}

inline std::vector<std::uint8_t> bitmap_file(int w, int h)
{
    return bitmap_file(w, h, [](int, int) { return 0x808080u; });
}

/// How a bitmap file is laid out, as the various writers do it.
struct bitmap_form
{
    std::uint32_t info = 40; // 12: the old header with 16-bit fields
    int width = 3;
    int height = 2; // negative: the rows from the top down
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;   // the colour table's entries (all of them for 0)
    std::size_t pixel_bytes = 0; // for compressed rows; otherwise the rows' size
};

/// A bitmap file of that form: headers, colour masks for compression 3 after the common header,
/// colour table, zero pixels.
inline std::vector<std::uint8_t> bitmap_of(const bitmap_form& f)
{
    const std::size_t palette =
        f.bits > 8 ? 0 : (f.colours ? f.colours : 1u << f.bits) * (f.info == 12 ? 3 : 4);
    const std::size_t masks = f.compression == 3 && f.info == 40 ? 12 : 0;
    const std::size_t stride =
        (static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.bits) + 31) / 32 * 4;
    const std::size_t rows = static_cast<std::size_t>(f.height < 0 ? -std::int64_t{f.height} : f.height);
    const std::size_t offset = 14 + f.info + masks + palette;
    std::vector<std::uint8_t> b(
        offset + (f.compression == 0 || f.compression == 3 ? stride * rows : f.pixel_bytes), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, f.info);
    if (f.info == 12) {
        b[18] = static_cast<std::uint8_t>(f.width);
        b[19] = static_cast<std::uint8_t>(f.width >> 8);
        b[20] = static_cast<std::uint8_t>(f.height);
        b[21] = static_cast<std::uint8_t>(f.height >> 8);
        b[22] = 1;
        b[24] = static_cast<std::uint8_t>(f.bits);
        return b;
    }
    put32(b, 18, static_cast<std::uint32_t>(f.width));
    put32(b, 22, static_cast<std::uint32_t>(f.height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(f.bits);
    put32(b, 30, f.compression);
    put32(b, 46, f.colours);
    if (f.compression == 3) { // 5-6-5 or 8-8-8 masks, in the header's own fields from the fourth form on
        const bool wide = f.bits == 32;
        put32(b, 54, wide ? 0xFF0000 : 0xF800);
        put32(b, 58, wide ? 0xFF00 : 0x7E0);
        put32(b, 62, wide ? 0xFF : 0x1F);
    }
    return b;
}

/// One metafile record: its type, its size and the 32-bit fields that follow.
inline std::vector<std::uint8_t> emf_record(std::uint32_t type, std::vector<std::int32_t> fields)
{
    std::vector<std::uint8_t> r(8 + 4 * fields.size(), 0);
    put32(r, 0, type);
    put32(r, 4, static_cast<std::uint32_t>(r.size()));
    for (std::size_t i = 0; i < fields.size(); ++i)
        put32(r, 8 + 4 * i, static_cast<std::uint32_t>(fields[i]));
    return r;
}

// The drawing records the fixtures use, with their fields.
inline std::vector<std::uint8_t> emr_rectangle(int l, int t, int r, int b)
{
    return emf_record(43, {l, t, r, b});
}
inline std::vector<std::uint8_t> emr_ellipse(int l, int t, int r, int b)
{
    return emf_record(42, {l, t, r, b});
}
/// A solid brush (style 0) of the colour 0x00BBGGRR into object slot `slot`.
inline std::vector<std::uint8_t> emr_solid_brush(int slot, std::uint32_t colour)
{
    return emf_record(39, {slot, 0, static_cast<std::int32_t>(colour), 0});
}
inline std::vector<std::uint8_t> emr_select(int slot)
{
    return emf_record(37, {slot});
}

/// A metafile of w x h device pixels (96 per inch) with the records between its header and end
/// record, and `objects` object slots besides its own.
inline std::vector<std::uint8_t> metafile_with(const std::vector<std::vector<std::uint8_t>>& records, int w,
                                               int h, int objects = 0)
{
    std::vector<std::uint8_t> b = views::empty_metafile();
    std::size_t at = views::emf_header_size;
    for (const auto& record : records) {
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), record.begin(), record.end());
        at += record.size();
    }
    put32(b, 48, static_cast<std::uint32_t>(b.size()));
    put32(b, 52, static_cast<std::uint32_t>(records.size() + 2));
    b[56] = static_cast<std::uint8_t>(1 + objects);
    put32(b, 8 + 8, static_cast<std::uint32_t>(w)); // bounds right, bottom
    put32(b, 8 + 12, static_cast<std::uint32_t>(h));
    put32(b, 24 + 8, static_cast<std::uint32_t>(w * 2646 / 100)); // frame in 0.01 mm
    put32(b, 24 + 12, static_cast<std::uint32_t>(h * 2646 / 100));
    put32(b, 72, 1024);
    put32(b, 76, 768);
    put32(b, 80, 270);
    put32(b, 84, 203);
    return b;
}

/// The empty metafile with a rectangle record (EMR_RECTANGLE, 24 bytes) before its end record.
inline std::vector<std::uint8_t> metafile_with_rectangle()
{
    return metafile_with({emr_rectangle(0, 0, 100, 50)}, 100, 50);
}

} // namespace picture_test
