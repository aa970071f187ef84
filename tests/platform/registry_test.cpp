/*
 * Checks a store of named text values grouped under keys and kept in an ini file. The
 * registry_store fixture sends the store to a file in a temporary folder, so tests can compare its
 * raw text, prepare it by hand or block it. Values are written and read back through the platform
 * functions, and the tests also cover defaults, odd characters, damaged files and refused writes.
 * The path set by the fixture is global, so it must be cleared again after a test. The last test
 * checks where the file lies when no path is set.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/errors.h"
#include "temp_folder.h"

namespace {

using platform::program_registry_key;

class registry_store : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders above the file do not exist yet, so the first write has to create them.
        path = dir.file("config/zento/registry.ini");
        platform::set_registry_file_path(path);
    }
    // An empty path ends the override and brings back the location taken from the environment.
    void TearDown() override { platform::set_registry_file_path({}); }
    std::string file_text() const { return zento_test::temp_folder::read(path); }

    zento_test::temp_folder dir;
    std::string path;
};

TEST_F(registry_store, missing_store_has_no_key_and_reads_defaults)
{
    EXPECT_FALSE(platform::registry_key_exists(program_registry_key));
    // registry_read can tell a missing value from an empty one, while registry_read_string turns a
    // missing one into the given default, or into empty text if none is given.
    EXPECT_FALSE(platform::registry_read(program_registry_key, "OldFilename0"));
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "OldFilename0", "----"), "----");
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "OldFilename0"), "");
    EXPECT_FALSE(platform::registry_delete_value(program_registry_key, "OldFilename0"));
}

TEST_F(registry_store, writes_values_under_their_key_in_an_ini_file)
{
    platform::registry_create_key(program_registry_key);
    EXPECT_TRUE(platform::registry_key_exists(program_registry_key));
    EXPECT_TRUE(platform::registry_key_exists("software\\ZENTO98")); // keys ignore case
    // Only a full key path counts: the first part of an existing key is not a key of its own.
    EXPECT_FALSE(platform::registry_key_exists("Software"));

    platform::registry_write_string(program_registry_key, "OldFilename0", "/home/u/a.zn2");
    platform::registry_write_string(program_registry_key, "OldFilename1", "----");
    platform::registry_write_string("Software\\Other", "x", "1");
    // Keys and values stand in the order they were written, with a blank line between two keys.
    EXPECT_EQ(file_text(), "[Software\\Zento98]\nOldFilename0=/home/u/a.zn2\nOldFilename1=----\n\n"
                           "[Software\\Other]\nx=1\n");

    // A different spelling must replace the old value and not add a second one beside it.
    platform::registry_write_string(program_registry_key, "oldfilename0", "b.zn2"); // names ignore case
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "OldFilename0"), "b.zn2");
    EXPECT_TRUE(platform::registry_delete_value(program_registry_key, "OLDFILENAME1"));
    EXPECT_FALSE(platform::registry_read(program_registry_key, "OldFilename1"));
    EXPECT_EQ(platform::registry_read_string("Software\\Other", "x"), "1");
}

TEST_F(registry_store, any_text_round_trips_exactly)
{
    // These values hold characters that mean something in the file: line breaks, brackets, an
    // equals sign, comment signs and blanks at the ends. The length 10 is given because the text
    // contains a zero byte, which would otherwise end it. The last value looks like an escape, so
    // its backslash has to be escaped itself or it would come back as "A".
    const std::string values[] = {
        "",
        "C:\\data\\start.zn2",
        "two\r\nlines\nand a \\n that is no line break",
        "  blanks at both ends  ",
        "= [section] ; # not a comment",
        std::string("nul\0byte\x01\x7F", 10),
        "doesn´t €",
        "\\x41 stays as typed",
    };
    int i = 0;
    for (const auto& v : values) platform::registry_write_string(program_registry_key, "v" + std::to_string(i++), v);
    // The name carries the signs that end a name or enclose a key, so names need escaping as much
    // as values do.
    const std::string odd_name = " [odd]=name\\ ";
    platform::registry_write_string(program_registry_key, odd_name, "odd");
    i = 0;
    for (const auto& v : values)
        EXPECT_EQ(platform::registry_read(program_registry_key, "v" + std::to_string(i++)), v) << "value " << i - 1;
    EXPECT_EQ(platform::registry_read(program_registry_key, odd_name), "odd");
    // One line per value: nothing leaks out of its line.
    std::size_t lines = 0;
    for (char c : file_text()) lines += c == '\n';
    // One key line, eight values and the odd name make 10 lines. With a single key there is no
    // blank line between keys.
    EXPECT_EQ(lines, 1u + std::size(values) + 1u);
}

TEST_F(registry_store, hand_edited_file_reads_as_far_as_it_makes_sense)
{
    ::mkdir(dir.file("config").c_str(), 0700);
    ::mkdir(dir.file("config/zento").c_str(), 0700);
    // Covers what a text editor may leave behind: Windows line ends, comments, a line without a
    // separator and the same key twice in different spelling. The two sections count as one key,
    // and the later value wins. Blanks go from around the name but stay after the equals sign, and
    // an incomplete escape is read as plain text.
    dir.write("config/zento/registry.ini", "stray=before any key\r\n"
                                           "; a comment\r\n"
                                           "[Software\\Zento98]\r\n"
                                           "  OldFilename0 =  spaced\r\n"
                                           "no separator here\r\n"
                                           "OldFilename1=first\r\n"
                                           "[other]\r\n"
                                           "[software\\zento98]\r\n"
                                           "OldFilename1=second\r\n"
                                           "broken=\\x4\r\n");
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "OldFilename0"), "  spaced");
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "OldFilename1"), "second");
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "broken"), "\\x4");
    EXPECT_FALSE(platform::registry_read(program_registry_key, "stray"));
    // A key line without values is enough for the key to exist.
    EXPECT_TRUE(platform::registry_key_exists("other"));
}

TEST_F(registry_store, unreadable_store_is_not_overwritten)
{
    // The store's path is a folder: reading gives defaults, writing fails and keeps it.
    ASSERT_EQ(::mkdir(dir.file("config").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.file("config/zento").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    // With a file inside, the folder is not empty, so a write that removed or replaced it would
    // show in the last check.
    dir.write("config/zento/registry.ini/keep", "x");
    EXPECT_EQ(platform::registry_read_string(program_registry_key, "a", "d"), "d");
    EXPECT_THROW(platform::registry_write_string(program_registry_key, "a", "b"), platform::stream_error);
    EXPECT_EQ(zento_test::temp_folder::read(path + "/keep"), "x");
}

TEST_F(registry_store, key_with_a_line_break_is_refused)
{
    // A line break would split the key line in the file, so the argument itself is refused, with a
    // different error from a failed write.
    EXPECT_THROW(platform::registry_write_string("Software\nZento98", "a", "b"), std::invalid_argument);
}

TEST(registry_location, follows_the_configuration_folder_of_the_environment)
{
    const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate the pointer.
    const std::string saved = old_xdg ? old_xdg : "";
    // A path set by hand wins over the environment, so it has to be cleared before the environment
    // can be tested.
    platform::set_registry_file_path({});
    setenv("XDG_CONFIG_HOME", "/cfg/home", 1);
    EXPECT_EQ(platform::registry_file_path(), "/cfg/home/zento/registry.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored
    const char* home = std::getenv("HOME");
    // The fallback is built from HOME, so it can be checked just where HOME is set and not empty.
    if (home && *home) {
        EXPECT_EQ(platform::registry_file_path(), std::string(home) + "/.config/zento/registry.ini");
    }
    platform::set_registry_file_path("/elsewhere/r.ini");
    EXPECT_EQ(platform::registry_file_path(), "/elsewhere/r.ini");
    platform::set_registry_file_path({});
    // Unset and empty are different states, so the variable is removed if it was not there before.
    if (old_xdg) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

} // namespace
