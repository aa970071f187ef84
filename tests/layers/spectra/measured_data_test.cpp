// Measured data in a simulated spectrum: the reference scaling of imports, the unscaled export, the
// clamped comparison, the point weight and the deviation, and deviations that cannot be trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/text/user_messages.h"
#include "layers/rows/var_thick_layer.h"
#include "layers/spectra/spectrum_fixture.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using namespace layers::spectrum_types;

// Checks the way from measured points to a deviation: files, drops or spectrometer recordings fill
// a spectrum's experiment, a reference may scale them, and a recalculation compares them with the
// simulated values and sums the weighted result over the list. The tests build their stacks and
// spectra through the shared fixture, whose list owns the spectra until it is cleared. Inputs are
// set first, then recalc of one spectrum or update_data of the list brings differences, deviation
// and validity up to date. A second fixture replaces the spectrometers by small doubles to check
// binding, acquisition and the workbook export.
class measured_data : public zento_test::spectrum_test
{
};

TEST_F(measured_data, imports_are_scaled_by_the_reference_unless_the_formula_reads_it)
{
    // The reference is 2 at every point, so a stored 0.3 becomes 0.3 * 2 = 0.6 on import. The
    // export divides by the same 2 to write 0.3 again.
    zento_test::temp_folder folder;
    const std::string xy = folder.write("measured.xy", "x,y\r\n500,0.3\r\n2750,0.3\r\n5000,0.3\r\n");
    auto& glass = air_on_glass();
    auto& s = spectrum_on(glass, reflectance, 0, 45);
    s.reference->formula_editor->set_text("2");
    s.reference->recalc();
    host().script_file(xy, 2);
    s.Import1Click();
    EXPECT_FLOAT_EQ(s.experiment->y_values[0], 0.6f);
    // The unscaled export writes 0.3 and keeps 0.6 in memory.
    const std::string file = folder.file("unscaled_export.xy");
    s.export_original_experiment(file, 2);
    EXPECT_FLOAT_EQ(s.experiment->y_values[1], 0.6f);
    const std::string text = zento_test::temp_folder::read(file);
    EXPECT_NE(text.find("0.3"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.6"), std::string::npos) << text;
    // Same call with a format number that the export does not support: the outcome is a message
    // headed by the spectrum's caption, not a file.
    s.export_original_experiment(file, 3);
    EXPECT_EQ(message_texts().back(), s.caption() + ":  Export action failed. Unsupported file format!");

    // A formula that reads REFERENCE scales the simulated side itself. Scaling the measurement as
    // well would count the reference twice, so the import must leave 0.3 as read.
    s.formula_editor->set_text("Y*REFERENCE");
    s.controls_to_parameters();
    // The menu command's two halves called one by one: import_xy reads the raw numbers and
    // after_import_action decides whether they are scaled.
    s.experiment->import_xy(xy);
    s.after_import_action();
    EXPECT_FLOAT_EQ(s.experiment->y_values[0], 0.3f);
    s.recalc();
    // The s-polarised reflectance of air on glass at 45 degrees is 0.092013; times the reference
    // of 2 the formula gives 0.184026.
    EXPECT_NEAR(s.y_values[0], 2 * 0.092013, 4e-6);
}

TEST_F(measured_data, only_a_read_that_worked_is_scaled_and_only_once)
{
    // The rows of the table run on one spectrum and in order, so each starts from what the row
    // before left. A failed or repeated scaling would therefore show at once as 0.6 * 2 = 1.2.
    zento_test::temp_folder folder;
    const std::string xy = folder.write("measured.xy", "x,y\r\n500,0.3\r\n2750,0.3\r\n5000,0.3\r\n");
    const std::string damaged = folder.write("damaged.xy", "no numbers here\r\n");
    auto& s = spectrum_on(air_on_glass(), reflectance, 0, 45);
    s.reference->formula_editor->set_text("2");
    s.reference->recalc();
    const auto drop = [&](const std::string& name) {
        platform::drop_info info;
        info.data = platform::drag_data::of_files({name});
        s.drop_on_experiment_button(info);
    };
    struct outcome
    {
        const char* what;
        std::function<void()> import;
        float expected;
    };
    // The first row reads the file and scales it. The next five bring no new data and must keep
    // the points. The second drop reads 0.3 afresh and scales it once, and the last row calls the
    // scaling again without a read before it.
    const outcome outcomes[] = {
        {"worked", [&] { host().script_file(xy, 2), s.Import1Click(); }, 0.6f},
        {"cancelled", [&] { host().script_cancel(), s.Import1Click(); }, 0.6f},
        {"failed", [&] { host().script_file(folder.file("missing.xy"), 2), s.Import1Click(); }, 0.6f},
        {"damaged", [&] { host().script_file(damaged, 2), s.Import1Click(); }, 0.6f},
        {"refused drop", [&] { drop(damaged); }, 0.6f},
        {"failed workbook import", [&] { ASSERT_TRUE(platform::click_menu(s, {"Workbook", "Import xy"})); },
         0.6f},
        {"dropped again", [&] { drop(xy); }, 0.6f},
        {"called twice", [&] { s.after_import_action(); }, 0.6f},
    };
    for (const outcome& o : outcomes) {
        o.import();
        // Fatal on purpose: the checks below index the values, which needs the three points to be
        // there.
        ASSERT_EQ(s.experiment->no_points, 3) << o.what;
        EXPECT_FLOAT_EQ(s.experiment->y_values[0], o.expected) << o.what;
        EXPECT_FLOAT_EQ(s.experiment->y_values[1], o.expected) << o.what;
    }
}

TEST_F(measured_data, a_point_of_reference_zero_is_exported_as_stored)
{
    auto& s = spectrum_on(air_on_glass(), reflectance, 0, 45);
    s.reference->formula_editor->set_text("0");
    s.reference->recalc();
    measure(s, 500, 5000, {0.25f, 0.25f});
    const std::string file = (std::filesystem::path(ZENTO_BINARY_DIR) / "zero_reference.xy").string();
    s.export_original_experiment(file, 2);
    // Multiplied back by 0 it would be lost; a point that was not divided is not multiplied.
    EXPECT_FLOAT_EQ(s.experiment->y_values[0], 0.0f);
    // The file lies under a fixed name in the build folder, not in a temporary one, so the test
    // removes it itself. The check above is not fatal, so this line is reached even when it fails.
    std::filesystem::remove(file);
}

TEST_F(measured_data, the_deviation_compares_every_point_with_the_clamped_measurement)
{
    // Ten points over 500 to 5000 lie 500 apart, so the grid has a point below the measured range,
    // points in it and points above it.
    auto& glass = air_on_glass();
    auto& s = spectrum_on(glass, none, 0, 45, 10);
    // Zeros simulated; measured 1 at 1000 rising to 2 at 2000 1/cm.
    measure(s, 1000, 2000, {1, 2});
    s.recalc();
    for (std::int32_t i = 0; i < s.no_points; ++i) {
        const float x = s.wavenumber_from_point(i);
        // Linear between the measured ends and held at the end values outside: 500 gives 1, 1500
        // gives 1 + 500 / 1000 = 1.5, and 5000 gives 2.
        const float m = x <= 1000 ? 1 : x >= 2000 ? 2 : 1 + (x - 1000) / 1000;
        // The difference is simulated minus measured, so with zeros simulated it is the negative
        // measurement.
        EXPECT_NEAR(s.difference[std::size_t(i)], -m, 1e-6) << x;
    }
    // Equal differences d everywhere give d².
    measure(s, 500, 5000, {0.25f, 0.25f});
    s.recalc();
    // The deviation is a mean of squares, not a sum: each of the ten points adds 0.25² = 0.0625
    // and the mean is the same number.
    EXPECT_FLOAT_EQ(s.spectrum_deviation, 0.0625f);
    EXPECT_TRUE(s.deviation_valid);
    EXPECT_EQ(s.deviation_label_text(), "0.0625000");
}

TEST_F(measured_data, the_weight_formula_sees_the_display_unit_and_the_spectrum_parameters)
{
    // X means different things in the two formulas: the display unit in the weight, the wavenumber
    // in the manipulation. A range in nanometres tells them apart.
    auto& glass = air_on_glass();
    auto& s = spectrum_on(glass, none, 0, 45, 3);
    s.set_range(3, framework::spectral_units::nanometre, 400, 800);
    measure(s, 400, 800, {1, 1, 1});
    s.experiment->spectral_unit = framework::spectral_units::nanometre;
    s.weight_text = "X";
    s.recalc();
    // Differences of -1 at 400, 600 and 800 nm, weighted by X in nm.
    EXPECT_FLOAT_EQ(s.spectrum_deviation, 600.0f);
    // The manipulation formula's X is the wavenumber.
    s.manipulation_text = "X";
    s.weight_text = "";
    s.recalc();
    // 400 nm is 1e7 / 400 = 25000 1/cm, which the formula returns in place of the simulated zero.
    EXPECT_NEAR(s.y_values[0], 1e7 / 400.0, 0.01);

    // C1 without a manipulation formula on a stack with a rough interface (which sets C1 itself while
    // the stack is computed): the weight sees the spectrum's C1.
    auto& rough = stack_of({{"Halfspace", 1}, {"Rough interface"}, {"Halfspace", 2.25f}});
    auto& r = spectrum_on(rough, none, 0, 45, 4);
    measure(r, 500, 5000, {1, 1});
    // C1 is the first parameter, index 0. With squared differences of 1 the deviation equals the
    // weight, 3.
    r.parameters[0] = 3;
    r.weight_text = "C1";
    r.recalc();
    EXPECT_FLOAT_EQ(r.spectrum_deviation, 3.0f);
}

TEST_F(measured_data, a_deviation_that_cannot_be_trusted_is_marked_for_every_weight)
{
    const char* computation_message = "An error occurred during the computation!";
    struct failure
    {
        const char* name;
        std::function<void(layers::TSpectrum_simulation&)> set_up;
        std::vector<std::string> messages;
    };
    // Each row breaks a spectrum that was valid before. The texts are those the user sees; the
    // first row's list is empty because its messages are checked separately below.
    const failure failures[] = {
        {"failed preparation",
         [this](layers::TSpectrum_simulation& s) {
             auto& two = stack_of({{"Halfspace", 1},
                                   {"Variable thickness", 2, 1e-4},
                                   {"Variable thickness", 2, 1e-4},
                                   {"Halfspace", 2.25f}});
             s.assign_stack(&two);
         },
         {}},
        {"absorbance at T = 0",
         [this](layers::TSpectrum_simulation& s) {
             // A negative real permittivity gives the exit medium an imaginary index: nothing is
             // transmitted, and the logarithm of T = 0 has no finite value.
             s.assign_stack(&stack_of({{"Halfspace", 1}, {"Halfspace", std::complex<float>(-4, 0)}}));
             s.spectrum_type = absorbance;
         },
         {computation_message}},
        {"an overflowing formula",
         [](layers::TSpectrum_simulation& s) { s.manipulation_text = "EXP(1000)"; },
         {computation_message}},
        {"no stack", [](layers::TSpectrum_simulation& s) { s.assign_stack(nullptr); }, {}},
    };
    for (const failure& f : failures)
        for (float weight : {1.0f, -0.5f, 0.0f}) {
            // Clearing makes the total below cover just the two spectra of this round. It also
            // ends the spectra of the last round, so references to them must not be kept.
            list.clear();
            auto& good = spectrum_on(air_on_glass(), reflectance, 0, 45);
            measure(good, 500, 5000, {0.1f, 0.1f});
            auto& bad = spectrum_on(air_on_glass(), reflectance, 0, 45);
            bad.spectrum_weight = weight;
            // A good recalculation first: the flag must be seen to change from valid to invalid,
            // and the values copied below must be real ones that the failure could overwrite.
            list.update_data();
            ASSERT_TRUE(bad.deviation_valid);
            const std::vector<float> before = bad.y_values;
            f.set_up(bad);
            host().clear_messages();
            // The main window's recalculation: one message for an error.
            try {
                list.update_data();
            } catch (const platform::computation_error&) {
                framework::message_box(computation_message);
            }
            std::vector<std::string> expected = f.messages;
            // The messages before the last one are left open here, so the texts shown are taken as
            // expected and the last is compared by itself. The std::string makes this a comparison
            // of text, not of pointers.
            if (std::string(f.name) == "failed preparation") {
                expected = message_texts();
                ASSERT_FALSE(expected.empty());
                EXPECT_EQ(expected.back(), "Check layer parameters");
            }
            EXPECT_EQ(message_texts(), expected) << f.name;
            EXPECT_FALSE(bad.deviation_valid) << f.name;
            // The largest finite float stands for a deviation that is not known, so a fit looking
            // for small values never prefers it.
            EXPECT_EQ(bad.spectrum_deviation, 3.4028235e38f) << f.name;
            EXPECT_EQ(bad.deviation_label_text(), "---") << f.name;
            EXPECT_EQ(bad.y_values, before) << f.name;
            // The other spectrum was recalculated all the same.
            EXPECT_TRUE(good.deviation_valid) << f.name;
            // Plain weighting would turn -0.5 times the largest float into a hugely negative
            // total, which looks like an excellent fit. The total is therefore the largest float
            // itself for a nonzero weight of either sign. With weight 0 the failed spectrum has no
            // influence.
            const float total = list.deviation();
            if (weight == 0)
                EXPECT_FLOAT_EQ(total, good.spectrum_deviation) << f.name;
            else
                EXPECT_EQ(total, 3.4028235e38f) << f.name << " weight " << weight;
        }
}

TEST_F(measured_data, the_total_sums_weighted_deviations_in_list_order)
{
    auto& a = spectrum_on(air_on_glass(), none, 0, 45);
    auto& b = spectrum_on(air_on_glass(), none, 0, 45);
    measure(a, 500, 5000, {0.1f, 0.1f});
    // Square roots, so that the squared differences from the simulated zeros come out as 0.02.
    measure(b, 500, 5000, {std::sqrt(0.02f), std::sqrt(0.02f)});
    b.spectrum_weight = 0.5f;
    list.update_data();
    EXPECT_NEAR(a.spectrum_deviation, 0.01f, 1e-8);
    EXPECT_NEAR(b.spectrum_deviation, 0.02f, 1e-8);
    // 1 * 0.01 + 0.5 * 0.02 = 0.02.
    EXPECT_NEAR(list.deviation(), 0.02f, 1e-8);
    b.spectrum_weight = -1;
    // The weight is read when the total is asked for, so no recalculation is needed: 0.01 - 0.02 =
    // -0.01.
    EXPECT_NEAR(list.deviation(), -0.01f, 1e-8);
    list.clear();
    EXPECT_EQ(list.deviation(), 0.0f);
}

} // namespace

namespace {

// A spectrometer with one recording, at index 1: three values over 1000 to 3000 1/cm. Other
// indexes return false and leave the output as it was.
class recording_double : public layers::spectrometer_source, public framework::list_object
{
  public:
    std::string spectrometer_name() const override { return "Double"; }
    bool get_recording(std::int32_t index, layers::spectrometer_recording& out) override
    {
        if (index != 1) return false;
        out = {1000, 3000, framework::spectral_units::wavenumber, {0.2f, 0.4f, 0.6f}};
        return true;
    }
    std::string recording_name(std::int32_t index) const override
    {
        return "Recording " + std::to_string(index);
    }
};

// Keeps plain pointers and owns nothing, so the spectrometers must outlive it. Positions count
// from 0 here, while the number stored in a spectrum counts from 1.
class directory_double : public layers::spectrometer_directory
{
  public:
    std::vector<layers::spectrometer_source*> list;
    std::int32_t spectrometer_count() const override { return std::int32_t(list.size()); }
    layers::spectrometer_source* spectrometer_at(std::int32_t i) const override
    {
        // A position outside the list gives null instead of reading past the vector.
        return i >= 0 && i < spectrometer_count() ? list[std::size_t(i)] : nullptr;
    }
    std::int32_t index_of_spectrometer(const layers::spectrometer_source* s) const override
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == s) return std::int32_t(i);
        return -1;
    }
};

class spectrometer_binding : public zento_test::spectrum_test
{
};

TEST_F(spectrometer_binding, stored_positions_bind_and_recordings_arrive_scaled)
{
    recording_double first, second;
    directory_double directory;
    directory.list = {&first, &second};
    auto& s = spectrum_on(air_on_glass(), layers::spectrum_types::reflectance, 0, 45);
    // Number 2 is position 1, the second spectrometer. It comes first so that the numbers after
    // it, 0, one past the end and a negative one, must also drop an existing binding. The casts
    // give all pairs one type, which the braced list needs.
    for (const auto& [number, bound] :
         {std::pair{2, &second}, std::pair{0, (recording_double*)nullptr},
          std::pair{3, (recording_double*)nullptr}, std::pair{-4, (recording_double*)nullptr}}) {
        s.spectrometer_number = number;
        s.bind_spectrometer(directory);
        EXPECT_EQ(s.spectrometer, bound) << number;
    }
    s.get_acquired_spectrum(); // nothing bound: nothing happens
    // 20 is the point count the experiment had before; a recording would have made it 3.
    EXPECT_EQ(s.experiment->no_points, 20);
    s.spectrometer = &second;
    s.spectrum_number = 1;
    s.reference->formula_editor->set_text("2");
    s.reference->recalc();
    s.get_acquired_spectrum();
    // The recording's 0.2, 0.4 and 0.6 times the reference of 2: acquisition scales like a file
    // import, and the range comes from the recording too.
    EXPECT_EQ(s.experiment->y_values, (std::vector<float>{0.4f, 0.8f, 1.2f}));
    EXPECT_EQ(s.experiment->xmax, 3000.0f);
    // A list of the main window stores the position; the bound spectrometer cannot be deleted.
    list.spectrometers = &directory;
    platform::config_stream stream;
    s.store_config(stream);
    // The loop above left -4 in the field, so the 2 can come only from storing, which looks up the
    // bound spectrometer's position and adds one.
    EXPECT_EQ(s.spectrometer_number, 2);
    EXPECT_FALSE(s.delete_ok(&second));
    host().clear_messages();
    s.Showspectrometerassignment1Click();
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{
                  "Spectrometer assignment:\n\r\n\rSpectrometer: Double\n\r    Spectrum: Recording 1"});
    s.Resetspectrometerassignment1Click();
    s.store_config(stream);
    // Without a binding the stored number is 0, which binds to nothing when it is read back.
    EXPECT_EQ(s.spectrometer_number, 0);
}

TEST_F(spectrometer_binding, export_xy_fills_three_columns_below_the_current_cell)
{
    auto& s = spectrum_on(air_on_glass(), layers::spectrum_types::none, 0, 45, 3);
    measure(s, 500, 5000, {0.5f, 0.5f});
    auto& book = workbook_window.book();
    // The export starts at the current cell, so three points fill rows 1 to 3, one row each.
    book.current().set_current(1, 1);
    s.Exportxy1Click();
    EXPECT_EQ(book.current().number(3, 1), 5000);
    EXPECT_EQ(book.current().number(2, 1), 2750);
    // Column 3 holds the measurement: the simulated values of this type are 0, so 0.5 cannot come
    // from them.
    EXPECT_EQ(book.current().number(3, 3), 0.5);
    // The current cell moves to the row below the last point and stays in its column, so a further
    // export would not overwrite this one.
    EXPECT_EQ(book.row(), 4);
    EXPECT_EQ(book.col(), 1);
}

} // namespace
