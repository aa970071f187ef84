// File-name functions of the database scans and the layer-stack lists. Stored paths may separate
// folders with "\" or "/"; paths made here use "/".
#pragma once
#include <string>
#include <string_view>

namespace framework {

/// True when the name contains no folder separator ("/" or "\").
bool has_no_path(std::string_view name);
/// The name without its first "." and the (up to) three characters after it; unchanged without ".".
/// Meant for bare names of the form base.ext.
std::string strip_extension(std::string_view name);
/// Exactly what strip_extension removes: the first "." and up to three characters after it, or "".
std::string extension_of(std::string_view name);
/// The name without everything up to and including its last folder separator.
std::string name_without_path(std::string_view name);
/// The drive letter of a stored path of the form "X:..."; 0 for any other path (Linux paths have none).
char drive_letter(std::string_view path);
/// A path longer than 2 characters whose second character is ":" loses its first three characters;
/// any other path is returned unchanged.
std::string strip_drive(std::string_view path);
/// The drive ("X:/", nothing for drive 0), the folder followed by "/" unless it already ends with a
/// separator (nothing for an empty folder), then the file; "\" becomes "/" and every doubled "/" is
/// reduced by one, scanning once from the left.
std::string build_path(char drive, std::string_view folder, std::string_view file);

} // namespace framework
