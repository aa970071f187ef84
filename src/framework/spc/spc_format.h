// The SPC exchange format over byte buffers: the new variant (version byte 0x4B, with subfiles) read
// and written, the old variant (0x4D) read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/spc/equidistant_values.h"

namespace framework::spc {

inline constexpr std::uint8_t spc_new_version = 0x4B;
inline constexpr std::uint8_t spc_old_version = 0x4D;
/// The exponent byte that marks float32 values in the new variant.
inline constexpr std::uint8_t spc_float_exponent = 0x80;

/// The bits of the flags byte (offset 0) in the published layout.
namespace spc_flags {
inline constexpr std::uint8_t TSPREC = 0x01; ///< 16-bit values (unless the exponent marks floats)
inline constexpr std::uint8_t TCGRAM = 0x02; ///< chromatogram experiment; no effect on the values
inline constexpr std::uint8_t TMULTI = 0x04; ///< several subfiles, each with its own exponent
inline constexpr std::uint8_t TRANDM = 0x08; ///< subfiles at arbitrary z; no effect on the values
inline constexpr std::uint8_t TORDRD = 0x10; ///< subfiles at ordered, uneven z; no effect on the values
inline constexpr std::uint8_t TALABS = 0x20; ///< axis label texts in the header; not read
inline constexpr std::uint8_t TXYXYS = 0x40; ///< every subfile with its own x array
inline constexpr std::uint8_t TXVALS = 0x80; ///< one float32 x array before the data
} // namespace spc_flags
inline constexpr std::size_t spc_header_size = 512;
inline constexpr std::size_t spc_subfile_header_size = 32;
inline constexpr std::size_t spc_old_header_size = 256;

/// What a reader made of a file: the values, or the message that refused it. Both are empty for a
/// file whose version byte is neither variant, which is passed over without a word.
struct read_outcome
{
    std::optional<equidistant_values> values;
    std::string message;
};

/// What a writer made of a spectrum: the bytes, or (bytes empty) the message that refused it.
struct write_outcome
{
    std::vector<std::uint8_t> bytes;
    std::string message;
};

/// The subfile count of a new-variant file whose header is complete; 1 for every other file and for
/// a stored count below 1 (such a file still holds the one block the reader reads).
std::int32_t spc_subfile_count(std::span<const std::uint8_t> bytes);

/// Reads subfile `subfile` (1-based) of a new-variant file, or the single block of an old one. The
/// count must lie in 2 .. what the file holds and the subfile in 1 .. the subfile count; a descending
/// grid is turned round together with its values. Files flagged TMULTI scale each subfile by the
/// exponent of its own subfile header; the others every subfile by the header's. Refused: files with
/// x arrays (TXVALS, TXYXYS) or 16-bit values (TSPREC), which are not evenly spaced 32-bit data, float
/// values that are NaN or infinite, and a grid whose first and last x are equal.
read_outcome read_spc(std::span<const std::uint8_t> bytes, std::int32_t subfile);

/// The exponent byte for values from lo to hi: the smallest e from 0 to 126 with which the larger
/// side still fits an int32 at the scale 2^(32 - e).
std::uint8_t spc_exponent(float lo, float hi);

/// A new-variant file with one subfile. `exponent` fixes the exponent byte instead of choosing it
/// from the values. Refused, with nothing written, when a value does not fit an int32 at that scale.
write_outcome write_spc(const equidistant_values& values, std::optional<std::uint8_t> exponent = {});

} // namespace framework::spc
