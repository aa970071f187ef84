// Spectrum windows: keys and the mouse move the view, a spectrum dragged from one window to another
// arrives with its unit and values, files from the desktop are read by extension, and the "Workbook"
// menu exchanges the columns and rows with the global workbook.
#include <gtest/gtest.h>

#include <memory>

#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/generic_y_field.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

// Helpers for tests that build their own windows. A test that uses the mouse calls show() first,
// since the positions it clicks depend on the sizes set there.
class spectrum_window_test : public zento_test::drawing_test
{
  protected:
    // Fixes the sizes, so that pixel positions are the same in each run, and draws once, so that
    // the window has a plot before any key or click reaches it.
    static void show(Tgeneric_y_field& w)
    {
        w.toolbar->set_height(24);
        w.status_panel->set_height(22);
        w.set_client_size(800, 400);
        w.show();
        w.update_plot();
    }
    static void press_drag_button(Tgeneric_y_field& w)
    {
        // Measured from the lower edge because the button sits at the bottom of the window: after
        // show() this is y = 400 - 15 = 385. The press alone starts the drag; no mouse movement is
        // needed.
        platform::mouse_down(w, platform::mouse_button::left, platform::ss::none, 5, w.client_height() - 15);
    }
    static void set_values(Tgeneric_y_field& w, float xmin, float xmax, std::vector<float> y)
    {
        w.xmin = xmin;
        w.xmax = xmax;
        // Keeps no_points equal to the length of the vector assigned next. Assigning y_values last
        // means the new values stand, whatever the change of size did to the old ones.
        w.change_no_points(static_cast<std::int32_t>(y.size()));
        w.y_values = std::move(y);
    }
};

// Follows a spectrum through the whole exchange: the press writes a temporary file and leaves
// three texts as the pending drag, and the drop on the other window reads that file.
TEST_F(spectrum_window_test, a_dragged_spectrum_arrives_with_its_unit_and_values)
{
    Tgeneric_y_field source, target;
    show(source);
    show(target);
    set_values(source, 400, 800, {0.5f, 0.25f, 0.75f, 1});
    source.spectral_unit = spectral_units::nanometre;
    // Differs from the unit of the source, so that the check after the drop can tell a unit that
    // arrived from one that was there before.
    target.spectral_unit = spectral_units::electronvolt;

    press_drag_button(source);
    ASSERT_TRUE(host().pending_drag());
    // A marker, the name of the temporary file and the unit, in this order. The drop tests below
    // build the same list by hand.
    const auto texts = host().pending_drag()->files;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ZENTO object information");
    EXPECT_EQ(texts[1], source.drag_file);
    EXPECT_EQ(texts[2], "nm");
    ASSERT_TRUE(platform::drop_pending(target, 100, 100));
    EXPECT_EQ(target.spectral_unit, spectral_units::nanometre);
    EXPECT_EQ(target.no_points, 4);
    EXPECT_EQ(target.xmin, 400);
    EXPECT_EQ(target.xmax, 800);
    EXPECT_EQ(target.y_values, source.y_values);
    EXPECT_TRUE(host().message_texts().empty());

    // The file goes at the next drag and with the window.
    const std::string first = source.drag_file;
    // Starting another drag deletes the file of the one before and puts a new name into drag_file,
    // which is why the old name was copied first.
    press_drag_button(source);
    EXPECT_FALSE(platform::file_exists(first));
    host().clear_drag();
    const std::string second = source.drag_file;
    EXPECT_TRUE(platform::file_exists(second));
    // Held by pointer so that the window can be destroyed in the middle of the test and its file
    // looked for afterwards.
    auto other = std::make_unique<Tgeneric_y_field>();
    show(*other);
    press_drag_button(*other);
    const std::string third = other->drag_file;
    host().clear_drag();
    ASSERT_TRUE(platform::file_exists(third));
    other.reset();
    EXPECT_FALSE(platform::file_exists(third));
}

// The same text is dropped under two extensions. As .txt the drop is accepted but the window keeps
// its initial 20 points; as .Std its five values and the comment are read.
TEST_F(spectrum_window_test, desktop_files_are_read_by_extension_and_ask_for_the_unit)
{
    zento_test::temp_folder folder;
    Tgeneric_y_field w;
    show(w);
    const auto txt = folder.write("DATA.txt", "400\r\n800\r\n5 1\r\nglass\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    ASSERT_TRUE(platform::drop_files(w, {txt}, 50, 50));
    EXPECT_EQ(w.no_points, 20);
    const auto std_file = folder.write("DATA.Std", "400\r\n800\r\n5 1\r\nglass\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    int range_dialogs = 0;
    // Has to be in place before the drop, as the dialog opens and closes inside drop_files.
    // Cancelling it keeps the values just read and leaves the unit at none.
    host().script_modal([&](platform::form& dialog) {
        range_dialogs += dialog.caption() == "Spectral range";
        return platform::mr::cancel;
    });
    ASSERT_TRUE(platform::drop_files(w, {std_file}, 50, 50));
    EXPECT_EQ(w.y_values, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(w.comment, "glass");
    EXPECT_EQ(range_dialogs, 1);

    // A damaged dragged file changes nothing.
    const auto damaged = folder.write("zen.tmp", std::string(600, '\x4b'));
    ASSERT_TRUE(
        platform::drop(w, platform::drag_data::of_files({"ZENTO object information", damaged, "nm"}), 5, 5));
    EXPECT_EQ(w.no_points, 5);
    EXPECT_EQ(w.spectral_unit, spectral_units::none);
    EXPECT_EQ(host().message_texts().size(), 1u);
}

// The drop must call the virtual import_xy and not a reader of its own, or a subclass would see
// files from the menu but not dropped ones.
TEST_F(spectrum_window_test, a_dropped_file_goes_through_the_windows_own_import_operation)
{
    // A subclass that reads x-y files its own way gets the dropped file, as it gets the Import menu's.
    class own_xy_window : public Tgeneric_y_field
    {
      public:
        std::vector<std::string> read;
        // Only notes the name and does not call the base class, so any change of the window's data
        // would have come from elsewhere.
        void import_xy(const std::string& file_name) override { read.push_back(file_name); }
    };
    zento_test::temp_folder folder;
    own_xy_window w;
    show(w);
    const auto xy = folder.write("data.XY", "400 1\r\n500 2\r\n600 3\r\n");
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    ASSERT_TRUE(platform::drop_files(w, {xy}, 50, 50));
    EXPECT_EQ(w.read, std::vector<std::string>{xy});
    // The file has three points; the base reader would have changed the initial 20 to 3.
    EXPECT_EQ(w.no_points, 20) << "the base reader was bypassed";
}

// The steps build on each other, so each expected range starts from the one before.
TEST_F(spectrum_window_test, keys_and_mouse_move_the_view)
{
    Tgeneric_y_field w;
    show(w);
    w.plotpara.x.minimum = 1000, w.plotpara.x.maximum = 5000;
    w.plotpara.y.minimum = 0, w.plotpara.y.maximum = 1;
    // Moves by a quarter of the visible width: 4000 / 4 = 1000.
    platform::press_key(w, platform::vk::right);
    EXPECT_EQ(w.plotpara.x.minimum, 2000);
    EXPECT_EQ(w.plotpara.x.maximum, 6000);
    // Moves in both directions at once, again by a quarter: x by another 1000, y down by 0.25.
    platform::press_key(w, platform::vk::page_down);
    EXPECT_EQ(w.plotpara.x.minimum, 3000);
    EXPECT_EQ(w.plotpara.y.minimum, -0.25f);
    // Halves the x range about its centre, from 3000 to 7000 down to 4000 to 6000. The y range
    // stays at -0.25 to 0.75, as the results of the click below show.
    platform::press_key(w, platform::vk::add);
    EXPECT_EQ(w.plotpara.x.minimum, 4000);
    EXPECT_EQ(w.plotpara.x.maximum, 6000);

    // The click position is computed from the drawn plot, so the view changed by the keys has to
    // be drawn first.
    w.update_plot();
    const auto at = with_window_mapping(w, [&] { return data_to_device(w.plotpara, 5000, 0.25); });
    // A right click at the centre of the view doubles both ranges: x from 2000 to 4000 wide, y
    // from 1 to 2. The tolerances allow for the position being rounded to whole pixels.
    platform::mouse_down(w, platform::mouse_button::right, platform::ss::none, at.x, at.y);
    EXPECT_NEAR(w.plotpara.x.minimum, 3000, 20);
    EXPECT_NEAR(w.plotpara.x.maximum, 7000, 20);
    EXPECT_NEAR(w.plotpara.y.minimum, -0.75, 0.01);
    EXPECT_NEAR(w.plotpara.y.maximum, 1.25, 0.01);

    const bool redraw = w.auto_redraw;
    // 10000 lies beyond the right end of the view, near 7000. A right click out there switches
    // auto_redraw instead of zooming.
    const auto outside = with_window_mapping(w, [&] { return data_to_device(w.plotpara, 10000, 0.25); });
    platform::mouse_down(w, platform::mouse_button::right, platform::ss::none, outside.x, outside.y);
    EXPECT_EQ(w.auto_redraw, !redraw);
}

// At 100 percent the view is 800 to 5200, which is 1000 to 5000 with 5 percent of the width added
// on each side. A first argument of 50 halves the 4400 to 2200 about the same centre 3000, giving
// 1900 to 4100.
TEST_F(spectrum_window_test, rescale_graph_shows_part_of_the_autoscaled_view)
{
    Tgeneric_y_field w;
    for (int i = 0; i < 20; ++i)
        w.y_values[i] = static_cast<float>(i % 2);
    w.rescale_graph(100, 50, 100, 50);
    EXPECT_FLOAT_EQ(w.plotpara.x.minimum, 800);
    EXPECT_FLOAT_EQ(w.plotpara.x.maximum, 5200);
    EXPECT_FLOAT_EQ(w.plotpara.y.minimum, -0.05f);
    EXPECT_EQ(w.plotpara.x.ticks, 0);
    w.rescale_graph(50, 50, 100, 50);
    EXPECT_FLOAT_EQ(w.plotpara.x.minimum, 1900);
    EXPECT_FLOAT_EQ(w.plotpara.x.maximum, 4100);
}

// Exports a spectrum, imports it into a second window and compares, first in columns and then in
// rows. Both directions start at the current cell of the global workbook.
TEST_F(spectrum_window_test, workbook_menu_exchanges_columns_and_rows)
{
    Tgeneric_y_field w;
    set_values(w, 1000, 5000, std::vector<float>(20));
    for (int i = 0; i < 20; ++i)
        w.y_values[i] = 0.5f * i;
    auto& book = workbook_window.book();
    // Row 2, column 1. Twenty points fill rows 2 to 21, x in column 1 and y in column 2, and the
    // current cell ends one row below, at 22. The last y is 19 * 0.5 = 9.5.
    book.current().set_current(2, 1);
    ASSERT_TRUE(platform::click_menu(w, {"Workbook", "Export xy"}));
    EXPECT_EQ(book.current().row(), 22);
    EXPECT_EQ(book.current().number(21, 1), 5000);
    EXPECT_EQ(book.current().number(21, 2), 9.5);

    Tgeneric_y_field back;
    // The export has moved the current cell past the data, so it must be put back before the
    // import can find them.
    book.current().set_current(2, 1);
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    ASSERT_TRUE(platform::click_menu(back, {"Workbook", "Import xy"}));
    EXPECT_EQ(back.no_points, 20);
    EXPECT_EQ(back.xmin, 1000);
    EXPECT_EQ(back.xmax, 5000);
    EXPECT_EQ(back.y_values, w.y_values);

    // Now x goes into row 30 and y into row 31, from column 3 to column 22, and the current cell
    // ends at column 23.
    book.current().set_current(30, 3);
    ASSERT_TRUE(platform::click_menu(w, {"Workbook", "Export xy from left to right"}));
    EXPECT_EQ(book.current().col(), 23);
    EXPECT_EQ(book.current().number(31, 22), 9.5);
    Tgeneric_y_field row;
    book.current().set_current(30, 3);
    ASSERT_TRUE(platform::click_menu(row, {"Workbook", "Import xy from left to right"}));
    EXPECT_EQ(row.y_values, w.y_values);

    // A single number with no y beside it is too little for a spectrum: the import warns and the
    // window keeps its 20 points. Since the whole message list is compared, this also shows that
    // the exchanges before it raised no message.
    Tgeneric_y_field few;
    book.current().set_current(100, 1);
    book.current().set_number(100, 1, 1);
    host().script_answer(platform::message_answer::ok);
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    ASSERT_TRUE(platform::click_menu(few, {"Workbook", "Import xy"}));
    EXPECT_EQ(few.no_points, 20);
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{"Warning: not enough data points!"});
}

} // namespace
