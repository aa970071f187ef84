/*
 * Drives the complex-number window as a user would, through menus, keys, mouse and drops, and also
 * by direct calls, then checks the fields, files and drawing calls that result. Many tests fill
 * the window with a ten-point ramp whose values are easy to predict, and show it at a fixed size
 * where pixels matter. Dialog answers are queued on the host before the action that opens the
 * dialog, because the click or drop runs the dialog to its end before it returns. Stream versions,
 * the host's messages and drags, and the workbook live outside the window, so tests lean on the
 * fixture for their starting state.
 */
#include "framework/complex_field/generic_complex_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/complex_field/complex_export_dialogs.h"
#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_field_registration.h"
#include "framework/objects/object_fixture.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_dialog.h"
#include "framework/spc/spc_format.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/y_field.h"
#include "framework/text/number_text.h"
#include "platform/files.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"
#include "support/numeric_compare.h"

namespace {

using framework::Tgeneric_complex_field;
namespace su = framework::spectral_units;
using v = std::vector<float>;

// Common ground for the window tests. It inherits the host, the message list and the workbook from
// the drawing fixture and adds a scratch folder for files that are imported or exported.
class complex_window : public zento_test::drawing_test
{
  protected:
    // The base set-up runs first. Reading is then put at the version that is written, so a record
    // stored by one window and loaded by another in the same test is parsed with the layout it was
    // written in.
    void SetUp() override
    {
        drawing_test::SetUp();
        framework::read_version = framework::write_version;
    }
    static void show(Tgeneric_complex_field& f)
    {
        // The bar heights and the client size are fixed before the window is shown, because the
        // mouse tests use literal pixel positions. With a toolbar of 24 and a client area of 800
        // by 400, a click at (3, 40) lies just below the toolbar at the left edge, outside the
        // diagram. Changing these sizes means recalculating those positions.
        f.toolbar->set_height(24);
        f.status_panel->set_height(18);
        f.set_client_size(800, 400);
        f.show();
    }
    /// Ten points on 400 .. 4000 1/cm, re = 1 .. 10, im = -(1 .. 10) / 10.
    static void fill(Tgeneric_complex_field& f)
    {
        // The point count is changed before the values are written, since the loop indexes ten
        // entries and a new window starts with twenty. The grid step is 3600 / 9 = 400, so point i
        // lies at 400 * (i + 1) and the real part is x / 400. Tests can therefore name the
        // expected value at a grid point directly: at 800 it is 2, with an imaginary part of -0.2.
        f.spectral_unit = su::wavenumber;
        f.xmin = 400;
        f.xmax = 4000;
        f.change_no_points(10);
        for (int i = 0; i < 10; ++i) {
            f.data.re_values()[i] = static_cast<float>(i + 1);
            f.data.im_values()[i] = -0.1f * static_cast<float>(i + 1);
        }
    }
    /// Scripts the range dialog: the unit text typed, then OK.
    static void script_range_unit(const char* unit)
    {
        // This only queues the answer, so call it before the action that opens the dialog. The
        // cast is to a reference: if another kind of dialog appears, it throws instead of letting
        // the test go on with the wrong form.
        host().script_modal([unit](platform::form& f) {
            auto& d = dynamic_cast<framework::Trange_dialog&>(f);
            d.Unit_editor->set_text(unit);
            platform::click(*d.ok_button);
            return f.modal_result();
        });
    }
    zento_test::temp_folder folder;
};

TEST_F(complex_window, a_new_window)
{
    Tgeneric_complex_field f;
    EXPECT_EQ(f.type_name, "Field of complex numbers");
    EXPECT_EQ(f.caption(), "generic_complex_field");
    // The count is held twice, in the window and in its data, and both must agree from the start.
    EXPECT_EQ(f.no_points, 20);
    EXPECT_EQ(f.data.no_points(), 20);
    EXPECT_EQ(f.xmin, 0.0f);
    EXPECT_EQ(f.xmax, 1.0f);
    EXPECT_EQ(f.spectral_unit, su::none);
    EXPECT_EQ(f.x_column_size, 10);
    EXPECT_EQ(f.im_column_decimals, 5);
    // The start values are the opposite of the expected ones, so a call that leaves its output
    // arguments untouched fails both checks.
    float re = 0, im = 1;
    f.calculate_explicitly(re, im, 12345.0f);
    EXPECT_EQ(re, 1.0f);
    EXPECT_EQ(im, 0.0f);
    EXPECT_EQ(f.BitBtn2->caption(), "Re");
    EXPECT_EQ(f.drag_im->caption(), "Im");
    EXPECT_EQ(f.BitBtn2->width(), 17);
    EXPECT_EQ(f.BitBtn2->parent(), f.status_panel);
    EXPECT_EQ(f.exportdialog.filter_index, 2);
    EXPECT_EQ(f.importdialog.filter, "Standard format|*.std|Data table (x, real, imag)|*.txt");
    for (const char* caption : {"Import", "Export"})
        EXPECT_TRUE(f.menu().find(caption)) << caption;
    EXPECT_EQ(f.Workbook1->count(), 4u);
    EXPECT_EQ(f.realpart1->caption, "Real part plot parameters");
    EXPECT_EQ(f.Imaginarypartplotparameters1->parent(), f.graphics1);

    // Registration is checked by the same text as the type name above. The two must stay equal for
    // the factory to find the window by its type name.
    framework::list_item_factory factory;
    framework::register_complex_fields(factory);
    EXPECT_TRUE(factory.find("Field of complex numbers"));
}

TEST_F(complex_window, interpolates_in_its_own_unit)
{
    Tgeneric_complex_field f;
    fill(f);
    // Only the unit changes, so the same numbers 400 .. 4000 now mean microns and the stored
    // values stay put. The grid then runs downwards when seen in wavenumbers.
    f.spectral_unit = su::micron; // 400 .. 4000 micron: 25 .. 2.5 1/cm
    float re = 0, im = 0;
    // The position is passed in wavenumbers whatever the window's own unit is. 1e4 / 800 = 12.5
    // 1/cm converts back to 800 micron, which is the second grid point, hence re = 2 and im =
    // -0.2.
    f.interpol(re, im, 1e4f / 800);
    EXPECT_NEAR(re, 2.0f, 1e-5);
    EXPECT_NEAR(im, -0.2f, 1e-6);
    // Points are counted from zero: index 1 is 800 micron, or 12.5 1/cm.
    EXPECT_FLOAT_EQ(f.wavenumber_from_point(1), 12.5f);
}

TEST_F(complex_window, stores_and_loads_its_record)
{
    Tgeneric_complex_field f;
    fill(f);
    // These three settings are moved off their defaults, so a load that skipped them would show up
    // in the second window.
    f.plotpara_re.title.set("n and k");
    f.plotpara_im.pen_data = 6;
    f.re_column_decimals = -1;
    platform::config_stream out;
    f.store_config(out);

    Tgeneric_complex_field g;
    platform::config_stream in(out.bytes());
    g.load_config(in);
    // Reading to the exact end shows that load consumes as many bytes as store wrote. A field
    // added to one side only would leave a rest or run out of data.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(g.no_points, 10);
    EXPECT_EQ(g.spectral_unit, su::wavenumber);
    EXPECT_EQ(g.xmax, 4000.0f);
    // The tolerance is zero because the values must come back unchanged, without rounding on the
    // way.
    EXPECT_TRUE(zento_test::values_near(g.data.re_values(), f.data.re_values(), 0));
    EXPECT_TRUE(zento_test::values_near(g.data.im_values(), f.data.im_values(), 0));
    EXPECT_EQ(g.plotpara_re.title.get(), "n and k");
    EXPECT_EQ(g.plotpara_im.pen_data, 6);
    EXPECT_EQ(g.plotpara_re_backup.title.get(), "Title") << "loading leaves the backups";
    EXPECT_EQ(g.re_column_decimals, -1);

    // Storing the loaded window again covers the fields that are not compared one by one: whatever
    // the load dropped or altered would change the bytes.
    platform::config_stream again;
    g.store_config(again);
    EXPECT_EQ(again.bytes(), out.bytes());
}

// Column decimals from a file are bounded to the digits a value can carry; negative ones (the default
// real form) stay as stored.
TEST_F(complex_window, column_decimals_from_a_record_are_bounded)
{
    Tgeneric_complex_field f;
    // The three columns take the three cases of the bound: far above it, far below zero, and
    // exactly on it. The first is cut to the maximum, the second passes through unchanged and the
    // third shows that the maximum itself is allowed.
    f.x_column_decimals = 2'000'000'000;
    f.re_column_decimals = -2'000'000'000;
    f.im_column_decimals = framework::max_real_decimals;
    platform::config_stream out;
    f.store_config(out);
    Tgeneric_complex_field g;
    platform::config_stream in(out.bytes());
    g.load_config(in);
    EXPECT_EQ(g.x_column_decimals, framework::max_real_decimals);
    EXPECT_EQ(g.re_column_decimals, -2'000'000'000);
    EXPECT_EQ(g.im_column_decimals, framework::max_real_decimals);
}

TEST_F(complex_window, a_damaged_record_stops_the_load)
{
    Tgeneric_complex_field f;
    fill(f);
    platform::config_stream out;
    f.store_config(out);
    // The record is copied and loses its last 30 bytes, so the damage appears late in the load,
    // after the leading fields could have been read.
    auto bytes = out.bytes();
    bytes.resize(bytes.size() - 30);
    Tgeneric_complex_field g;
    platform::config_stream in(bytes);
    EXPECT_THROW(g.load_config(in), platform::stream_error);
    // The record says 4000, yet the window still has the 1 it was constructed with. The range is
    // therefore not taken over from a record that turns out to be incomplete.
    EXPECT_EQ(g.xmax, 1.0f);
}

TEST_F(complex_window, the_range_menu_changes_the_grid_without_resampling)
{
    Tgeneric_complex_field f;
    fill(f);
    show(f);
    // The answer is queued before the menu click further down. It changes limits, count and unit
    // together, so a single OK has to carry all four into the window.
    host().script_modal([](platform::form& d) {
        auto& r = dynamic_cast<framework::Trange_dialog&>(d);
        r.Minimum_editor->set_text("1");
        r.maximum_editor->set_text("2");
        r.no_points_editor->set_text("12");
        r.Unit_editor->set_text("eV");
        platform::click(*r.ok_button);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, "Range"));
    EXPECT_EQ(f.no_points, 12);
    EXPECT_EQ(f.xmin, 1.0f);
    EXPECT_EQ(f.spectral_unit, su::electronvolt);
    // Accepting a new unit also renews the axis texts of the real part, without a separate call
    // from the test.
    EXPECT_EQ(f.plotpara_re.x.text.get(), "Energy");
    // Values stay with their index, not with their x. The ten old numbers keep their places
    // although the grid now runs from 1 to 2 eV, and the two added points read 0.
    EXPECT_TRUE(zento_test::values_near(f.data.re_values(), v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}, 0));

    // A count of one is refused.
    host().script_modal([](platform::form& d) {
        // The other editors are left as the dialog filled them, so the count alone causes the
        // refusal. The window keeps its 12 points and reports through a message.
        auto& r = dynamic_cast<framework::Trange_dialog&>(d);
        r.no_points_editor->set_text("1");
        platform::click(*r.ok_button);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, "Range"));
    EXPECT_EQ(f.no_points, 12);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in dialog parameters"});
}

TEST_F(complex_window, spectrum_axis_texts_of_the_real_record_only)
{
    Tgeneric_complex_field f;
    f.spectral_unit = su::electronvolt;
    // The call reads the unit already set in the window, so the unit has to be assigned first. It
    // writes name, text and unit of the real part's x axis, while the imaginary record keeps its
    // default text.
    f.set_spectrum_axis();
    EXPECT_EQ(f.plotpara_re.x.name.get(), "Energy");
    EXPECT_EQ(f.plotpara_re.x.text.get(), "Energy");
    EXPECT_EQ(f.plotpara_re.x.unit.get(), "eV");
    EXPECT_EQ(f.plotpara_im.x.text.get(), "x-axis");
    f.spectral_unit = su::none;
    // Going back to no unit must clear the old "eV", or the axis would go on showing a unit that
    // no longer applies.
    f.set_spectrum_axis();
    EXPECT_EQ(f.plotpara_re.x.unit.get(), "");
}

TEST_F(complex_window, both_diagrams_are_drawn)
{
    Tgeneric_complex_field f;
    fill(f);
    show(f);
    // Scaling comes before painting so that the axes span the ramp. The default axes are far from
    // x values of 400 .. 4000.
    f.auto_scale_graphics();
    platform::recording_canvas c({800, 400});
    f.paint(c);
    // Pending messages are worked off before the check, so that an error posted during painting is
    // seen here too.
    host().process_messages();
    EXPECT_TRUE(message_texts().empty());
    // One curve in the data pen of each record (pens 4 and 2): nine segments each for ten points.
    const auto colour_of = [](int pen) {
        // Eight bytes are exactly enough: the hash sign, six hex digits and the terminating zero.
        // The mask keeps the number within six digits, so the text is not cut off.
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(framework::pen_color(pen)) & 0xFFFFFFu);
        return std::string(buf);
    };
    // The canvas log is a list of texts read in order. A "pen" entry ends with its colour, which
    // stays in force until the next one, so a "line_to" is counted for the colour seen last.
    std::map<std::string, int> segments; // by pen colour
    std::string colour;
    for (const auto& call : c.log()) {
        if (call.rfind("pen ", 0) == 0) colour = call.substr(call.rfind(' ') + 1);
        if (call.rfind("line_to", 0) == 0) ++segments[colour];
    }
    // With equal colours one curve could satisfy both counts, so the test stops here if the two
    // pens do not differ.
    ASSERT_NE(colour_of(4), colour_of(2));
    // The count is a lower limit because other lines drawn in the same colour are added to it.
    EXPECT_GE(segments[colour_of(4)], 9);
    EXPECT_GE(segments[colour_of(2)], 9);
}

TEST_F(complex_window, keys_autoscale_restore_and_pan)
{
    Tgeneric_complex_field f;
    fill(f);
    show(f);
    platform::press_key(f, platform::vk::letter('A'));
    // The expected numbers follow from a margin of 5 percent of the span. For x the span is 3600,
    // the margin 180, and the axis runs from 220 to 4180. For y the span covers both parts, from
    // -1 to 10, so the margin is 0.55 and the maximum 10.55.
    EXPECT_FLOAT_EQ(f.plotpara_re.x.minimum, 220);
    EXPECT_FLOAT_EQ(f.plotpara_re.y.maximum, 10.55f);
    EXPECT_EQ(f.plotpara_im.frame_mode, 0);
    platform::press_key(f, platform::vk::right);
    // One step to the right moves the axis by a quarter of its width: 3960 / 4 = 990, so the
    // minimum goes from 220 to 1210.
    EXPECT_FLOAT_EQ(f.plotpara_re.x.minimum, 220 + 3960 / 4.0f);
    platform::press_key(f, platform::vk::letter('H')); // the zoom keys act on the y axis
    platform::press_key(f, platform::vk::subtract);
    EXPECT_FLOAT_EQ(f.plotpara_re.x.minimum, 220 + 3960 / 4.0f);
    platform::press_key(f, platform::vk::letter('R'));
    // No plot dialog was accepted in this test, so the backups still hold the construction
    // defaults, and restoring goes back to those, not to the autoscaled view.
    EXPECT_EQ(f.plotpara_re.x.minimum, 0.0f);
    EXPECT_EQ(f.plotpara_re.y.maximum, 2.0f);
}

TEST_F(complex_window, restore_after_the_plot_dialogs_gives_their_last_settings)
{
    Tgeneric_complex_field f;
    fill(f);
    show(f);
    host().script_modal([](platform::form& d) {
        auto& p = dynamic_cast<framework::Tplotparameter_dialog&>(d);
        // The editor shows the number with a leading blank, so the comparison includes it. The
        // value typed next needs none.
        EXPECT_EQ(p.pen_data->text(), " 2");
        p.pen_data->set_text("7");
        platform::click(*p.OKBtn);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, {"Graphics", "Imaginary part plot parameters"}));
    // Accepting the dialog changes the live record and, as the restore below shows, the backup as
    // well. Autoscale changes only the live one, which is why the 7 can come back.
    EXPECT_EQ(f.plotpara_im.pen_data, 7);
    host().script_modal([](platform::form& d) {
        auto& p = dynamic_cast<framework::Tplotparameter_dialog&>(d);
        p.title->set_text("Real part");
        platform::click(*p.OKBtn);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, {"Graphics", "Real part plot parameters"}));
    platform::press_key(f, platform::vk::letter('A'));
    EXPECT_EQ(f.plotpara_im.pen_data, 2) << "autoscale copies the real record";
    platform::press_key(f, platform::vk::letter('R'));
    EXPECT_EQ(f.plotpara_im.pen_data, 7);
    EXPECT_EQ(f.plotpara_re.title.get(), "Real part");
    // The restore brings back the axis too. Neither dialog changed it, so the minimum returns from
    // the autoscaled 220 to 0.
    EXPECT_EQ(f.plotpara_re.x.minimum, 0.0f);

    // A left click outside the real diagram opens its dialog; Cancel keeps the record.
    platform::mouse_down(f, platform::mouse_button::left, platform::ss::none, 3, 40);
    EXPECT_EQ(host().dialogs().back().kind, platform::dialog_kind::modal_form);
    EXPECT_EQ(f.plotpara_re.title.get(), "Real part");
}

TEST_F(complex_window, a_right_click_outside_the_diagram_toggles_the_automatic_redraw)
{
    Tgeneric_complex_field f;
    show(f);
    EXPECT_TRUE(f.auto_redraw);
    // The position is the one that opens a dialog on a left click; the right button uses it as a
    // switch. Two clicks are made to see both directions.
    platform::mouse_down(f, platform::mouse_button::right, platform::ss::none, 3, 40);
    EXPECT_FALSE(f.auto_redraw);
    platform::mouse_down(f, platform::mouse_button::right, platform::ss::none, 3, 40);
    EXPECT_TRUE(f.auto_redraw);
    // Inside the real part's box the range doubles about the point.
    platform::mouse_down(f, platform::mouse_button::right, platform::ss::none, 400, 212);
    EXPECT_TRUE(f.auto_redraw);
    // A width of 4 after one doubling means the axis was 2 wide before. This also shows that the
    // two clicks outside the box did not change the range.
    EXPECT_NEAR(f.plotpara_re.x.maximum - f.plotpara_re.x.minimum, 4.0, 1e-4);
}

TEST_F(complex_window, a_drag_of_either_part_reaches_a_spectrum)
{
    // The window is held by pointer so that the test can destroy it at the end and look at what
    // happens to its drag file.
    auto f = std::make_unique<Tgeneric_complex_field>();
    fill(*f);
    // The value is set before the first drag because the file is read back right after the button
    // goes down. 45000 stands beside values of 1 .. 10, so the file has to carry both sizes within
    // the tolerance below.
    f->data.re_values()[2] = 45000; // a metal's real part keeps its value
    show(*f);
    std::string first;
    for (const bool imaginary : {false, true}) {
        platform::button& b = imaginary ? *f->drag_im : *f->BitBtn2;
        // The window takes client coordinates while the button's position is relative to the
        // status panel at the bottom. The panel starts at 400 - 18 = 382, and the extra 5 pixels
        // put the click inside the button.
        platform::mouse_down(*f, platform::mouse_button::left, platform::ss::none, b.left() + 5,
                             f->client_height() - f->status_panel->height() + b.top() + 5);
        const auto& drag = host().pending_drag();
        ASSERT_TRUE(drag) << imaginary;
        // A drag carries three texts in a fixed order: a marker, the path of the file and the
        // unit. The receiver takes the unit from the third one, so the order is part of the
        // agreement between the windows.
        ASSERT_EQ(drag->files.size(), 3u);
        EXPECT_EQ(drag->files[0], "ZENTO object information");
        EXPECT_EQ(drag->files[1], f->drag_file.name());
        EXPECT_EQ(drag->files[2], "1/cm");
        EXPECT_EQ(host().drag_source(), &b);
        const std::string bytes = zento_test::temp_folder::read(f->drag_file.name());
        // The SPC format has a main header of 512 bytes and a subheader of 32 for the trace. Ten
        // 4-byte values add 40, giving 584.
        EXPECT_EQ(bytes.size(), 512u + 32 + 40);
        const auto read = framework::spc::read_spc(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
        ASSERT_TRUE(read.values);
        EXPECT_EQ(read.values->xmin, 400.0f);
        EXPECT_TRUE(zento_test::values_near(read.values->y_values,
                                            imaginary ? f->data.im_values() : f->data.re_values(), 1e-2));
        // A spectrum window that receives the drop reads the part and takes the unit.
        framework::Ty_field spectrum;
        // The receiver starts in another unit, so finding wavenumbers afterwards proves that the
        // unit came with the drop.
        spectrum.spectral_unit = su::nanometre;
        spectrum.drop.on_drop(platform::drop_info{*drag, {}, -1, -1, nullptr, {}});
        EXPECT_TRUE(message_texts().empty());
        EXPECT_EQ(spectrum.spectral_unit, su::wavenumber);
        EXPECT_EQ(spectrum.no_points, 10);
        EXPECT_EQ(spectrum.xmin, 400.0f);
        EXPECT_EQ(spectrum.xmax, 4000.0f);
        EXPECT_TRUE(zento_test::values_near(spectrum.y_values,
                                            imaginary ? f->data.im_values() : f->data.re_values(), 1e-2));
        // The drag is cleared only after its last use, since the reference above points into the
        // host. Clearing it also makes the next round prove that its own click started a drag.
        host().clear_drag();
        if (!imaginary) first = f->drag_file.name();
    }
    EXPECT_NE(first, f->drag_file.name());
    EXPECT_FALSE(platform::file_exists(first)) << "the previous drag file is deleted";
    // The name is copied because the window, and the member that holds the name, are gone after
    // the reset.
    const std::string last = f->drag_file.name();
    ASSERT_TRUE(platform::file_exists(last));
    f.reset();
    EXPECT_FALSE(platform::file_exists(last)) << "the window deletes its drag file";
}

TEST_F(complex_window, a_standard_file_dropped_on_im_is_imported)
{
    Tgeneric_complex_field f;
    show(f);
    // The extension is in capitals although the filter says *.std, so the match must ignore case.
    // The rows are deliberately out of order; the real part is expected as 10, 20, 30, which means
    // the import sorts them by x.
    const std::string file =
        folder.write("drop.STD", "0.0\r\n0.0\r\n3 2\r\ndropped\r\n3 30 300\r\n1 10 100\r\n2 20 200\r\n");
    // The unit is asked for in a dialog during the drop, so its answer has to be waiting before
    // the drop starts.
    script_range_unit("nm");
    f.drag_im->drop.on_drop(
        platform::drop_info{platform::drag_data::of_files({file}), {}, -1, -1, nullptr, {}});
    EXPECT_EQ(f.no_points, 3);
    EXPECT_TRUE(zento_test::values_near(f.data.re_values(), v{10, 20, 30}, 0));
    EXPECT_EQ(f.comment, "dropped");
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.spectral_unit, su::nanometre);

    // Anything else is passed over.
    f.DragDrop_imProcessDropped({"ZENTO object information", file, "nm"});
    f.DragDrop_imProcessDropped({folder.write("other.txt", "1,2,3\n2,3,4\n3,4,5\n")});
    EXPECT_EQ(f.no_points, 3);
    EXPECT_EQ(host().dialogs().size(), 1u);
}

TEST_F(complex_window, import_menu_reads_a_table_and_its_count)
{
    Tgeneric_complex_field f;
    show(f);
    const std::string file = folder.write("t.txt", "1,2,3\r\n2,4,6\r\n3,6,9\r\n");
    // The second filter is the data table, so the index chosen here decides which reader gets the
    // file.
    host().script_file(file, 2);
    host().script_modal([](platform::form& d) {
        auto& r = dynamic_cast<framework::Trange_dialog&>(d);
        // For a table the limits come from the file and are locked, while the count may be
        // changed. It starts at the three rows found.
        EXPECT_FALSE(r.Minimum_editor->enabled());
        EXPECT_TRUE(r.no_points_editor->enabled());
        EXPECT_EQ(r.no_points_editor->text(), "3");
        r.no_points_editor->set_text("5");
        r.Unit_editor->set_text("1/cm");
        platform::click(*r.ok_button);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, "Import"));
    EXPECT_EQ(f.no_points, 5);
    EXPECT_EQ(f.spectral_unit, su::wavenumber);
    // The table is interpolated onto the chosen count. Its real part is 2x for x = 1 .. 3, and
    // five points have a step of 0.5, so the values are 2, 3, 4, 5, 6.
    EXPECT_TRUE(zento_test::values_near(f.data.re_values(), v{2, 3, 4, 5, 6}, 1e-6));
    EXPECT_EQ(f.changed, 0) << "the table import does not mark the window";
}

TEST_F(complex_window, export_menu_writes_the_table_and_keeps_the_comment)
{
    Tgeneric_complex_field f;
    fill(f);
    f.comment = "sample";
    // Both answers are queued in the order in which they are needed: first the file name with the
    // table filter, then OK in the export dialog with its settings untouched.
    const std::string file = folder.file("t.xy");
    host().script_file(file, 2);
    host().script_modal([](platform::form& d) {
        platform::click(*dynamic_cast<framework::Ttable_export_dialog&>(d).ok_button);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(f, "Export"));
    EXPECT_EQ(f.comment, "sample");
    const std::string text = zento_test::temp_folder::read(file);
    // The first row has 35 characters: three columns of 10, a blank after each of them, and the
    // line end of two. A change in column width or decimals shifts this text.
    EXPECT_EQ(text.substr(0, 35), " 400.00000    1.00000   -0.10000 \r\n");
}

TEST_F(complex_window, workbook_menu_exports_and_imports_the_columns)
{
    Tgeneric_complex_field f;
    fill(f);
    auto& sheet = workbook_window.book().current();
    // The cell is given as row, then column, and the export starts there. Ten points fill rows 3
    // to 12, with x in column 2 and the real part in column 3, and the current row ends on 13,
    // just below the data.
    sheet.set_current(3, 2);
    ASSERT_TRUE(platform::click_menu(f, {"Workbook", "Export x, real part, imaginary part"}));
    EXPECT_EQ(sheet.number(3, 2), 400.0);
    EXPECT_EQ(sheet.number(12, 3), 10.0);
    EXPECT_EQ(sheet.row(), 13);

    Tgeneric_complex_field g;
    // The cell has to be set back, because the export moved it below the block. The new window
    // still has 20 points, so the 10 checked next must come from the filled rows.
    sheet.set_current(3, 2);
    ASSERT_TRUE(platform::click_menu(g, {"Workbook", "Import x, real part, imaginary part"}));
    EXPECT_EQ(g.no_points, 10);
    EXPECT_EQ(g.xmin, 400.0f);
    EXPECT_TRUE(zento_test::values_near(g.data.re_values(), f.data.re_values(), 1e-4));
    EXPECT_TRUE(zento_test::values_near(g.data.im_values(), f.data.im_values(), 1e-5));

    ASSERT_TRUE(platform::click_menu(g, {"Workbook", "Open workbook"}));
    EXPECT_TRUE(workbook_window.visible());
}

} // namespace
