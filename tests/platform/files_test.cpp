/*
 * Runs the file and path helpers against a real file system and against tables of names. Tests
 * that touch the disk own a temp_folder, either as a local or as a fixture member, so they start
 * from a known set of entries. The pure string helpers are driven by tables whose rows hold an
 * input and the expected parts. The last group points TMPDIR at its own folder during a test and
 * puts the old value back afterwards, because the environment belongs to the whole process.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using strings = std::vector<std::string>;

TEST(files, program_folder_is_the_folder_of_the_executable)
{
    const std::string folder = platform::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    // The folder ends with a slash, so the name is appended directly. This ties the test to an
    // executable called platform_tests: renaming the target means changing this line.
    EXPECT_TRUE(platform::file_exists(folder + "platform_tests"));
}

TEST(files, existence_of_files_and_folders)
{
    zento_test::temp_folder dir;
    const std::string file = dir.write("a.oc", "x");
    const std::string fifo = dir.file("pipe");
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so a
    // file_exists that tried to open the path would stall the whole run.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(file.c_str(), dir.file("link.oc").c_str()), 0);

    EXPECT_TRUE(platform::file_exists(file));
    // A link counts as a file when its target is one, so the check has to follow links.
    EXPECT_TRUE(platform::file_exists(dir.file("link.oc")));
    EXPECT_FALSE(platform::file_exists(dir.file("missing.oc")));
    EXPECT_FALSE(platform::file_exists(dir.path())); // a folder is no file
    EXPECT_FALSE(platform::file_exists(fifo));       // and checking a pipe does not hang
    EXPECT_FALSE(platform::file_exists(""));

    EXPECT_TRUE(platform::directory_exists(dir.path()));
    EXPECT_FALSE(platform::directory_exists(file));
    EXPECT_FALSE(platform::directory_exists(dir.file("missing")));
    EXPECT_FALSE(platform::directory_exists(""));
}

TEST(files, masks_match_without_regard_to_case)
{
    struct mask_case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // "*.*" also matches a name without a dot, while "?" stands for exactly one character, so
    // x12.ls fails "x?.ls". The last row needs backtracking: the first "si" in mississippi is
    // followed by "s", and the match for "*sip*" is found only at the second. An empty mask
    // matches only the empty name.
    const mask_case cases[] = {
        {"SiO2.oc", "*.oc", true},   {"SIO2.OC", "*.oc", true},  {"a.ocx", "*.oc", false},
        {"a.oc.bak", "*.oc", false}, {"readme", "*.*", true},    {"a.b", "*.*", true},
        {"x1.ls", "x?.ls", true},    {"x12.ls", "x?.ls", false}, {"", "*", true},
        {"abc", "a*b*c", true},      {"aXbYc", "a*b*c", true},   {"acb", "a*b*c", false},
        {"ab", "", false},           {"", "", true},             {"mississippi.txt", "*sip*.TXT", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::matches_mask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

// A new fixture object is made for each test, so a file that one test adds to dir is not seen by
// the next.
class folder_listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* f : {"b.oc", "A.OC", "c.b", "a.b", "C.oc", "notes.txt"}) dir.write(f);
        // x.oc is a folder whose name fits "*.oc", so a listing that looked only at names would
        // report it among the files.
        for (const char* d : {"materials", "Coatings", "substrates", "x.oc"})
            ASSERT_EQ(::mkdir(dir.file(d).c_str(), 0755), 0);
    }
    zento_test::temp_folder dir;
};

TEST_F(folder_listing, lists_matching_files_sorted_without_regard_to_case)
{
    // Plain byte order would give A.OC, C.oc, b.oc, since capitals sort before small letters.
    EXPECT_EQ(platform::list_files(dir.path(), "*.oc"), (strings{"A.OC", "b.oc", "C.oc"}));
    EXPECT_EQ(platform::list_files(dir.path(), "*.B"), (strings{"a.b", "c.b"}));
    EXPECT_EQ(platform::list_files(dir.path(), "*.*")->size(), 6u); // folders are not listed
    // No match gives an empty list, but a folder that cannot be listed gives no value, so a caller
    // can tell the two apart.
    EXPECT_EQ(platform::list_files(dir.path(), "*.ls"), strings{});
    EXPECT_FALSE(platform::list_files(dir.file("missing"), "*"));
}

TEST_F(folder_listing, lists_subfolders)
{
    EXPECT_EQ(platform::list_subfolders(dir.path()), (strings{"Coatings", "materials", "substrates", "x.oc"}));
    EXPECT_FALSE(platform::list_subfolders(dir.file("notes.txt")));
}

TEST_F(folder_listing, finds_a_companion_file_under_its_real_name)
{
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("b.oc")), dir.file("b.oc"));
    // The result carries the spelling on disk, not the one asked for, so it can be opened on a
    // file system that respects case.
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("B.OC")), dir.file("b.oc"));
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("a.oc")), dir.file("A.OC"));
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("NOTES.Txt")), dir.file("notes.txt"));
    EXPECT_FALSE(platform::find_file_ignoring_case(dir.file("d.oc")));
    EXPECT_FALSE(platform::find_file_ignoring_case(dir.file("MATERIALS"))); // a folder is no file
    // A path that ends in a separator has an empty file name, which leaves nothing to look for.
    EXPECT_FALSE(platform::find_file_ignoring_case(dir.path() + "/"));
}

TEST_F(folder_listing, exact_name_wins_over_a_case_variant)
{
    dir.write("a.oc");
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("a.oc")), dir.file("a.oc"));
    // Neither file is an exact match for A.oc and both fit without regard to case. The expected
    // A.OC is the first of them in byte order. The test needs a file system that keeps a.oc and
    // A.OC apart.
    EXPECT_EQ(platform::find_file_ignoring_case(dir.file("A.oc")), dir.file("A.OC"));
}

// In each row folder + name gives path back, because the folder keeps its closing separator. ext
// is the tail of name from its last dot, with the dot included.
struct path_case {
    const char* path;
    const char* name;
    const char* folder;
    const char* ext;
    const char* with_b; // change_file_ext(path, ".b")
};

TEST(files, path_parts_accept_both_separators)
{
    // Dots in a folder do not count: v1.2\readme has no extension, so ".b" is appended. A drive
    // colon ends the folder part as a slash does, but in a:b/c the later slash decides.
    const path_case cases[] = {
        {"C:\\data\\x.ls", "x.ls", "C:\\data\\", ".ls", "C:\\data\\x.b"},
        {"/home/u/db/SiO2.oc", "SiO2.oc", "/home/u/db/", ".oc", "/home/u/db/SiO2.b"},
        {"db\\materials/a.b.c", "a.b.c", "db\\materials/", ".c", "db\\materials/a.b.b"},
        {"C:x.ls", "x.ls", "C:", ".ls", "C:x.b"},
        {"readme", "readme", "", "", "readme.b"},
        {"v1.2\\readme", "readme", "v1.2\\", "", "v1.2\\readme.b"},
        {"folder/", "", "folder/", "", "folder/.b"},
        {"a:b/c", "c", "a:b/", "", "a:b/c.b"},
        {"", "", "", "", ".b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::extract_file_name(c.path), c.name);
        EXPECT_EQ(platform::extract_file_path(c.path), c.folder);
        EXPECT_EQ(platform::extract_file_ext(c.path), c.ext);
        EXPECT_EQ(platform::change_file_ext(c.path, ".b"), c.with_b);
    }
    // An empty extension takes the dot away as well.
    EXPECT_EQ(platform::change_file_ext("a.oc", ""), "a");
    EXPECT_EQ(platform::normalize_separators("C:\\data\\x.ls"), "C:/data/x.ls");
    EXPECT_EQ(platform::join_path("db", "x.oc"), "db/x.oc");
    EXPECT_EQ(platform::join_path("db/", "x.oc"), "db/x.oc");
    // A slash added here would turn the relative name into the absolute path /x.oc.
    EXPECT_EQ(platform::join_path("", "x.oc"), "x.oc");
    // Extensions compare without regard to case, and only in the file name itself.
    struct ext_case { const char* path; const char* ext; bool has; };
    for (const ext_case& c : {ext_case{"A.ZN2", ".zn2", true}, ext_case{"c:\\d\\run.Vtl", ".vtl", true},
                              ext_case{"a.zn2x", ".zn2", false}, ext_case{"dir.vtl/file", ".vtl", false},
                              ext_case{"dir.vtl\\file", ".vtl", false}, ext_case{"zn2", ".zn2", false},
                              ext_case{"plain", "", true}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::has_file_ext(c.path, c.ext), c.has);
    }
}

class temp_files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. had_tmpdir keeps an unset variable apart from one set to an empty text.
        const char* old = std::getenv("TMPDIR");
        had_tmpdir = old != nullptr;
        if (old) old_tmpdir = old;
        setenv("TMPDIR", dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (had_tmpdir) setenv("TMPDIR", old_tmpdir.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    zento_test::temp_folder dir;
    bool had_tmpdir = false;
    std::string old_tmpdir;
};

TEST_F(temp_files, temporary_folder_comes_from_tmpdir)
{
    EXPECT_EQ(platform::user_temp_folder(), dir.path());
    // Closing slashes are dropped. A folder that does not exist and an empty variable both fall
    // back to /tmp.
    setenv("TMPDIR", (dir.path() + "//").c_str(), 1);
    EXPECT_EQ(platform::user_temp_folder(), dir.path());
    setenv("TMPDIR", dir.file("missing").c_str(), 1);
    EXPECT_EQ(platform::user_temp_folder(), "/tmp");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(platform::user_temp_folder(), "/tmp");
}

TEST_F(temp_files, creates_new_private_files_with_prefix_and_extension)
{
    const auto a = platform::make_temp_file();
    // The extension may be given without its dot, and these arguments produce the same form of
    // name as the defaults.
    const auto b = platform::make_temp_file("zen", "tmp");
    const auto c = platform::make_temp_file("drag", "");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(*a, *b);
    for (const auto& p : {*a, *b}) {
        EXPECT_EQ(platform::extract_file_path(p), dir.path() + "/");
        EXPECT_EQ(platform::extract_file_name(p).rfind("zen", 0), 0u);
        EXPECT_EQ(platform::extract_file_ext(p), ".tmp");
        // Three characters of prefix, six that vary and four of ".tmp" make 13.
        EXPECT_EQ(platform::extract_file_name(p).size(), 3u + 6u + 4u);
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(platform::extract_file_ext(*c), "");
    EXPECT_EQ(dir.entry_count(), 3u);

    EXPECT_TRUE(platform::remove_file(*a));
    EXPECT_FALSE(platform::file_exists(*a));
    EXPECT_FALSE(platform::remove_file(*a));
    EXPECT_FALSE(platform::remove_file(dir.path())); // folders are not removed here
}

TEST_F(temp_files, refuses_what_the_system_cannot_create)
{
    EXPECT_FALSE(platform::make_temp_file("../escape", ".tmp"));
    // Root may write in spite of the mode, so the check below runs only when access reports that
    // writing is denied. It is an EXPECT so that the mode is put back even after a failure;
    // without write permission the folder could not be emptied.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    if (::access(dir.path().c_str(), W_OK) != 0) {
        EXPECT_FALSE(platform::make_temp_file());
    }
    ::chmod(dir.path().c_str(), 0755);
}

} // namespace
