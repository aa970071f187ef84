// The program's real start, timed from outside: a child process (this program again) runs the
// program's own start with its real parts and Qt front end on the offscreen platform, and says through
// a pipe when the main window has first been painted.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_output.h"
#include "benchmarks.h"
#include "qt/program_main.h"

extern char** environ;

namespace bench {

namespace {

constexpr int shown_fd = 3;
constexpr const char* child_switch = "--program-start-child";
constexpr int start_limit_ms = 60000;

/// Milliseconds from the spawn of the child to its word that the main window showed; negative when
/// the child ended without it.
double one_start(const std::string& self, const std::string& settings)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], shown_fd);

    // The child's own settings folder, the offscreen platform, the rest of this environment.
    std::vector<std::string> variables{"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + settings};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = self;
    std::string flag = child_switch;
    char* argv[] = {program.data(), flag.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char word = 0;
    ssize_t got = -1;
    if (spawned == 0) {
        // A start that waits for the user (a message box) never shows the window on its own.
        pollfd shown{fds[0], POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&shown, 1, start_limit_ms);
        } while (ready < 0 && errno == EINTR);
        if (ready > 0) {
            do {
                got = ::read(fds[0], &word, 1);
            } while (got < 0 && errno == EINTR);
        } else {
            ::kill(pid, SIGKILL);
        }
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ::close(fds[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    const bool ended_well = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return got == 1 && ended_well ? took.count() : -1;
}

} // namespace

bool is_program_start_child(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], child_switch) == 0;
}

int program_start_child(char* self)
{
    char* args[] = {self, nullptr};
    return qt::run_program(1, args, qt::zento_main_window(), [] {
        const char word = 1;
        (void)!::write(shown_fd, &word, 1);
    });
}

void program_start()
{
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "zento_bench_start_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        const double ms = one_start(self, pattern);
        if (ms >= 0 && (best < 0 || ms < best)) best = ms;
    }
    std::filesystem::remove_all(pattern, error);
    if (best < 0) {
        std::fprintf(stderr, "program-start: the program did not show its main window\n");
        return;
    }
    print("program-start", best, "ms from process start to the main window shown (real parts, Qt offscreen)");
}

} // namespace bench
