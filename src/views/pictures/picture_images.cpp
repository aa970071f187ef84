#include "views/pictures/picture_images.h"

#include <emf2svg.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "framework/text/program_files.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace views {

namespace {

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
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The metafile's layout: the header record (type 1, " EMF" at offset 40, the total byte count at 48),
// records of a type and a size (a multiple of 4, at least 8) and the end record (type 14).
constexpr std::size_t emf_header_size = 88;
constexpr std::uint32_t emf_signature = 0x464D4520;
constexpr std::uint32_t emr_header = 1;
constexpr std::uint32_t emr_eof = 14;
constexpr std::size_t bitmap_file_header = 14;

/// The metafile's total byte count from its header, after the header's own checks.
std::optional<std::string> header_fault(std::span<const std::uint8_t> b, std::uint32_t& total)
{
    if (b.size() < emf_header_size) return "the metafile header is incomplete";
    if (u32(b, 0) != emr_header) return "the picture is no enhanced metafile";
    if (u32(b, 40) != emf_signature) return "the metafile signature is missing";
    total = u32(b, 48);
    const std::uint32_t header = u32(b, 4);
    if (header < emf_header_size || header > total || header % 4 != 0) return "the metafile header size is wrong";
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
        if (b.size() - at < 8) return "a metafile record is cut off";
        const std::uint32_t type = u32(b, at), size = u32(b, at + 4);
        if (size < 8 || size % 4 != 0 || size > b.size() - at) return "a metafile record lies outside the metafile";
        last = type;
        at += size;
        ++records;
    }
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

std::optional<std::string> bitmap_fault(std::span<const std::uint8_t> b)
{
    if (b.size() < bitmap_file_header + 12) return "the bitmap headers are incomplete";
    if (b[0] != 'B' || b[1] != 'M') return "the picture is no bitmap file";
    const std::uint32_t info = u32(b, 14);
    const std::uint32_t offset = u32(b, 10);
    if (info < 12 || info > b.size() - bitmap_file_header) return "the bitmap info header is damaged";
    if (offset < bitmap_file_header + info || offset > b.size()) return "the bitmap's pixel offset is wrong";
    if (info >= 40) {
        const std::int64_t w = i32(b, 18), h = i32(b, 22);
        const std::uint16_t bits = u16(b, 28);
        const std::uint32_t compression = u32(b, 30);
        if (w <= 0 || h == 0 || bits == 0 || bits > 32) return "the bitmap's size is damaged";
        if (compression == 0) {
            const std::uint64_t stride = ((static_cast<std::uint64_t>(w) * bits + 31) / 32) * 4;
            const std::uint64_t rows = static_cast<std::uint64_t>(h < 0 ? -h : h);
            if (stride * rows > b.size() - offset) return "the bitmap's pixel rows are incomplete";
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> empty_metafile()
{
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
    put32(b, emf_header_size + 16, 20);
    return b;
}

std::vector<std::uint8_t> empty_bitmap()
{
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

std::optional<stored_picture> metafile_picture(std::vector<std::uint8_t> bytes, std::string* fault)
{
    if (auto f = metafile_fault(bytes)) {
        if (fault) *fault = *f;
        return std::nullopt;
    }
    stored_picture p;
    std::size_t records = 0;
    records_fault(bytes, records);
    // Only a header and the end record: no picture.
    if (records <= 2) return p;
    char* svg = nullptr;
    std::size_t svg_length = 0;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    const int ok = emf2svg(reinterpret_cast<char*>(bytes.data()), bytes.size(), &svg, &svg_length, &options);
    if (svg) {
        if (ok) p.drawn = {platform::image_format::svg, std::vector<std::uint8_t>(svg, svg + svg_length)};
        std::free(svg);
    }
    p.bytes = std::move(bytes);
    return p;
}

std::optional<stored_picture> bitmap_picture(std::vector<std::uint8_t> bytes, std::string* fault)
{
    if (auto f = bitmap_fault(bytes)) {
        if (fault) *fault = *f;
        return std::nullopt;
    }
    stored_picture p;
    if (bytes == empty_bitmap()) return p;
    // Some writers put 0 (or another wrong number) into the size field: the record keeps the right one.
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    p.drawn = {platform::image_format::bmp, bytes};
    p.bytes = std::move(bytes);
    return p;
}

stored_picture read_metafile_image(platform::config_stream& stream)
{
    const std::size_t start = stream.position();
    // The header's byte count decides how much is read; it is checked against what the stream holds.
    const std::vector<std::uint8_t> head = stream.read_bytes(emf_header_size);
    std::uint32_t total = 0;
    std::string fault;
    if (u32(head, 0) != emr_header || u32(head, 40) != emf_signature) {
        fault = "the picture is no enhanced metafile";
    } else {
        total = u32(head, 48);
        if (total < emf_header_size || total - emf_header_size > stream.remaining())
            fault = "the metafile is longer than the stored record";
    }
    if (fault.empty()) {
        stream.seek(start);
        if (auto p = metafile_picture(stream.read_bytes(total), &fault)) return *p;
    }
    stream.seek(start);
    throw platform::stream_error("Damaged picture: " + fault + ".");
}

void write_metafile_image(platform::config_stream& stream, const stored_picture& picture)
{
    stream.write_bytes(picture.empty() ? empty_metafile() : picture.bytes);
}

stored_picture read_bitmap_image(platform::config_stream& stream)
{
    const std::size_t start = stream.position();
    const std::vector<std::uint8_t> head = stream.read_bytes(bitmap_file_header);
    std::string fault;
    const std::uint32_t size = u32(head, 2);
    if (head[0] != 'B' || head[1] != 'M')
        fault = "the picture is no bitmap file";
    else if (size < bitmap_file_header + 12 || size - bitmap_file_header > stream.remaining())
        fault = "the bitmap's size does not fit into the stored record";
    if (fault.empty()) {
        stream.seek(start);
        if (auto p = bitmap_picture(stream.read_bytes(size), &fault)) return *p;
    }
    stream.seek(start);
    throw platform::stream_error("Damaged picture: " + fault + ".");
}

void write_bitmap_image(platform::config_stream& stream, const stored_picture& picture)
{
    stream.write_bytes(picture.empty() ? empty_bitmap() : picture.bytes);
}

std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<stored_picture> program_metafile(const std::string& file, bool report)
{
    const std::string path = framework::program_file_path("pictures/" + file);
    std::optional<std::vector<std::uint8_t>> bytes =
        framework::file_exists(path) ? read_picture_file(path) : std::nullopt;
    std::optional<stored_picture> p;
    if (bytes) p = metafile_picture(std::move(*bytes));
    if (!p && report) platform::message_box(path + " not found. Assign your own picture.");
    return p;
}

} // namespace views
