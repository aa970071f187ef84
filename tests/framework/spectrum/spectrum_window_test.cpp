/*
 * Drives the spectrum windows as a user would: through menu clicks, dialogs, keys and painting,
 * with a test host in place of the desktop. The host answers dialogs from scripts, so a test
 * queues its answers before the call that opens the dialog, and it collects messages for a later
 * check. The windows keep points, range, unit, plot record and a backup of that record together.
 * The tests follow these through storing, importing, exporting, range changes and formulas, and
 * check what stays unchanged after a cancel or an error.
 */
#include "framework/spectrum/generic_y_field.h"

#include <gtest/gtest.h>

#include "framework/objects/generic_list.h"
#include "framework/objects/object_fixture.h"
#include "framework/plot/plot_dialog.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectrum_fields.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/spectrum/y_field.h"
#include "platform/files.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "support/numeric_compare.h"

namespace {

using zento_test::object_test;

// Adds two helpers to the common object fixture: a scripted Cancel and a run of rising values.
// iota(20) gives 1 .. 20, iota(10, 0) gives 0 .. 9; such values equal their position, so a shifted
// or lost point is easy to see.
class SpectrumWindow : public object_test
{
  protected:
    // The user cancels the unit question that follows every import.
    static void cancel_unit_dialog()
    {
        host().script_modal([](platform::form&) { return platform::mr::cancel; });
    }
    static std::vector<float> iota(int n, float from = 1)
    {
        std::vector<float> v;
        for (int i = 0; i < n; ++i)
            v.push_back(from + static_cast<float>(i));
        return v;
    }
};

TEST_F(SpectrumWindow, NewWindow)
{
    framework::Tgeneric_y_field w;
    EXPECT_EQ(w.type_name, "Single data column field");
    EXPECT_EQ(w.no_points, 20);
    EXPECT_EQ(w.y_values, std::vector<float>(20, 0.0f));
    EXPECT_EQ(w.xmin, 1000.0f);
    EXPECT_EQ(w.xmax, 5000.0f);
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::none);
    EXPECT_EQ(w.plotpara.title.get(), "Title of test plot");
    // The plot record is compared through its bytes, which covers all stored fields at once. A new
    // window must start with a valid backup, since restoring copies from it.
    EXPECT_EQ(w.plotpara_backup.to_bytes(), w.plotpara.to_bytes());
    EXPECT_EQ(w.x_column_size, 10);
    EXPECT_EQ(w.y_column_decimals, 5);
    EXPECT_NE(w.menu().find("&Import"), nullptr);
    EXPECT_NE(w.menu().find("&Export"), nullptr);
    ASSERT_NE(w.graphics1->find("&Edit plot parameters"), nullptr);
    EXPECT_EQ(w.Editplotparameters1->hint, "Modify plot parameters to change the graphics style");
}

TEST_F(SpectrumWindow, CursorPositionAnswersThroughTheBaseWindow)
{
    // The view pages ask any object window for the coordinates under the pointer, as page fractions.
    framework::Tgeneric_y_field w;
    // Calling through the base reference proves that the method is reached by virtual dispatch.
    // The point at 150 and 110 mm is the middle of the default frame, on a page of 297 x 210 mm.
    framework::Tgeneric_zento_object& object = w;
    EXPECT_EQ(object.cursor_position(150.0 / 297, 1 - 110.0 / 210),
              framework::spectrum_cursor_text(w.plotpara, 150.0 / 297, 1 - 110.0 / 210, 297, 210));
    EXPECT_NE(object.cursor_position(150.0 / 297, 1 - 110.0 / 210), "");
    // 0.01 of the page width is about 3 mm, left of the axis that starts at 50 mm.
    EXPECT_EQ(object.cursor_position(0.01, 0.5), "");
}

TEST_F(SpectrumWindow, StoreAndLoadReproduceEveryByte)
{
    framework::Tgeneric_y_field w;
    w.set_range(5, framework::spectral_units::nanometre, 400, 800);
    // Five values to match the five points set just before; the count and the vector have to
    // agree.
    w.y_values = {0.5f, 1, 2, 3, 4};
    w.y_column_decimals = 3;
    platform::config_stream out;
    w.store_config(out);
    framework::Tgeneric_y_field back;
    // load_config takes the version from this global, so it must match the one used for writing
    // before the load starts.
    framework::read_version = framework::write_version;
    platform::config_stream in(out.bytes());
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    // The loading window started with 20 points, so the stored count has to resize it before the
    // values are read.
    EXPECT_EQ(back.no_points, 5);
    EXPECT_EQ(back.y_values, w.y_values);
    EXPECT_EQ(back.xmin, 400.0f);
    EXPECT_EQ(back.y_column_decimals, 3);
    // The backup is renewed on loading; otherwise a restore would bring back the plot of the new
    // window.
    EXPECT_EQ(back.plotpara_backup.to_bytes(), back.plotpara.to_bytes());
    platform::config_stream again;
    back.store_config(again);
    EXPECT_EQ(again.bytes(), out.bytes());
}

TEST_F(SpectrumWindow, RangeDialogKeepsValuesByIndex)
{
    framework::Tgeneric_y_field w;
    w.y_values = iota(20);
    // The script runs while the dialog is open and fills in the editors before it answers OK.
    // Editors left alone keep the current values of the window.
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<framework::Trange_dialog&>(f);
        d.no_points_editor->set_text("25");
        d.Unit_editor->set_text("1/cm");
        return platform::mr::ok;
    });
    w.Range1Click();
    ASSERT_EQ(w.no_points, 25);
    // Values stay at their index and are not interpolated onto the new range: points 0 to 19 keep
    // 1 .. 20, and the five added points are zero.
    std::vector<float> expected = iota(20);
    expected.resize(25, 0.0f);
    EXPECT_EQ(w.y_values, expected);
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::wavenumber);
    EXPECT_EQ(w.plotpara.x.unit.get(), "1/cm");
    EXPECT_EQ(w.plotpara.x.text.get(), "Wavenumber");

    host().script_modal([](platform::form& f) {
        dynamic_cast<framework::Trange_dialog&>(f).no_points_editor->set_text("1");
        return platform::mr::ok;
    });
    // A single point is refused: the call returns false, shows one message and leaves the 25
    // points in place.
    EXPECT_FALSE(w.do_range_dialog(0));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in dialog parameters"});
    EXPECT_EQ(w.no_points, 25);
}

TEST_F(SpectrumWindow, RangeDialogRefusesCountsMemoryCannotHold)
{
    // The edit takes any int32: a count beyond the bound is refused with its message, never allocated.
    for (const char* count : {"2147483647", "16777217"}) {
        SCOPED_TRACE(count);
        // The host keeps messages between passes, and each pass expects exactly one.
        host().clear_messages();
        framework::Tgeneric_y_field w;
        w.y_values = iota(20);
        w.comment = "kept";
        host().script_modal([count](platform::form& f) {
            auto& d = dynamic_cast<framework::Trange_dialog&>(f);
            // The other entries are valid and differ from the window, so the checks below also
            // show that a refused count discards them all.
            d.Minimum_editor->set_text("1");
            d.maximum_editor->set_text("2");
            d.no_points_editor->set_text(count);
            d.Unit_editor->set_text("1/cm");
            return platform::mr::ok;
        });
        w.Range1Click();
        EXPECT_EQ(message_texts(), std::vector<std::string>{framework::too_many_points});
        EXPECT_EQ(w.no_points, 20);
        EXPECT_EQ(w.y_values, iota(20));
        EXPECT_EQ(w.xmin, 1000.0f);
        EXPECT_EQ(w.xmax, 5000.0f);
        EXPECT_EQ(w.spectral_unit, framework::spectral_units::none);
        EXPECT_EQ(w.comment, "kept");
    }
}

TEST_F(SpectrumWindow, ImportShowExportAndImportAgain)
{
    zento_test::temp_folder folder;
    const std::string xy = folder.write("in.xy", "x,y\r\n1,10\r\n2,20\r\n4,40\r\n");
    framework::Tgeneric_y_field w;
    // The number is the position in the file filter, counted from 1, and so the import format: 2
    // is the x-y format.
    host().script_file(xy, 2);
    cancel_unit_dialog();
    w.Import1Click();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(w.no_points, 3);
    EXPECT_EQ(w.xmin, 1.0f);
    EXPECT_EQ(w.xmax, 4.0f);
    // The file has x at 1, 2 and 4, but the grid is equidistant, so the points become 1, 2.5 and
    // 4. The middle value is interpolated between 20 at x = 2 and 40 at x = 4: 20 + 0.5 * 10 = 25.
    // The heading line is skipped.
    EXPECT_EQ(w.y_values, (std::vector<float>{10, 25, 40}));

    const std::string std_file = folder.file("out.std");
    host().script_file(std_file, 1);
    host().script_modal([](platform::form&) { return platform::mr::ok; }); // the column format as it stands
    w.Export1Click();
    // The export leaves its file name in the import dialog.
    EXPECT_EQ(w.Importdialog.file_name, std_file);

    framework::Tgeneric_y_field other;
    other.import_standard(std_file);
    EXPECT_EQ(other.no_points, 3);
    EXPECT_EQ(other.y_values, w.y_values);
    EXPECT_EQ(other.changed, 1); // the standard reader marks the window changed

    // A format without a reader says so and changes nothing.
    other.import_format(99, std_file);
    EXPECT_EQ(message_texts().back(), "No reader for the import format 99!");
    EXPECT_EQ(other.no_points, 3);
}

TEST_F(SpectrumWindow, TheImportMenuRunsTheWindowsOperationOfTheFilter)
{
    // A subclass that reads x-y files its own way gets the menu's x-y imports.
    struct own_xy : framework::Tgeneric_y_field
    {
        std::vector<std::string> read;
        void import_xy(const std::string& file_name) override { read.push_back(file_name); }
    };
    own_xy w;
    host().script_file("/data/a.xy", 2);
    bool unit_only = false;
    // A disabled minimum editor shows that the dialog was opened for the unit alone. The flag is
    // set inside the script, so it stays false if no dialog appears.
    host().script_modal([&](platform::form& f) {
        unit_only = !dynamic_cast<framework::Trange_dialog&>(f).Minimum_editor->enabled();
        return platform::mr::cancel;
    });
    w.Import1Click();
    EXPECT_EQ(w.read, std::vector<std::string>{"/data/a.xy"});
    EXPECT_TRUE(unit_only);

    // Cancelling the file dialog still asks for the unit, with only the unit editable.
    host().script_cancel();
    // Reset, since the first import left it true and would hide a missing second dialog.
    unit_only = false;
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<framework::Trange_dialog&>(f);
        unit_only = !d.Minimum_editor->enabled();
        d.Unit_editor->set_text("nm");
        return platform::mr::ok;
    });
    w.Import1Click();
    EXPECT_EQ(w.read.size(), 1u);
    EXPECT_TRUE(unit_only);
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::nanometre);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(SpectrumWindow, CancelledColumnDialogWritesNothing)
{
    zento_test::temp_folder folder;
    framework::Tgeneric_y_field w;
    host().script_modal([](platform::form&) { return platform::mr::cancel; });
    w.export_xy(folder.file("none.xy"));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warning: no output to file!"});
    // No file may exist after the cancel, not even an empty one, so the column format has to be
    // settled before the file is created.
    EXPECT_FALSE(platform::file_exists(folder.file("none.xy")));
}

TEST_F(SpectrumWindow, JcampImportSetsAxisTextsAndAscends)
{
    zento_test::temp_folder folder;
    const std::string dx =
        folder.write("a.dx", "##JCAMP-DX=4.24\r\n##XUNITS=1/CM\r\n##FIRSTX=4000\r\n##LASTX=400\r\n"
                             "##NPOINTS=5\r\n##YFACTOR=0.5\r\n##XYDATA=(X++(Y..Y))\r\n"
                             "4000 10 20 30 40 50\r\n##END=\r\n");
    framework::Tgeneric_y_field w;
    w.import_jcamp(dx);
    EXPECT_EQ(w.xmin, 400.0f);
    // The file runs from 4000 down to 400. The factor 0.5 turns 10 .. 50 into 5 .. 25, and the
    // order is then reversed so that x ascends from 400.
    EXPECT_EQ(w.y_values, (std::vector<float>{25, 20, 15, 10, 5}));
    EXPECT_EQ(w.plotpara.x.text.get(), "1/CM");
    // The unit text of the file goes to the axis as it stands; it does not set the spectral unit.
    // Unlike the standard import, this one does not mark the window as changed.
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::none);
    EXPECT_EQ(w.changed, 0);
}

TEST_F(SpectrumWindow, LookupsThroughTheWindow)
{
    framework::Tgeneric_y_field w;
    // Ten points on 0 .. 9 make the step 1, so index, x and y are the same number.
    w.set_range(10, framework::spectral_units::wavenumber, 0, 9);
    w.y_values = iota(10, 0);
    EXPECT_FLOAT_EQ(w.interpol(4.5f), 4.5f);
    // Beyond the range the lookups stick to the last point instead of extrapolating or failing.
    EXPECT_FLOAT_EQ(w.interpol(12), 9);
    EXPECT_EQ(w.closest_point(100), 9);
    EXPECT_EQ(w.xval(3), 3.0f);
    EXPECT_EQ(w.yval(3), 3.0f);
    // The area under y = x from 0 to 9 is 81 / 2 = 40.5. With the limits swapped the result is
    // zero, not the negative area.
    EXPECT_NEAR(w.integrated_area(0, 9), 40.5f, 1e-3);
    EXPECT_EQ(w.integrated_area(9, 0), 0.0f);
    w.set_range(3, framework::spectral_units::nanometre, 400, 600);
    // Point 1 of 400 .. 600 nm lies at 500 nm, and 10^7 / 500 = 20000 per cm.
    EXPECT_EQ(w.wavenumber_from_point(1), 20000.0f);
}

TEST_F(SpectrumWindow, AutoScaleAndRestore)
{
    framework::Tgeneric_y_field w;
    w.y_values.assign(20, 3.0f);
    w.auto_scale_graphics();
    EXPECT_FLOAT_EQ(w.plotpara.x.minimum, 800);
    EXPECT_FLOAT_EQ(w.plotpara.x.maximum, 5200);
    EXPECT_FLOAT_EQ(w.plotpara.y.minimum, 2.95f);
    EXPECT_FLOAT_EQ(w.plotpara.y.maximum, 4.05f);
    // Auto-scaling changes plotpara but not the backup, so restoring gives the default record
    // again.
    w.restore_graphics_parameters();
    EXPECT_EQ(w.plotpara.to_bytes(), framework::default_spectrum_plot().to_bytes());
}

TEST_F(SpectrumWindow, FormulaSpectrum)
{
    framework::Ty_field w;
    EXPECT_EQ(w.type_name, "Single data column field");
    w.formula_editor->set_text("X/1000");
    w.apply_formulaClick();
    std::vector<float> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(static_cast<float>(1.0L + 4.0L / 19 * i));
    EXPECT_EQ(w.y_values, expected);
    EXPECT_EQ(w.changed, 1);
    EXPECT_EQ(w.active_control(), nullptr);

    // Y stands for the present value of a point, so each recalculation builds on the last one: the
    // final point goes from 5 to 10.
    w.formula_editor->set_text("Y*2");
    w.recalc();
    EXPECT_FLOAT_EQ(w.y_values[19], 10.0f);

    const std::vector<float> before = w.y_values;
    w.changed = 0;
    // An empty formula gives a message, while a failing computation throws. Both leave the values
    // alone, and the empty one does not set the changed mark either.
    w.formula_editor->set_text("");
    w.recalc();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in formula"});
    EXPECT_EQ(w.y_values, before);
    EXPECT_EQ(w.changed, 0);

    // x starts at 1000, and e^1000 is far beyond the largest float.
    w.formula_editor->set_text("EXP(X)");
    EXPECT_THROW(w.recalc(), platform::computation_error);
    EXPECT_EQ(w.y_values, before);
}

TEST_F(SpectrumWindow, FormulaSpectrumRecomputesOnANewRange)
{
    framework::Ty_field w;
    w.formula_editor->set_text("X");
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<framework::Trange_dialog&>(f);
        d.Minimum_editor->set_text("0");
        d.maximum_editor->set_text("4");
        d.no_points_editor->set_text("5");
        return platform::mr::ok;
    });
    w.Range1Click();
    // The values were zero before, so 0 .. 4 shows that OK in the range dialog evaluates the
    // formula on the new points.
    EXPECT_EQ(w.y_values, (std::vector<float>{0, 1, 2, 3, 4}));
}

TEST_F(SpectrumWindow, FormulaTextInOldAndNewStreams)
{
    for (const float version : {1.5f, framework::program_version}) {
        SCOPED_TRACE(version);
        framework::Ty_field w;
        w.formula_editor->set_text("SIN(X)*Y");
        platform::config_stream out;
        {
            // The block limits the chosen write version to store_config; the reading side gets its
            // version separately below.
            framework::scoped_write_version scoped(version);
            w.store_config(out);
        }
        framework::Ty_field back;
        framework::read_version = version;
        platform::config_stream in(out.bytes());
        back.load_config(in);
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(back.formula_editor->text(), "SIN(X)*Y");
    }
}

TEST_F(SpectrumWindow, KeysStayInTheFormulaBox)
{
    framework::Ty_field w;
    w.set_active_control(w.formula_editor);
    w.process_key_input(platform::vk::letter('H'), {});
    // With the formula box active the key is text for the box and must not toggle the zoom;
    // without an active control the same key switches it from 1 to 0.
    EXPECT_EQ(w.zoom_x_axis, 1);
    w.set_active_control(nullptr);
    w.process_key_input(platform::vk::letter('H'), {});
    EXPECT_EQ(w.zoom_x_axis, 0);
    char c = 'x';
    // The handler takes the character by reference and replaces it by its capital letter.
    w.formula_editor->on_key_press(c);
    EXPECT_EQ(c, 'X');
}

} // namespace

namespace {

TEST_F(SpectrumWindow, TheListFactoryCreatesTheSpectrumByItsTypeName)
{
    framework::list_item_factory factory;
    framework::register_spectrum_fields(factory);
    const auto* make = factory.find("Single data column field");
    ASSERT_NE(make, nullptr);
    framework::Tgeneric_list list;
    const auto item = (*make)(list);
    // Both window classes above carry this type name; the cast accepts Tgeneric_y_field or a class
    // derived from it.
    const auto* field = dynamic_cast<const framework::Tgeneric_y_field*>(item.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->no_points, 20);
}

} // namespace

namespace {

TEST_F(SpectrumWindow, PlotDialogOkSetsTheRecordAndItsBackupCancelNeither)
{
    framework::Tgeneric_y_field w;
    // A zoom changed the record; Cancel keeps it and the backup it is restored from.
    w.plotpara.x.maximum = 3;
    host().script_modal([](platform::form& f) {
        dynamic_cast<framework::Tplotparameter_dialog&>(f).title->set_text("changed");
        return platform::mr::cancel;
    });
    w.Editplotparameters1->click();
    EXPECT_EQ(w.plotpara.title.get(), "Title of test plot");
    EXPECT_EQ(w.plotpara.x.maximum, 3.0f);
    // The backup still has the default maximum 1, so the zoom to 3 can be undone after a cancelled
    // dialog.
    EXPECT_EQ(w.plotpara_backup.x.maximum, 1.0f);

    host().script_modal([](platform::form& f) {
        dynamic_cast<framework::Tplotparameter_dialog&>(f).title->set_text("Reflectance");
        return platform::mr::ok;
    });
    w.edit_plotparameters();
    EXPECT_EQ(w.plotpara.title.get(), "Reflectance");
    // OK copies the whole record to the backup, including the zoomed maximum 3. That is why the
    // restore below returns to 3 and not to the default 1.
    EXPECT_EQ(w.plotpara_backup.title.get(), "Reflectance");
    w.plotpara.x.maximum = 9;
    w.restore_graphics_parameters(); // key R goes back to the last dialog
    EXPECT_EQ(w.plotpara.x.maximum, 3.0f);
    EXPECT_TRUE(message_texts().empty());
}

} // namespace

namespace {

TEST_F(SpectrumWindow, AVisibleWindowDrawsItsCurve)
{
    framework::Tgeneric_y_field w;
    w.set_range(5, framework::spectral_units::nanometre, 400, 800);
    w.y_values = {0, 0.5f, 1, 1.5f, 2};
    // Size and visibility are set before painting, with a canvas of the same size.
    w.set_client_size(800, 400);
    w.show();
    platform::recording_canvas c({800, 400});
    w.paint(c);
    // Without this step the check for messages would pass even if the drawing had posted one.
    host().process_messages(); // messages of the drawing come after the paint
    EXPECT_TRUE(message_texts().empty());
    EXPECT_FALSE(c.calls("line_to").empty());
    w.hide();
}

} // namespace
