#include "platform/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace platform {

namespace {

// Spawns argv[0] with the given arguments; `search_path` looks the program up on the PATH. The child
// gets an empty signal mask, default signal handlers and none of our open files beyond 0, 1 and 2.
start_result spawn(const std::string& program, const std::vector<std::string>& args, bool search_path)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int err = search_path ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                                : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return {false, "Cannot start " + program + ": " + std::strerror(err)};
    // The program runs on by itself; a waiting thread collects its exit so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {true, {}};
}

// The path of `name` in `folder`, so written that no program reads it as an option.
std::string path_in(const std::string& folder, const std::string& name)
{
    std::string path = join_path(folder, name);
    if (!path.empty() && path.front() != '/') path = "./" + path;
    return path;
}

} // namespace

std::string executable_name(const std::string& windows_name)
{
    constexpr std::string_view suffix = ".exe";
    const std::size_t n = windows_name.size();
    if (n <= suffix.size()) return windows_name;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(windows_name[n - suffix.size() + i])) != suffix[i])
            return windows_name;
    return windows_name.substr(0, n - suffix.size());
}

start_result start_program_in(const std::string& folder, const std::string& name,
                              const std::vector<std::string>& arguments)
{
    const std::string file = executable_name(name);
    const std::string path = path_in(folder, file);
    if (file.empty() || !file_exists(path)) return {false, "Tool " + file + " not found in program directory!"};
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return spawn(path, argv, false);
}

start_result start_sibling_program(const std::string& name, const std::vector<std::string>& arguments)
{
    return start_program_in(program_folder(), name, arguments);
}

start_result open_file_in(const std::string& folder, const std::string& name)
{
    const std::string path = path_in(folder, name);
    if (name.empty() || !file_exists(path)) return {false, "Help file " + name + " not found in program directory!"};
    return spawn("xdg-open", {"xdg-open", path}, true);
}

start_result open_help_file(const std::string& name) { return open_file_in(program_folder(), name); }

} // namespace platform
