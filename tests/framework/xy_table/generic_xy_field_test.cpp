// The x-y table window: its defaults, its stream level, the view rules through keys and the mouse,
// autoscale, the lookup by wavenumber and the exports through the column dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_dialog.h"
#include "framework/plot/window_mapping.h"
#include "framework/spectrum/column_format_dialogs.h"
#include "framework/xy_table/generic_xy_field.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using namespace framework;

// Fixture for the window tests. Its two helpers are static because they act on a field that each
// test creates for itself.
class xy_field_test : public zento_test::drawing_test
{
  protected:
    // Sets the reading version equal to the writing version, so a record written by store_config
    // in a test is read back with the same layout. The base set-up runs first.
    void SetUp() override
    {
        drawing_test::SetUp();
        read_version = write_version;
    }
    // Fills the table through its own vectors. The count is set first, which keeps no_points of
    // the field and the table in step, and x.size() has to be read before x is moved from. Both
    // vectors must have the same length, as nothing here checks it.
    static void set_pairs(Tgeneric_xy_field& f, std::vector<float> x, std::vector<float> y)
    {
        f.change_no_points(static_cast<std::int32_t>(x.size()));
        f.table.x_values() = std::move(x);
        f.table.y_values() = std::move(y);
    }
    // Gives the toolbar, the status panel and the client area fixed sizes before the first plot,
    // so that data positions map to the same device points on each run. The mouse test depends on
    // this.
    static void show(Tgeneric_xy_field& f)
    {
        f.toolbar->set_height(24);
        f.status_panel->set_height(18);
        f.set_client_size(800, 400);
        f.show();
        f.update_plot();
    }
};

TEST_F(xy_field_test, creation_defaults)
{
    Tgeneric_xy_field f;
    EXPECT_EQ(f.type_name, "Field of (x,y)-data");
    EXPECT_EQ(f.no_points, 200);
    EXPECT_EQ(f.table.no_points(), 200);
    EXPECT_EQ(f.plotpara.grid_line_mode, 1);
    EXPECT_EQ(f.plotpara.pen_grid, 3);
    EXPECT_EQ(f.plotpara.pen_data, 4);
    EXPECT_EQ(f.plotpara.title.get(), "Title of test plot");
    // Comparing the bytes covers the whole plot record: a new window starts with a backup equal to
    // its current parameters.
    EXPECT_EQ(f.plotpara.to_bytes(), f.plotpara_backup.to_bytes());
    EXPECT_FALSE(f.Range1->visible);
    EXPECT_EQ(f.Importdialog.filter_index, 2);
    EXPECT_EQ(f.SpeedButton3->hint, "Modify plot parameters to change the graphics style");
    EXPECT_EQ(f.table.formats, xy_column_formats{});
}

TEST_F(xy_field_test, stream_level_round_trip)
{
    Tgeneric_xy_field f;
    set_pairs(f, {1, 2, 4}, {10, 20, 40});
    // Only the current parameters are changed here, not the backup. The loaded backup is expected
    // to show -7 as well, so loading has to set both from the one stored record.
    f.plotpara.x.minimum = -7;
    f.table.formats = {8, 2, 9, -1};
    platform::config_stream out;
    f.store_config(out);

    Tgeneric_xy_field g;
    // 99 is neither the stored value nor the default 0, so a load that left the limit alone would
    // be noticed.
    g.plotpara.x.minimum = 99;
    platform::config_stream in(out.bytes());
    g.load_config(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(g.no_points, 3);
    EXPECT_EQ(g.table.x_values(), f.table.x_values());
    EXPECT_EQ(g.table.y_values(), f.table.y_values());
    EXPECT_EQ(g.plotpara.x.minimum, -7);
    EXPECT_EQ(g.plotpara_backup.x.minimum, -7);
    EXPECT_EQ(g.table.formats, f.table.formats);

    // The level after the field's: 3 pairs of floats, the plot record, four int32, the section end.
    platform::config_stream base;
    // The qualified call bypasses the override and writes the base level alone. The difference of
    // the two sizes is then the length of the level added by the x-y field.
    f.Tgeneric_field::store_config(base);
    // The sum is 24 + 2380 + 16 + 1 = 2421 bytes.
    EXPECT_EQ(out.size() - base.size(), 3u * 8 + 2380 + 16 + 1);

    auto cut = out.bytes();
    // The last 20 bytes are the section end (1), the four formats (16) and 3 bytes of the plot
    // record, so the stream ends inside the plot record and loading has to throw.
    cut.resize(cut.size() - 20);
    Tgeneric_xy_field h;
    platform::config_stream short_stream(cut);
    EXPECT_THROW(h.load_config(short_stream), platform::stream_error);
}

TEST_F(xy_field_test, keys_pan_and_zoom_the_view)
{
    Tgeneric_xy_field f;
    // The view is 4000 wide. The right key moves it by a quarter of that, 1000, to 2000..6000. The
    // add key then halves the width about the centre 4000, which gives 3000..5000.
    f.plotpara.x.minimum = 1000, f.plotpara.x.maximum = 5000;
    platform::press_key(f, platform::vk::right);
    EXPECT_EQ(f.plotpara.x.minimum, 2000);
    EXPECT_EQ(f.plotpara.x.maximum, 6000);
    platform::press_key(f, platform::vk::add);
    EXPECT_EQ(f.plotpara.x.minimum, 3000);
    EXPECT_EQ(f.plotpara.x.maximum, 5000);
    EXPECT_EQ(f.plotpara.x.ticks, 0);
    // With zoom_x_axis at 0 the zoom keys act on y. The subtract key doubles the width about the
    // centre: 0..2 becomes -1..3. The add key before it left y alone, otherwise the result would
    // differ.
    f.zoom_x_axis = 0;
    platform::press_key(f, platform::vk::subtract);
    EXPECT_EQ(f.plotpara.y.minimum, -1);
    EXPECT_EQ(f.plotpara.y.maximum, 3);
    EXPECT_EQ(f.plotpara.y.ticks, 1);
}

TEST_F(xy_field_test, mouse_zooms_about_the_click_and_acts_outside_the_box)
{
    Tgeneric_xy_field f;
    show(f);
    int dialogs = 0;
    // data_to_device needs the window mapping to be in force, hence the wrapper. A click at (0.5,
    // 1.0) halves both ranges about that point: x from 0..1 to 0.25..0.75, y from 0..2 to
    // 0.5..1.5.
    const auto inside = with_window_mapping(f, [&] { return data_to_device(f.plotpara, 0.5, 1.0); });
    platform::mouse_down(f, platform::mouse_button::left, platform::ss::none, inside.x, inside.y);
    EXPECT_NEAR(f.plotpara.x.minimum, 0.25, 0.01);
    EXPECT_NEAR(f.plotpara.x.maximum, 0.75, 0.01);
    EXPECT_NEAR(f.plotpara.y.minimum, 0.5, 0.02);
    EXPECT_NEAR(f.plotpara.y.maximum, 1.5, 0.02);
    EXPECT_EQ(dialogs, 0);

    // The device point is computed anew because the first click changed the view. x = 5 now lies
    // far to the right of the box, which ends near 0.75.
    const auto outside = with_window_mapping(f, [&] { return data_to_device(f.plotpara, 5.0, 1.0); });
    // The script must be in place before the click that opens the dialog. The cast yields null for
    // a dialog of another class, so only the plot parameter dialog is counted.
    host().script_modal([&](platform::form& dialog) {
        dialogs += dynamic_cast<Tplotparameter_dialog*>(&dialog) != nullptr;
        return platform::mr::cancel;
    });
    platform::mouse_down(f, platform::mouse_button::left, platform::ss::none, outside.x, outside.y);
    EXPECT_EQ(dialogs, 1);
    // The right button toggles the flag, so the test compares with the state before the click and
    // does not rely on the default.
    const bool redraw = f.auto_redraw;
    platform::mouse_down(f, platform::mouse_button::right, platform::ss::none, outside.x, outside.y);
    EXPECT_EQ(f.auto_redraw, !redraw);
}

TEST_F(xy_field_test, plot_dialog_ok_sets_the_backup_and_cancel_keeps_it)
{
    Tgeneric_xy_field f;
    f.plotpara.x.maximum = 3;
    // Cancel leaves the backup at its initial maximum of 1 but does not take back the 3 set
    // directly in plotpara. Only OK copies the current parameters to the backup.
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    f.edit_plotparameters();
    EXPECT_EQ(f.plotpara.x.maximum, 3);
    EXPECT_EQ(f.plotpara_backup.x.maximum, 1);
    host().script_modal([](platform::form&) { return platform::mr::ok; });
    f.edit_plotparameters();
    EXPECT_EQ(f.plotpara_backup.x.maximum, 3);
    f.plotpara.x.maximum = 7;
    // The R key copies the backup to the current parameters, so the 7 is replaced by the 3
    // accepted with OK.
    platform::press_key(f, platform::vk::letter('R'));
    EXPECT_EQ(f.plotpara.x.maximum, 3);
}

TEST_F(xy_field_test, autoscale_widens_by_five_per_cent)
{
    Tgeneric_xy_field f;
    // The x span is 3 and 5 % of it is 0.15, which gives 0.85..4.15. The y span is 30 and the
    // margin 1.5, which gives 8.5..41.5.
    set_pairs(f, {1, 2, 4}, {10, 20, 40});
    // A value other than 5, to show that autoscale also sets the tick length.
    f.plotpara.x.length = 2;
    f.auto_scale_graphics();
    EXPECT_FLOAT_EQ(f.plotpara.x.minimum, 0.85f);
    EXPECT_FLOAT_EQ(f.plotpara.x.maximum, 4.15f);
    EXPECT_FLOAT_EQ(f.plotpara.y.minimum, 8.5f);
    EXPECT_FLOAT_EQ(f.plotpara.y.maximum, 41.5f);
    EXPECT_EQ(f.plotpara.x.ticks, 0);
    EXPECT_EQ(f.plotpara.y.ticks, 0);
    EXPECT_EQ(f.plotpara.x.length, 5);
    // Equal x values have no span. The maximum is then taken one above the minimum, 3..4, and
    // widened by 0.05 on both sides to 2.95..4.05.
    set_pairs(f, {3, 3}, {2, 2});
    f.auto_scale_graphics();
    EXPECT_FLOAT_EQ(f.plotpara.x.minimum, 2.95f);
    EXPECT_FLOAT_EQ(f.plotpara.x.maximum, 4.05f);
}

TEST_F(xy_field_test, lookup_by_wavenumber_in_the_field_unit)
{
    Tgeneric_xy_field f;
    set_pairs(f, {1, 2, 4}, {10, 20, 40});
    f.spectral_unit = spectral_units::wavenumber;
    EXPECT_FLOAT_EQ(f.interpol(3), 30);
    EXPECT_FLOAT_EQ(f.interpol(0), 10);
    EXPECT_FLOAT_EQ(f.interpol(5), 40);
    f.spectral_unit = spectral_units::nanometre;
    // The argument is a wavenumber while the table holds x in the unit of the field. 1e7/3 per cm
    // is 3 nm, halfway between 2 and 4, so the answer is 30. In the same way point 1 at 2 nm gives
    // 1e7/2 = 5e6.
    EXPECT_FLOAT_EQ(f.interpol(1e7f / 3), 30);
    EXPECT_FLOAT_EQ(f.wavenumber_from_point(1), 5e6f);
    EXPECT_THROW(f.xval(3), std::out_of_range);
}

TEST_F(xy_field_test, exports_ask_the_column_formats)
{
    zento_test::temp_folder folder;
    Tgeneric_xy_field f;
    set_pairs(f, {1, 2}, {10, 20});
    std::string caption;
    // The scripted file dialog answers with a name and a filter index. The index chooses the
    // format: 2 writes the spreadsheet text, 1 the standard file.
    host().script_file(folder.file("t.xy"), 2);
    host().script_modal([&](platform::form& dialog) {
        caption = dialog.caption();
        return platform::mr::ok;
    });
    f.Export1Click();
    EXPECT_EQ(caption, "Output using spreadsheet format");
    EXPECT_EQ(zento_test::temp_folder::read(folder.file("t.xy")),
              "   1.00000   10.00000\r\n   2.00000   20.00000\r\n");

    host().script_file(folder.file("t.std"), 1);
    host().script_modal([&](platform::form& dialog) {
        caption = dialog.caption();
        // The static_cast relies on the export opening a Tio_paras_2. "two" is not a number, so
        // the decimals become 0 and the export ends with a warning before a file exists, although
        // the dialog was closed with OK.
        static_cast<Tio_paras_2&>(dialog).x_decimals->set_text("two");
        return platform::mr::ok;
    });
    f.Export1Click();
    EXPECT_EQ(caption, "Standard file output");
    EXPECT_FALSE(platform::file_exists(folder.file("t.std")));
    EXPECT_EQ(f.table.formats.x_column_decimals, 0);
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{"Warning: no output to file!"});
}

TEST_F(xy_field_test, import_menu_reads_x_y_files_only)
{
    zento_test::temp_folder folder;
    Tgeneric_xy_field f;
    const auto file = folder.write("t.xy", "1 2\r\n3 4\r\n5 6\r\n");
    host().script_file(file, 2);
    f.Import1Click();
    EXPECT_EQ(f.no_points, 3);
    EXPECT_EQ(f.table.y_values(), (std::vector<float>{2, 4, 6}));
    for (int filter : {1, 3}) {
        host().script_file(file, filter);
        // The pairs are set again for each filter and differ from those in the file, so an import
        // through filter 1 or 3 would show.
        set_pairs(f, {9, 8}, {7, 6});
        f.Import1Click();
        EXPECT_EQ(f.table.x_values(), (std::vector<float>{9, 8})) << filter;
    }
}

TEST_F(xy_field_test, factory_creates_the_window_by_type_name)
{
    list_item_factory factory;
    register_xy_table(factory);
    ASSERT_TRUE(factory.find("Field of (x,y)-data"));
}

} // namespace
