// The entries of the material database folder: an entry N is the description "N.oc" (one value per
// line) beside the material's object file "N.b" in the folder "materials" of the database root.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "materials/mixtures/generic_mix_df.h"

namespace materials {

/// The subfolders a database root must hold to be valid.
inline constexpr std::array<const char*, 3> database_subfolders{"materials", "coatings", "substrates"};

/// True when the root is not empty and holds the three subfolders.
bool valid_database_root(const std::string& root);
/// The folder of the material entries below the root, with a trailing separator.
std::string materials_folder(const std::string& root);
/// A name that may become a file name inside the folder: not empty, and without "/", "\", "..", ":"
/// or control characters.
bool legal_entry_name(std::string_view name);


/// The description of one entry (`TDF_Parameter`): ten texts. Minimum and maximum hold the lines as
/// written; their shortened forms are for display.
struct TDF_Parameter
{
    std::string name, type, minimum, maximum, unit, author, date, comment, matrix, particle;
    std::string minimum_shown() const;
    std::string maximum_shown() const;
};

/// xmin or xmax as the description writes them: 23 characters, a blank or minus, one digit, a point,
/// 14 digits, "E", the exponent's sign and 4 digits (500: " 5.00000000000000E+0002").
std::string description_number(long double x);
/// The first number of a line (a comma taken as the point), cut to 6 characters of its shortest text
/// and written again with a point: 500 stays 500, 1234.5678 shows as 1234.5. A line without a number
/// shows as it is.
std::string shortened_number(const std::string& line);

/// Reads lines 1 to 8, and 9 and 10 for a mixture type; nothing when the file cannot be read or ends
/// before a line the entry must have.
std::optional<TDF_Parameter> read_description(const std::string& path);
/// The lines of the description as they go into the file.
std::vector<std::string> description_lines(const TDF_Parameter& entry);
/// Writes Windows-1252 lines with CR LF ends to `path` through the atomic writer; false when that
/// fails, the old file kept.
bool write_text_lines(const std::string& path, const std::vector<std::string>& lines);

} // namespace materials
