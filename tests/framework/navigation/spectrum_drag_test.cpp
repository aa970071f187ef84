// Spectra dragged from one window to another through the platform layer, and files dropped from the
// desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/navigation/spectrum_drag.h"
#include "framework/spc/spc_files.h"
#include "framework/spc/spc_messages.h"
#include "platform/basic_controls.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

/// Two spectrum windows as far as a drag is concerned: the drag button of the source, the drop
/// handler of the target.
class spectrum_drag : public ::testing::Test
{
  protected:
    // Binds the reference to a button that the source form creates, so source has to be declared
    // before drag_button. The handlers set here connect the two windows to the functions under
    // test.
    spectrum_drag() : drag_button(source.add<platform::button>("drag_button"))
    {
        host().set_gui_thread();
        // The host is one object shared by all tests, so messages left by an earlier one would be
        // counted here.
        host().clear_messages();
        // Both sets go into one registry, from which the drop handler picks the reader for dragged
        // and desktop files alike.
        register_own_spectrum_readers(readers);
        spc::register_spc_readers(readers);
        source.show();
        target.show();
        // Covers the point (5, 5) that the tests press in the source window.
        drag_button.set_bounds(0, 0, 17, 17);
        source_grid.xmin = 400;
        source_grid.xmax = 800;
        source_grid.y_values = {0.5f, 0.25f, 0.125f};
        // Reads the grid and the unit at the moment of the press, so a test can change them
        // beforehand without setting the handler again.
        drag_button.on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
            start_spectrum_drag(drag_button, file, source_grid, source_unit);
        };
        // Keeps the outcome of the latest drop, overwriting the one before, for the test to look
        // at.
        target.drop.on_drop = [this](const platform::drop_info& d) {
            last = receive_spectrum_drop(d.data.files, readers, received, ui);
        };
        // Neither none nor the unit of the source, so a unit that was replaced, cleared or left
        // alone can be told apart.
        received.unit = spectral_units::electronvolt;
    }
    ~spectrum_drag() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }

    platform::form source, target;
    platform::button& drag_button;
    equidistant_grid source_grid;
    spectral_unit source_unit = spectral_units::nanometre;
    // Owns the temporary file of the drag: a new drag, remove() and its destructor each delete it.
    drag_file file;
    spectrum_reader_registry readers;
    spectrum_record received;
    scripted_import_ui ui;
    drop_outcome last;
};

// The unit travels in the list and not as a question to the user, hence ask_unit is false after
// the drop.
TEST_F(spectrum_drag, spectrum_arrives_with_its_unit_and_values)
{
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, 5);
    ASSERT_TRUE(host().pending_drag());
    const auto texts = host().pending_drag()->files;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ZENTO object information");
    EXPECT_EQ(texts[1], file.name());
    EXPECT_EQ(texts[2], "nm");
    EXPECT_EQ(platform::extract_file_name(texts[1]).substr(0, 3), "zen");

    ASSERT_TRUE(platform::drop_pending(target, 10, 10));
    EXPECT_TRUE(last.read);
    EXPECT_FALSE(last.ask_unit);
    EXPECT_EQ(received.unit, spectral_units::nanometre);
    EXPECT_EQ(spc::values_of(received.grid), spc::values_of(source_grid));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(spectrum_drag, temporary_file_goes_at_the_next_drag_and_with_the_window)
{
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, 5);
    // A copy, because the next press gives the object another name.
    const std::string first = file.name();
    ASSERT_TRUE(platform::file_exists(first));
    platform::drop_pending(target, 10, 10);
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, 5);
    EXPECT_FALSE(platform::file_exists(first));
    const std::string second = file.name();
    EXPECT_NE(second, first);
    EXPECT_TRUE(platform::file_exists(second));
    host().clear_drag();
    file.remove();
    EXPECT_FALSE(platform::file_exists(second));

    // Uses the object without any window, to show that its destructor alone deletes the file.
    auto window_file = std::make_unique<drag_file>();
    ASSERT_TRUE(window_file->prepare(source_grid, source_unit));
    const std::string name = window_file->name();
    ASSERT_TRUE(platform::file_exists(name));
    window_file.reset();
    EXPECT_FALSE(platform::file_exists(name));
}

// The list keeps its third text even when there is no unit, and at(2) would throw if it were left
// out. The target then reads the values and stays at electronvolt.
TEST_F(spectrum_drag, spectrum_without_unit_leaves_the_target_unit)
{
    source_unit = spectral_units::none;
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, 5);
    EXPECT_EQ(host().pending_drag()->files.at(2), "");
    platform::drop_pending(target, 10, 10);
    EXPECT_TRUE(last.read);
    EXPECT_EQ(received.unit, spectral_units::electronvolt);
}

// The file is written before the drag begins, so a value that cannot be stored stops it there: no
// pending drag, no file name. The message comes from the host, as no import with its own ui is
// involved.
TEST_F(spectrum_drag, values_that_cannot_be_written_start_no_drag)
{
    source_grid.y_values = {1, NAN, 2};
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, 5);
    EXPECT_FALSE(host().pending_drag());
    EXPECT_TRUE(file.name().empty());
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{spc::messages::values_out_of_range});
}

TEST_F(spectrum_drag, damaged_dragged_file_changes_nothing)
{
    zento_test::temp_folder folder;
    const auto bad = folder.write("other.tmp", std::string(600, '\x4b'));
    const auto before = spc::values_of(received.grid);
    ASSERT_TRUE(
        platform::drop(target, platform::drag_data::of_files({"ZENTO object information", bad, "nm"}), 3, 3));
    EXPECT_FALSE(last.read);
    EXPECT_EQ(spc::values_of(received.grid), before);
    EXPECT_EQ(received.unit, spectral_units::electronvolt);
    EXPECT_EQ(ui.messages.size(), 1u);
    // A list without its file name or unit is taken silently.
    ASSERT_TRUE(platform::drop(target, platform::drag_data::of_files({"ZENTO object information"}), 3, 3));
    EXPECT_FALSE(last.read);
    // Still the one message of the damaged file, so the short list added none.
    EXPECT_EQ(ui.messages.size(), 1u);
}

// Only the first file of a drop decides. With the .txt in front nothing is read, although a
// readable file follows; in the other order the .Std is read. A desktop file brings no unit along,
// so ask_unit is then true.
TEST_F(spectrum_drag, desktop_files_are_read_by_extension_and_ask_the_unit)
{
    zento_test::temp_folder folder;
    const auto std_file = folder.write("DATA.Std", "400\r\n800\r\n5 1\r\nglass\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    const auto txt_file = folder.write("DATA.txt", "400\r\n800\r\n5 1\r\nglass\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    ASSERT_TRUE(platform::drop_files(target, {txt_file, std_file}, 1, 1));
    EXPECT_FALSE(last.read);
    EXPECT_FALSE(last.ask_unit);
    ASSERT_TRUE(platform::drop_files(target, {std_file, txt_file}, 1, 1));
    EXPECT_TRUE(last.read);
    EXPECT_TRUE(last.ask_unit);
    EXPECT_EQ(received.grid.y_values, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(received.comment, "glass");

    // Upper and lower case make no difference, and the whole extension must match: "sp" gives 5
    // and "spc" 4. An unknown or absent extension gives 0.
    const std::pair<const char*, std::int32_t> cases[] = {{"a.SPC", 4}, {"a.spc", 4}, {"b.std", 1},
                                                          {"c.Xy", 2},  {"d.dx", 3},  {"e.sp", 5},
                                                          {"f.txt", 0}, {"noext", 0}};
    for (const auto& [name, format] : cases)
        EXPECT_EQ(drop_format(name), format) << name;
}

} // namespace
