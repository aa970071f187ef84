// The text formats of the x-y table window: the x-y format read and written, the standard format in
// its explicit-x form written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/xy_table/xy_table.h"

namespace framework {

/// One line of an x-y file: tabs read as blanks, leading blanks removed, x before the first comma
/// (or, without one, the first blank), y after it without the blanks around it. nullopt unless both
/// are whole numbers that fit a 32-bit float.
std::optional<std::pair<float, float>> parse_xy_table_line(std::string_view line);

/// The pairs of the lines that parse, in file order (lines end at LF; a CR before it is dropped).
std::vector<std::pair<float, float>> parse_xy_table_text(std::string_view text);

/// Reads an x-y file into the table, sized by the lines that parse. Fewer than 2 such lines show
/// "Not enough data points" (caption "error") and leave the table as it was; false then. A file that
/// cannot be read throws platform::stream_error.
bool import_xy(const std::string& file_name, xy_table& table);

/// The x-y text: per pair x in the x column format, a blank, y in the y column format; CR LF.
std::string xy_table_text(const xy_table& table);

/// The standard format in its explicit-x form: "0.0", "0.0", n and " 1", the comment, then the pairs
/// as in the x-y text. The comment is UTF-8 and written in the files' code page.
std::string xy_table_standard_text(const xy_table& table, std::string_view comment);

/// Write the texts through a temporary file renamed on success; platform::stream_error on failure.
void export_xy(const std::string& file_name, const xy_table& table);
void export_standard(const std::string& file_name, const xy_table& table, std::string_view comment);

} // namespace framework
