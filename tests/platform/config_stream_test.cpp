/*
 * Exercises a byte stream with fixed little-endian layouts, and the functions that read a whole
 * file and replace one in a single step. The stream tests build bytes in one stream, compare them
 * with literal values and read them back through a second stream made from those bytes. The file
 * tests work on real files in a temporary folder, and many finish by counting its entries, since a
 * leftover temporary file would show up as an extra one. Refusals are expected as stream_error,
 * with the old content, permissions and links checked afterwards.
 */
#include "platform/config_stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "support/special_files.h"
#include "temp_folder.h"

namespace {

using bytes = std::vector<std::uint8_t>;
using platform::config_stream;
using platform::stream_error;

// One row of the layout table: write fills an empty stream, expected is the exact byte image, and
// read_and_check takes the value back out of that image.
struct layout_case {
    const char* what;
    std::function<void(config_stream&)> write;
    bytes expected;
    std::function<void(config_stream&)> read_and_check;
};

TEST(config_stream, writes_little_endian_layouts_and_reads_them_back)
{
    // The "raw bytes" row captures this array by reference, so it has to live as long as the table
    // is in use.
    const std::uint8_t raw[] = {0x00, 0xFF, 0x7F};
    // The expected bytes are written out by hand, low byte first. For example -300 as a 16-bit
    // value is 0xFED4, so it is stored as D4 FE, and -2.5f has the bit pattern 0xC0200000, stored
    // as 00 00 20 C0. The text rows with a zero inside pass an explicit length, because a plain
    // literal would end at the zero.
    const layout_case cases[] = {
        {"int32", [](auto& s) { s.write_int32(0x12345678); }, {0x78, 0x56, 0x34, 0x12},
         [](auto& s) { EXPECT_EQ(s.read_int32(), 0x12345678); }},
        {"negative int32", [](auto& s) { s.write_int32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF},
         [](auto& s) { EXPECT_EQ(s.read_int32(), -2); }},
        {"int32 minimum", [](auto& s) { s.write_int32(INT32_MIN); }, {0x00, 0x00, 0x00, 0x80},
         [](auto& s) { EXPECT_EQ(s.read_int32(), INT32_MIN); }},
        {"int16", [](auto& s) { s.write_int16(0x1234); }, {0x34, 0x12},
         [](auto& s) { EXPECT_EQ(s.read_int16(), 0x1234); }},
        {"negative int16", [](auto& s) { s.write_int16(-300); }, {0xD4, 0xFE},
         [](auto& s) { EXPECT_EQ(s.read_int16(), -300); }},
        {"byte", [](auto& s) { s.write_byte(0xAB); }, {0xAB}, [](auto& s) { EXPECT_EQ(s.read_byte(), 0xAB); }},
        {"float32 one", [](auto& s) { s.write_float32(1.0f); }, {0x00, 0x00, 0x80, 0x3F},
         [](auto& s) { EXPECT_EQ(s.read_float32(), 1.0f); }},
        {"float32 version", [](auto& s) { s.write_float32(2.31001f); }, {0x34, 0xD7, 0x13, 0x40},
         [](auto& s) { EXPECT_EQ(s.read_float32(), 2.31001f); }},
        {"float32 negative", [](auto& s) { s.write_float32(-2.5f); }, {0x00, 0x00, 0x20, 0xC0},
         [](auto& s) { EXPECT_EQ(s.read_float32(), -2.5f); }},
        {"raw bytes", [&](auto& s) { s.write_bytes(std::span<const std::uint8_t>(raw)); }, {0x00, 0xFF, 0x7F},
         [](auto& s) { EXPECT_EQ(s.read_bytes(3), (bytes{0x00, 0xFF, 0x7F})); }},
        {"text bytes", [](auto& s) { s.write_bytes(std::string_view("ab\0c", 4)); }, {'a', 'b', 0, 'c'},
         [](auto& s) { EXPECT_EQ(s.read_string_bytes(4), std::string("ab\0c", 4)); }},
        {"fixed field filled", [](auto& s) { s.write_fixed("abc", 5); }, {'a', 'b', 'c', 0, 0},
         [](auto& s) { EXPECT_EQ(s.read_string_bytes(5), std::string("abc\0\0", 5)); }},
        {"fixed field cut", [](auto& s) { s.write_fixed("abcdef", 3); }, {'a', 'b', 'c'},
         [](auto& s) { EXPECT_EQ(s.read_string_bytes(3), "abc"); }},
        {"fixed field own fill", [](auto& s) { s.write_fixed("x", 3, ' '); }, {'x', ' ', ' '},
         [](auto& s) { EXPECT_EQ(s.read_string_bytes(3), "x  "); }},
        {"empty fixed field", [](auto& s) { s.write_fixed("abc", 0); }, {}, [](auto&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        config_stream out;
        c.write(out);
        // Comparing the raw image matters besides the round trip: a writer and a reader that both
        // used the wrong byte order would still agree with each other.
        EXPECT_EQ(out.bytes(), c.expected);
        config_stream in(out.bytes());
        c.read_and_check(in);
        // Being at the end proves that the read consumed exactly as many bytes as the write
        // produced; for the empty field that holds without reading.
        EXPECT_TRUE(in.at_end());
    }
}

TEST(config_stream, mixed_record_survives_a_file_round_trip)
{
    zento_test::temp_folder dir;
    config_stream out;
    out.write_float32(2.31001f);
    // The string is six characters long, the byte 5 and "Layer", so a field of 31 gets 25 zero
    // bytes behind it. The fields that follow have no padding between them and must be read back
    // in this same order.
    out.write_fixed("\x05Layer", 31);
    out.write_int16(-7);
    out.write_byte(1);
    out.write_int32(123456);
    const std::string path = dir.file("record.z98");
    out.save_to_file(path);

    config_stream in = config_stream::from_file(path);
    // The whole image is compared first, so a difference caused by saving or loading shows up
    // apart from one caused by the typed reads.
    EXPECT_EQ(in.bytes(), out.bytes());
    EXPECT_EQ(in.read_float32(), 2.31001f);
    EXPECT_EQ(in.read_string_bytes(31), std::string("\x05Layer") + std::string(25, '\0'));
    EXPECT_EQ(in.read_int16(), -7);
    EXPECT_EQ(in.read_byte(), 1);
    EXPECT_EQ(in.read_int32(), 123456);
    EXPECT_TRUE(in.at_end());
}

// One read that asks for more than is left: available counts the bytes still unread when read is
// called, and each row requests at least one more than that.
struct truncated_case {
    const char* what;
    std::size_t available;
    std::function<void(config_stream&)> read;
};

TEST(config_stream, read_past_the_end_throws_and_keeps_the_position)
{
    // The rows with small numbers miss by a few bytes. The huge ones also cover overflow: with the
    // position at 1, adding the largest size_t gives 0, so a check written as position plus count
    // would let the request through.
    const truncated_case cases[] = {
        {"int32", 3, [](auto& s) { s.read_int32(); }},
        {"int16", 1, [](auto& s) { s.read_int16(); }},
        {"byte", 0, [](auto& s) { s.read_byte(); }},
        {"float32", 2, [](auto& s) { s.read_float32(); }},
        {"bytes", 4, [](auto& s) { s.read_bytes(5); }},
        {"string bytes", 30, [](auto& s) { s.read_string_bytes(31); }},
        {"skip", 2, [](auto& s) { s.skip(3); }},
        // A count from a damaged file: refused before anything is allocated for it.
        {"huge count", 8, [](auto& s) { s.read_bytes(std::numeric_limits<std::size_t>::max()); }},
        {"huge text", 8, [](auto& s) { s.read_string_bytes(std::numeric_limits<std::size_t>::max() - 1); }},
        {"huge skip", 8, [](auto& s) { s.skip(std::numeric_limits<std::size_t>::max()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One byte already read, then `available` bytes in an exactly sized buffer (ASan sees any overread).
        bytes data(1 + c.available, 0x5A);
        config_stream in(data);
        // Moving to position 1 first makes the later check meaningful, since a failed read that
        // reset the stream to 0 could not be told from one that left it alone.
        in.read_byte();
        EXPECT_THROW(c.read(in), stream_error);
        // A failed read must not consume part of the data: an int32 with three bytes left leaves
        // all three unread.
        EXPECT_EQ(in.position(), 1u);
        EXPECT_EQ(in.remaining(), c.available);
    }
}

TEST(config_stream, require_and_seek_are_checked)
{
    // Four bytes make the limits easy to follow: require(4) is exactly what is there, and 5 is one
    // too many for both require and seek.
    config_stream in(bytes{1, 2, 3, 4});
    EXPECT_NO_THROW(in.require(4));
    EXPECT_THROW(in.require(5), stream_error);
    EXPECT_THROW(in.seek(5), stream_error);
    EXPECT_EQ(in.position(), 0u);
    // The size itself is a valid position and means the end, so seek(4) succeeds while a read from
    // there throws.
    in.seek(4);
    EXPECT_TRUE(in.at_end());
    EXPECT_THROW(in.read_byte(), stream_error);
    // Seeking backwards works even after a failed read; index 1 holds the value 2.
    in.seek(1);
    EXPECT_EQ(in.read_byte(), 2);
}

TEST(config_stream, from_file_refuses_what_is_no_readable_file)
{
    zento_test::temp_folder dir;
    EXPECT_THROW(config_stream::from_file(dir.file("missing.zn2")), stream_error);
    // A folder opens for reading on Linux; it must not read as an empty stream.
    EXPECT_THROW(config_stream::from_file(dir.path()), stream_error);
    // An empty regular file is a valid stream of size 0, which is why the folder above has to be
    // told apart from it by an exception.
    EXPECT_EQ(config_stream::from_file(dir.write("empty.zn2")).size(), 0u);
}

// Googletest builds a new fixture object for each test, so the tests do not see each other's files
// and the entry counts start from an empty folder.
class atomic_write : public ::testing::Test {
protected:
    zento_test::temp_folder dir;
    // The carriage return, line feed and final zero would reveal text translation or handling as a
    // zero-terminated string.
    const bytes content{'n', 'e', 'w', '\r', '\n', 0};
};

TEST_F(atomic_write, creates_and_replaces_leaving_no_temporary_file)
{
    const std::string path = dir.file("a.zn2");
    platform::write_file_atomically(path, content);
    // The length 6 is given because the expected text ends in a zero byte, which the constructor
    // without a length would drop.
    EXPECT_EQ(zento_test::temp_folder::read(path), std::string("new\r\n\0", 6));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A file that did not exist before gets 0644; the mask removes the file type bits that stat
    // puts in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    ::chmod(path.c_str(), 0600);
    // The second content is far longer than the first, and the permissions were narrowed to 0600
    // just before, so the checks below can tell old from new in both respects.
    const std::string longer(10000, 'x');
    platform::write_file_atomically(path, std::span(reinterpret_cast<const std::uint8_t*>(longer.data()), longer.size()));
    EXPECT_EQ(zento_test::temp_folder::read(path), longer);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the replaced file's permissions stay
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST_F(atomic_write, missing_folder_throws)
{
    EXPECT_THROW(platform::write_file_atomically(dir.file("no/such/folder.zn2"), content), stream_error);
    // No entry at all means that the missing parent folders were not created on the way to the
    // error.
    EXPECT_EQ(dir.entry_count(), 0u);
}

TEST_F(atomic_write, target_that_is_a_folder_is_kept)
{
    const std::string target = dir.file("target");
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    // A file inside makes it possible to check that the folder was neither emptied nor replaced.
    // The final count of one is the folder itself, as entry_count does not look into subfolders.
    dir.write("target/inside.txt", "kept");
    EXPECT_THROW(platform::write_file_atomically(target, content), stream_error);
    EXPECT_EQ(zento_test::temp_folder::read(target + "/inside.txt"), "kept");
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST_F(atomic_write, failing_write_keeps_the_old_file)
{
    const std::string path = dir.write("old.zn2", "old content");
    // A file size limit makes the write fail part way, as a full disk would, even for root.
    rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process when a write crosses the size limit. Ignored, it lets
    // the write return an error that the code under test can report.
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights. With 64 bytes allowed, the 4096-byte content cannot be written
    // in full.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bytes big(4096, 0x41);
    // This is a non-fatal check on purpose: a fatal one would leave the test before the limit and
    // the signal handler are restored.
    EXPECT_THROW(platform::write_file_atomically(path, big), stream_error);
    // The limit applies to the whole process and would hit any file written later. It is lifted
    // before the handler is put back, so no write can meet the limit while the signal is deadly
    // again.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(zento_test::temp_folder::read(path), "old content");
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST_F(atomic_write, unwritable_folder_keeps_the_old_file)
{
    const std::string path = dir.write("old.zn2", "old content");
    // Without write permission on the folder no new entry can be created in it and none replaced,
    // although the old file itself is still writable.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    if (::access(dir.path().c_str(), W_OK) == 0) {
        ::chmod(dir.path().c_str(), 0755);
        GTEST_SKIP() << "permissions do not bind this user (root); the size-limit test covers the failure";
    }
    // Again non-fatal, because the folder must get its write permission back before its contents
    // can be cleaned up.
    EXPECT_THROW(platform::write_file_atomically(path, content), stream_error);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(zento_test::temp_folder::read(path), "old content");
}

TEST_F(atomic_write, only_a_regular_file_the_user_may_write_is_replaced)
{
    // Every special file as the target itself and behind a symbolic link: refused, left as it was.
    for (const auto& special : zento_test::make_special_files(dir.path())) {
        // The link gives the same special file a second name, so the inner loop tries both the
        // direct path and the one that has to be resolved first.
        const std::string link = dir.file(std::string("link to ") + special.what);
        ASSERT_EQ(::symlink(special.path.c_str(), link.c_str()), 0);
        for (const std::string& target : {special.path, link}) {
            SCOPED_TRACE(target);
            const mode_t before = zento_test::mode_at(special.path);
            // Counted after the special files and the link exist, so any difference after the call
            // comes from the call itself.
            const std::size_t entries = dir.entry_count();
            // The exception is caught by hand because its text is checked too; an error for
            // another reason, such as a failed open, must not pass as this refusal.
            try {
                platform::write_file_atomically(target, content);
                ADD_FAILURE() << "saved over " << special.what;
            } catch (const stream_error& e) {
                EXPECT_NE(std::string(e.what()).find("no regular file"), std::string::npos) << e.what();
            }
            EXPECT_EQ(zento_test::mode_at(special.path), before);
            EXPECT_EQ(dir.entry_count(), entries); // no temporary file left
        }
    }

    // One chain of links from "saved.zn2" to a regular file or to a name that does not exist yet.
    struct link_case {
        const char* what;
        const char* link_text;    // the link "saved.zn2" points here (relative to the folder)
        const char* second_link;  // when set, "data/hop" is a link to this
        const char* target;       // the file that gets the content
        bool target_exists;
    };
    ASSERT_EQ(::mkdir(dir.file("data").c_str(), 0755), 0);
    const link_case links[] = {
        {"link to a file", "data/real.zn2", nullptr, "data/real.zn2", true},
        {"link to a link", "data/hop", "real.zn2", "data/real.zn2", true},
        {"link to a file not yet there", "data/new.zn2", nullptr, "data/new.zn2", false},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.what);
        const std::string saved = dir.file("saved.zn2");
        const std::string target = dir.file(c.target);
        // An existing target gets 0600, so that keeping its permissions can be told from the 0644
        // of a new file.
        if (c.target_exists) {
            dir.write(c.target, "old");
            ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        }
        // A relative link is resolved from the folder that holds the link. In the second row
        // "saved.zn2" leads to "data/hop", whose text "real.zn2" is then looked up inside "data",
        // giving "data/real.zn2".
        ASSERT_EQ(::symlink(c.link_text, saved.c_str()), 0);
        if (c.second_link) {
            ASSERT_EQ(::symlink(c.second_link, dir.file("data/hop").c_str()), 0);
        }
        platform::write_file_atomically(saved, content);
        // The links must survive: the content goes to the file at the end of the chain instead of
        // replacing the link with a regular file.
        EXPECT_TRUE(S_ISLNK(zento_test::mode_at(saved)));
        if (c.second_link) {
            EXPECT_TRUE(S_ISLNK(zento_test::mode_at(dir.file("data/hop"))));
        }
        EXPECT_EQ(zento_test::temp_folder::read(target), std::string("new\r\n\0", 6));
        EXPECT_EQ(zento_test::mode_at(target) & 0777, c.target_exists ? 0600u : 0644u);
        // Removing a link deletes the link and not what it points to, so the target is removed
        // separately. Where a row made no "data/hop", remove just returns false.
        std::filesystem::remove(saved);
        std::filesystem::remove(dir.file("data/hop"));
        std::filesystem::remove(target);
        // The folder of the real target is empty again, so no temporary file was left next to it
        // either.
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("data")));
    }

    // A link to itself never resolves to a file, so the call has to give up with an error and
    // leave the link in place.
    const std::string loop = dir.file("loop.zn2");
    ASSERT_EQ(::symlink("loop.zn2", loop.c_str()), 0);
    EXPECT_THROW(platform::write_file_atomically(loop, content), stream_error);
    EXPECT_TRUE(S_ISLNK(zento_test::mode_at(loop)));
}

TEST_F(atomic_write, a_write_protected_file_is_kept)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file, and does";
    const std::string path = dir.write("protected.zn2", "old content");
    // The folder stays writable, so replacing the file by a rename would be possible; the refusal
    // has to come from the permissions of the file itself.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        platform::write_file_atomically(path, content);
        ADD_FAILURE() << "saved over a write-protected file";
    } catch (const stream_error& e) {
        EXPECT_NE(std::string(e.what()).find("write-protected"), std::string::npos) << e.what();
    }
    EXPECT_EQ(zento_test::temp_folder::read(path), "old content");
    EXPECT_EQ(zento_test::mode_at(path) & 0777, 0444u);
    EXPECT_EQ(dir.entry_count(), 1u);
}

TEST_F(atomic_write, set_id_bits_are_not_carried_over)
{
    const std::string path = dir.write("program", "old");
    // The leading 4 is the set-user-ID bit. The result is masked with 07777 instead of 0777, as
    // the narrower mask would hide that bit and the check would prove nothing.
    ASSERT_EQ(::chmod(path.c_str(), 04755), 0);
    platform::write_file_atomically(path, content);
    EXPECT_EQ(zento_test::mode_at(path) & 07777, 0755u);
}

TEST(read_file_bytes, refuses_what_is_no_regular_file_without_waiting)
{
    zento_test::temp_folder dir;
    for (const auto& special : zento_test::special_files_to_read(dir.path())) {
        SCOPED_TRACE(special.what);
        try {
            // There is no timer here: a call that waited for data would make the test hang instead
            // of fail.
            platform::read_file_bytes(special.path);
            ADD_FAILURE() << "read " << special.what;
        } catch (const stream_error& e) {
            EXPECT_NE(std::string(e.what()).find("no regular file"), std::string::npos) << e.what();
        }
    }
}

TEST(read_file_bytes, a_file_beyond_the_bound_is_refused_with_the_reason)
{
    zento_test::temp_folder dir;
    // With 4097 bytes the two calls sit on either side of the bound: a bound of 4097 is inclusive
    // and reads the file, and 4096 refuses it.
    const std::string path = dir.write("big.spc", std::string(4097, 'x'));
    EXPECT_EQ(platform::read_file_bytes(path, 4097).size(), 4097u);
    try {
        platform::read_file_bytes(path, 4096);
        ADD_FAILURE() << "read a file beyond the bound";
    } catch (const stream_error& e) {
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
    // A sparse file as large as a real one never is: refused before anything is read.
    const std::string huge = dir.write("huge.spc");
    // Extending with truncate sets the size without writing data, so the file costs little disk
    // space. It is one byte over max_file_size, and from_file, which is given no bound here, has
    // to refuse it.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(platform::max_file_size) + 1), 0);
    EXPECT_THROW(platform::config_stream::from_file(huge), stream_error);
}

} // namespace
