/*
 * Tests the measuring window with an instrument that returns a constant level, so each result can
 * be worked out by hand. A click or timer tick selects the measurement type, raw_spectrum fills
 * the raw window, and the result is calculated from the dark, background and correction windows
 * into the window that belongs to the type. A measurement is accepted only while the window is
 * initialised and not busy. The timer runs on the host's virtual clock, so ticks happen only when
 * a test advances it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/window/acquisition_window.h"
#include "platform/errors.h"
#include "platform/user_input.h"

namespace {

using acquisition::Tmain;
namespace types = acquisition::measurement_types;

/// An instrument whose raw spectrum is one level on every point.
class level_instrument : public Tmain
{
  public:
    // Stands in for the hardware read. The counter rises with each call, so a test can tell a
    // refused measurement from one that reached the instrument.
    bool raw_spectrum() override
    {
        clear_raw_spectrum();
        for (float& v : raw_window->y_values)
            v = level;
        ++measurements;
        return true;
    }
    // The raw value behind the expected results: 600 less a dark of 100 gives the 500 used in the
    // table of types.
    float level = 600;
    int measurements = 0;
};

class acquisition_window : public zento_test::acquisition_test
{
  protected:
    void SetUp() override
    {
        acquisition_test::SetUp();
        w.set_caption("Line 1");
        // Without this flag a measurement is refused with a "not initialized" message.
        w.initialised = 1;
        w.set_instrument_grid(400, 700, 4, framework::spectral_units::nanometre);
        w.show();
    }
    static void fill(framework::Tgeneric_y_field& f, float v)
    {
        std::fill(f.y_values.begin(), f.y_values.end(), v);
    }
    // The process id keeps test runs that share the temporary folder apart.
    std::string temp(const std::string& name)
    {
        return ::testing::TempDir() + "acq_" + std::to_string(getpid()) + "_" + name;
    }

    level_instrument w;
};

TEST_F(acquisition_window, measurements_by_type)
{
    struct type_case
    {
        const char* what;
        std::int32_t type;
        float dark, background, correction;
        // The window that receives the result: the measuring window itself, or the dark or
        // background window.
        framework::Tgeneric_y_field* (*target)(Tmain&);
        float expected;
    };
    const auto own = [](Tmain& m) -> framework::Tgeneric_y_field* { return &m; };
    const auto dark = [](Tmain& m) { return m.dark_window.get(); };
    const auto back = [](Tmain& m) { return m.background_window.get(); };
    // Reflectance is (600 - 100) / 1000 * 0.5 = 0.25. With background 0 it is 500 / 0.1 * 2 =
    // 10000. Transmittance leaves out the correction: 500 / 1000 = 0.5. Emission is the bare
    // difference, 500. Dark keeps the raw 600, while background is stored with the dark already
    // subtracted, so the ratios divide by it as it stands.
    const type_case cases[] = {
        {"reflectance", types::reflectance, 100, 1000, 0.5f, own, 0.25f},
        {"background 0 is taken as 0.1", types::reflectance, 100, 0, 2, own, 10 * 500 * 2},
        {"transmittance ignores the correction", types::transmittance, 100, 1000, 0.5f, own, 0.5f},
        {"emission", types::emission, 100, 1000, 0.5f, own, 500},
        {"dark", types::dark, 100, 1000, 0.5f, dark, 600},
        {"background", types::background, 100, 1000, 0.5f, back, 500},
    };
    for (const type_case& c : cases) {
        // Refilled for each case, because the dark and background cases overwrite these windows
        // with their results.
        fill(*w.dark_window, c.dark);
        fill(*w.background_window, c.background);
        fill(*w.correction_window, c.correction);
        w.measurement_type = c.type;
        w.record_data();
        framework::Tgeneric_y_field& t = *c.target(w);
        ASSERT_EQ(t.y_values.size(), 4u) << c.what;
        EXPECT_EQ(t.xmin, 400) << c.what;
        for (float v : t.y_values)
            EXPECT_FLOAT_EQ(v, c.expected) << c.what;
        // The flag must be released after each measurement, or the next one would be refused as
        // busy.
        EXPECT_EQ(w.busy, 0);
    }
    EXPECT_TRUE(message_texts().empty());
    w.ReflectanceClick();
    EXPECT_EQ(w.plotpara.y.text.get(), "Reflectance");
    w.EmissionClick();
    EXPECT_EQ(w.plotpara.y.unit.get(), "a.u.");
}

TEST_F(acquisition_window, refusals_and_the_reset_on_a_new_grid)
{
    w.busy = 1;
    w.ReflectanceClick();
    w.busy = 0;
    w.initialised = 0;
    w.DarkSpectrumClick();
    // Both clicks were turned down before the instrument was read.
    EXPECT_EQ(w.measurements, 0);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Spectrometer Line 1 busy", "Spectrometer Line 1 not initialized!"}));

    // Values other than the reset values 0 and 1, so that keeping and resetting can be told apart.
    fill(*w.dark_window, 50);
    fill(*w.background_window, 900);
    w.set_instrument_grid(400, 700, 4, framework::spectral_units::nanometre);
    EXPECT_EQ(w.dark_window->y_values[0], 50); // the same grid keeps them
    w.set_instrument_grid(400, 800, 6, framework::spectral_units::nanometre);
    // A new grid makes the stored spectra meaningless. They return to neutral values, dark 0 and
    // background 1, which leave a measured value unchanged.
    EXPECT_EQ(w.dark_window->y_values, std::vector<float>(6, 0.0f));
    EXPECT_EQ(w.background_window->y_values, std::vector<float>(6, 1.0f));
    EXPECT_EQ(w.background_window->xmax, 800);

    // A stored dark on another grid is not read by index either.
    w.dark_window->set_range(3, framework::spectral_units::nanometre, 400, 800);
    // The dark now has 3 points against the grid's 6. Subtracting it would give 593; the expected
    // 600 shows that it is left out.
    fill(*w.dark_window, 7);
    w.initialised = 1;
    w.TransmittanceClick();
    EXPECT_EQ(w.y_values, std::vector<float>(6, 600.0f));
}

TEST_F(acquisition_window, the_base_instrument_is_simulated)
{
    // Uses the class without an override, so the values come from its own raw_spectrum.
    Tmain base;
    base.set_caption("Simulated");
    base.edit_parameters();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"No parameters to edit!"});
    EXPECT_EQ(base.initialised, 1);
    EXPECT_EQ(base.no_points, 512);
    base.TransmittanceClick();
    for (float v : base.y_values) {
        EXPECT_GE(v, 1.0f);
        EXPECT_LT(v, 1.1f);
    }
}

// Each case runs the timer for two ticks and looks at which files exist. The number goes before
// the extension, run.std becoming run1.std and run2.std, and the extension stays that of the
// chosen name whatever the filter. Without incrementing, both ticks use run.std.
TEST_F(acquisition_window, timed_exports_number_their_files)
{
    struct export_case
    {
        const char* what;
        int filter;
        bool named;
        bool increment;
        std::vector<std::string> written;
    };
    const export_case cases[] = {
        {"standard", 1, true, true, {"run1.std", "run2.std"}},
        {"x-y", 2, true, true, {"run1.std", "run2.std"}},
        {"spc", 3, true, true, {"run1.std", "run2.std"}},
        {"filter 4 writes nothing", 4, true, true, {}},
        {"no file chosen", 1, false, true, {}},
        {"one name", 1, true, false, {"run.std"}},
    };
    for (const export_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Existence is what gets checked, so files left by the previous case have to go first.
        for (const char* n : {"run.std", "run1.std", "run2.std", "run3.std"})
            std::remove(temp(n).c_str());
        // A new instrument per case, so the measurement count, file number and label start afresh.
        level_instrument m;
        m.initialised = 1;
        m.set_instrument_grid(400, 700, 4, framework::spectral_units::nanometre);
        m.Exportdialog.file_name = c.named ? temp("run.std") : "";
        m.Exportdialog.filter_index = c.filter;
        m.Export_to_file->checked = true;
        m.Increment_filename->checked = c.increment;
        m.start_continuous_recording();
        EXPECT_TRUE(m.timer_button->down());
        host().advance(6000);
        m.stop_continuous_recording();
        // Both ticks measure even in the cases that write no file.
        EXPECT_EQ(m.measurements, 2);
        for (const char* n : {"run.std", "run1.std", "run2.std", "run3.std"}) {
            const bool expected = std::find(c.written.begin(), c.written.end(), n) != c.written.end();
            EXPECT_EQ(std::ifstream(temp(n)).good(), expected) << n;
        }
        // The label names the last file written and keeps its first text when there was none.
        EXPECT_EQ(m.export_label->caption(), c.written.empty() ? "Not saved yet" : temp(c.written.back()));
        // The same time passes again after the stop, and the count must not move.
        host().advance(6000);
        EXPECT_EQ(m.measurements, 2);
    }
    for (const char* n : {"run.std", "run1.std", "run2.std", "run3.std"})
        std::remove(temp(n).c_str());
    // Without a running timer a measurement exports nothing.
    w.Export_to_file->checked = true;
    w.Exportdialog.file_name = temp("run.std");
    w.ReflectanceClick();
    EXPECT_EQ(w.export_label->caption(), "Not saved yet");
}

TEST_F(acquisition_window, the_timer_menu)
{
    ASSERT_TRUE(platform::click_menu(w, "Timer/Transmittance"));
    // The three types exclude each other: choosing one clears the other two.
    EXPECT_TRUE(w.Timer_transmittance->checked);
    EXPECT_FALSE(w.Timer_reflectance->checked);
    EXPECT_FALSE(w.Timer_emission->checked);
    ASSERT_TRUE(platform::click_menu(w, "Timer/On"));
    host().advance(3000);
    // The tick measured with the type chosen in the menu, as the axis text shows.
    EXPECT_EQ(w.plotpara.y.text.get(), "Transmittance");
    // A tick while a measurement runs is skipped without a box.
    w.busy = 1;
    host().advance(3000);
    w.busy = 0;
    // Only the first tick counted. That the skipped one showed no box follows from the message
    // list below, which holds nothing but the input errors.
    EXPECT_EQ(w.measurements, 1);
    ASSERT_TRUE(platform::click_menu(w, "Timer/Off"));

    // Answers are used in order: "3s" is rejected and its box confirmed, "0" likewise, then 250 is
    // accepted. The prompt returns until the input is valid.
    host().script_text("3s");
    host().script_ok();
    host().script_text("0");
    host().script_ok();
    host().script_text("250");
    ASSERT_TRUE(platform::click_menu(w, "Timer/Interval"));
    EXPECT_EQ(w.Timer2.interval(), 250);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Wrong user input. Try again", "Wrong user input. Try again"}));
    ASSERT_TRUE(platform::click_menu(w, "Timer/Interval")); // cancelled: the interval stays
    EXPECT_EQ(w.Timer2.interval(), 250);
}

TEST_F(acquisition_window, the_record_and_a_damaged_grid)
{
    fill(*w.dark_window, 3);
    // An interval set only here, so the copy can have it only from the record.
    w.Timer2.set_interval(1500);
    platform::config_stream out;
    w.store_config(out);
    // Stays in force for the intact load and for the damaged ones further down.
    framework::read_version = framework::program_version;
    {
        level_instrument copy;
        platform::config_stream in(out.bytes());
        copy.load_config(in);
        // Nothing may be left over, or whatever follows the record in a file would be misread.
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_EQ(copy.Timer2.interval(), 1500);
        EXPECT_EQ(copy.grid_points, 4);
        EXPECT_EQ(copy.grid_xmax, 700);
        EXPECT_EQ(copy.dark_window->y_values, std::vector<float>(4, 3.0f));
    }
    for (std::int32_t points : {1, 2049}) {
        auto bytes = out.bytes();
        // The number of grid points is a 4-byte integer that starts 5 bytes before the end of the
        // record. A field added after it would move this offset.
        const std::size_t at = bytes.size() - 5;
        // Written lowest byte first: 2049 becomes 01 08 00 00.
        for (int k = 0; k < 4; ++k)
            bytes[at + std::size_t(k)] = std::uint8_t(std::uint32_t(points) >> (8 * k));
        level_instrument copy;
        platform::config_stream in(bytes);
        // The count is checked on loading: 1 and 2049 are refused, while the 4 of the intact
        // record was accepted.
        EXPECT_THROW(copy.load_config(in), platform::stream_error) << points;
    }
}

} // namespace
