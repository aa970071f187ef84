// The collector window: its defaults, the ways records are added (files, drops, drags, code, a worker
// thread), its record, the view and picture buttons, and the workbook window's Graph menu.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/collector/collector_main.h"
#include "framework/collector/graphics_window.h"
#include "framework/navigation/spectrum_drag.h"
#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "framework/spc/spc_files.h"
#include "framework/spectrum/generic_y_field.h"
#include "platform/files.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform/threads.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

// The helpers give a window a fixed size and a known spectrum, so the tests can click at fixed
// places and compare whole value vectors.
class collector_window : public zento_test::drawing_test
{
  protected:
    void TearDown() override
    {
        // The hook is global, and the Graph menu test registers one. It is emptied here so that
        // the next test starts without a collector.
        set_graphics_window_hook({});
        drawing_test::TearDown();
    }
    static void show(Tgeneric_y_field& w)
    {
        // The mouse tests press at 15 pixels above the lower edge, which is within the 22 pixels
        // given to the status panel here. A smaller panel would move that point out of it.
        w.toolbar->set_height(24);
        w.status_panel->set_height(22);
        w.set_client_size(800, 400);
        w.show();
    }
    static void set_values(Tgeneric_y_field& w, float lo, float hi, std::vector<float> y)
    {
        w.xmin = lo;
        w.xmax = hi;
        // The count is taken from y before y is moved away in the next step.
        w.change_no_points(static_cast<std::int32_t>(y.size()));
        w.y_values = std::move(y);
    }
    static std::vector<std::string> names(const Tcollector_main& w)
    {
        std::vector<std::string> out;
        for (int k = 0; k < w.spectra_list->item_count(); ++k)
            out.push_back(w.spectra_list->spectrum(k)->name);
        return out;
    }
};

TEST_F(collector_window, a_new_collector_has_its_defaults)
{
    Tcollector_main w;
    EXPECT_EQ(w.caption(), "Collector");
    EXPECT_EQ(w.type_name, "Single data column field");
    EXPECT_EQ(w.no_points, 200);
    EXPECT_EQ(w.xmin, 500);
    EXPECT_EQ(w.xmax, 5000);
    EXPECT_EQ(w.spectral_unit, spectral_units::wavenumber);
    EXPECT_EQ(w.plotpara.x.text.get(), "Wavenumber");
    EXPECT_EQ(w.plotpara.x.unit.get(), "1/cm");
    EXPECT_EQ(w.plotpara.grid_line_mode, 3);
    EXPECT_EQ(w.parameter_axis.text.get(), "p-axis");
    EXPECT_EQ(w.parameter_axis.offset, 35);
    EXPECT_EQ(w.legend.top, 200);
    EXPECT_EQ(w.legend.width, 85);
    EXPECT_EQ(w.view_angle, -45);
    // The eye stands at distance 5 and angle -45 degrees around the vertical axis: x = 5 *
    // cos(-45°) = 3.54 and y = -3.54.
    EXPECT_NEAR(w.eye_point.x, 5 * std::cos(-M_PI / 4), 1e-6);
    EXPECT_NEAR(w.eye_point.y, 5 * std::sin(-M_PI / 4), 1e-6);
    EXPECT_EQ(w.eye_point.z, 2);
    EXPECT_FALSE(w.formula_editor->visible());
    EXPECT_EQ(w.OpenDialog1.filter, "Collector|*.col|All files|*.*");
    EXPECT_EQ(w.Import1->caption, "New and import");
    for (const char* path : {"Workbook/Import xy downwards", "Workbook/Import x y1 y2 ... downwards",
                             "Workbook/Import _ p1 p2 ... x y1 y2 ... downwards",
                             "Workbook/Export _ p1 p2 ... x y1 y2 ... downwards",
                             "Workbook/Import xy from left to right", "Workbook/Import x y1 y2 ... from left to right",
                             "Workbook/Import _ p1 p2 ... x y1 y2 ... from left to right",
                             "Workbook/Export _ p1 p2 ... x y1 y2 ... from left to right", "&Show List", "Clear list",
                             "Autocolor"})
        EXPECT_NE(w.menu().find_path(platform::split_menu_path(path)), nullptr) << path;
    EXPECT_FALSE(w.SpeedButton12->visible());
}

// New records go to the front of the list, so index 0 is the latest and the first one moves back
// with every addition.
TEST_F(collector_window, records_take_their_names_parameters_and_colours)
{
    Tcollector_main w;
    w.copy_to_new_object_3("x = 5 nm", "500");
    // The value abc is no number. It becomes the name in place of the first text, and the
    // parameter stays 0.
    w.copy_to_new_object_3("ignored", "abc");
    ASSERT_EQ(w.spectra_list->item_count(), 2);
    const Tspectrum_object& letters = *w.spectra_list->spectrum(0);
    EXPECT_EQ(letters.name, "abc");
    EXPECT_EQ(letters.parameter, 0);
    const Tspectrum_object& number = *w.spectra_list->spectrum(1);
    EXPECT_EQ(number.name, "x = 5 nm");
    EXPECT_EQ(number.parameter, 500);
    EXPECT_EQ(number.no_points, 200);
    EXPECT_EQ(number.xmax, 5000);
    // Seven more make nine records, so the very first one, named x = 5 nm, now has index 8.
    for (int k = 3; k <= 9; ++k)
        w.copy_to_new_object("f");
    // The k-th added spectrum has colour ((k - 1) mod 8) + 1: the ninth (now in front) is 1 again.
    EXPECT_EQ(w.spectra_list->spectrum(0)->colour, 1);
    EXPECT_EQ(w.spectra_list->spectrum(1)->colour, 8);
    EXPECT_EQ(w.spectra_list->spectrum(0)->name, "no name");

    w.y_values.assign(200, 0.25f);
    // Replaces file name and values of the record with index 8 and leaves its name alone.
    w.copy_to_selected_object(8, "other.std");
    EXPECT_EQ(w.spectra_list->spectrum(8)->file_name, "other.std");
    EXPECT_EQ(w.spectra_list->spectrum(8)->values.front(), 0.25f);
    EXPECT_EQ(w.spectra_list->spectrum(8)->name, "x = 5 nm");

    w.Clearlist1Click();
    EXPECT_EQ(w.spectra_list->item_count(), 0);
    // Clearing the list also empties the window's own spectrum, not just the records.
    EXPECT_EQ(w.no_points, 0);
}

// The files are read in the given order and each one is put in front, so the last good file ends
// up first. The colours follow the order of reading: s1 has colour 1 although it stands last.
TEST_F(collector_window, files_imported_at_once_are_added_in_reverse_order)
{
    zento_test::temp_folder folder;
    std::vector<std::string> files;
    for (const char* v : {"1", "2", "3"})
        files.push_back(folder.write(std::string("s") + v + ".std",
                                     std::string("400\r\n800\r\n3 1\r\nc\r\n") + v + "\r\n" + v + "\r\n" + v + "\r\n"));
    // The damaged file comes last. It must give one message and no record, and the three before it
    // must remain.
    files.push_back(folder.write("bad.std", "no numbers here\r\n"));
    Tcollector_main w;
    host().script_files(files);
    ASSERT_TRUE(platform::click_menu(w, "New and import"));
    EXPECT_EQ(message_texts().size(), 1u) << "the reader's message for the damaged file";
    ASSERT_EQ(w.spectra_list->item_count(), 3);
    // For k = 0 this expects files[2], colour 3 and three values of 3; for k = 2 it expects
    // files[0], colour 1 and values of 1.
    for (int k = 0; k < 3; ++k) {
        const Tspectrum_object& s = *w.spectra_list->spectrum(k);
        EXPECT_EQ(s.file_name, files[static_cast<std::size_t>(2 - k)]);
        EXPECT_EQ(s.colour, 3 - k);
        EXPECT_EQ(s.values, std::vector<float>(3, static_cast<float>(3 - k)));
    }

    // The list's Import replaces the selected spectrum's values.
    w.spectra_list->grid->set_row(2);
    host().script_files({files[0]});
    w.spectra_list->Import1Click();
    EXPECT_EQ(w.spectra_list->spectrum(1)->values, std::vector<float>(3, 1.0f));
    EXPECT_EQ(w.spectra_list->item_count(), 3);
}

TEST_F(collector_window, dropped_files_and_dragged_spectra_become_records)
{
    zento_test::temp_folder folder;
    Tcollector_main w;
    show(w);
    // The extension is written in mixed case, and the file must still be recognised as an xy file.
    const std::string xy = folder.write("data.Xy", "400 1\r\n500 2\r\n600 3\r\n");
    ASSERT_TRUE(platform::drop_files(w, {xy}, 50, 50));
    ASSERT_EQ(w.spectra_list->item_count(), 1);
    EXPECT_EQ(w.spectra_list->spectrum(0)->values, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(w.spectra_list->spectrum(0)->file_name, xy);
    EXPECT_EQ(w.no_points, 200) << "the collector's grid comes back";
    EXPECT_EQ(w.xmin, 500);

    // A spectrum dragged out of a spectrum window asks for its name and value.
    Tgeneric_y_field source;
    show(source);
    set_values(source, 400, 800, {0.5f, 0.25f, 0.75f, 1});
    source.spectral_unit = spectral_units::nanometre;
    // Pressing the left button in the status area starts the drag and leaves it pending in the
    // host; drop_pending then delivers it to the collector.
    platform::mouse_down(source, platform::mouse_button::left, platform::ss::none, 5, source.client_height() - 15);
    ASSERT_TRUE(host().pending_drag());
    host().script_text("sample A");
    // Twelve is no number, so the value is asked for again and 12.5 is the answer to the second
    // question. The check for pending answers below shows that all three texts were used.
    host().script_text("twelve");
    host().script_text("12.5");
    ASSERT_TRUE(platform::drop_pending(w, 100, 100));
    ASSERT_EQ(w.spectra_list->item_count(), 2);
    const Tspectrum_object& dropped = *w.spectra_list->spectrum(0);
    EXPECT_EQ(dropped.name, "sample A");
    EXPECT_EQ(dropped.parameter, 12.5f);
    EXPECT_EQ(dropped.file_name, "Dropped");
    // The record keeps the unit of its source while the collector's window goes back to
    // wavenumbers, as the check of w.spectral_unit shows.
    EXPECT_EQ(dropped.unit, spectral_units::nanometre);
    EXPECT_EQ(dropped.values, source.y_values);
    EXPECT_EQ(dropped.xmin, 400);
    EXPECT_EQ(w.spectral_unit, spectral_units::wavenumber);
    EXPECT_EQ(host().pending_answers(), 0u);

    // Cancel at the value keeps the parameter 0; a damaged file adds nothing.
    host().script_text("B");
    host().script_cancel();
    // The dropped list consists of the marker, the file and the unit name. It is built by hand
    // here and uses the file that the earlier drag out of source left behind.
    ASSERT_TRUE(platform::drop(w, platform::drag_data::of_files({object_information_marker, source.drag_file, "nm"}),
                               5, 5));
    EXPECT_EQ(w.spectra_list->spectrum(0)->parameter, 0);
    // 600 equal bytes form no readable spectrum. The drop itself is accepted, but it ends in one
    // message and the count stays 3.
    const std::string damaged = folder.write("zen.tmp", std::string(600, '\x4b'));
    host().clear_messages();
    ASSERT_TRUE(platform::drop(w, platform::drag_data::of_files({object_information_marker, damaged, "nm"}), 5, 5));
    EXPECT_EQ(w.spectra_list->item_count(), 3);
    EXPECT_EQ(message_texts().size(), 1u);
    // A text file is taken from the drop without becoming a record, so a true result does not mean
    // that something was added.
    EXPECT_TRUE(platform::drop_files(w, {folder.write("notes.txt", "1 2\r\n")}, 5, 5));
    EXPECT_EQ(w.spectra_list->item_count(), 3);
}

TEST_F(collector_window, the_selected_spectrum_is_dragged_into_another_window)
{
    Tcollector_main w;
    show(w);
    set_values(w, 100, 300, {3, 2, 1});
    w.spectral_unit = spectral_units::electronvolt;
    w.copy_to_new_object("a");
    // After the copy the window gets another grid, other values and another unit. If the values 3,
    // 2, 1 in electronvolts arrive at the target, they must come from the list and not from the
    // window.
    set_values(w, 500, 5000, std::vector<float>(200, 0.0f));
    w.spectral_unit = spectral_units::wavenumber;
    w.spectra_list->grid->set_row(1);
    platform::mouse_down(w, platform::mouse_button::left, platform::ss::none, 5, w.client_height() - 15);
    ASSERT_TRUE(host().pending_drag());
    EXPECT_EQ(host().pending_drag()->files.at(2), "eV");
    Tgeneric_y_field target;
    show(target);
    ASSERT_TRUE(platform::drop_pending(target, 50, 50));
    EXPECT_EQ(target.y_values, (std::vector<float>{3, 2, 1}));
    EXPECT_EQ(target.spectral_unit, spectral_units::electronvolt);
    // The window lends itself to the selected spectrum for the drag; its own 200 points have to be
    // back afterwards.
    EXPECT_EQ(w.no_points, 200);

    // Without a spectrum in the selected row no drag starts.
    host().clear_drag();
    // Three rows are the titles, the one spectrum and a blank row. Row 2 is the blank one, so
    // there is nothing to drag.
    w.spectra_list->grid->set_row_count(3);
    w.spectra_list->grid->set_row(2);
    platform::mouse_down(w, platform::mouse_button::left, platform::ss::none, 5, w.client_height() - 15);
    EXPECT_FALSE(host().pending_drag());
}

// The fields are set to values that differ from the defaults, so a field that was not carried over
// shows up at once. The list and the legend are in both versions, the view only in the newer one.
TEST_F(collector_window, the_record_keeps_list_legend_and_view)
{
    Tcollector_main w;
    w.copy_to_new_object_3("first", "1.5");
    w.legend.mode = 2;
    w.eye_point = {3, -2, 1.5f};
    w.view_angle = -30;
    w.eye_distance = 6;
    w.parameter_axis.text.set("thickness");
    w.saved_frame_mode = 3;
    for (const float version : {program_version, 1.0f}) {
        SCOPED_TRACE(version);
        write_version = version;
        platform::config_stream out;
        w.store_config(out);
        platform::config_stream in(out.bytes());
        read_version = version;
        Tcollector_main back;
        back.load_config(in);
        EXPECT_EQ(in.remaining(), 0u);
        ASSERT_EQ(back.spectra_list->item_count(), 1);
        EXPECT_EQ(back.spectra_list->spectrum(0)->parameter, 1.5f);
        EXPECT_EQ(back.legend.mode, 2);
        // Version 1.0 lies below this limit. Its record must be read to the end without the view,
        // and the new window then keeps its defaults: angle -45, distance 5 and frame mode 1.
        const bool has_view = version > 1.655f;
        EXPECT_EQ(back.eye_point.x, has_view ? 3.0f : Tcollector_main().eye_point.x);
        EXPECT_EQ(back.view_angle, has_view ? -30 : -45);
        EXPECT_EQ(back.eye_distance, has_view ? 6.0f : 5.0f);
        EXPECT_EQ(back.parameter_axis.text.get(), has_view ? "thickness" : "p-axis");
        EXPECT_EQ(back.saved_frame_mode, has_view ? 3 : 1);
    }
    // The loop ends with version 1.0 in the global, and later tests would write old records
    // without this step.
    write_version = program_version;
}

TEST_F(collector_window, a_curve_from_a_worker_thread_arrives_on_the_gui_thread)
{
    Tcollector_main w;
    equidistant_grid curve;
    curve.xmin = 10;
    curve.xmax = 20;
    curve.y_values = {1, 2, 3, 4};
    // The curve is captured by reference, so the worker has to finish before the curve goes out of
    // scope; the wait call below takes care of that.
    platform::worker_thread worker([&](platform::worker_thread&) { w.add_curve(curve, "depth", "0.25"); });
    worker.start();
    // The worker waits in synchronize: nothing changes until the GUI thread runs its queued work.
    EXPECT_EQ(w.spectra_list->item_count(), 0);
    // The queued work must run before the wait. The worker is itself waiting for the GUI thread,
    // and two threads waiting for each other would not go on.
    EXPECT_TRUE(host().process_until([&] { return w.spectra_list->item_count() == 1; }));
    worker.wait();
    EXPECT_FALSE(worker.failure());
    ASSERT_EQ(w.spectra_list->item_count(), 1);
    const Tspectrum_object& s = *w.spectra_list->spectrum(0);
    EXPECT_EQ(s.name, "depth");
    EXPECT_EQ(s.parameter, 0.25f);
    EXPECT_EQ(s.values, curve.y_values);
    // Unlike a dropped file, an added curve leaves its own grid in the window: 10 as the lower
    // limit and 4 points.
    EXPECT_EQ(w.xmin, 10);
    EXPECT_EQ(w.no_points, 4);
}

TEST_F(collector_window, view_buttons_keep_the_eye_in_front_and_right)
{
    struct step
    {
        const char* button;
        std::int32_t angle_before;
        float distance_before;
        float z_before;
        std::int32_t angle_after;
        float distance_after;
        float z_after;
    };
    // A turn of 5 degrees is taken only if the angle stays between -90 and 0, so Left at -85 and
    // Right at -5 change nothing. A step forward of 1 is refused at distance 2.5 but taken at 5.
    // Height moves by 0.5 and stops at 0, as 0.3 going down shows.
    const step steps[] = {
        {"Up", -45, 5, 2, -45, 5, 2.5f},       {"Down", -45, 5, 0.3f, -45, 5, 0},
        {"Left", -85, 5, 2, -85, 5, 2},        {"Left", -45, 5, 2, -50, 5, 2},
        {"Right", -5, 5, 2, -5, 5, 2},         {"Right", -45, 5, 2, -40, 5, 2},
        {"Forw.", -45, 2.5f, 2, -45, 2.5f, 2}, {"Forw.", -45, 5, 2, -45, 4, 2},
        {"Backw.", -45, 5, 2, -45, 6, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " from " + std::to_string(s.angle_before));
        Tcollector_main w;
        w.view_angle = s.angle_before;
        w.eye_distance = s.distance_before;
        w.eye_point.z = s.z_before;
        platform::tool_button* b = nullptr;
        // The button is found by its caption, so the test does not depend on which member carries
        // which direction. The assertion below stops the test if a caption is missing.
        for (auto* c : {w.SpeedButton3, w.SpeedButton4, w.SpeedButton5, w.SpeedButton6, w.SpeedButton7,
                        w.SpeedButton8})
            if (c->caption() == s.button) b = c;
        ASSERT_NE(b, nullptr);
        b->on_click();
        EXPECT_EQ(w.view_angle, s.angle_after);
        EXPECT_EQ(w.eye_distance, s.distance_after);
        EXPECT_NEAR(w.eye_point.z, s.z_after, 1e-6);
    }
}

TEST_F(collector_window, picture_buttons_return_to_the_saved_frame_mode)
{
    Tcollector_main w;
    // The mode 3 is remembered when the first 3-D button is pressed. The second is pressed while
    // mode 32 is active, which is no mode to return to, so 1 takes the place of the 3.
    w.plotpara.frame_mode = 3;
    w.SpeedButton10Click();
    EXPECT_EQ(w.plotpara.frame_mode, 32);
    w.SpeedButton11Click(); // from a 3-D mode the saved mode becomes 1
    EXPECT_EQ(w.plotpara.frame_mode, 31);
    w.SpeedButton9Click();
    EXPECT_EQ(w.plotpara.frame_mode, 1);
    // With a single 3-D button in between, the remembered 3 comes back.
    w.plotpara.frame_mode = 3;
    w.SpeedButton10Click();
    w.SpeedButton9Click();
    EXPECT_EQ(w.plotpara.frame_mode, 3);
    // Neither the current nor the saved mode is a usable one, so the button falls back to 1.
    w.plotpara.frame_mode = 99;
    w.saved_frame_mode = 99;
    w.SpeedButton9Click();
    EXPECT_EQ(w.plotpara.frame_mode, 1);
}

/// Draws the window's page on a recording canvas and gives the calls.
platform::recording_canvas paint(Tcollector_main& w)
{
    // The window gets the size of the canvas, so that the picture and the recorded calls refer to
    // the same area.
    w.set_client_size(800, 400);
    w.show();
    platform::recording_canvas c({800, 400});
    w.paint(c);
    return c;
}

TEST_F(collector_window, pictures_of_odd_lists_stay_inside_their_arrays)
{
    struct list_case
    {
        const char* what;
        std::vector<float> parameters;
        float expected_pmin, expected_pmax;
    };
    // The axis runs from the parameter of the first record to that of the last, not from the
    // smallest to the largest: 30, 10, 20 gives 30 to 20. When both ends are equal the upper one
    // is moved: 7 becomes 7.7, and 0 becomes 1.
    const list_case cases[] = {
        {"one record", {7}, 7, 7.7f},
        {"equal parameters", {0, 0, 0}, 0, 1},
        {"unsorted parameters", {30, 10, 20}, 30, 20},
        {"sorted parameters", {1, 2, 3}, 1, 3},
    };
    for (const std::int16_t mode : {31, 32}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in mode " + std::to_string(mode));
            Tcollector_main w;
            set_values(w, 400, 800, {0.1f, 0.5f, 0.9f, 0.4f, 0.2f});
            for (const float p : c.parameters) {
                w.spectra_list->grid->set_row_count(w.spectra_list->item_count() + 2);
                w.spectra_list->grid->set_row(w.spectra_list->item_count() + 1); // in order, at the end
                w.copy_to_new_object_3("s", std::to_string(p));
                // Each record is a little lower than the one before, so the curves in the picture
                // differ.
                for (float& v : w.y_values)
                    v *= 0.8f;
            }
            w.plotpara.frame_mode = mode;
            w.parameter_axis.ticks = -0.2f; // spectra in reverse order, the spacing taken as its size
            w.plotpara.x.length = 400;       // points beyond the last column are skipped
            const auto c_calls = paint(w);
            // Queued work runs first, so that a message raised after the painting would also be
            // found by the next check.
            host().process_messages();
            EXPECT_TRUE(message_texts().empty());
            EXPECT_FALSE(c_calls.calls("line_to").empty());
            EXPECT_EQ(w.spectra_count, static_cast<int>(c.parameters.size()));
            EXPECT_NEAR(w.parameter_axis.minimum, c.expected_pmin, 1e-5);
            EXPECT_NEAR(w.parameter_axis.maximum, c.expected_pmax, 1e-5);
        }
    }
    // No spectra: nothing at all, not even a frame.
    Tcollector_main empty;
    empty.plotpara.frame_mode = 32;
    const auto calls = paint(empty);
    EXPECT_TRUE(calls.calls("line_to").empty());
}

TEST_F(collector_window, the_overlay_shows_a_legend_only_for_fewer_than_51_spectra)
{
    for (const int count : {50, 51}) {
        SCOPED_TRACE(count);
        Tcollector_main w;
        set_values(w, 400, 800, {0.1f, 0.5f, 0.9f});
        // The newest spectrum stands in front. With 50 spectra index 0 is s49 and s48 has index 1;
        // with 51 index 0 is s50 and s48 has index 2. Switching off index 0 therefore never
        // touches s48.
        for (int k = 0; k < count; ++k)
            w.copy_to_new_object_3("s" + std::to_string(k), std::to_string(k));
        w.spectra_list->spectrum(0)->active = false;
        const auto c = paint(w);
        bool legend_drawn = false;
        // Looks for the name s48 among the recorded calls. That spectrum is active in both cases,
        // so its absence with 51 spectra is due to the count.
        for (const auto& line : c.log())
            legend_drawn = legend_drawn || line.find("s48") != std::string::npos;
        EXPECT_EQ(legend_drawn, count == 50);
        if (count == 50) {
            EXPECT_EQ(w.legend.entry_flags[0], 0) << "the inactive spectrum";
            EXPECT_EQ(w.legend.entry_flags[1], 1);
            // Index 49 is the last of the 50 entries and must still be filled.
            EXPECT_EQ(w.legend.entry_flags[49], 1);
        }
        // The window's spectrum ends as the last active spectrum on its grid.
        EXPECT_EQ(w.y_values.size(), 3u);
    }
}

TEST_F(collector_window, the_graph_menu_drives_the_workbook_collector)
{
    // No hook is registered yet, so both menu items are accepted and do nothing.
    Treport_window book;
    ASSERT_TRUE(platform::click_menu(book, "Graph/Clear graphics window"));
    ASSERT_TRUE(platform::click_menu(book, "Graph/Open graphics window"));
    EXPECT_EQ(book.graphics_window, nullptr) << "no collector library registered";

    register_graphics_window();
    ASSERT_TRUE(platform::click_menu(book, "Graph/Clear graphics window"));
    EXPECT_EQ(book.graphics_window, nullptr) << "clearing makes no collector";
    auto& sheet = workbook_window.book().current();
    // Column 1 holds x = 1, 2, 3, column 2 the values 10, 20, 30 and column 3 the values 5, 10,
    // 15.
    sheet.set_number(1, 1, 1);
    sheet.set_number(2, 1, 2);
    sheet.set_number(3, 1, 3);
    for (int r = 1; r <= 3; ++r) {
        sheet.set_number(r, 2, r * 10);
        sheet.set_number(r, 3, r * 5);
    }
    // The current cell is put on the first x value before each of the two imports, so that both
    // read the same block.
    sheet.set_current(1, 1);
    ASSERT_TRUE(platform::click_menu(book, "Graph/x, y1, y2, ... downwards"));
    // The first import creates the collector, and the book owns it. The pointer can therefore be
    // used to the end of the test, also after the list is cleared.
    Tcollector_main* collector = book.graphics_window;
    ASSERT_NE(collector, nullptr);
    EXPECT_TRUE(collector->visible());
    EXPECT_EQ(collector->owner(), &book);
    // Two y columns make two records. The import of x and y further down adds one more to the same
    // list, which gives 3.
    EXPECT_EQ(collector->spectra_list->item_count(), 2);
    sheet.set_current(1, 1);
    ASSERT_TRUE(platform::click_menu(book, "Graph/x,y downwards"));
    EXPECT_EQ(book.graphics_window, collector) << "one collector per workbook window";
    EXPECT_EQ(collector->spectra_list->item_count(), 3);
    ASSERT_TRUE(platform::click_menu(book, "Graph/Clear graphics window"));
    EXPECT_EQ(collector->spectra_list->item_count(), 0);
}

} // namespace
