// The fuzz target: both stored-image readers over the bytes, then the checks of what they accept.
#include <cstdlib>
#include <span>
#include <string>

#include "picture_fuzz_targets.h"
#include "views/pictures/picture_checks.h"

namespace {

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

} // namespace

int fuzz_picture_images(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    std::string fault;
    // An accepted metafile lies inside the bytes, is walked record by record to its end record.
    if (const auto n = views::stored_metafile_length(bytes, fault)) {
        if (*n > size || *n < views::emf_header_size) std::abort();
        std::size_t at = 0, records = 0;
        std::uint32_t last = 0;
        while (at < *n) {
            const std::uint32_t record = u32(bytes, at + 4);
            if (record < 8 || record > *n - at) std::abort();
            last = u32(bytes, at);
            at += record;
            ++records;
        }
        if (at != *n || last != views::emr_eof || views::metafile_record_count(bytes.first(*n)) != records)
            std::abort();
    } else if (fault.empty()) {
        std::abort();
    }
    fault.clear();
    // An accepted bitmap lies inside the bytes and starts with its headers.
    if (const auto n = views::stored_bitmap_length(bytes, fault)) {
        if (*n > size || *n < views::bitmap_file_header + 12 || bytes[0] != 'B' || bytes[1] != 'M')
            std::abort();
        if (u32(bytes, 10) > *n) std::abort();
        // Its size is known and bounded, so that it can be placed in pixels.
        const auto header = views::bitmap_header_of(bytes.first(*n));
        if (!header || header->width <= 0 || header->width > views::max_bitmap_side || header->height == 0 ||
            header->height < -views::max_bitmap_side || header->height > views::max_bitmap_side)
            std::abort();
    } else if (fault.empty()) {
        std::abort();
    }
    return 0;
}
