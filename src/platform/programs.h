// Starting sibling programs and opening help files that lie beside the program, never through a shell:
// each argument reaches the started program as it stands.
#pragma once
#include <string>
#include <vector>

namespace platform {

/// The outcome of a start: ok, or a message for the user.
struct start_result {
    bool ok = false;
    std::string message;
    explicit operator bool() const noexcept { return ok; }
};

/// The executable file that a Windows program name stands for here: the name without its ".exe"
/// (in any case); any other name stays as it is.
std::string executable_name(const std::string& windows_name);

/// Starts the program `name` (a Windows program name, read through executable_name) in `folder` with
/// `arguments` (argv[1..]) and does not wait for it. A missing file gives "Tool <file> not found in
/// program directory!", naming the file that was looked for; a file that cannot be started gives the
/// system's reason.
start_result start_program_in(const std::string& folder, const std::string& name,
                              const std::vector<std::string>& arguments = {});

/// start_program_in for the program folder.
start_result start_sibling_program(const std::string& name, const std::vector<std::string>& arguments = {});

/// Opens the file `name` of `folder` with the desktop's viewer (xdg-open, found on the PATH, with
/// the file's path as its one argument) and does not wait for it. A missing file gives
/// "Help file <name> not found in program directory!".
start_result open_file_in(const std::string& folder, const std::string& name);

/// open_file_in for the program folder: the help files lie beside the program.
start_result open_help_file(const std::string& name);

} // namespace platform
