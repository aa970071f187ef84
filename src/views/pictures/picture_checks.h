// The layout checks of the picture formats stored in configurations, on bytes alone: an enhanced
// metafile (its header, byte count and records up to the end record) and a bitmap file (its headers
// and pixel rows), and the empty images of elements without a picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace views {

// The metafile's layout: the header record (type 1, " EMF" at offset 40, the total byte count at 48),
// records of a type and a size (a multiple of 4, at least 8) and the end record (type 14).
inline constexpr std::size_t emf_header_size = 88;
inline constexpr std::uint32_t emf_signature = 0x464D4520;
inline constexpr std::uint32_t emr_header = 1;
inline constexpr std::uint32_t emr_eof = 14;
/// "BM", the file size, two reserved words and the pixel offset.
inline constexpr std::size_t bitmap_file_header = 14;

/// The largest width or height of a bitmap that is read.
inline constexpr std::int64_t max_bitmap_side = 1 << 16;

/// What a bitmap's info header says of its pixels (the old 12-byte form included).
struct bitmap_header
{
    std::uint32_t info_size;
    std::int32_t width;
    std::int32_t height; // negative: the rows from the top down
    std::uint16_t bits;
    std::uint32_t compression;
    std::uint32_t colours_used;
};
/// The info header of a bitmap file; nullopt when the bytes hold no known one.
std::optional<bitmap_header> bitmap_header_of(std::span<const std::uint8_t> bytes);

/// Why picture bytes cannot be used, nullopt when they can; the text says what is wrong.
std::optional<std::string> metafile_fault(std::span<const std::uint8_t> bytes);
std::optional<std::string> bitmap_fault(std::span<const std::uint8_t> bytes);
/// The byte count in the header of a sound metafile.
std::size_t metafile_length(std::span<const std::uint8_t> bytes);
/// The records of a sound metafile (header and end record included); 0 for a damaged one.
std::size_t metafile_record_count(std::span<const std::uint8_t> bytes);

/// The length of the metafile image at the start of `rest` (what a record holds from there on), after
/// its checks: the header's byte count within `rest`, every record inside it; nullopt with the fault.
std::optional<std::size_t> stored_metafile_length(std::span<const std::uint8_t> rest, std::string& fault);
/// The same for a bitmap file image: "BM" and the size its header gives, within `rest`.
std::optional<std::size_t> stored_bitmap_length(std::span<const std::uint8_t> rest, std::string& fault);

/// A metafile with its header and end record only: what an element without a picture writes.
std::vector<std::uint8_t> empty_metafile();
/// The 1 x 1 bitmap file an element without a bitmap writes; read back as no picture.
std::vector<std::uint8_t> empty_bitmap();

} // namespace views
