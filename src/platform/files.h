// Files and folders: the program folder, existence checks, sorted folder listings, case-blind lookup,
// path texts that may use "\" or "/" as separators, and safely created temporary files.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The folder of the running executable (read from /proc/self/exe), ending with "/".
/// Empty when the system does not tell it.
std::string program_folder();

/// True when `path` names a regular file (not a folder) that can be opened for reading.
bool file_exists(const std::string& path);

/// True when `path` names something that is not a regular file: a folder, FIFO, device or socket
/// (symbolic links followed). Asks the file system without opening anything, so it never blocks.
bool is_special_file(const std::string& path);

/// True when `path` names a folder (symbolic links followed).
bool directory_exists(const std::string& path);

/// True when `name` matches the wildcard `mask` ("*" any run of characters, "?" one character),
/// without regard to the case of ASCII letters. "*.*" matches every name, with or without a dot.
bool matches_mask(std::string_view name, std::string_view mask);

/// The names (without folder) of the regular files in `folder` that match `mask`, sorted without
/// regard to case; nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> list_files(const std::string& folder, std::string_view mask = "*");

/// The names of the subfolders of `folder` ("." and ".." left out), sorted without regard to case;
/// nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> list_subfolders(const std::string& folder);

/// The path of the file that `path` names when its last part is compared without regard to case:
/// the path itself when that file exists, else the folder joined with the real name of the first
/// (in sorted order) file whose name differs only in case; nullopt when there is none.
std::optional<std::string> find_file_ignoring_case(const std::string& path);

// Path texts. A stored path may separate folders with "\" (written on Windows) or "/"; a leading drive
// "X:" also ends the folder part. Paths the program makes use "/".

/// The path with every "\" replaced by "/".
std::string normalize_separators(std::string_view path);
/// The part after the last separator (the whole text when there is none).
std::string extract_file_name(std::string_view path);
/// The part up to and including the last separator (empty when there is none).
std::string extract_file_path(std::string_view path);
/// The extension of the file name with its dot ("" when the name has no dot).
std::string extract_file_ext(std::string_view path);
/// The file name's extension equals `extension` (with its dot) without regard to ASCII case.
bool has_file_ext(std::string_view path, std::string_view extension);
/// The path with its extension replaced by `extension` (which includes its dot, or is empty to
/// remove it); a name without extension gets it appended.
std::string change_file_ext(std::string_view path, std::string_view extension);
/// `folder` and `name` joined with exactly one "/" (the name alone when the folder is empty).
std::string join_path(std::string_view folder, std::string_view name);

/// The user's folder for temporary files: $TMPDIR when it names a folder, else "/tmp". No final "/".
std::string user_temp_folder();

/// Creates a new empty file in the user's temporary folder, named `prefix`, six random characters and
/// `extension` (with or without its dot; empty for none), readable and writable by the user only,
/// and returns its path; nullopt when the system refuses. The caller removes the file when done.
std::optional<std::string> make_temp_file(std::string_view prefix = "zen", std::string_view extension = ".tmp");

/// Removes a file; true when it is gone afterwards because it was removed.
bool remove_file(const std::string& path);

} // namespace platform
