/*
 * Tests small helpers for temporary files, paths beside the program, message boxes, date text,
 * colours and two real functions. Tests that look at message boxes use a fixture that empties the
 * headless host's record before and after each of them, so a message from one test cannot be
 * counted in the next. The file tests work on the real file system and remove what they create;
 * one of them changes TMPDIR for the whole process and has to put it back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/text/colors.h"
#include "framework/text/program_files.h"
#include "framework/text/real_functions.h"
#include "framework/text/recorded_messages.h"
#include "framework/text/user_messages.h"
#include "platform/desktop.h"

namespace {

using namespace framework;
namespace fs = std::filesystem;

// Adds nothing to its base; TEST_F takes the name of the class as the name of the suite.
class ProgramFiles : public zento_test::recorded_messages
{
};

TEST_F(ProgramFiles, TemporaryFilesAreNewAndEmpty)
{
    // The call also creates the file. The first one still exists when the second name is asked
    // for, so the two must differ.
    const std::string first = temp_file_name();
    const std::string second = temp_file_name();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const fs::path& p : {fs::path(first), fs::path(second)}) {
        EXPECT_TRUE(fs::exists(p));
        EXPECT_EQ(fs::file_size(p), 0u);
        EXPECT_EQ(p.filename().string().substr(0, 3), "zen");
        EXPECT_EQ(p.extension(), ".tmp");
        // The helper leaves its files in place; removing them is up to the caller.
        fs::remove(p);
    }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(ProgramFiles, TemporaryFileFailureIsReported)
{
    const char* old = std::getenv("TMPDIR");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", "/proc", 1); // a folder in which nobody can create files
    const std::string name = temp_file_name();
    // A variable that was not set is removed again, since an empty TMPDIR is not the same as none.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(name, "");
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warning - creation of temporary file failed"});
}

TEST_F(ProgramFiles, ProgramFolderAndExistence)
{
    const std::string path = program_file_path("start.zn2");
    EXPECT_EQ(fs::path(path).filename(), "start.zn2");
    // /proc/self/exe is the Linux link to the running program, so the path must lie in the folder
    // of the test executable, whatever the current directory is.
    EXPECT_EQ(fs::path(path).parent_path(), fs::canonical("/proc/self/exe").parent_path());

    const std::string file = temp_file_name();
    EXPECT_TRUE(file_exists(file));
    chmod(file.c_str(), 0444); // read-only files exist too
    EXPECT_TRUE(file_exists(file));
    // Works in spite of the read-only mode, because deleting depends on the rights to the folder.
    fs::remove(file);
    EXPECT_FALSE(file_exists(file));
    EXPECT_FALSE(file_exists(fs::temp_directory_path().string())); // a folder is no file
    EXPECT_FALSE(file_exists(""));
}

class UserMessages : public zento_test::recorded_messages
{
};

TEST_F(UserMessages, BodyAndTitleCutTo80Characters)
{
    const std::string body(200, 'b');
    std::string title;
    // 90 characters in 180 bytes. The cut counts characters, so 80 of them remain in 160 bytes; a
    // cut after 80 bytes would leave 40.
    for (int i = 0; i < 90; ++i)
        title += "\xC3\xA4"; // two bytes, one character
    framework::message_box(body, title);
    const auto shown = platform::headless_host::instance().messages();
    // Guards the accesses to shown[0] below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string(80, 'b'));
    EXPECT_EQ(shown[0].caption.size(), 160u);
    EXPECT_EQ(shown[0].buttons, platform::message_buttons::ok);
}

TEST(DateTimeText, DateTwoBlanksTime)
{
    const std::string text = date_time_text();
    // The text depends on the clock, so the checks are limited to the two blanks and a minimum
    // length.
    EXPECT_NE(text.find("  "), std::string::npos);
    EXPECT_GT(text.size(), 10u);
}

TEST(Colors, RgbBytes)
{
    // Red sits in the lowest byte and blue in the third, so 0x123456 splits into red 0x56, green
    // 0x34 and blue 0x12.
    const rgb_bytes red = color_to_rgb_bytes(0x0000FF);
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
    const rgb_bytes mixed = color_to_rgb_bytes(0x00123456);
    EXPECT_EQ(mixed.red, 0x56);
    EXPECT_EQ(mixed.green, 0x34);
    EXPECT_EQ(mixed.blue, 0x12);
    // System colours: the host's theme colours where it has them, else the standard defaults.
    const struct
    {
        // With the top bit set the value names a system colour by its low bits: 0x8000000F is the
        // button face, and 0x80000000 is number 0, the scroll bar.
        platform::color colour;
        platform::color rgb;
    } system[] = {
        {0x8000000F, platform::system_color_value(platform::system_color::button_face)},
        {0x8000000D, platform::system_color_value(platform::system_color::highlight)},
        {0x80000018, platform::system_color_value(platform::system_color::info_background)},
        {0x80000000, 0xC8C8C8}, // scroll bar
        {0x80000015, 0x696969}, // 3-D dark shadow
    };
    for (const auto& c : system) {
        const rgb_bytes b = color_to_rgb_bytes(c.colour);
        EXPECT_EQ(b.red, platform::red_of(c.rgb)) << std::hex << c.colour;
        EXPECT_EQ(b.green, platform::green_of(c.rgb)) << std::hex << c.colour;
        EXPECT_EQ(b.blue, platform::blue_of(c.rgb)) << std::hex << c.colour;
    }
}

TEST(RealFunctions, SincAndTanDegrees)
{
    // At 0 the quotient sin(x) / x would be 0 / 0, so the limit 1 is expected there.
    EXPECT_EQ(sinc(0.0f), 1.0f);
    EXPECT_EQ(sinc(9e-7f), 1.0f);
    EXPECT_NEAR(sinc(1.0f), 0.841470985, 1e-7);
    // The argument is in radians and the function is even: sin(-2) / -2 = sin(2) / 2, about
    // 0.4546.
    EXPECT_NEAR(sinc(-2.0f), 0.454648713, 1e-7);
    EXPECT_NEAR(tan_degrees(45.0f), 1.0, 1e-6);
    EXPECT_NEAR(tan_degrees(-30.0f), -0.577350269, 1e-6);
    // Rounding can put the angle on either side of the pole, where the tangent changes sign, so
    // the size alone is checked.
    EXPECT_GT(std::fabs(tan_degrees(90.0f)), 1e6f); // π/2 as a float is not quite π/2
}

} // namespace
