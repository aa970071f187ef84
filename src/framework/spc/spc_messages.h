// The messages with which the SPC and SP readers and writers refuse a file or a spectrum.
#pragma once

#include "framework/spectrum/spectrum_messages.h"

namespace framework::spc::messages {

// For SPC this means under 2 bytes, or under 512 (new variant) or 256 (old); for an SP text
// header, a needed line without its carriage return.
inline constexpr const char* header_incomplete = "Error: the file ends inside its header!";
// Covers counts below 2 and, in the old variant, a float count that is not finite or exceeds
// int32.
inline constexpr const char* bad_point_count = "Error: the number of data points in the file is not valid!";
// An old-variant file of 1000 points needs 256 + 4000 bytes; with 4255 only 999 values fit and it
// is refused.
inline constexpr const char* data_incomplete =
    "Error: the file holds fewer values than its header announces!";
// The text spells out both version bytes, so it must change together with spc_new_version and
// spc_old_version.
inline constexpr const char* unknown_spc_version =
    "Error: the SPC version byte of the file is unknown (0x4B and 0x4D are read)!";
inline constexpr const char* later_sp_version = "Error: this later version of the Perkin-Elmer SP format is not read!";
inline constexpr const char* no_such_subfile = "Error: the file has no subfile of that number!";
inline constexpr const char* bad_x_range = "Error: the x range in the file cannot be read!";
inline constexpr const char* bad_values = "Error: the values in the file cannot be stored!";
inline constexpr const char* x_array =
    "Error: the file holds an x value for every point (an x array before the data), not an evenly "
    "spaced spectrum; it is not read!";
// Tested before the x_array case, so a file with both flags gets this text.
inline constexpr const char* x_per_subfile =
    "Error: the file holds x values of its own in every subfile, not an evenly spaced spectrum; it is "
    "not read!";
// In the new variant the float exponent overrides the 16-bit flag; the old variant refuses on the
// flag alone.
inline constexpr const char* short_values = "Error: the file holds 16-bit values, which are not read!";
/// The text of the other readers, which refuse such a grid as well.
inline constexpr const char* equal_x_limits = spectrum_messages::equal_x_limits.data();
inline constexpr const char* zero_divisor = "Error: the scale divisor in the file is 0!";
inline constexpr const char* no_gr_block = "Error: no #GR block found in the file!";
// The fourth line after G8 must equal "#DATA" exactly, without trimming.
inline constexpr const char* no_data_marker = "Error: no #DATA line found after the #GR block of the file!";
inline constexpr const char* too_few_points = "Error: a spectrum needs at least 2 points for this format!";
inline constexpr const char* values_out_of_range =
    "Error: the values do not fit this format; nothing written!";
inline constexpr const char* range_out_of_range =
    "Error: the spectral range does not fit this format; nothing written!";

} // namespace framework::spc::messages
