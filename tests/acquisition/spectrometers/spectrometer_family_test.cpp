/*
 * Checks the registered spectrometer types through the list that owns them: recordings, renaming,
 * and the record each one stores and loads. The type name at the head of a record selects the
 * class to create on loading, and the remaining fields follow in a fixed order. Which fields are
 * present depends on a file version held in global state, so a test sets the read version before
 * load_action and the write version before storing. Records are compared byte for byte, so a moved
 * or resized field fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/spectrometers/file_import_spectrometer.h"
#include "acquisition/spectrometers/register_spectrometers.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/stream_strings.h"
#include "platform/errors.h"

namespace {

using acquisition::generic_spectrometer;
using zento_test::field;
using zento_test::le32;
using zento_test::operator+;

class spectrometer_family : public zento_test::acquisition_test
{
};

// Expected recordings of one type; names[0] belongs to recording 1, since recordings count from 1.
struct member_case
{
    const char* type;
    std::int32_t recordings;
    std::vector<std::string> names;
};

// Written out by hand rather than taken from the factory, so a renamed type or recording shows up
// as a failure.
const member_case members[] = {
    {"Dummy spectrometer", 2, {"First", "Second"}},
    {"File import", 1, {"Imported spectrum"}},
    {"Qvalumina reflectance", 1, {"Reflectance"}},
    {"Qvalumina transmittance", 1, {"Transmittance"}},
};

TEST_F(spectrometer_family, every_member_has_its_recordings_and_reads_back_its_record)
{
    // Goes through the factory's own names, so a newly registered type is covered without an entry
    // in the table above.
    for (const std::string& type : acquisition::spectrometer_factory().type_names()) {
        SCOPED_TRACE(type);
        generic_spectrometer& s = add(type);
        EXPECT_EQ(s.type_name, type);
        EXPECT_EQ(s.name, "Dummy name");
        EXPECT_EQ(s.color, 0xC0C0C0u);
        // Both neighbours of the valid range 1 to recordings give an empty name instead of
        // failing.
        EXPECT_EQ(s.recording_name(0), "");
        EXPECT_EQ(s.recording_name(s.recordings + 1), "");
        for (std::int32_t r = 1; r <= s.recordings; ++r) {
            EXPECT_NE(s.recording_name(r), "");
            layers::spectrometer_recording rec;
            rec.values.assign(3, 9.0f);
            ASSERT_TRUE(s.get_recording(r, rec));
            EXPECT_GT(rec.values.size(), 1u);
            for (float v : rec.values)
                EXPECT_TRUE(std::isfinite(v));
        }
        s.set_cell_text(1, "renamed " + type);
        s.color = 0x123456;
        const auto bytes = item_bytes(list.index_of_spectrometer(&s), framework::program_version);
        acquisition::Tspectrometer_list copy(&main);
        platform::config_stream in(bytes);
        // load_action takes the version from this global, not from the stream, so it must be set
        // first.
        framework::read_version = framework::program_version;
        copy.load_action(0, in);
        // Every byte must be consumed, or the next record in a real file would be read from the
        // wrong position.
        EXPECT_EQ(in.remaining(), 0u);
        ASSERT_EQ(copy.item_count(), 1);
        EXPECT_EQ(copy.spectrometer(0)->name, "renamed " + type);
        EXPECT_EQ(copy.spectrometer(0)->color, 0x123456u);
        framework::scoped_write_version v(framework::program_version);
        platform::config_stream again;
        copy.store_action(0, again);
        // Storing the copy again also covers fields that the name and colour checks do not look
        // at.
        EXPECT_EQ(again.bytes(), bytes);
    }
    for (const member_case& m : members) {
        // Looked up first, so a missing type ends the test with its name before add is called for
        // it.
        const auto* make = acquisition::spectrometer_factory().find(m.type);
        ASSERT_NE(make, nullptr) << m.type;
        generic_spectrometer& s = add(m.type);
        EXPECT_EQ(s.recordings, m.recordings) << m.type;
        for (std::size_t r = 0; r < m.names.size(); ++r)
            EXPECT_EQ(s.recording_name(std::int32_t(r + 1)), m.names[r]) << m.type;
    }
}

TEST_F(spectrometer_family, dummy_records_are_byte_exact_with_and_without_the_colour)
{
    generic_spectrometer& s = add("Dummy spectrometer");
    s.set_cell_text(1, "Sample A");
    // 31 bytes of type name and 61 of spectrometer name, 92 in all; the newer version appends 4
    // bytes of colour.
    const auto head = field("Dummy spectrometer", 31, false) + field("Sample A", 61, true);
    EXPECT_EQ(item_bytes(0, 2.31001f), head + le32(0xC0C0C0));
    EXPECT_EQ(item_bytes(0, 2.20001f), head);

    // A file stamped 2.26 has no colour: the default stays.
    platform::config_stream in(head);
    // With a version that expects a colour, the load would look for 4 more bytes after the end of
    // this stream.
    framework::read_version = 2.26f;
    acquisition::Tspectrometer_list other(&main);
    other.load_action(0, in);
    EXPECT_EQ(other.spectrometer(0)->color, 0xC0C0C0u);
    EXPECT_EQ(other.spectrometer(0)->name, "Sample A");
}

TEST_F(spectrometer_family, names_are_cut_to_sixty_characters_and_only_column_one_renames)
{
    generic_spectrometer& s = add("Qvalumina reflectance");
    const std::string long_name(70, 'x');
    // A refused column returns false and leaves the name as it was.
    EXPECT_FALSE(s.set_cell_text(2, "typed"));
    EXPECT_EQ(s.name, "Dummy name");
    EXPECT_TRUE(s.set_cell_text(1, long_name));
    EXPECT_EQ(s.name, std::string(60, 'x'));
    const auto bytes = item_bytes(0, 2.31001f);
    // The name field starts after the 31-byte type name. Its 61 bytes are a length byte and 60
    // characters, which is why 70 characters are cut to 60.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 31, bytes.begin() + 92),
              field(std::string(60, 'x'), 61, true));
    // Its window carries the name and follows renames.
    auto& window = dynamic_cast<acquisition::window_spectrometer&>(s).window();
    EXPECT_EQ(window.caption(), std::string(60, 'x'));
    // This edit goes through the list, which also marks itself as changed.
    list.gridSetEditText(1, 1, "Line 2");
    EXPECT_EQ(window.caption(), "Line 2");
    EXPECT_EQ(list.changed, 1);
}

TEST_F(spectrometer_family, damaged_heads_stop_the_load)
{
    struct damage_case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto too_long = field("Dummy spectrometer", 31, false) + field("x", 61, true);
    // Byte 31 is the length byte of the name; 61 is one more than the field can hold.
    too_long[31] = 61;
    const damage_case cases[] = {
        {"name length 61", too_long},
        {"unknown type", field("Laser", 31, false) + field("x", 61, true)},
        {"cut short", field("Dummy spectrometer", 31, false) + field("x", 20, true)},
    };
    for (const damage_case& c : cases) {
        acquisition::Tspectrometer_list other(&main);
        platform::config_stream in(c.bytes);
        // This version has no colour field, so the heads are rejected for the damage itself and
        // not for a missing colour. In the last case the name has 20 of its 61 bytes.
        framework::read_version = 2.2f;
        EXPECT_THROW(other.load_action(0, in), platform::stream_error) << c.what;
    }
}

TEST_F(spectrometer_family, the_dummy_offers_random_levels_and_zeros_beyond_its_recordings)
{
    generic_spectrometer& s = add("Dummy spectrometer");
    struct recording_case
    {
        std::int32_t index;
        float low, high;
    };
    // Index 3 lies beyond the two recordings, yet the call succeeds and delivers 200 zeros over
    // the same 400 to 700 range.
    for (const recording_case& c : {recording_case{1, 0.3f, 0.31f}, {2, 0.5f, 0.6f}, {3, 0.0f, 0.0f}}) {
        layers::spectrometer_recording r;
        ASSERT_TRUE(s.get_recording(c.index, r));
        EXPECT_EQ(r.xmin, 400);
        EXPECT_EQ(r.xmax, 700);
        EXPECT_EQ(r.unit, framework::spectral_units::nanometre);
        ASSERT_EQ(r.values.size(), 200u);
        for (float v : r.values) {
            EXPECT_GE(v, c.low) << c.index;
            EXPECT_LE(v, c.high) << c.index;
        }
    }
    s.edit();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Dummy spectrometer: Nothing to edit!"});
}

TEST_F(spectrometer_family, the_file_import_keeps_its_file_filter_and_spectrum)
{
    auto& s = static_cast<acquisition::file_import_spectrometer&>(add("File import"));
    framework::Tgeneric_y_field& w = s.window();
    EXPECT_EQ(w.no_points, 100);
    EXPECT_EQ(w.xmin, 200);
    EXPECT_EQ(w.xmax, 2500);
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::nanometre);
    // 304 characters, more than a one-byte length can count, so the name needs the long string
    // form.
    w.Importdialog.file_name = std::string(300, 'f') + ".std";
    w.Importdialog.filter_index = 3;
    w.y_values[4] = 0.25f;

    const auto bytes = item_bytes(0, 2.31001f);
    // The record built by hand in its storing order: type name, name, colour, file name, filter
    // index, then the window's own data. It is declared outside the block because it is needed
    // after the version guard has ended.
    platform::config_stream expected;
    {
        framework::scoped_write_version v(2.31001f);
        framework::write_type_name(expected, "File import");
        framework::write_short_string(expected, "Dummy name", 61);
        expected.write_int32(0xC0C0C0);
        framework::write_long_string(w.Importdialog.file_name, expected);
        expected.write_int32(3);
        w.store_config(expected);
    }
    EXPECT_EQ(bytes, expected.bytes());

    acquisition::Tspectrometer_list other(&main);
    platform::config_stream in(bytes);
    framework::read_version = 2.31001f;
    other.load_action(0, in);
    // The cast relies on the stored type name having created the same class again.
    auto& copy = static_cast<acquisition::file_import_spectrometer&>(*other.spectrometer(0));
    EXPECT_EQ(copy.window().Importdialog.file_name, w.Importdialog.file_name);
    EXPECT_EQ(copy.window().Importdialog.filter_index, 3);
    layers::spectrometer_recording r;
    copy.get_recording(1, r);
    EXPECT_EQ(r.values.size(), 100u);
    EXPECT_EQ(r.values[4], 0.25f);
    // r still holds the spectrum of recording 1, so this also shows that old values are replaced
    // by zeros.
    copy.get_recording(2, r);
    EXPECT_EQ(r.values, std::vector<float>(100, 0.0f));
}

} // namespace
