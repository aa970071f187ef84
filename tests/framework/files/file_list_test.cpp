/*
 * Checks the text functions that take file names apart and put them together, and the list that
 * finds primary files in a folder with their companions of the same name. A list needs its types
 * before a scan: type 0 selects the primary files, and the others are looked for beside each of
 * them. Later lookups answer from what the scan recorded. The folder tests work on real files in a
 * scratch folder and read error texts from the shared headless host, which is cleared before use.
 */
#include "framework/files/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/files/file_name_helpers.h"
#include "platform/headless_host.h"

namespace {

namespace fs = std::filesystem;
using namespace framework;

// One input text and the text expected from it. The tables below use it for several functions.
struct text_case
{
    const char* in;
    const char* out;
};

TEST(file_name_helpers, extensions_work_on_the_first_dot)
{
    // The cut starts at the first dot and takes at most four characters, the dot included.
    // "x.jpeg" therefore loses ".jpe" and keeps the g, while "a.b.c" loses ".b.c" as a whole.
    const text_case strip[] = {{"a.b.c", "a"}, {"readme", "readme"}, {"x.ls", "x"}, {"x.jpeg", "xg"},
                               {"x.", "x"},    {".ls", ""},          {"", ""}};
    for (const auto& c : strip)
        EXPECT_EQ(strip_extension(c.in), c.out) << c.in;
    // These are the same four characters seen from the other side: what is returned here is what
    // the function above removes. A lone dot counts as an extension.
    const text_case ext[] = {
        {"a.b.c", ".b.c"}, {"readme", ""}, {"x.ls", ".ls"}, {"x.jpeg", ".jpe"}, {"x.", "."}};
    for (const auto& c : ext)
        EXPECT_EQ(extension_of(c.in), c.out) << c.in;
}

TEST(file_name_helpers, folders_and_drives)
{
    EXPECT_TRUE(has_no_path("a.ls"));
    EXPECT_FALSE(has_no_path("db/a.ls"));
    EXPECT_FALSE(has_no_path("db\\a.ls"));
    const text_case names[] = {
        {"/home/db/a.ls", "a.ls"}, {"C:\\data\\x.ls", "x.ls"}, {"a.ls", "a.ls"}, {"db/", ""}};
    for (const auto& c : names)
        EXPECT_EQ(name_without_path(c.in), c.out) << c.in;
    // A drive is removed together with the separator behind it. "C:" alone is too short for that
    // and stays, as does a path that starts with a slash.
    const text_case strip[] = {{"C:\\data", "data"}, {"C:", "C:"}, {"/home/db", "/home/db"}, {"", ""}};
    for (const auto& c : strip)
        EXPECT_EQ(strip_drive(c.in), c.out) << c.in;
    EXPECT_EQ(drive_letter("C:\\data"), 'C');
    // Zero stands for "no drive", and the path builder below takes it in the same sense.
    EXPECT_EQ(drive_letter("/home/db"), 0);
    EXPECT_EQ(drive_letter(""), 0);
}

TEST(file_name_helpers, build_path_joins_with_single_separators)
{
    struct path_case
    {
        char drive;
        const char* folder;
        const char* file;
        const char* path;
    };
    // Backslashes come out as slashes and doubled separators as one, whether or not the folder
    // ends in one. Without a drive a leading slash is kept, so absolute paths stay absolute, and
    // an empty folder gives the bare file name instead of "/x.ls".
    const path_case cases[] = {
        {'C', "data\\", "x.ls", "C:/data/x.ls"},
        {'C', "data", "x.ls", "C:/data/x.ls"},
        {'C', "", "x.ls", "C:/x.ls"},
        {0, "/home/db/coatings", "x.ls", "/home/db/coatings/x.ls"},
        {0, "/home/db/coatings/", "", "/home/db/coatings/"},
        {0, "db//coatings", "x.ls", "db/coatings/x.ls"},
        {0, "db\\\\coatings\\", "x.ls", "db/coatings/x.ls"},
        {0, "", "x.ls", "x.ls"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build_path(c.drive, c.folder, c.file), c.path) << c.folder;
}

// Gives each test its own real folder, named after the test, and an empty message list.
class file_list_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        folder_ = fs::path(ZENTO_BINARY_DIR) / "test_scratch" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would be found by the scan, so the folder is emptied first.
        // The subfolder carries the primary extension on purpose: a scan that took folders for
        // files would count one element too many.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "sub.ls");
        platform::headless_host::instance().clear_messages();
    }
    // The stream is a temporary, so the file is written and closed before the next statement scans
    // the folder.
    void touch(const char* name) { std::ofstream(folder_ / name) << "x"; }
    std::string folder() const { return folder_.string(); }
    std::string in_folder(const char* name) const { return (folder_ / name).string(); }
    static std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const auto& m : platform::headless_host::instance().messages())
            out.push_back(m.text);
        return out;
    }
    /// A layer-stack file with its hint text and picture.
    static void set_stack_types(TFileList& list)
    {
        // The index given here is also the position in an element's file_names and exists lists.
        // Type 0 decides which files become elements.
        list.set_type("ls", 0);
        list.set_type("txt", 1);
        list.set_type("bmp", 2);
    }

    fs::path folder_;
};

TEST_F(file_list_test, companions_are_found_beside_each_primary_file)
{
    for (const char* f : {"a.ls", "a.txt", "b.ls", "b.bmp", "c.LS", "notes.txt"})
        touch(f);
    TFileList_Score list;
    set_stack_types(list);
    ASSERT_TRUE(list.scan_path(folder()));
    ASSERT_EQ(list.element_count(), 2); // c.LS differs in case from the primary type; the folder is skipped
    const auto& a = list.element(0);
    // Both lists have one entry per type. A companion that was not found keeps its place as "---"
    // with false, so positions do not shift. notes.txt has no primary file beside it and appears
    // nowhere.
    EXPECT_EQ(a.file_names, (std::vector<std::string>{in_folder("a.ls"), in_folder("a.txt"), "---"}));
    EXPECT_EQ(a.exists, (std::vector<bool>{true, true, false}));
    const auto& b = list.element(1);
    EXPECT_EQ(b.file_names, (std::vector<std::string>{in_folder("b.ls"), "---", in_folder("b.bmp")}));
    EXPECT_EQ(b.exists, (std::vector<bool>{true, false, true}));

    const auto hint = list.file_of_type(0, "txt");
    EXPECT_TRUE(hint.exists);
    EXPECT_EQ(hint.file_name, in_folder("a.txt"));
    // A defined type whose file is absent is a normal answer and shows no message. Only an element
    // or type outside the lists does.
    EXPECT_FALSE(list.file_of_type_index(1, 1).exists);
    EXPECT_TRUE(messages().empty());
}

TEST_F(file_list_test, a_companion_differing_in_case_is_returned_under_its_real_name)
{
    touch("a.ls");
    touch("A.TXT");
    touch("a.Bmp");
    TFileList_Score list;
    set_stack_types(list);
    ASSERT_TRUE(list.scan_path(folder()));
    ASSERT_EQ(list.element_count(), 1);
    // The search for companions ignores case, but the name found on disk is returned, so the path
    // can be opened where case matters.
    EXPECT_EQ(list.element(0).file_names[1], in_folder("A.TXT"));
    EXPECT_EQ(list.element(0).file_names[2], in_folder("a.Bmp"));
    EXPECT_TRUE(list.is_listed("A.ls"));
    EXPECT_FALSE(list.is_listed("sub.ls"));
}

TEST_F(file_list_test, an_exact_name_wins_over_one_that_differs_in_case)
{
    touch("a.ls");
    touch("a.txt");
    touch("A.txt");
    TFileList_Score list;
    set_stack_types(list);
    ASSERT_TRUE(list.scan_path(folder()));
    // Either file would do for a search that ignores case, so the exact spelling has to be
    // preferred explicitly.
    EXPECT_EQ(list.element(0).file_names[1], in_folder("a.txt"));
}

TEST_F(file_list_test, a_second_scan_appends_and_a_missing_folder_fails)
{
    touch("a.ls");
    TFileList_Score list;
    set_stack_types(list);
    // Unlike scan_path, which starts from an empty list in these tests, this call runs twice on
    // one list, and the same file is then listed twice. Duplicates are not filtered out;
    // clear_elements is the way to start again.
    ASSERT_TRUE(list.scan_folder(0, folder()));
    ASSERT_TRUE(list.scan_folder(0, folder()));
    EXPECT_EQ(list.element_count(), 2);
    EXPECT_EQ(list.element(1).file_names[0], in_folder("a.ls"));
    list.clear_elements();
    EXPECT_EQ(list.element_count(), 0);
    EXPECT_FALSE(list.scan_path(in_folder("no such folder")));
    EXPECT_EQ(list.element_count(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(file_list_test, lookups_outside_the_lists_show_their_messages)
{
    touch("a.ls");
    TFileList_Score list;
    set_stack_types(list);
    ASSERT_TRUE(list.scan_path(folder()));
    struct lookup_case
    {
        int element;
        const char* extension;
        const char* message;
    };
    // The folder has one element, so 0 is the only valid index and both neighbours are tried.
    // Extensions are given without a dot, which makes ".txt" an unknown type.
    const lookup_case cases[] = {
        {-1, "txt", "-1 out of bounds! [FileList]"},
        {1, "txt", "1 out of bounds! [FileList]"},
        {0, "doc", "doc not defined! [FileList]"},
        {0, ".txt", ".txt not defined! [FileList]"},
    };
    for (const auto& c : cases) {
        // Messages pile up on the host, so they are cleared per case to compare against exactly
        // one.
        platform::headless_host::instance().clear_messages();
        const auto r = list.file_of_type(c.element, c.extension);
        EXPECT_FALSE(r.exists);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
    // Three types are set, with indexes 0 to 2. The values tried lie directly outside on both
    // sides.
    for (int t : {-1, 3}) {
        platform::headless_host::instance().clear_messages();
        EXPECT_FALSE(list.file_of_type_index(0, t).exists);
        EXPECT_EQ(messages(),
                  std::vector<std::string>{std::to_string(t) + " is no legal typ index! [FileList]"});
    }
}

TEST_F(file_list_test, a_type_added_after_the_scan_reads_as_missing)
{
    touch("a.ls");
    touch("a.ico");
    TFileList_Score list;
    set_stack_types(list);
    ASSERT_TRUE(list.scan_path(folder()));
    // The file a.ico was there during the scan, but the type was not. The lookup does not go back
    // to the disk; a new scan is needed to find it.
    list.set_type("ico", 3);
    const auto r = list.file_of_type(0, "ico");
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.file_name, "---");
}

TEST(file_list_types, set_clear_and_look_up)
{
    TFileList list;
    EXPECT_EQ(list.type_count(), 1);
    EXPECT_EQ(list.type_extension(0), ".");
    // Setting index 3 on a list of one type makes the list grow to four. The skipped places are
    // filled with the same empty type a new list has.
    list.set_type("bmp", 3);
    EXPECT_EQ(list.type_count(), 4);
    EXPECT_EQ(list.type_extension(2), ".");
    list.set_type("bmp", 1);
    EXPECT_EQ(list.type_index("bmp"), 3); // the last match
    EXPECT_EQ(list.type_index("BMP"), -1);
    EXPECT_EQ(list.type_extension(4), "");
    EXPECT_EQ(list.type_extension(-1), "");
    list.clear_types();
    EXPECT_EQ(list.type_count(), 1);
    EXPECT_EQ(list.type_index(""), 0);
}

} // namespace
