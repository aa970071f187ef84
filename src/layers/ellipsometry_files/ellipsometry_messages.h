// The messages of the ellipsometry data readers, shared by the readers and their tests.
#pragma once
#include <string_view>

namespace layers::ellipsometry_messages {

// Fixed texts for the import code, held as compile-time views of string literals, so no copy is
// needed to pass them on. In the row readers input_failed covers both missing file bytes and a
// number that cannot be read, while incorrect_file means that the row or column count is unusable.
inline constexpr std::string_view incorrect_file = "Incorrect data file!";
inline constexpr std::string_view input_failed = "Input operation failed !";
// Not an error but the caption of the question for the Psi and Delta columns, asked when a
// standard file has three or more.
inline constexpr std::string_view standard_caption = "Import from standard format";
inline constexpr std::string_view sopra_count = "Error determining number of data points";
inline constexpr std::string_view sopra_minimum = "Error determining the minimum of the spectral range!";
inline constexpr std::string_view sopra_maximum = "Error determining the maximum of the spectral range!";
inline constexpr std::string_view sopra_angle = "Error determining the angle of incidence!";
inline constexpr std::string_view sopra_psi = "Error determining psi data!";
inline constexpr std::string_view sopra_delta = "Error determining delta data!";
inline constexpr std::string_view no_extent =
    "Error: all x of the file are equal; a spectrum without extent is not read!";
inline constexpr std::string_view sopra_failed = "Error during data import!";

} // namespace layers::ellipsometry_messages
