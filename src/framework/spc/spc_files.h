// The SPC and SP files of the spectrum windows: the readers of import formats 4 and 5, which fill a
// spectrum record's grid and values and leave its unit and comment, and the two writers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/spc/equidistant_values.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework::spc {

inline constexpr std::int32_t spc_import_format = 4;
inline constexpr std::int32_t sp_import_format = 5;
inline constexpr const char* unreadable_file = "Error: the file cannot be read!";

/// Reads an SPC file into the record; with several subfiles it asks which one ("Select subfile"),
/// Cancel reading the last. The record stays as it was when the file is refused (message shown).
/// Returns whether the record changed.
bool import_spc(const spectrum_file& file, spectrum_record& record, import_ui& ui);

/// Reads subfile `subfile` (1-based) without asking; a number outside the file's subfiles is refused.
bool import_multi_spc(const spectrum_file& file, std::int32_t subfile, spectrum_record& record,
                      import_ui& ui);

/// Reads an SP file of either variant onto the record's grid.
bool import_perkin_elmer(const spectrum_file& file, spectrum_record& record, import_ui& ui);

/// Format 4: the interactive import for variant 0, else that subfile; format 5: the SP reader.
void register_spc_readers(spectrum_reader_registry& registry);

// The same by file name, with the platform's message and input boxes: the file is read whole (a file
// that cannot be opened throws platform::stream_error); nullopt when nothing is to change.
std::optional<equidistant_values> import_spc(const std::string& file_name);
std::optional<equidistant_values> import_multi_spc(const std::string& file_name, std::int32_t subfile);
std::optional<equidistant_values> import_perkin_elmer(const std::string& file_name,
                                                      const equidistant_values& current);

/// The grid and values of a spectrum as the writers take them.
equidistant_values values_of(const equidistant_grid& grid);

/// Writes a new-variant SPC file with one subfile, through a temporary file renamed on success.
/// `exponent` fixes the exponent byte. False, with the message shown and nothing written, when the
/// values do not fit the format; platform::stream_error when the file cannot be written.
bool export_spc(const std::string& file_name, const equidistant_grid& grid,
                std::optional<std::uint8_t> exponent = {});

/// Writes a binary SP file the same way; refused for ranges and values that do not fit the format.
bool export_sp(const std::string& file_name, const equidistant_grid& grid, std::string_view comment);

// The writers over the values as the byte formats hold them.
bool export_spc(const std::string& file_name, const equidistant_values& values,
                std::optional<std::uint8_t> exponent = {});
bool export_sp(const std::string& file_name, const equidistant_values& values, std::string_view comment);

} // namespace framework::spc
