// The SP exchange format over byte buffers: the binary variant read and written, the variant with a
// text header ("PE " at the start) read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/spc/equidistant_values.h"
#include "framework/spc/spc_format.h"

namespace framework::spc {

inline constexpr std::size_t sp_header_size = 512;
/// One stored unit of a binary SP value is 1/4194304 (M = 10000, D = 4194304).
inline constexpr std::int32_t sp_divisor = 4194304;
inline constexpr std::int32_t sp_multiplier = 10000;

/// What the SP reader made of a file: the new grid and values, or none when nothing changes, and the
/// messages to show in order (the text header reports each line that does not convert and goes on).
struct sp_read_outcome
{
    std::optional<equidistant_values> values;
    std::vector<std::string> messages;
};

/// Reads either variant. `current` is the spectrum as it stands: a text header whose point count does
/// not convert fills the current grid's points with the values. A binary header with fewer than 2
/// points changes nothing without a message; every other count must lie in 2 .. what the file holds.
sp_read_outcome read_sp(std::span<const std::uint8_t> bytes, const equidistant_values& current);

/// A binary SP file; `comment` (UTF-8) is written cut or padded with blanks to 70 characters.
/// Refused, with nothing written, for fewer than 2 points, a range whose stored forms do not fit,
/// and values of magnitude 512 or more (beyond the int32 at the fixed scale).
write_outcome write_sp(const equidistant_values& values, std::string_view comment);

} // namespace framework::spc
