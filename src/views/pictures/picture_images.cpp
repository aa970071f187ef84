#include "views/pictures/picture_images.h"

#include <emf2svg.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "framework/text/program_files.h"
#include "platform/config_stream.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace views {

namespace {

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

std::optional<stored_picture> metafile_picture(std::vector<std::uint8_t> bytes, std::string* fault)
{
    if (auto f = metafile_fault(bytes)) {
        if (fault) *fault = *f;
        return std::nullopt;
    }
    stored_picture p;
    // Only a header and the end record: no picture.
    if (metafile_record_count(bytes) <= 2) return p;
    // The metafile ends where its header says; what a file or the clipboard holds beyond (padding) is
    // not kept, since a stored record is read back by that length.
    bytes.resize(metafile_length(bytes));
    char* svg = nullptr;
    std::size_t svg_length = 0;
    generatorOptions options{};
    // No namespace prefix: the library keeps a copy of a given prefix that it never frees.
    options.nameSpace = nullptr;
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
    std::string fault;
    const auto rest = std::span<const std::uint8_t>(stream.bytes()).subspan(stream.position());
    if (const std::optional<std::size_t> n = stored_metafile_length(rest, fault))
        if (auto p = metafile_picture(stream.read_bytes(*n), &fault)) return *p;
    throw platform::stream_error("Damaged picture: " + fault + ".");
}

void write_metafile_image(platform::config_stream& stream, const stored_picture& picture)
{
    stream.write_bytes(picture.empty() ? empty_metafile() : picture.bytes);
}

stored_picture read_bitmap_image(platform::config_stream& stream)
{
    std::string fault;
    const auto rest = std::span<const std::uint8_t>(stream.bytes()).subspan(stream.position());
    if (const std::optional<std::size_t> n = stored_bitmap_length(rest, fault))
        if (auto p = bitmap_picture(stream.read_bytes(*n), &fault)) return *p;
    throw platform::stream_error("Damaged picture: " + fault + ".");
}

void write_bitmap_image(platform::config_stream& stream, const stored_picture& picture)
{
    stream.write_bytes(picture.empty() ? empty_bitmap() : picture.bytes);
}

std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path)
{
    try {
        return platform::read_file_bytes(path);
    } catch (const platform::stream_error&) {
        return std::nullopt;
    }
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
