/*
 * Checks the bytes an object writes and reads back, first as a bare record in memory and then as a
 * file with a version float in front of the record. The record itself carries no version:
 * write_version decides the layout when storing, and a test that calls load_config directly must
 * first set read_version to match. File tests put a path into SaveDialog1 or OpenDialog1 and run
 * the real save and load, each in a folder of its own. The remaining tests cover what the layout
 * rests on, the version comparisons and the text fields of fixed size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "framework/objects/generic_zento_object.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "object_fixture.h"
#include "platform/files.h"
#include "platform/user_input.h"

namespace {

using framework::Tgeneric_zento_object;
using zento_test::object_test;

// Stores at whatever write_version is current, so the caller picks the layout before calling. The
// returned bytes are a copy and outlive the local stream.
std::vector<std::uint8_t> record_of(Tgeneric_zento_object& object)
{
    platform::config_stream s;
    object.store_config(s);
    return s.bytes();
}

// The write version is changed only until the return, so the caller is back at its former version
// afterwards. The result is a new stream built from the stored bytes, ready for load_config; the
// caller still has to set read_version to the same version.
platform::config_stream stream_at(float version, Tgeneric_zento_object& object)
{
    framework::scoped_write_version v(version);
    platform::config_stream s;
    object.store_config(s);
    return platform::config_stream(s.bytes());
}

/// A temporary folder removed with the fixture.
class object_file_test : public object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        // The test name in the path keeps tests that run at the same time in separate processes
        // apart. With a shared folder, the remove_all of one test would delete the files of
        // another.
        folder = std::filesystem::temp_directory_path() /
                 ("zento_objects_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        object_test::TearDown();
    }
    std::string path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

// ---- the object record ----

TEST_F(object_test, record_layout_follows_the_version)
{
    Tgeneric_zento_object o;
    o.set_caption("Sample");
    o.set_bounds(10, 20, 300, 200);
    o.object_color = 0x00123456;
    // The colour is stored from 2.23 on. The sizes add up as 31 bytes of type name, 101 of
    // caption, 8 of bounds, 2 of flags, 4 of colour and 1 end mark, which is 147, or 143 without
    // the colour.
    const struct
    {
        float version;
        std::size_t size;
    } cases[] = {{2.31001f, 147}, {2.23f, 147}, {2.22f, 143}, {2.20001f, 143}, {1.0f, 143}};
    for (const auto& c : cases) {
        framework::scoped_write_version v(c.version);
        const auto bytes = record_of(o);
        ASSERT_EQ(bytes.size(), c.size) << c.version;
        // Thirteen bytes take in the zero behind the twelve characters. The explicit length is
        // needed because a string built from the literal alone would stop before that zero.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), std::string("Zento object\0", 13));
        for (std::size_t i = 13; i < 31; ++i)
            EXPECT_EQ(bytes[i], 0) << "type name filled with zeros at " << i;
        EXPECT_EQ(bytes[31], 6);
        EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 38), "Sample");
        // The bounds start at 31 + 101 = 132 and take two bytes each, low byte first. 10, 20 and
        // 200 fit into the low byte, while the width 300 is 44 + 1 * 256 and needs both.
        EXPECT_EQ(bytes[132], 10);
        EXPECT_EQ(bytes[134], 20);
        EXPECT_EQ(bytes[136] | bytes[137] << 8, 300);
        EXPECT_EQ(bytes[138], 200);
        EXPECT_EQ(bytes[140], 0) << "not shown";
        EXPECT_EQ(bytes[141], 1) << "auto redraw";
        if (c.size == 147) {
            EXPECT_EQ(bytes[142] | bytes[143] << 8 | bytes[144] << 16, 0x123456);
        }
        // The end mark closes both layouts, at offset 146 with the colour and at 142 without it.
        EXPECT_EQ(bytes.back(), framework::section_end);
    }
}

TEST_F(object_file_test, object_file_is_version_and_section)
{
    Tgeneric_zento_object o;
    o.SaveDialog1.file_name = path("bare.z98");
    o.save_configuration();
    const auto bytes = platform::config_stream::from_file(path("bare.z98")).bytes();
    ASSERT_EQ(bytes.size(), 4u + 147u);
    // The version in front is the float 2.31001, whose bit pattern 0x4013D734 is stored low byte
    // first.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{0x34, 0xD7, 0x13, 0x40}));
    {
        // Saving the same object again under the same name replaces the file. Only the record
        // shrinks, by the four colour bytes; the version in front still takes four.
        framework::scoped_write_version v(2.20001f);
        o.save_configuration();
    }
    EXPECT_EQ(platform::config_stream::from_file(path("bare.z98")).size(), 4u + 143u);
    EXPECT_EQ(framework::write_version, framework::program_version);
}

// The caption field has 101 bytes, one for the length and 100 for text, so the last 20 of the 120
// characters are lost. Reaching the end of the stream shows that the cut text did not shift the
// fields behind it.
TEST_F(object_test, long_caption_is_stored_as_its_first_hundred_characters)
{
    Tgeneric_zento_object o;
    std::string caption;
    for (int i = 0; i < 120; ++i)
        caption += static_cast<char>('a' + i % 26);
    o.set_caption(caption);
    auto s = stream_at(framework::program_version, o);
    Tgeneric_zento_object back;
    framework::read_version = framework::program_version;
    back.load_config(s);
    EXPECT_EQ(back.caption(), caption.substr(0, 100));
    EXPECT_TRUE(s.at_end());
}

TEST_F(object_test, caption_characters_round_trip_through_the_code_page)
{
    Tgeneric_zento_object o;
    o.set_caption("Schicht \xC3\xA4\xC3\xB6 \xE2\x82\xAC"); // umlauts and the euro sign
    auto s = stream_at(framework::program_version, o);
    // The caption has 12 characters but 16 bytes in memory, because each umlaut takes two bytes
    // and the euro sign three. The length byte counts the converted characters, not the bytes in
    // memory.
    EXPECT_EQ(s.bytes()[31], 12) << "one byte per character";
    Tgeneric_zento_object back;
    framework::read_version = framework::program_version;
    back.load_config(s);
    EXPECT_EQ(back.caption(), o.caption());
}

TEST_F(object_test, reading_sets_position_flags_and_colour_but_never_shows)
{
    Tgeneric_zento_object o;
    o.set_caption("Read me");
    o.set_bounds(33, 44, 555, 366);
    o.auto_redraw = false;
    o.object_color = 0x00ABCDEF;
    // The object is visible while it is stored, so the record says shown. Loading must only keep
    // that in stored_visible and leave the window hidden; showing it is left to the caller.
    o.show();
    auto s = stream_at(framework::program_version, o);
    o.hide();

    Tgeneric_zento_object back;
    framework::read_version = framework::program_version;
    back.load_config(s);
    EXPECT_EQ(back.caption(), "Read me");
    EXPECT_EQ(back.left(), 33);
    EXPECT_EQ(back.top(), 44);
    EXPECT_EQ(back.width(), 555);
    EXPECT_EQ(back.height(), 366);
    EXPECT_EQ(back.stored_visible, 1);
    EXPECT_FALSE(back.visible());
    EXPECT_FALSE(back.auto_redraw);
    EXPECT_EQ(back.object_color, 0x00ABCDEFu);
}

// With read_version at 2.22 the reader must not expect colour bytes. The new object ends up with
// the button face colour, and the stream is used up exactly, so the end mark was not taken for
// part of a colour.
TEST_F(object_test, stream_of_version_2_22_has_no_colour)
{
    Tgeneric_zento_object o;
    o.object_color = 0x00ABCDEF;
    auto s = stream_at(2.22f, o);
    Tgeneric_zento_object back;
    framework::read_version = 2.22f;
    back.load_config(s);
    EXPECT_EQ(back.object_color, framework::button_face_color);
    EXPECT_TRUE(s.at_end());
}

// On the 1280 x 1024 screen of the fixture, 1500 becomes 1280 / 10 = 128 and 1100 becomes 1024 /
// 10 = 102, rounded down. Each coordinate is compared with its own screen size, and one equal to
// that size stays as it is.
TEST_F(object_test, position_beyond_the_screen_moves_to_a_tenth_of_it)
{
    Tgeneric_zento_object o;
    o.set_bounds(1500, 1100, 300, 200);
    auto s = stream_at(framework::program_version, o);
    Tgeneric_zento_object back;
    framework::read_version = framework::program_version;
    back.load_config(s);
    EXPECT_EQ(back.left(), 128);
    EXPECT_EQ(back.top(), 102);

    o.set_bounds(1280, 1024, 300, 200); // on the edge: not beyond
    auto edge = stream_at(framework::program_version, o);
    back.load_config(edge);
    EXPECT_EQ(back.left(), 1280);
    EXPECT_EQ(back.top(), 1024);
}

TEST_F(object_test, record_that_ends_early_stops_with_a_stream_error)
{
    Tgeneric_zento_object o;
    const auto bytes = stream_at(framework::program_version, o).bytes();
    framework::read_version = framework::program_version;
    // The cuts fall at different fields: nothing at all, one byte short of the type name, just
    // before the caption length, inside the caption, before the visible flag, and with only the
    // end mark missing. Even the last must throw, so a record without its end mark does not count
    // as complete.
    for (std::size_t n : {0u, 30u, 31u, 100u, 140u, 146u}) {
        platform::config_stream cut(
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        Tgeneric_zento_object back;
        EXPECT_THROW(back.load_config(cut), platform::stream_error) << n;
    }
}

// ---- versions ----

TEST(stream_version, thresholds_compare_the_float_with_the_decimal)
{
    using namespace framework;
    // The float of 2.13 lies above 2.13, that of 2.1 and 1.655 below.
    EXPECT_TRUE(version_at_least(2.13f, 2.13L));
    // The same number can be both at least and above its own threshold: the float is about
    // 2.1300001, and the long double keeps the difference. For the same reason 2.1f, about
    // 2.0999999, counts as below 2.1. Thresholds in the readers and writers depend on these exact
    // outcomes.
    EXPECT_TRUE(version_above(2.13f, 2.13L));
    EXPECT_FALSE(version_at_least(2.1f, 2.1L));
    EXPECT_TRUE(version_below(2.1f, 2.1L));
    EXPECT_FALSE(version_at_least(1.655f, 1.655L));
    EXPECT_TRUE(version_at_least(2.23f, 2.23L));
    EXPECT_FALSE(version_at_least(2.22f, 2.23L));
    EXPECT_TRUE(version_at_most(2.0001f, 2.1L));
}

// NaN needs its own case because every ordering comparison with it is false, so a check that only
// rejects values too small or too large would let it through.
TEST(stream_version, readable_versions_are_finite_positive_and_not_newer)
{
    using framework::readable_version;
    EXPECT_TRUE(readable_version(2.31001f));
    EXPECT_TRUE(readable_version(1.0f));
    EXPECT_FALSE(readable_version(2.4f));
    EXPECT_FALSE(readable_version(0.0f));
    EXPECT_FALSE(readable_version(-1.0f));
    EXPECT_FALSE(readable_version(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(readable_version(std::numeric_limits<float>::infinity()));
}

// The version is restored by the destructor of v while the exception unwinds the block. Without
// that, each later save in the process would go on writing the old layout.
TEST(stream_version, lowered_write_version_comes_back_after_a_failed_save)
{
    EXPECT_THROW(
        {
            framework::scoped_write_version v(1.0f);
            EXPECT_EQ(framework::write_version, 1.0f);
            throw platform::stream_error("disk full");
        },
        platform::stream_error);
    EXPECT_EQ(framework::write_version, framework::program_version);
}

// ---- object files ----

TEST_F(object_file_test, loading_refuses_files_it_cannot_read_and_keeps_the_object)
{
    Tgeneric_zento_object o;
    o.set_caption("Kept");
    // Only a version a later program could write is called younger; NaN, 0 or a negative number is damage.
    const struct
    {
        float version;
        const char* message;
    } versions[] = {
        {2.4f, "Error: Object version in file younger than program version!"},
        {0.0f, framework::damaged_version_text.data()},
        {-2.0f, framework::damaged_version_text.data()},
        {std::numeric_limits<float>::quiet_NaN(), framework::damaged_version_text.data()},
        {1e20f, framework::damaged_version_text.data()},
    };
    // Behind the version stands a complete, valid record, so only the version can be the reason
    // for refusing. Had the record been read anyway, the caption would have changed to "Other".
    // The messages are cleared on each pass so that exactly one is expected.
    for (const auto& [v, message] : versions) {
        platform::config_stream s;
        s.write_float32(v);
        Tgeneric_zento_object other;
        other.set_caption("Other");
        other.store_config(s);
        s.save_to_file(path("new.z98"));
        host().clear_messages();
        o.OpenDialog1.file_name = path("new.z98");
        EXPECT_FALSE(o.load_configuration());
        EXPECT_EQ(message_texts(), std::vector<std::string>{message}) << v;
        EXPECT_EQ(o.caption(), "Kept");
    }
}

// The fixture sets read_version to 0, so finding the program version there afterwards shows that
// the load took it from the file. The cursor must be the arrow again once both operations are
// done.
TEST_F(object_file_test, object_file_round_trip_at_the_program_version)
{
    Tgeneric_zento_object o;
    o.set_caption("Round trip");
    o.object_color = 0x000000FF;
    o.SaveDialog1.file_name = path("trip.z98");
    o.save_configuration();
    Tgeneric_zento_object back;
    back.OpenDialog1.file_name = path("trip.z98");
    back.load_configuration();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(back.caption(), "Round trip");
    EXPECT_EQ(back.object_color, 0x000000FFu);
    EXPECT_EQ(framework::read_version, framework::program_version);
    EXPECT_EQ(host().cursor(), platform::cursor_shape::arrow);
}

/// An object whose own level fails half-way through writing.
class failing_object : public Tgeneric_zento_object
{
  public:
    // The base level writes its whole record before the throw, so the stream already holds
    // plausible data when the save fails.
    void store_config(platform::config_stream& s) override
    {
        Tgeneric_zento_object::store_config(s);
        throw platform::stream_error("cannot write");
    }
};

// The error must leave save_configuration, yet the file from the first save has to keep its bytes.
// The folder may hold just that one entry, and the cursor must be reset on the way out through the
// exception too.
TEST_F(object_file_test, failed_save_leaves_the_old_file)
{
    Tgeneric_zento_object good;
    good.SaveDialog1.file_name = path("keep.z98");
    good.save_configuration();
    const auto before = platform::config_stream::from_file(path("keep.z98")).bytes();

    failing_object bad;
    bad.SaveDialog1.file_name = path("keep.z98");
    EXPECT_THROW(bad.save_configuration(), platform::stream_error);
    EXPECT_EQ(platform::config_stream::from_file(path("keep.z98")).bytes(), before);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file left behind";
    EXPECT_EQ(host().cursor(), platform::cursor_shape::arrow);
}

TEST_F(object_file_test, error_in_a_menu_load_reaches_the_error_box)
{
    platform::config_stream s;
    s.write_float32(framework::program_version);
    // Forty bytes cover the 31 of the type name and only 9 of the 101 caption bytes. The stream
    // error from the load must end as one message on the menu path instead of leaving click_menu
    // as an exception.
    s.write_bytes(std::string(40, 'x')); // a record cut short
    s.save_to_file(path("short.z98"));
    Tgeneric_zento_object o;
    host().script_text(path("short.z98"));
    ASSERT_TRUE(platform::click_menu(o, "File/Open..."));
    ASSERT_EQ(message_texts().size(), 1u);
    EXPECT_EQ(host().cursor(), platform::cursor_shape::arrow);
}

// ---- text fields ----

TEST(stream_strings, short_texts_keep_their_field_size)
{
    for (std::size_t field : {31u, 101u}) {
        platform::config_stream s;
        // The 300 characters are cut to field - 1, that is 30 or 100, because the first byte holds
        // the length. The second text then starts exactly at offset field, which fails if the
        // first one spills over.
        framework::write_short_string(s, std::string(300, 'q'), field);
        framework::write_short_string(s, "ab", field);
        ASSERT_EQ(s.size(), 2 * field);
        EXPECT_EQ(s.bytes()[0], field - 1);
        // The second field has its length at offset field and "ab" in the two bytes after it, so
        // field + 3 is the first fill byte.
        EXPECT_EQ(s.bytes()[field + 3], 0) << "zeros behind the text";
        platform::config_stream r(s.bytes());
        EXPECT_EQ(framework::read_short_string(r, field), std::string(field - 1, 'q'));
        EXPECT_EQ(framework::read_short_string(r, field), "ab");
    }
}

TEST(stream_strings, damaged_length_byte_stays_inside_its_field)
{
    std::vector<std::uint8_t> bytes(31, 'z');
    // A length of 200 cannot fit into a field of 31 bytes, so the reader limits it to 30. The 7
    // appended behind the field must be the next byte read; otherwise the reader would have run
    // into the following data.
    bytes[0] = 200;
    bytes.push_back(7);
    platform::config_stream r(bytes);
    EXPECT_EQ(framework::read_short_string(r, 31), std::string(30, 'z'));
    EXPECT_EQ(r.read_byte(), 7);
}

TEST(stream_strings, type_names_are_zero_terminated_and_filled)
{
    platform::config_stream s;
    framework::write_type_name(s, "Single data column field");
    framework::write_type_name(s, std::string(40, 'T'));
    ASSERT_EQ(s.size(), 62u);
    EXPECT_EQ(s.bytes()[30], 0);
    EXPECT_EQ(s.bytes()[61], 0) << "at most 30 characters";
    // Reading a type name stops at the first zero, here after five characters, and ignores what
    // fills the rest of the field.
    std::vector<std::uint8_t> garbage(31, 'g');
    garbage[5] = 0;
    platform::config_stream r(s.bytes());
    EXPECT_EQ(framework::read_type_name(r), "Single data column field");
    EXPECT_EQ(framework::read_type_name(r), std::string(30, 'T'));
    platform::config_stream g(garbage);
    EXPECT_EQ(framework::read_type_name(g), "ggggg");
}

} // namespace
