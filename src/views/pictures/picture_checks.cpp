/*
 * Decides from raw bytes whether a metafile or bitmap can be used, and builds the smallest images
 * that pass the same checks. The metafile_fault and bitmap_fault checks judge a buffer that is
 * already cut out, while the stored_ functions first take the image's length from its own header
 * and then run those checks on just that part. Sizes are compared with the bytes that remain
 * before anything is read behind them, so the order of the tests matters. Faults are half
 * sentences that callers build into their messages.
 */
#include "views/pictures/picture_checks.h"

namespace views {

namespace {

// Puts the value together from the lowest byte up, whatever the machine's byte order or alignment:
// 20 45 4D 46 gives 0x464D4520. There is no range check here, so the caller must know that four
// bytes are there.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::int32_t>(u32(b, at));
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// The metafile's total byte count from its header, after the header's own checks.
std::optional<std::string> header_fault(std::span<const std::uint8_t> b, std::uint32_t& total)
{
    // Must come first: the reads below go up to offset 51.
    if (b.size() < emf_header_size) return "the metafile header is incomplete";
    if (u32(b, 0) != emr_header) return "the picture is no enhanced metafile";
    if (u32(b, 40) != emf_signature) return "the metafile signature is missing";
    total = u32(b, 48);
    const std::uint32_t header = u32(b, 4);
    // A header of at least 88 bytes that fits into total also means that total is at least 88.
    if (header < emf_header_size || header > total || header % 4 != 0)
        return "the metafile header size is wrong";
    // More bytes than total are accepted; callers cut the span to total before walking the
    // records.
    if (total > b.size()) return "the metafile is shorter than its header says";
    return std::nullopt;
}

/// The number of records, with the end record as the last one; or the fault.
std::optional<std::string> records_fault(std::span<const std::uint8_t> b, std::size_t& records)
{
    std::size_t at = 0;
    records = 0;
    std::uint32_t last = 0;
    while (at < b.size()) {
        // Type and size take 8 bytes, so fewer cannot be read as a record.
        if (b.size() - at < 8) return "a metafile record is cut off";
        const std::uint32_t type = u32(b, at), size = u32(b, at + 4);
        // The minimum of 8 keeps the loop moving, as a size of 0 would never end it. Comparing
        // with the remainder instead of adding to the offset leaves no sum that could overflow.
        if (size < 8 || size % 4 != 0 || size > b.size() - at)
            return "a metafile record lies outside the metafile";
        last = type;
        at += size;
        ++records;
    }
    // Only the last record counts: an end record further up does not stop the walk. Empty input
    // fails here too, since last is still 0.
    if (last != emr_eof) return "the metafile has no end record";
    return std::nullopt;
}

} // namespace

std::optional<std::string> metafile_fault(std::span<const std::uint8_t> bytes)
{
    std::uint32_t total = 0;
    if (auto f = header_fault(bytes, total)) return f;
    std::size_t records = 0;
    return records_fault(bytes.first(total), records);
}

std::size_t metafile_length(std::span<const std::uint8_t> bytes)
{
    // Reads without a check, so it may only be called for bytes that metafile_fault has accepted.
    return u32(bytes, 48);
}

std::size_t metafile_record_count(std::span<const std::uint8_t> bytes)
{
    std::uint32_t total = 0;
    std::size_t records = 0;
    // The left side runs first and fills total, which the right side needs for its cut.
    if (header_fault(bytes, total) || records_fault(bytes.first(total), records)) return 0;
    return records;
}

std::optional<bitmap_header> bitmap_header_of(std::span<const std::uint8_t> b)
{
    if (b.size() < bitmap_file_header + 12) return std::nullopt;
    const std::uint32_t info = u32(b, 14);
    if (info == 12) // the old header: 16-bit width and height, no compression, full colour table
        return bitmap_header{info, u16(b, 18), u16(b, 20), u16(b, 24), 0, 0};
    // Any size from 40 up is read with the 40-byte layout, whose fields stand at the same place in
    // the longer forms. The last read ends at byte 50, within the 54 asked for.
    if (info < 40 || b.size() < bitmap_file_header + 40) return std::nullopt;
    return bitmap_header{info, i32(b, 18), i32(b, 22), u16(b, 28), u32(b, 30), u32(b, 46)};
}

std::optional<std::string> bitmap_fault(std::span<const std::uint8_t> b)
{
    if (b.size() < bitmap_file_header + 12) return "the bitmap headers are incomplete";
    if (b[0] != 'B' || b[1] != 'M') return "the picture is no bitmap file";
    const std::uint32_t info = u32(b, 14);
    const std::uint32_t offset = u32(b, 10);
    // The size test above keeps this subtraction from wrapping below zero.
    if (info < 12 || info > b.size() - bitmap_file_header) return "the bitmap info header is damaged";
    if (offset < bitmap_file_header + info || offset > b.size()) return "the bitmap's pixel offset is wrong";
    // The forms that are drawn: the old header, the common one, its two-dimensional variant of 64
    // bytes and the two with colour space data.
    if (info != 12 && info != 40 && info != 64 && info != 108 && info != 124)
        return "the bitmap's info header has an unknown form";
    // Cannot be nullopt here: info is 12, or at least 40 and inside the file, which are the cases
    // bitmap_header_of reads.
    const bitmap_header h = *bitmap_header_of(b);
    // Widened before the sign change, because the smallest 32-bit height has no positive
    // counterpart in 32 bits.
    const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
    if (h.width <= 0 || h.height == 0 || h.width > max_bitmap_side || rows > max_bitmap_side)
        return "the bitmap's size is damaged";
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return "the bitmap's colour depth is damaged";
    // Run lengths of 8 or 4 bits, colour masks of 16 or 32 bits; no embedded compressed images.
    const bool rows_stored = h.compression == 0 || h.compression == 3;
    if (!(rows_stored || (h.compression == 1 && h.bits == 8) || (h.compression == 2 && h.bits == 4)) ||
        (h.compression == 3 && h.bits != 16 && h.bits != 32))
        return "the bitmap's compression is not supported";
    if (h.bits <= 8) {
        // A count of 0 means the full table. With 8 bits and a 40-byte header that is 256 colours
        // of 4 bytes, so the file needs at least 14 + 40 + 1024 = 1078 bytes.
        const std::uint64_t colours = h.colours_used ? h.colours_used : 1u << h.bits;
        const std::uint64_t entry = info == 12 ? 3 : 4;
        if (colours > 256 || bitmap_file_header + info + colours * entry > b.size())
            return "the bitmap's colour table is damaged";
    }
    // Run-length data has no fixed row size, so its length is not checked here.
    if (rows_stored) {
        // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3, and
        // the row takes 12 bytes.
        const std::uint64_t stride = ((static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32) * 4;
        // The largest sides at 32 bits give 262144 * 65536 bytes, which only fits in 64 bits.
        if (stride * static_cast<std::uint64_t>(rows) > b.size() - offset)
            return "the bitmap's pixel rows are incomplete";
    }
    return std::nullopt;
}

std::vector<std::uint8_t> empty_metafile()
{
    // 88 bytes of header and 20 of end record make 108, and the total and both record sizes below
    // must agree with that.
    std::vector<std::uint8_t> b(emf_header_size + 20, 0);
    put32(b, 0, emr_header);
    put32(b, 4, emf_header_size);
    put32(b, 40, emf_signature);
    put32(b, 44, 0x10000);
    put32(b, 48, static_cast<std::uint32_t>(b.size()));
    put32(b, 52, 2);
    b[56] = 1; // one handle: the metafile itself
    put32(b, 72, 1);
    put32(b, 76, 1);
    put32(b, 80, 1);
    put32(b, 84, 1);
    put32(b, emf_header_size, emr_eof);
    put32(b, emf_header_size + 4, 20);
    // The end record repeats its size in its last four bytes.
    put32(b, emf_header_size + 16, 20);
    return b;
}

std::vector<std::uint8_t> empty_bitmap()
{
    // One 24-bit pixel takes 3 bytes and is padded to 4, so the file has 14 + 40 + 4 = 58 bytes.
    // bitmap_picture compares with exactly these bytes to recognise "no picture".
    std::vector<std::uint8_t> b(bitmap_file_header + 40 + 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, bitmap_file_header + 40);
    put32(b, 14, 40);
    put32(b, 18, 1);
    put32(b, 22, 1);
    b[26] = 1;
    b[28] = 24;
    put32(b, 34, 4);
    // One white pixel.
    b[54] = b[55] = b[56] = 0xFF;
    return b;
}

std::optional<std::size_t> stored_metafile_length(std::span<const std::uint8_t> rest, std::string& fault)
{
    // The header's byte count decides how much is taken; it is checked against what there is.
    if (rest.size() < emf_header_size) {
        fault = "the metafile header is incomplete";
        return std::nullopt;
    }
    if (u32(rest, 0) != emr_header || u32(rest, 40) != emf_signature) {
        fault = "the picture is no enhanced metafile";
        return std::nullopt;
    }
    const std::uint32_t total = u32(rest, 48);
    if (total < emf_header_size || total > rest.size()) {
        fault = "the metafile is longer than the stored record";
        return std::nullopt;
    }
    // The cut to total keeps whatever follows in the record out of the check.
    if (auto f = metafile_fault(rest.first(total))) {
        fault = *f;
        return std::nullopt;
    }
    return total;
}

std::optional<std::size_t> stored_bitmap_length(std::span<const std::uint8_t> rest, std::string& fault)
{
    if (rest.size() < bitmap_file_header || rest[0] != 'B' || rest[1] != 'M') {
        fault = rest.size() < bitmap_file_header ? "the bitmap headers are incomplete"
                                                 : "the picture is no bitmap file";
        return std::nullopt;
    }
    // bitmap_fault does not look at this field, but here it alone tells where the image ends, so a
    // size of 0 is refused.
    const std::uint32_t size = u32(rest, 2);
    if (size < bitmap_file_header + 12 || size > rest.size()) {
        fault = "the bitmap's size does not fit into the stored record";
        return std::nullopt;
    }
    if (auto f = bitmap_fault(rest.first(size))) {
        fault = *f;
        return std::nullopt;
    }
    return size;
}

} // namespace views
