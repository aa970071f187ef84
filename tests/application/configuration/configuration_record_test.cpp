// The main window's record over the versions it writes, against the table of which rows each version
// holds; borderline stamps; round trips; damaged files that must leave the open configuration as it
// was; the password slot.
#include <bit>
#include <filesystem>
#include <cstring>
#include <functional>
#include <limits>

#include "application/configuration/password_slot.h"
#include "application/main_window/main_window_fixture.h"
#include "framework/fitting/fit_parameter.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/stream_strings.h"
#include "layers/distributions/distribution_list.h"
#include "layers/distributions/electric_field_distribution.h"
#include "layers/spectra/spectra_list.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/files.h"

namespace zento_test {
namespace {

using application::TZENTO_98_main;
using bytes = std::vector<std::uint8_t>;

// 29 characters: the mark \x01, 14 letters and 14 equal signs. With its length byte it takes 30 of
// the 31 bytes of the password slot. The escape ends at the s, as that is no hex digit.
const std::string verifier = "\x01saltsaltsecret==============";

/// Distinctive values in every field of the main window's own rows.
void fill_fields(TZENTO_98_main& m, part_doubles& parts)
{
    // The button flags mostly alternate, so two neighbours written in the wrong order change the
    // bytes. The values set here appear again as literals in expected_file; change both together.
    m.edit_password = verifier;
    m.show_method_button = 0;
    m.show_acquire_button = 1;
    m.show_import_button = 0;
    m.show_start_button = 1;
    m.show_export_button = 0;
    m.show_workbook_button = 1;
    m.show_view_button = 0;
    m.show_autoscale_button = 0;
    m.menu_visible_at_start = 1;
    m.show_sliders_after_loading = 1;
    m.show_spectra_after_loading = 0;
    // One shown and one hidden slider: the record holds a range for the first, but just a zero for
    // the second.
    parts.fit_parameters->sliders = {{true, {10, 20}}, {false, {30, 40}}};
    parts.fp_sets->add_set(11);
    parts.fp_sets->add_set(12);
    m.fp_set_timer.set_interval(750);
    // These limits and those of the animation are binary fractions, so they are exact as floats
    // and survive a round trip unchanged. The two groups differ, so a mix-up shows.
    m.variation_min = 0.25f;
    m.variation_max = 0.75f;
    m.variation_no_points = 7;
    m.fluctuation_repetitions = 33;
    m.rating_thresholds = {1, 2, 3, 4, 5};
    m.rating_descriptions = {"a", "bb", "ccc", "dddd", "eeeee"};
    m.rating_shown = 0;
    m.sample_id = "S-17";
    m.rating_text = "rated";
    m.user_name_text = "operator";
    m.status_panel->hide();
    m.reserved_values = {7, 8, 9};
    // Must differ from the default folder, which would be stored as an empty text.
    m.database_path = "/elsewhere/db";
    m.animation_timer.set_interval(250);
    m.animation_min = 0.125f;
    m.animation_max = 0.875f;
    m.animation_no_points = 5;
    m.save_acquired_spectra = 1;
    m.sync_batch_right = 1;
    m.sync_batch_bottom = 0;
    m.batch_on_top = 1;
}

/// The rows each written version holds (1-based row numbers of the record's table).
bool row_present(int row, float version)
{
    // Comparing floats for equality works here because callers pass the same literals. Version 1.0
    // has rows 1, 2, 3, 5, 6 and 15; 2.0001 matches none of the three flags and has rows 1 to 15
    // without row 3; 2.20001 goes on to row 31 and 2.31001 to row 33.
    const bool v231 = version == 2.31001f, v220 = version == 2.20001f, v10 = version == 1.0f;
    // Rows 3 and 4 exclude each other: version 1.0 stores a single layer stack, the later ones
    // store the whole list.
    if (row == 3) return v10;
    if (row == 1 || row == 2 || row == 5 || row == 6 || row == 15) return true;
    if (row == 4 || (row >= 7 && row <= 14)) return !v10;
    if (row >= 16 && row <= 31) return v231 || v220;
    return v231; // rows 32 and 33
}

/// A free fit parameter bound to nothing, as the record stores it.
void unbound_parameter(platform::config_stream& s)
{
    // Five integers, 20 bytes, precede the parameter's own data.
    for (std::int32_t v : {-1, -1, -1, -1, 0})
        s.write_int32(v);
    framework::fit_parameter p;
    p.store(s);
}

/// The file the table describes: the lists' sections as the lists write them, the main window's own
/// rows byte by byte. `present` says which rows the stamp holds.
bytes expected_file(TZENTO_98_main& m, float stamp, const std::function<bool(int)>& present)
{
    // The sections written by the lists depend on the global write version, so this object has to
    // live until the last row is written.
    framework::scoped_write_version version(stamp);
    platform::config_stream s;
    // The stamp fills the first four bytes of the file; the damage test overwrites exactly these.
    s.write_float32(stamp);
    // Runs the writer at once or skips it, so the order of the calls below is the order of the
    // bytes in the file.
    const auto rows = [&](int row, const std::function<void()>& write) {
        if (present(row)) write();
    };
    // The qualified name calls the base class version. A plain call would go to the main window's
    // own store_config, the very code under test.
    rows(1, [&] { m.Tgeneric_zento_object::store_config(s); });
    rows(2, [&] { m.materials->store_config(s); });
    // Just the first stack, which is why a save in this layout needs at least one.
    rows(3, [&] { m.layer_stacks->stack(0)->store_config(s); });
    rows(4, [&] {
        m.master_parameters->window().store_config(s);
        m.views->window().store_config(s);
        m.layer_stacks->store_config(s);
    });
    rows(5, [&] { m.spectra->store_config(s); });
    rows(6, [&] { m.fit_parameters->window().store_config(s); });
    // The interval of the set timer follows directly after the sets.
    rows(7, [&] {
        m.fp_sets->window().store_config(s);
        s.write_int32(750);
    });
    // A fixed slot of 31 bytes: the length 29, the 29 characters and one zero as filling.
    rows(8, [&] {
        s.write_byte(29);
        s.write_bytes(verifier);
        s.write_byte(0);
    });
    // The seven buttons from Method to View in the order of fill_fields. Autoscale and Menu have
    // rows of their own, 10 and 11.
    rows(9, [&] {
        for (std::uint8_t b : {0, 1, 0, 1, 0, 1, 0})
            s.write_byte(b);
    });
    rows(10, [&] { s.write_byte(0); });
    rows(11, [&] { s.write_byte(1); });
    // Sliders first, then spectra after loading.
    rows(12, [&] {
        s.write_byte(1);
        s.write_byte(0);
    });
    // The first slider writes 1 and its range 10 to 20. The hidden one writes 0 alone, so its 30
    // and 40 must not turn up in the file.
    rows(13, [&] {
        for (std::int32_t v : {1, 10, 20, 0})
            s.write_int32(v);
    });
    rows(14, [&] { m.distributions->store_config(s); });
    rows(15, [&] { s.write_byte(1); });
    rows(16, [&] {
        s.write_float32(0.25f);
        s.write_float32(0.75f);
        s.write_int32(7);
    });
    rows(17, [&] { unbound_parameter(s); });
    rows(18, [&] { s.write_int32(0); });
    rows(19, [&] { s.write_int32(33); });
    rows(20, [&] {
        for (float t : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
            s.write_float32(t);
    });
    rows(21, [&] {
        for (const char* d : {"a", "bb", "ccc", "dddd", "eeeee"})
            framework::write_long_string(d, s);
    });
    rows(22, [&] { s.write_byte(0); });
    rows(23, [&] {
        for (const char* t : {"S-17", "rated", "operator"})
            framework::write_long_string(t, s);
    });
    rows(24, [&] { s.write_float32(-1.0f); });
    rows(25, [&] {
        for (std::int32_t v : {7, 8, 9})
            s.write_int32(v);
    });
    rows(26, [&] { s.write_byte(0); });
    rows(27, [&] { s.write_byte(0); });
    // The path as it stands, since it is not the default folder.
    rows(28, [&] { framework::write_long_string("/elsewhere/db", s); });
    // Same shape as rows 16 and 17, limits, number of points and a parameter, but with the timer
    // interval in front.
    rows(29, [&] {
        s.write_int32(250);
        s.write_float32(0.125f);
        s.write_float32(0.875f);
        s.write_int32(5);
        unbound_parameter(s);
    });
    rows(30, [&] { m.spectrometers->window().store_config(s); });
    rows(31, [&] { s.write_byte(1); });
    rows(32, [&] { m.functions->window().store_config(s); });
    // Right, bottom, on top. This is the one row that separates a file stamped 2.31 from one
    // stamped 2.31001.
    rows(33, [&] {
        for (std::uint8_t b : {1, 0, 1})
            s.write_byte(b);
    });
    return s.bytes();
}

/// The offset of the first byte that differs (the shorter size when one is a prefix of the other).
std::size_t first_difference(const bytes& a, const bytes& b)
{
    // For equal inputs this is their common size, so the result marks a difference only where the
    // comparison has already failed.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

// Adds a window filled with known values and raw file writing to the main window fixture.
class configuration_test : public main_window_test
{
  protected:
    // The reference belongs to the window held in main and is dead after main.reset(); tests that
    // loop must fetch a new one each time.
    TZENTO_98_main& filled()
    {
        TZENTO_98_main& m = start();
        fill_fields(m, parts);
        return m;
    }
    // Built from iterators, so zero bytes inside the content are kept. Returns the path, ready for
    // load.
    std::string write_file(const std::string& name, const bytes& content)
    {
        return folder.write(name, std::string(content.begin(), content.end()));
    }
};

// The bit patterns pin the exact singles, because a stamp is stored as a float. For .zn2 the
// filter picks the version, 1 for the present one, 2 for 2.20001 and 3 for 2.0001. The extension
// .z98 means 1.0 in either case of letters, but it counts on the file name only: a folder called
// d.z98 leaves the choice to the filter.
TEST_F(configuration_test, the_written_versions_are_the_singles_of_their_decimals)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(2.20001f), 0x400CCCF7u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(2.0001f), 0x400001A3u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(framework::program_version), 0x4013D734u);
    EXPECT_EQ(application::configuration_version_for("a.zn2", 1), framework::program_version);
    EXPECT_EQ(application::configuration_version_for("a.zn2", 2), 2.20001f);
    EXPECT_EQ(application::configuration_version_for("a.zn2", 3), 2.0001f);
    EXPECT_EQ(application::configuration_version_for("/d.zn2/A.Z98", 1), 1.0f);
    EXPECT_EQ(application::configuration_version_for("/d.z98/a", 2), 2.20001f);
}

// Compares a save in each layout byte by byte with the file built from the table. The last case
// passes filter 1 with a .z98 name, so there the extension has to win.
TEST_F(configuration_test, record_table_over_the_written_versions)
{
    struct version_case
    {
        float version;
        const char* file;
        int filter;
    };
    for (const version_case& c : {version_case{2.31001f, "a.zn2", 1}, version_case{2.20001f, "b.zn2", 2},
                                  version_case{2.0001f, "c.zn2", 3}, version_case{1.0f, "d.z98", 1}}) {
        SCOPED_TRACE(c.file);
        TZENTO_98_main& m = filled();
        // Built from the same window that is saved next, since the lists' sections are taken from
        // its present state.
        const bytes expected = expected_file(m, c.version, [&](int row) { return row_present(row, c.version); });
        const bytes saved = saved_bytes(c.file, c.filter);
        EXPECT_EQ(saved, expected) << "first difference at " << first_difference(saved, expected);
        // The save switches the global write version for old layouts and must put it back, or
        // later writes would use the old layout.
        EXPECT_EQ(framework::write_version, framework::program_version);
        // An old layout keeps the sets in memory.
        EXPECT_EQ(parts.fp_sets->set_count(), 2);
        EXPECT_TRUE(message_texts().empty());
        // Closes the window, so the next version starts from a freshly filled one.
        main.reset();
    }
}

// Saves, loads into a new window and saves again under the same name and filter. Equal bytes show
// that no stored value is lost or altered on the way, whatever the layout; the single fields are
// then checked in memory.
TEST_F(configuration_test, save_load_save_gives_the_same_bytes_and_the_fields_back)
{
    const std::string database = folder.path() + "/db";
    for (const char* sub : {"materials", "coatings", "substrates"})
        std::filesystem::create_directories(database + "/" + sub);
    for (int filter : {1, 2, 3}) {
        SCOPED_TRACE(filter);
        TZENTO_98_main& m = filled();
        // Replaces the made-up path of fill_fields by a folder that exists with its three
        // subfolders.
        m.database_path = database;
        // Recalculated (the spectra title their axes) and saved once, so that the caption names the file.
        m.update_data();
        m.update_plot();
        saved_bytes("round.zn2", filter);
        const bytes first = saved_bytes("round.zn2", filter);
        // The second window must get its values from the file, so the filled one is closed first.
        main.reset();
        TZENTO_98_main& again = start();
        parts.fit_parameters->sliders.resize(2); // the slider rows follow the list's parameters
        load(folder.file("round.zn2"));
        EXPECT_EQ(message_texts(), std::vector<std::string>{});
        const bytes second = saved_bytes("round.zn2", filter);
        EXPECT_EQ(second, first) << "first difference at " << first_difference(second, first) << " of " << first.size();
        // Filter 3 writes the layout that ends at row 15, so the sample id, the status panel and
        // the database path are not in the file. The password in row 8 is in all three layouts.
        if (filter != 3) {
            EXPECT_EQ(again.sample_id, "S-17");
            EXPECT_FALSE(again.status_panel->visible());
            EXPECT_EQ(again.database_path, database);
        }
        EXPECT_EQ(again.edit_password, verifier);
        // Only the slider at index 0 was stored as shown, so only that one is created again.
        EXPECT_EQ(parts.fit_parameters->created, std::vector<std::int32_t>{0});
        EXPECT_EQ(again.caption(), "ZENTO " + folder.file("round.zn2"));
        main.reset();
    }
}

// The workbook blocks carry the time they were written, so their content is compared, not their bytes.
TEST_F(configuration_test, both_workbooks_come_back_with_the_configuration)
{
    TZENTO_98_main& m = filled();
    // Both flags are set before the save, so that the file carries the contents of the two books.
    m.store_workbook = 1;
    m.store_batch_control = 1;
    m.workbook->write_cell_text("Fit results", 2, 3, "kept");
    m.batch_control->window().write_cell_number("Results", 4, 5, 2.5);
    saved_bytes("books.zn2");
    // Changed after the save, so the old contents can come back from the file alone.
    m.workbook->write_cell_text("Fit results", 2, 3, "changed");
    m.batch_control->window().write_cell_number("Results", 4, 5, 0);
    load(folder.file("books.zn2"));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(m.workbook->read_cell_text("Fit results", 2, 3), "kept");
    EXPECT_EQ(m.batch_control->window().read_cell_number("Results", 4, 5), 2.5);
}

// Filter 2 stops at row 31. The animation points return from 99 to the stored 5, while the batch
// placement, which would be row 33, is not kept from the open window but set to 0, even though
// both flags were 1 before the load.
TEST_F(configuration_test, filter_two_keeps_spectrometers_and_animation_but_not_functions_or_batch_placement)
{
    TZENTO_98_main& m = filled();
    saved_bytes("two.zn2", 2);
    m.sync_batch_right = 1;
    m.animation_no_points = 99;
    load(folder.file("two.zn2"));
    EXPECT_EQ(m.sync_batch_right, 0);
    EXPECT_EQ(m.batch_on_top, 0);
    EXPECT_EQ(m.animation_no_points, 5);
    EXPECT_EQ(m.save_acquired_spectra, 1);
}

TEST_F(configuration_test, borderline_stamps_read_the_rows_their_tests_allow)
{
    struct stamp_case
    {
        float stamp;
        std::function<bool(int)> present;
    };
    const std::vector<stamp_case> cases = {
        {2.31f, [](int row) { return row != 3 && row != 33; }},
        {2.1f, [](int row) { return row != 3 && row < 16; }},
    };
    for (const stamp_case& c : cases) {
        SCOPED_TRACE(c.stamp);
        TZENTO_98_main& m = filled();
        const std::string path = write_file("stamp.zn2", expected_file(m, c.stamp, c.present));
        m.sync_batch_right = 1;
        m.sample_id = "before";
        load(path);
        EXPECT_TRUE(message_texts().empty());
        // Absent in both files, so the flag set to 1 above must be reset.
        EXPECT_EQ(m.sync_batch_right, 0);
        // A missing row 23 is treated differently from a missing row 33: the sample id of the open
        // window stays. With 2.31 the file supplies S-17, with 2.1 the text before remains.
        EXPECT_EQ(m.sample_id, c.stamp > 2.2f ? "S-17" : "before");
        main.reset();
    }
}

// Loads one damaged file after another into the same open window. After each, the window must save
// to the same bytes as before, so a partly read file may leave no trace.
TEST_F(configuration_test, a_damaged_file_shows_its_message_and_changes_nothing)
{
    TZENTO_98_main& m = filled();
    // Puts a distribution into the good file, because one of the cases below has to find and spoil
    // its type name.
    m.distributions->new_item(layers::field_distribution_type_name);
    const bytes good = saved_bytes("good.zn2", 1);
    // Overwrites the first match in a copy of the good file. The replacement must be as long as
    // the text searched for, so that all later offsets stay and the type name is the only damage.
    const auto patched = [&](const std::string& what, const std::string& with) {
        bytes b = good;
        const auto it = std::search(b.begin(), b.end(), what.begin(), what.end());
        EXPECT_NE(it, b.end()) << what;
        if (it != b.end()) std::copy(with.begin(), with.end(), it);
        return b;
    };
    const auto cut = [&](std::size_t n) { return bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    // Replaces the stamp in the first four bytes and leaves the rest intact, so the version alone
    // decides.
    const auto with_version = [&](float version) {
        bytes b = good;
        std::memcpy(b.data(), &version, 4);
        return b;
    };
    const bytes newer = with_version(2.4f);
    const std::string text = "This is a plain text file, no configuration.\r\n";
    struct damage
    {
        const char* what;
        bytes file;
        bool younger = false; // the only damage that may be called a file of a later program
    };
    // The names carry their closing zero and an explicit length, as a string built from a plain
    // literal would end before it. In the password case the length byte 29 becomes 200, more than
    // the 30 characters the slot can hold. The text file starts with This, which read as a
    // little-endian float is about 1.8e31: larger than any version, yet it must not be called
    // younger. NaN compares false with every number, so a check for too small or too large does
    // not catch it.
    const std::vector<damage> cases = {
        {"cut in the head", cut(6)},
        {"cut at a third", cut(good.size() / 3)},
        {"cut at two thirds", cut(good.size() * 2 / 3)},
        {"cut before the last byte", cut(good.size() - 1)},
        {"unknown material type", patched(std::string("Vacuum\0", 7), std::string("Vacuxx\0", 7))},
        {"unknown spectrum type", patched(std::string("R,T,ATR\0", 8), std::string("R,T,XXX\0", 8))},
        {"unknown distribution type", patched(std::string(layers::field_distribution_type_name) + '\0',
                                              "Electric field distributiox" + std::string(1, '\0'))},
        {"password slot length 200", patched("\x1d\x01saltsalt", "\xc8\x01saltsalt")},
        {"a newer version", newer, true},
        {"a text file", bytes(text.begin(), text.end())},
        {"version NaN", with_version(std::numeric_limits<float>::quiet_NaN())},
        {"version 0", with_version(0.0f)},
        {"version -1", with_version(-1.0f)},
        {"version infinite", with_version(std::numeric_limits<float>::infinity())},
    };
    // Set after the good file was written and different from it, S-17 and 1 there, so a value that
    // leaks from a damaged file shows.
    m.sample_id = "open";
    m.sync_batch_right = 0;
    m.workbook->write_cell_text("Fit results", 1, 1, "open book");
    saved_bytes("before.zn2"); // the caption in the record names this file from now on
    const bytes before = saved_bytes("before.zn2");
    const std::string caption = m.caption();
    for (const damage& d : cases) {
        SCOPED_TRACE(d.what);
        host().clear_messages();
        load(write_file("damaged.zn2", d.file));
        // The list's warning may come before the error that ends the read.
        EXPECT_FALSE(message_texts().empty());
        // Saved under the name the caption already carries, otherwise the record would differ by
        // the name alone.
        const bytes after = saved_bytes("before.zn2");
        EXPECT_EQ(after, before) << "first difference at " << first_difference(after, before) << " of " << before.size();
        // The cell is checked separately from the comparison of the saved bytes.
        EXPECT_EQ(m.workbook->read_cell_text("Fit results", 1, 1), "open book");
        EXPECT_EQ(m.caption(), caption);
        EXPECT_EQ(m.sample_id, "open");
        bool called_younger = false;
        for (const auto& t : message_texts())
            called_younger = called_younger || t.find("younger") != std::string::npos;
        // Just the stamp 2.4, above the present 2.31001, may be blamed on a later program; the
        // other damages need a different message.
        EXPECT_EQ(called_younger, d.younger) << message_texts().front();
    }
}

// Follows the user's steps: open a good file, try to open a bad one, then save. The save must go
// to the good file, so the name in the open dialog has to return to it after the failure.
TEST_F(configuration_test, open_then_save_after_a_failed_load_leaves_the_failed_file_as_it_was)
{
    TZENTO_98_main& m = filled();
    const bytes good = saved_bytes("good.zn2", 1);
    load(folder.file("good.zn2"));
    ASSERT_EQ(m.OpenDialog1.file_name, folder.file("good.zn2"));
    const std::string caption = m.caption();
    m.Save1Click();
    // Read after a first save from the open window, as this is what every later save has to
    // reproduce.
    const std::string reference = temp_folder::read(folder.file("good.zn2"));
    const std::string text = "not a configuration";
    struct failing
    {
        const char* what;
        bytes file;
    };
    const failing cases[] = {
        {"cut at a half", bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"a text file", bytes(text.begin(), text.end())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string failed = write_file("failed.zn2", c.file);
        host().clear_messages();
        host().script_file(failed, 1);
        m.Open1Click();
        EXPECT_FALSE(message_texts().empty());
        // The dialog had taken the name of the failed file when it was chosen. If it stayed, the
        // save below would overwrite that file.
        EXPECT_EQ(m.OpenDialog1.file_name, folder.file("good.zn2"));
        EXPECT_EQ(m.caption(), caption);
        m.Save1Click();
        // The failed file still has its own bytes, and the good one is the same as after the first
        // save.
        EXPECT_EQ(temp_folder::read(failed), std::string(c.file.begin(), c.file.end()));
        EXPECT_EQ(temp_folder::read(folder.file("good.zn2")), reference);
    }
}

// Saves the same window twice under one name, with the default folder and with another, and looks
// at the first byte that differs.
TEST_F(configuration_test, the_default_database_folder_is_stored_as_an_empty_text)
{
    TZENTO_98_main& m = start();
    m.database_path = m.default_database_path();
    // Result not used: this save puts the file name into the caption, so that the two compared
    // saves differ in the path alone.
    saved_bytes("same.zn2");
    const bytes with_default = saved_bytes("same.zn2");
    m.database_path = "/other";
    const bytes with_other = saved_bytes("same.zn2");
    // Row 28 is the only difference: the length of an empty chunked string against that of "/other".
    EXPECT_EQ(with_other.size(), with_default.size());
    const std::size_t at = first_difference(with_default, with_other);
    // Equal files would give an offset at the end, and the reads below would go past it.
    ASSERT_LT(at, with_default.size());
    // The differing byte is the length of the stored text: 0 for the default folder, 6 for /other.
    EXPECT_EQ(with_default[at], 0);
    EXPECT_EQ(with_other[at], 6);
}

// This layout needs the first stack for row 3. With an empty list the save must fail before a file
// is created, so no half-written one is left behind.
TEST_F(configuration_test, a_z98_save_without_a_layer_stack_writes_nothing)
{
    TZENTO_98_main& m = start();
    m.layer_stacks->clear();
    m.SaveDialog1.file_name = folder.file("none.z98");
    m.save_configuration();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error exporting old file: No default layer stack found"});
    EXPECT_FALSE(platform::file_exists(folder.file("none.z98")));
}

// Saves one named stack in the 1.0 layout and loads it into a window that has two by then.
TEST_F(configuration_test, a_z98_file_loads_its_one_layer_stack_from_the_old_row)
{
    TZENTO_98_main& m = start();
    m.layer_stacks->stack(0)->set_caption("Only");
    saved_bytes("old.z98");
    // The extra stack shows whether loading replaces the list: had the stack been appended or the
    // list kept, the count would not be 1.
    m.layer_stacks->new_layer_stack();
    load(folder.file("old.z98"));
    EXPECT_TRUE(message_texts().empty());
    ASSERT_EQ(m.layer_stacks->item_count(), 1);
    EXPECT_EQ(m.layer_stacks->stack(0)->caption(), "Only");
}

// Reads each stored text and writes the result back. A text counts as a verifier only with the
// leading mark; 29 characters of plain p have the right length but are still turned into a
// verifier, like the short password. An empty slot stays empty.
TEST_F(configuration_test, password_slot_table)
{
    password_double password;
    struct slot_case
    {
        const char* what;
        std::string stored;
        std::string read;
    };
    const std::vector<slot_case> cases = {
        {"no password", "", ""},
        {"a verifier is taken unchanged", verifier, verifier},
        {"a typed password becomes a verifier", "old", password.make_verifier("old")},
        {"29 characters without the mark are a typed password", std::string(29, 'p'),
         password.make_verifier(std::string(29, 'p'))},
    };
    for (const slot_case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::config_stream s;
        framework::write_short_string(s, c.stored, 31);
        // Writing left the position at the end, so it goes back to the start before the slot is
        // read.
        s.seek(0);
        EXPECT_EQ(application::read_password_slot(s, password), c.read);
        // The whole slot is consumed whatever the length of the text, otherwise the next row would
        // be read from the wrong place.
        EXPECT_EQ(s.position(), 31u);
        platform::config_stream out;
        application::write_password_slot(out, c.read);
        // Writing fills the slot to 31 bytes even for an empty password, with the length of the
        // text in the first byte.
        EXPECT_EQ(out.size(), 31u);
        EXPECT_EQ(out.bytes()[0], c.read.size());
    }
}

} // namespace
} // namespace zento_test
