// Temporary files, files beside the program and the existence test of files.
#pragma once
#include <string>
#include <string_view>

namespace framework {

/// Creates a new empty file "zen<unique>.tmp" in the user's temporary folder and returns its path; the
/// caller deletes it when done. On failure shows "Warning - creation of temporary file failed" and
/// returns an empty text.
std::string temp_file_name();

/// The folder of the program's own file, with its final "/", followed by the name.
std::string program_file_path(std::string_view name);

/// True when the file exists and can be opened for reading (a folder is no file). Callers that write
/// check writability themselves.
bool file_exists(std::string_view name);

} // namespace framework
