// The SPC and SP files of the spectrum windows: read a file into a spectrum's grid and values, write
// them, and show the readers' messages. A file that cannot be opened throws platform::stream_error.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/spc/equidistant_values.h"

namespace framework::spc {

/// Reads an SPC file; with several subfiles it asks which one ("Select subfile"), Cancel reading the
/// last. Returns the new grid and values, or nullopt when nothing is to change (messages shown).
std::optional<equidistant_values> import_spc(const std::string& file_name);

/// Reads subfile `subfile` (1-based) without asking; a number outside the file's subfiles is refused.
std::optional<equidistant_values> import_multi_spc(const std::string& file_name, std::int32_t subfile);

/// Reads an SP file of either variant onto the spectrum as it stands (`current`).
std::optional<equidistant_values> import_perkin_elmer(const std::string& file_name, const equidistant_values& current);

/// Writes a new-variant SPC file with one subfile, through a temporary file renamed on success.
/// `exponent` fixes the exponent byte. False, with the message shown and nothing written, when the
/// values do not fit the format.
bool export_spc(const std::string& file_name, const equidistant_values& values,
                std::optional<std::uint8_t> exponent = {});

/// Writes a binary SP file the same way; refused for ranges and values that do not fit the format.
bool export_sp(const std::string& file_name, const equidistant_values& values, std::string_view comment);

} // namespace framework::spc
