// The ellipsometry spectrum's window: the locked graphs, its menus, the Import menu with its range
// dialog, the text exports and the workbook exchange.
#include <gtest/gtest.h>

#include <limits>

#include "framework/objects/print_page.h"
#include "framework/spectrum/range_dialog.h"
#include "layers/ellipsometry/ellipsometry_fixture.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"
#include "layers/ellipsometry_files/ellipsometry_writers.h"
#include "platform/choice_controls.h"
#include "platform/panels.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"

namespace {

using namespace layers::ellipsometry_types;

// Adds to the shared fixture a value type for the axis limits of a graph, so that both axes of a
// graph can be compared in a single check.
class ellipsometry_window : public zento_test::ellipsometry_test
{
  protected:
    struct ranges
    {
        float x0, x1, y0, y1;
        // Exact float equality is meant: a graph that follows the other must take over the very
        // same limits, and one that is left alone must keep its own unchanged.
        bool operator==(const ranges&) const = default;
    };
    // Takes only the limits out of the plot parameters, so differences in the other settings of
    // the two graphs do not make a comparison fail.
    static ranges of(const framework::plot_parameters& p)
    {
        return {p.x.minimum, p.x.maximum, p.y.minimum, p.y.maximum};
    }
};

// Each operation runs once locked and once unlocked. Locked, an axis that the operation moves must
// end with the first graph's limits, and an axis it does not move must keep the second graph's
// former ones. Unlocked, the second graph's limits must not change at all.
TEST_F(ellipsometry_window, locked_graphs_follow_the_first_graph)
{
    const struct
    {
        const char* name;
        void (*operation)(layers::TEllipsometry&);
        // Tells for which axes the second graph is expected to take the first graph's limits. Pan
        // up has false and true: x stays as it was, y is taken over.
        bool x_moves, y_moves;
    } cases[] = {
        {"pan up", [](layers::TEllipsometry& e) { e.move_graphic_view_up(); }, false, true},
        {"pan right", [](layers::TEllipsometry& e) { e.move_graphic_view_right(); }, true, false},
        {"pan left and down", [](layers::TEllipsometry& e) { e.move_graphic_view_left_down(); }, true, true},
        {"key zoom", [](layers::TEllipsometry& e) { e.key_zoom(); }, true, false},
        {"autoscale", [](layers::TEllipsometry& e) { e.auto_scale_graphics(); }, true, true},
    };
    for (const auto& c : cases)
        for (bool lock : {true, false}) {
            auto& e = ellipsometry_on(nullptr, psi_delta, 60);
            // Psi runs from 10 to 50 and Delta from 100 to 300. The two do not overlap, so limits
            // fitted to one curve cannot be mistaken for limits that span both.
            e.y_values = {10, 20, 30, 40, 50};
            e.value2_array = {100, 150, 200, 250, 300};
            e.lock_graphics->set_checked(lock);
            // Taken after the lock is set and before the operation, so that a later difference can
            // only come from the operation.
            const ranges before = of(e.delta_plotpara);
            e.zoom_x_axis = 1;
            c.operation(e);
            const ranges first = of(e.plotpara), second = of(e.delta_plotpara);
            if (!lock) {
                // The autoscale of the simulated spectrum alone, the second graph left.
                EXPECT_EQ(second, before) << c.name;
                continue;
            }
            // For pan up, second.x0 is held against before.x0 but second.y0 against first.y0. The
            // old limits of the second graph are the reference for an unmoved axis, because the
            // two graphs need not start with equal ones.
            EXPECT_EQ(second.x0, c.x_moves ? first.x0 : before.x0) << c.name;
            EXPECT_EQ(second.x1, c.x_moves ? first.x1 : before.x1) << c.name;
            EXPECT_EQ(second.y0, c.y_moves ? first.y0 : before.y0) << c.name;
            EXPECT_EQ(second.y1, c.y_moves ? first.y1 : before.y1) << c.name;
        }
    // The locked autoscale spans all four curves and both grids.
    auto& e = ellipsometry_on(nullptr, psi_delta, 60);
    e.y_values = {10, 20, 30, 40, 50};
    e.value2_array = {100, 150, 200, 250, 300};
    // The measured grid from 100 to 8000 has to decide both x limits. In y the lowest value, -20,
    // is in measured Psi and the highest, 400, in measured Delta, while the simulated values lie
    // between 10 and 300. An autoscale that left out one measured curve would fail one of the y
    // checks.
    e.exp_min = 100;
    e.exp_max = 8000;
    e.psi_exp = {-20, 5};
    e.delta_exp = {0, 400};
    // Has to agree with the two values just put into each measured curve.
    e.exp_count = 2;
    e.auto_scale_graphics();
    // The comparisons are strict: the limits must lie outside the outermost points, not on them.
    EXPECT_LT(e.plotpara.x.minimum, 100);
    EXPECT_GT(e.plotpara.x.maximum, 8000);
    EXPECT_LT(e.plotpara.y.minimum, -20);
    EXPECT_GT(e.plotpara.y.maximum, 400);
    EXPECT_EQ(of(e.delta_plotpara), of(e.plotpara));
    // Key R restores both graphs.
    e.restore_graphics_parameters();
    EXPECT_EQ(of(e.plotpara), of(e.plotpara_backup));
    EXPECT_EQ(of(e.delta_plotpara), of(e.delta_plotpara_backup));
}

TEST_F(ellipsometry_window, both_graphs_draw_their_simulated_and_measured_curves)
{
    auto& e = ellipsometry_on(nullptr, psi_delta, 60);
    e.delta_plotpara.frame_mode = 1;
    // Fixed heights and a fixed client size give both paints below the same layout, so their line
    // counts can be compared.
    e.toolbar->set_height(24);
    e.status_panel->set_height(18);
    e.set_client_size(800, 400);
    e.show();
    // Copies, not references: they are compared with the live parameters after both paints.
    const framework::plot_parameters first = e.plotpara, second = e.delta_plotpara;
    platform::recording_canvas c({800, 400});
    e.paint(c);
    // Both measured curves are drawn, each a line through its points: at least 98 segments fewer for
    // each when they have 2 points instead of 100 (the dashed second curve breaks into more).
    e.change_no_exp_points(2);
    // A canvas of its own, so that the calls of the first paint are not counted again.
    platform::recording_canvas fewer({800, 400});
    framework::set_full_repaint(10);
    e.paint(fewer);
    // A curve of 100 points has 99 segments and one of 2 points has 1, which makes 98 fewer per
    // curve and 196 for Psi and Delta together. It is a lower bound because dashes add further
    // calls.
    EXPECT_GE(c.calls("line_to").size() - fewer.calls("line_to").size(), 2 * 98u);
    // The modes of the measured curves are the drawing's only.
    EXPECT_EQ(e.plotpara.to_bytes(), first.to_bytes());
    EXPECT_EQ(e.delta_plotpara.to_bytes(), second.to_bytes());
    e.close();
}

TEST_F(ellipsometry_window, window_shows_its_own_controls_and_menus)
{
    auto& e = ellipsometry_on(nullptr, psi_delta, 60);
    EXPECT_EQ(e.caption(), "Ellipsometry spectrum");
    EXPECT_EQ(e.type_name, "Ellipsometry spectrum");
    // The whole list is compared, so the order of the entries counts as well as their texts.
    EXPECT_EQ(e.spectrum_type_editor->items(),
              (std::vector<std::string>{layers::ellipsometry_type_items.begin(),
                                        layers::ellipsometry_type_items.end()}));
    EXPECT_EQ(e.formula_label->caption(), "Psi:    Y(X,Y,Z)=");
    EXPECT_TRUE(e.lock_graphics->checked());
    EXPECT_EQ(e.lock_graphics->caption(), "Lock graphics");
    // Hidden menus are still found by name. They are checked for visibility, not for absence, and
    // the lookup must succeed before it is dereferenced.
    EXPECT_FALSE(e.menu().find("Objects")->visible);
    EXPECT_FALSE(e.menu().find("Acquire")->visible);
    ASSERT_NE(e.menu().find("Angles"), nullptr);
    EXPECT_NE(e.menu().find_path({"Graphics", "Psi"}), nullptr);
    EXPECT_NE(e.menu().find_path({"Graphics", "Delta"}), nullptr);
    EXPECT_NE(e.menu().find_path({"Workbook", "Import measured data (x, psi, delta)"}), nullptr);
    EXPECT_FALSE(e.menu().find_path({"Workbook", "Import xy"})->visible);
    // Editors commit both curves' texts; keys typed into the Delta editors are not the window's.
    e.formula_editor2->set_text("Z*2");
    e.weight_editor2->set_text("3");
    // Carries the editor texts into the fields checked next; setting the text of an editor is not
    // itself the commit under test.
    e.controls_to_parameters();
    EXPECT_EQ(e.delta_manipulation_text, "Z*2");
    EXPECT_EQ(e.delta_weight_text, "3");
    e.exp_count = 100;
    EXPECT_EQ(e.psi_exp, std::vector<float>(100, 0.2f));
    EXPECT_EQ(e.value2_array, std::vector<float>(5, 0.1f));
}

// Runs the menu item from the file choice to the range dialog. A file that cannot be read must
// give its message, leave the measured data as they were, and still lead to the range dialog and
// mark the spectrum as changed.
TEST_F(ellipsometry_window, import_menu_reads_each_layout_then_shows_the_range_dialog)
{
    zento_test::temp_folder folder;
    const struct
    {
        const char* name;
        // Used twice: as the filter picked in the scripted file dialog and as the index into the
        // extensions below.
        int filter;
        std::string text;
        std::vector<std::string> messages;
        float exp_min, exp_max;
        std::vector<float> psi, delta;
    } cases[] = {
        {"standard",
         1,
         "500\r\n5000\r\n3 2\r\nc\r\n1 2\r\n3 4\r\n5 6\r\n",
         {},
         500,
         5000,
         {1, 3, 5},
         {2, 4, 6}},
        {"xy, reversed", 2, "3000 5 6\n2000 3 4\n1000 1 2\n", {}, 1000, 3000, {1, 3, 5}, {2, 4, 6}},
        {"SOPRA", 3, "n: 2\nmin: 10\nmax: 20\nangle: 75\n0 1 2\n0 3 4\n", {}, 10, 20, {1, 3}, {2, 4}},
        {"mm302",
         6,
         "h\nh\nh\nh\nh\nh\n100 1 2\n200 3 4\n300 5 6\nlast\n",
         {},
         100,
         300,
         {1, 3, 5},
         {2, 4, 6}},
        {"damaged standard",
         1,
         "500\r\n5000\r\n1 2\r\nc\r\n1 2\r\n",
         {"Incorrect data file!"},
         11,
         22,
         {7, 8},
         {9, 10}},
        {"a read error", 2, "1 2 3\nx 4 5\n", {"Input operation failed !"}, 11, 22, {7, 8}, {9, 10}},
        {"empty file", 6, "", {"Incorrect data file!"}, 11, 22, {7, 8}, {9, 10}},
    };
    for (const auto& c : cases) {
        auto& e = ellipsometry_on(nullptr, psi_delta, 60);
        // Recognisable old data. The damaged cases expect exactly these values back, which shows
        // that a failed import writes nothing into the grid or the curves.
        e.exp_min = 11, e.exp_max = 22, e.psi_exp = {7, 8}, e.delta_exp = {9, 10}, e.exp_count = 2;
        // Cleared so that the 1 expected after the import comes from the import itself.
        e.changed = 0;
        host().clear_messages();
        // Indexed by filter number. The empty entries stand at numbers that no case uses.
        static const char* const extensions[] = {"", "std", "xy", "asc", "", "", "dat"};
        host().script_file(folder.write(std::string("data.") + extensions[c.filter], c.text), c.filter);
        // One OK is queued for each expected message box, so the import can run on to the range
        // dialog without a user.
        for (std::size_t k = 0; k < c.messages.size(); ++k)
            host().script_ok();
        bool range_shown = false;
        // Runs inside the click below and notes whether the form is the range dialog. Cancelling
        // it leaves the imported limits as the reader set them.
        host().script_modal([&](platform::form& f) {
            range_shown = dynamic_cast<framework::Trange_dialog*>(&f) != nullptr;
            return platform::mr::cancel;
        });
        e.menu().find("Import")->click();
        EXPECT_EQ(message_texts(), c.messages) << c.name;
        EXPECT_TRUE(range_shown) << c.name;
        EXPECT_EQ(e.exp_min, c.exp_min) << c.name;
        EXPECT_EQ(e.exp_max, c.exp_max) << c.name;
        EXPECT_EQ(e.psi_exp, c.psi) << c.name;
        EXPECT_EQ(e.delta_exp, c.delta) << c.name;
        EXPECT_EQ(e.exp_count, std::int32_t(c.psi.size())) << c.name;
        EXPECT_EQ(e.changed, 1) << c.name;
        // The SOPRA text carries an angle in its header: 75 must replace the 60 the window was set
        // up with.
        if (c.filter == 3) {
            EXPECT_EQ(e.angle, 75.0f);
        }
        if (c.name == std::string("a read error")) {
            EXPECT_EQ(e.comment, "!!!  Warning: bad data due to read error !!!");
        }
    }
}

// The first unit agrees with the simulation and must bring no message; the second differs and must
// bring the warning.
TEST_F(ellipsometry_window, range_dialog_only_warns_of_another_unit)
{
    for (const char* unit : {"1/cm", "nm"}) {
        auto& e = ellipsometry_on(nullptr, psi_delta, 60);
        host().clear_messages();
        host().script_modal([&](platform::form& f) {
            // The cast is to a reference, so a form of another type throws instead of passing
            // unnoticed.
            auto& d = dynamic_cast<framework::Trange_dialog&>(f);
            EXPECT_FALSE(d.Minimum_editor->enabled());
            d.Unit_editor->set_text(unit);
            return platform::mr::ok;
        });
        e.exp_range_dialog();
        const std::vector<std::string> warning{
            "Warning!\n\rSpectral units of experimental data and simulation do not match!"};
        EXPECT_EQ(message_texts(), unit == std::string("nm") ? warning : std::vector<std::string>{});
        // Accepting nm neither changes the simulation's unit nor converts the range. A conversion
        // would have turned 5000 1/cm into 2000 nm.
        EXPECT_EQ(e.spectral_unit, framework::spectral_units::wavenumber);
        EXPECT_EQ(e.exp_max, 5000.0f);
    }
}

TEST_F(ellipsometry_window, text_exports_read_back_as_the_simulated_curves)
{
    const std::vector<float> first{0.5f, 12.25f, -3}, second{180, 359.5f, 0.25f};
    framework::column_format narrow;
    narrow.x_column_size = 4, narrow.x_column_decimals = 0, narrow.y_column_size = 6,
    narrow.y_column_decimals = 2;
    // Three points from 1000 to 3000 lie 1000 apart, which gives the middle x of 2000 in the xy
    // text.
    const layers::ellipsometry_curves curves{1000, 3000, first, second};
    // This layout writes the limits and the counts, 3 rows and 2 columns, but no x per row. The
    // limits keep their long exponent form in spite of the narrow columns, while 0.5 is padded to
    // six places as "  0.50".
    EXPECT_EQ(layers::ellipsometry_standard_text(curves, "film", narrow),
              " 1.00000000000000E+0003\r\n 3.00000000000000E+0003\r\n3 2\r\nfilm\r\n"
              "  0.50 180.00\r\n 12.25 359.50\r\n -3.00  0.25\r\n");
    EXPECT_EQ(layers::ellipsometry_xy_text(curves, narrow),
              "1000  0.50 180.00\r\n2000 12.25 359.50\r\n3000 -3.00  0.25\r\n");
}

TEST_F(ellipsometry_window, workbook_exchange_of_three_columns)
{
    auto& sheet = workbook_window.book().current();
    auto& e = ellipsometry_on(nullptr, psi_delta, 60, 3);
    // Two rows are not enough.
    sheet.set_current(2, 2);
    sheet.set_number(2, 2, 100), sheet.set_number(2, 3, 1), sheet.set_number(2, 4, 2);
    sheet.set_number(3, 2, 200), sheet.set_number(3, 3, 3), sheet.set_number(3, 4, 4);
    host().clear_messages();
    e.menu().find_path({"Workbook", "Import measured data (x, psi, delta)"})->click();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warning: not enough data points!"});
    EXPECT_EQ(e.exp_count, 100);
    // A third row, above the others in x: the rows are sorted and resampled.
    sheet.set_number(4, 2, 0), sheet.set_number(4, 3, 9), sheet.set_number(4, 4, 8);
    host().clear_messages();
    e.menu().find_path({"Workbook", "Import measured data (x, psi, delta)"})->click();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(e.exp_count, 3);
    EXPECT_EQ(e.exp_min, 0);
    EXPECT_EQ(e.exp_max, 200);
    // Sorted by x, the rows are 0, 100 and 200 with Psi 9, 1 and 3. They are already evenly
    // spaced, so resampling to three points returns the same values in the new order.
    EXPECT_EQ(e.psi_exp, (std::vector<float>{9, 1, 3}));
    // The import must leave the current cell where it was, as a later exchange starts from it.
    EXPECT_EQ(sheet.row(), 2);
    EXPECT_EQ(sheet.col(), 2);
    // The simulated curves go out beside it.
    e.y_values = {1, 2, 3};
    e.value2_array = {4, 5, 6};
    sheet.set_current(10, 1);
    e.menu().find_path({"Workbook", "Export simulated data (x, psi, delta)"})->click();
    // The second of three points lies in the middle of the simulated grid, at 2750.
    EXPECT_EQ(sheet.number(11, 1), 2750);
    EXPECT_EQ(sheet.number(11, 2), 2);
    EXPECT_EQ(sheet.number(12, 3), 6);
    EXPECT_EQ(sheet.row(), 10);
    // The current cell is still row 10, column 1, so the measured curves overwrite the simulated
    // ones: x starts at 0 and the third Psi is 3.
    e.menu().find_path({"Workbook", "Export measured data (x, psi, delta)"})->click();
    EXPECT_EQ(sheet.number(10, 1), 0);
    EXPECT_EQ(sheet.number(12, 2), 3);
}

// Both directions are all or nothing: one unusable cell refuses the whole import, and an export
// that does not fit leaves the sheet as it was.
TEST_F(ellipsometry_window, workbook_values_a_float_cannot_hold_change_nothing)
{
    auto& sheet = workbook_window.book().current();
    auto& e = ellipsometry_on(nullptr, psi_delta, 60, 3);
    const struct
    {
        const char* name;
        int row, col;
        double value;
    } cases[] = {
        {"x beyond the float range", 3, 2, 1e300},
        {"Psi beyond the float range", 4, 3, -1e60},
        {"Delta not a number", 2, 4, std::numeric_limits<double>::quiet_NaN()},
        {"x infinite", 4, 2, std::numeric_limits<double>::infinity()},
    };
    const float min_before = e.exp_min;
    const std::vector<float> psi_before = e.psi_exp;
    for (const auto& c : cases) {
        // All three rows are refilled in each pass, which also removes the bad value of the case
        // before.
        for (int r = 2; r <= 4; ++r)
            sheet.set_number(r, 2, 100 * r), sheet.set_number(r, 3, r), sheet.set_number(r, 4, -r);
        sheet.set_number(c.row, c.col, c.value);
        sheet.set_current(2, 2);
        host().clear_messages();
        e.menu().find_path({"Workbook", "Import measured data (x, psi, delta)"})->click();
        // A float ends near 3.4e38, so 1e300 and -1e60 do not fit. NaN and infinity are refused
        // with the same message.
        EXPECT_EQ(message_texts(), std::vector<std::string>{"Floating point overflow"}) << c.name;
        EXPECT_EQ(e.exp_count, 100) << c.name;
        EXPECT_EQ(e.exp_min, min_before) << c.name;
        EXPECT_EQ(e.psi_exp, psi_before) << c.name;
    }
    // Curves that run past the sheet's last row write nothing.
    e.y_values = {1, 2, 3};
    e.value2_array = {4, 5, 6};
    sheet.set_current(platform::spreadsheet_max_row - 1, 1);
    host().clear_messages();
    e.menu().find_path({"Workbook", "Export simulated data (x, psi, delta)"})->click();
    EXPECT_EQ(message_texts().size(), 1u);
    // The first two of the three rows would have fitted. Their cells must be empty all the same,
    // so the room has to be checked before the first write.
    EXPECT_TRUE(sheet.text(platform::spreadsheet_max_row - 1, 1).empty());
    EXPECT_TRUE(sheet.text(platform::spreadsheet_max_row, 3).empty());
    // Three rows up to the last one fit.
    sheet.set_current(platform::spreadsheet_max_row - 2, 1);
    host().clear_messages();
    e.menu().find_path({"Workbook", "Export simulated data (x, psi, delta)"})->click();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(sheet.number(platform::spreadsheet_max_row, 3), 6);
}

} // namespace
