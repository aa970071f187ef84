#include "platform/programs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "temp_folder.h"

namespace {

using zento_test::temp_folder;

// Waits until a started program has written its whole report (it ends with "end").
std::string wait_for_report(const std::string& path)
{
    // A steady clock is used so that a change of the system time cannot shorten or stretch the ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = temp_folder::read(path);
        // The script appends "end" after its loop has finished, so this ending tells a full report
        // from a half-written one.
        if (text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Returned as text so that the caller's comparison fails with a readable reason.
    return "(no report)";
}

class programs : public ::testing::Test {
protected:
    // A program that writes each of its arguments on a line of its own into `report`.
    std::string write_tool(const std::string& name, const std::string& body = "")
    {
        // The quoted "$@" keeps each argument whole, and printf writes it as data, so blanks and
        // shell characters reach the report unchanged. The body runs before the loop and can
        // therefore replace the arguments with "set --". The loop truncates the report and the
        // last command appends to it.
        const std::string path = dir.write(name, "#!/bin/sh\n" + body + "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                                     report + "\necho end >> " + report + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    temp_folder dir;
    // Needs dir for its initial value, so it must stay declared after it.
    std::string report = dir.file("report.txt");
};

TEST(executable_names, a_windows_program_name_loses_its_exe)
{
    // The ending is dropped in either case of letters, but only at the very end, so "tool.exe.bak"
    // stays. A bare ".exe" stays too, since nothing would be left of the name.
    const std::pair<std::string, std::string> cases[] = {
        {"Gatherer.exe", "Gatherer"}, {"Morrow_kit.EXE", "Morrow_kit"}, {"Swiftnk", "Swiftnk"},
        {"tool.exe.bak", "tool.exe.bak"}, {"a.ex", "a.ex"}, {".exe", ".exe"}, {"", ""},
    };
    for (const auto& [windows, native] : cases) EXPECT_EQ(platform::executable_name(windows), native) << windows;
}

TEST_F(programs, starts_a_sibling_with_its_arguments_untouched)
{
    // The Windows name finds the executable without its ".exe".
    write_tool("Gatherer");
    // A shell would split, run or expand these arguments. Each must arrive as one unchanged line
    // of the report, which shows that none was interpreted on the way.
    const auto r = platform::start_program_in(dir.path(), "Gatherer.exe", {"a b", "$(touch pwned)", "; rm -rf x", "*"});
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(wait_for_report(report), "a b\n$(touch pwned)\n; rm -rf x\n*\nend\n");
    EXPECT_FALSE(platform::file_exists(dir.file("pwned")));
}

TEST_F(programs, missing_or_unstartable_tools_give_a_message)
{
    write_tool("Gatherer.exe"); // a Windows file of that name is not what is looked for
    auto r = platform::start_program_in(dir.path(), "Gatherer.exe");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Tool Gatherer not found in program directory!");

    r = platform::start_sibling_program("No_such_tool.exe");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Tool No_such_tool not found in program directory!");

    // This file exists under the searched name, so the search succeeds and starting it is what
    // fails. That gives a different message from a missing tool.
    dir.write("Transmuter", "not a program");
    r = platform::start_program_in(dir.path(), "Transmuter.exe");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("Cannot start"), std::string::npos) << r.message;
}

TEST_F(programs, started_program_inherits_no_open_files_and_no_blocked_signals)
{
    const int fd = ::open(dir.path().c_str(), O_RDONLY); // deliberately without close-on-exec
    // Descriptors 0 to 2 are the standard streams, which a child may rightly inherit. The check
    // also catches -1 from a failed open.
    ASSERT_GE(fd, 3);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    // A child inherits the signal mask of the thread that starts it, so the block must be in force
    // during the start.
    pthread_sigmask(SIG_BLOCK, &block, &old);
    // The script looks up the descriptor number in its own /proc entry and replaces its arguments
    // with the answer. It then adds its mask of blocked signals with the blanks removed, so the
    // report has two lines; a mask of zeros means nothing is blocked.
    write_tool("Swiftnk", "if [ -e /proc/$$/fd/" + std::to_string(fd) +
                                  " ]; then set -- inherited; else set -- closed; fi\n"
                                  "set -- \"$@\" \"$(grep SigBlk /proc/$$/status | tr -d ' \\t')\"\n");
    const auto r = platform::start_program_in(dir.path(), "Swiftnk.exe");
    // The old mask comes back before the first check on the result, so a failed check cannot leave
    // SIGTERM blocked for later tests.
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(fd);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(wait_for_report(report), "closed\nSigBlk:0000000000000000\nend\n");
}

// PATH is narrowed to a folder holding just the fake viewer. The script still runs there, because
// it names /bin/sh by its full path and uses commands built into the shell.
class help_files : public programs {
protected:
    void SetUp() override
    {
        const char* p = std::getenv("PATH");
        // Copied at once, since a later setenv may invalidate the pointer from getenv.
        old_path = p ? p : "";
        ::mkdir(dir.file("bin").c_str(), 0755);
        write_tool("bin/xdg-open");
        setenv("PATH", dir.file("bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", old_path.c_str(), 1); }
    std::string old_path;
};

TEST_F(help_files, opens_the_file_as_one_argument_of_the_viewer)
{
    dir.write("zento 2.hlp", "help");
    const auto r = platform::open_file_in(dir.path(), "zento 2.hlp");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(wait_for_report(report), dir.file("zento 2.hlp") + "\nend\n");
}

TEST_F(help_files, relative_folder_cannot_pass_for_an_option)
{
    dir.write("-h.hlp", "help");
    const std::string old_cwd = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // With an empty folder the bare name would begin with a dash and read as an option. The
    // leading "./" in the expected report prevents that.
    const auto r = platform::open_file_in("", "-h.hlp");
    // Goes back before the result is checked, so a failed start does not leave later tests in the
    // temporary folder.
    ASSERT_EQ(::chdir(old_cwd.c_str()), 0);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(wait_for_report(report), "./-h.hlp\nend\n");
}

TEST_F(help_files, missing_help_file_or_viewer_gives_a_message)
{
    auto r = platform::open_file_in(dir.path(), "graphics.hlp");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Help file graphics.hlp not found in program directory!");
    r = platform::open_help_file("zento2.hlp"); // beside the test program there is none
    EXPECT_FALSE(r);

    // The file exists now and PATH leads to a folder that was not created, so the viewer is what
    // is missing and the message has to name it.
    dir.write("graphics.hlp");
    setenv("PATH", dir.file("nothing").c_str(), 1);
    r = platform::open_file_in(dir.path(), "graphics.hlp");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("xdg-open"), std::string::npos) << r.message;
}

} // namespace
