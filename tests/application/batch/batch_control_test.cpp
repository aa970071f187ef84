// The batch control on a main window with test doubles of the fit parameters, the sets and the fit
// control: the sheet layout, a batch of two samples on the headless clock, the pre-fit choice, the
// single-sample mode, the acquisition rows and the file names taken from the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/automation/batch_operations.h"
#include "application/batch/batch_control.h"
#include "application/main_window/part_doubles.h"
#include "application/studies/study_fixture.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace {

using application::batch_layout;
using application::Tbatch_control;

/// Fit parameters "d1" .. "dP" held as plain values; what is sent is recorded.
class parameter_values : public zento_test::list_double<application::fit_parameter_list_part>
{
  public:
    explicit parameter_values(platform::form* owner) : list_double(owner, "Fit parameters", "Fit parameter list") {}
    void prepare_formulas() override {}
    void compute_slaves() override {}
    void get_values_from_sources() override {}
    void update_list() override {}
    void do_all_grid_fits() override {}
    std::int32_t parameter_count() const override { return static_cast<std::int32_t>(values.size()); }
    bool slider_shown(std::int32_t) const override { return false; }
    platform::point slider_position(std::int32_t) const override { return {}; }
    void create_slider(std::int32_t, int, int, bool) override {}
    // The index i counts from 0 while the names count from 1, so index 1 gives "d2". The
    // automation calls and batch_layout::fit_parameter_row count parameters from 1, so an index
    // passed on without the shift shows up as a wrong name.
    std::string parameter_name(std::int32_t i) const override { return "d" + std::to_string(i + 1); }
    // at() throws on an index outside the list, so a wrong parameter number fails the test instead
    // of reading stray memory.
    float parameter_value(std::int32_t i) const override { return values.at(static_cast<std::size_t>(i)); }
    void send_parameter_value(std::int32_t i, float v) override { values.at(static_cast<std::size_t>(i)) = v; }
    std::vector<float> values;
};

// Sets whose texts carry the index they were asked for. Sets count from 1, unlike the parameters
// above, so "Set 1" or "reason 1" in a cell shows which index the batch control passed.
class named_sets : public zento_test::fp_sets_double
{
  public:
    using fp_sets_double::fp_sets_double;
    std::string reason_to_stop(std::int32_t i) const override { return "reason " + std::to_string(i); }
    std::string set_name(std::int32_t i) const override { return "Set " + std::to_string(i); }
};

/// A fit sequence that the test ends: global_start sets the sequence flag and moves the parameters.
class sequence_double : public application::standin_fit_control
{
  public:
    explicit sequence_double(application::TZENTO_98_main& main) : main_(main) {}
    void global_start() override
    {
        // The sample ID is read at the moment of the start. The list therefore proves the order of
        // the fits and also that the batch names the sample before it starts the sequence.
        starts.push_back(main_.sample_id);
        // The flag stays at 1 until end_fit clears it, which lets a test hold a fit open while it
        // checks how the batch waits.
        main_.sequence_running = 1;
        // The pointer is null until SetUp connects the two doubles; a start before that leaves the
        // values alone.
        if (params)
            for (float& v : params->values)
                v += 1.0f;
    }
    void acquire_spectra() override { ++acquisitions; }
    std::vector<std::string> starts;
    int acquisitions = 0;
    parameter_values* params = nullptr;

  private:
    application::TZENTO_98_main& main_;
};

class batch_test : public zento_test::study_test
{
  protected:
    // Sets the real batch control among doubles. The factories give ownership away with the
    // returned pointer and keep a raw one in the fixture, so params, sets and control must not be
    // used after the main window has dropped its parts.
    void register_parts(application::main_window_parts_registry& r) override
    {
        r.batch_control = application::make_batch_control;
        r.fit_parameters = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<parameter_values>(&m);
            p->values = {0.5f, 2.0f};
            params = p.get();
            return p;
        };
        r.fp_sets = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<named_sets>(&m);
            // One set from the start gives F = 1. With the window's single one-row spectrum (S =
            // 1) and two parameters (P = 2), a plain PrepareClick puts the fit in row 8, the
            // pre-fit set in row 9, the deviation in row 10, set 1 in row 13 and d1 in row 16.
            p->add_set(1);
            sets = p.get();
            return p;
        };
        r.fit_control = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<sequence_double>(m);
            control = p.get();
            return p;
        };
    }
    void SetUp() override
    {
        study_test::SetUp();
        // Both pointers are filled by the factories during the base SetUp. Connecting them
        // afterwards makes it irrelevant which of the two parts is built first.
        control->params = params;
    }
    Tbatch_control& batch() { return dynamic_cast<Tbatch_control&>(main->batch_control->window()); }
    // Finds a sheet by name; sheets are numbered from 1. An unknown name throws, since there is no
    // sheet a reference could be returned to.
    platform::sheet& sheet(const char* name)
    {
        platform::spreadsheet& b = batch().book();
        for (int i = 1; i <= b.sheet_count(); ++i)
            if (b.sheet_name(i) == name) return b.at(i);
        throw std::logic_error(name);
    }
    /// The fit thread's sequence ends; the next poll collects it.
    void end_fit()
    {
        main->sequence_running = 0;
        // This step of the headless clock lets the batch timer tick. The same tick that stores the
        // finished sample also starts the next one, so one end_fit call per sample carries a batch
        // through.
        host().advance(200);
    }
    std::string last_message()
    {
        const auto m = host().messages();
        return m.empty() ? std::string{} : m.back().text;
    }
    parameter_values* params = nullptr;
    named_sets* sets = nullptr;
    sequence_double* control = nullptr;
};

// Spectra begin in row 6 and blank rows part the blocks, so the rows follow from the counts: fit
// row 7 + S, set row i at 11 + S + i, parameter heading 13 + S + F, functions heading 15 + S + F +
// P. For S = 3, F = 2, P = 1 that gives 10, 13 + i - 2, 18 and 21.
TEST(batch_layout, rows)
{
    struct case_t
    {
        int S, F, P, fit, prefit, deviation, sets, first_set, parameters, first_parameter, functions;
    } const cases[] = {
        {1, 1, 2, 8, 9, 10, 12, 13, 15, 16, 19},
        {2, 0, 0, 9, 10, 11, 13, 14, 15, 16, 17},
        {3, 2, 1, 10, 11, 12, 14, 15, 18, 19, 21},
    };
    for (const case_t& c : cases) {
        const batch_layout l{c.S, c.F, c.P};
        EXPECT_EQ(l.fit_row(), c.fit) << c.S;
        EXPECT_EQ(l.prefit_set_row(), c.prefit) << c.S;
        EXPECT_EQ(l.deviation_row(), c.deviation) << c.S;
        EXPECT_EQ(l.sets_row(), c.sets) << c.S;
        EXPECT_EQ(l.set_row(1), c.first_set) << c.S;
        EXPECT_EQ(l.parameters_row(), c.parameters) << c.S;
        EXPECT_EQ(l.fit_parameter_row(1), c.first_parameter) << c.S;
        EXPECT_EQ(l.functions_row(), c.functions) << c.S;
        EXPECT_TRUE(l.is_spectrum_row(6));
        EXPECT_TRUE(l.is_spectrum_row(5 + c.S));
        EXPECT_FALSE(l.is_spectrum_row(6 + c.S));
        EXPECT_FALSE(l.is_spectrum_row(5));
    }
}

// A name is folder, cell and, if there is one, a dot with the extension; backslashes in the folder
// become slashes. The cell must be a bare file name: an empty one, or one with a separator, line
// break or null character, yields an empty result, so a sheet entry cannot lead out of its folder.
TEST(batch_layout, file_names_only_from_plain_cells)
{
    struct case_t
    {
        const char* folder;
        std::string cell;
        const char* extension;
        const char* expected;
    } const cases[] = {
        {"C:\\data\\", "s1", "spc", "C:/data/s1.spc"},
        {"/tmp/m/", "s1.dat", "", "/tmp/m/s1.dat"},
        {"", "s1", "std", "s1.std"},
        {"/tmp/", "", "spc", ""},
        {"/tmp/", "../etc/passwd", "", ""},
        {"/tmp/", "a\\b", "spc", ""},
        {"/tmp/", "a\nb", "spc", ""},
        {"/tmp/", "a\rb", "spc", ""},
        {"/tmp/", std::string("a\0b", 3), "spc", ""},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(application::batch_file_name(c.folder, c.cell, c.extension), c.expected) << c.cell;
}

TEST_F(batch_test, prepare_lays_out_rows_for_spectra_sets_and_parameters)
{
    // The first spectrum, an ellipsometry spectrum (two rows), one whose import option is off.
    main->spectra->new_item(layers::ellipsometry_type);
    main->spectra->new_item(layers::spectrum_simulation_type);
    // With import switched off this spectrum gets no row: one row for the first spectrum plus two
    // for the ellipsometry spectrum make S = 3, although the list holds three spectra and four
    // possible rows.
    main->spectra->spectrum(2)->import_option = 0;
    sets->add_set(2);
    batch().PrepareClick();
    const batch_layout l = batch().layout();
    ASSERT_EQ(l.S, 3);
    ASSERT_EQ(l.F, 2);
    ASSERT_EQ(l.P, 2);
    const platform::sheet& res = sheet("Results");
    const std::string e = main->spectra->spectrum(1)->caption();
    EXPECT_EQ(res.text(1, 1), "Sample");
    EXPECT_EQ(res.text(2, 1), "Name");
    EXPECT_EQ(res.text(5, 1), "Spectra");
    EXPECT_EQ(res.text(6, 1), main->spectra->spectrum(0)->caption());
    EXPECT_EQ(res.text(7, 1), e + ": Psi");
    EXPECT_EQ(res.text(8, 1), e + ": Delta");
    // Row 9 is the blank row after the spectra. It also shows that the third spectrum left no
    // caption behind.
    EXPECT_EQ(res.text(9, 1), "");
    EXPECT_EQ(res.text(10, 1), "Fit");
    EXPECT_EQ(res.font(10, 1).color, 0x000000FFu);
    EXPECT_EQ(res.text(11, 1), "Pre-fit set");
    EXPECT_EQ(res.text(12, 1), "Fit deviation");
    EXPECT_EQ(res.text(14, 1), "Fit parameter sets");
    EXPECT_EQ(res.text(15, 1), "Set 1");
    EXPECT_EQ(res.text(16, 1), "Set 2");
    EXPECT_EQ(res.text(18, 1), "Parameters");
    EXPECT_EQ(res.font(18, 1).color, 0x00FF0000u);
    EXPECT_EQ(res.text(19, 1), "d1");
    EXPECT_EQ(res.text(20, 1), "d2");
    EXPECT_EQ(res.text(22, 1), "Functions");
    EXPECT_EQ(batch().number_of_spectra(), 3);
    EXPECT_EQ(batch().number_of_fitparameters(), 2);

    // Input rows run parallel to the spectrum rows of "Results", four rows higher: results row 6
    // has its options in row 2. Column 5 holds the extension, and column 4 tells Psi (1) from
    // Delta (2).
    const platform::sheet& in = sheet("Input options");
    EXPECT_EQ(in.text(1, 6), "Data smoothing");
    EXPECT_EQ(in.text(2, 5), "spc");
    EXPECT_EQ(in.number(2, 3), 4.0);
    EXPECT_EQ(in.text(3, 1), e + ": Psi");
    EXPECT_EQ(in.number(3, 4), 1.0);
    EXPECT_EQ(in.number(4, 4), 2.0);
    EXPECT_EQ(in.text(4, 5), "std");
    const platform::sheet& pre = sheet("Pre-fit");
    EXPECT_EQ(pre.text(1, 2), "Set 1");
    // Parameters start in row 3 of this sheet, so d2 is in row 4. Column 2 holds the first set
    // with the values the parameters had at PrepareClick.
    EXPECT_EQ(pre.text(4, 1), "d2");
    EXPECT_EQ(pre.number(4, 2), 2.0);
}

TEST_F(batch_test, two_samples_fitted_one_after_the_other)
{
    batch().PrepareClick();
    // The return value is the sample's column. Column 1 is taken by the headings, so samples start
    // at 2, which leaves 0 free to mean "not found" in find_sample.
    EXPECT_EQ(batch().add_sample("A"), 2);
    EXPECT_EQ(batch().add_sample("B"), 3);
    EXPECT_EQ(batch().find_sample("Name"), 0) << "the heading is no sample";
    batch().GoClick();
    ASSERT_EQ(control->starts, std::vector<std::string>{"A"});
    EXPECT_EQ(batch().batch_label->caption(), "Fitting A");
    host().advance(400);
    EXPECT_EQ(control->starts.size(), 1u) << "the poll waits for the sequence";
    // A second start during a run must only report; the list of starts checked below would
    // otherwise hold an extra entry.
    batch().batch_go();
    EXPECT_EQ(last_message(), application::batch_active_text);
    end_fit();
    ASSERT_EQ(control->starts, (std::vector<std::string>{"A", "B"}));
    end_fit();
    EXPECT_EQ(batch().running, 0);
    EXPECT_FALSE(batch().thetimer.enabled());
    EXPECT_EQ(batch().batch_label->caption(), "");

    const platform::sheet& res = sheet("Results");
    const batch_layout l = batch().layout();
    EXPECT_EQ(res.text(l.prefit_set_row(), 2), "Set 1");
    EXPECT_EQ(res.text(l.set_row(1), 2), "reason 1");
    EXPECT_EQ(res.text(l.set_row(1), 3), "reason 1");
    // The pre-fit loads the set's values (0.5, 2) before every fit; each fit adds 1.
    EXPECT_FLOAT_EQ(batch().get_fitparameter_value("A", 1), 1.5f);
    // B's fit begins after A's has moved d2 to 3. Reloading the set brings it back to 2, and the
    // fit makes it 3 again; without the reload this would read 4.
    EXPECT_FLOAT_EQ(batch().get_fitparameter_value("B", 2), 3.0f);
    EXPECT_EQ(batch().get_reason_to_stop("B", 1), "reason 1");
    EXPECT_EQ(batch().get_prefit_result("A"), "Set 1");
    EXPECT_EQ(static_cast<double>(batch().get_sample_deviation("B")), res.number(l.deviation_row(), 3));
    EXPECT_EQ(res.font(l.fit_parameter_row(1), 2).color, 0x00FF0000u);
}

TEST_F(batch_test, pre_fit_tie_keeps_the_leftmost_set)
{
    batch().PrepareClick();
    platform::sheet& pre = sheet("Pre-fit");
    // A second set column with the same values as the first makes both deviations equal. The
    // search may replace its best set only on a strictly smaller deviation, or "Set 2" would win.
    pre.set_text(1, 3, "Set 2");
    pre.set_number(3, 3, 0.5);
    pre.set_number(4, 3, 2.0);
    batch().pre_fit();
    EXPECT_EQ(batch().prefit_set_name, "Set 1");
    // Clears rows 1 to 4 of columns 2 and 3, that is, both sets. The name found before has to be
    // reset too, or "Set 1" would be reported for a pre-fit that had no candidate.
    pre.clear_range({1, 2, 4, 3});
    batch().pre_fit();
    EXPECT_EQ(batch().prefit_set_name, "") << "no set column";
}

TEST_F(batch_test, start_values_override_the_set)
{
    batch().PrepareClick();
    batch().add_sample("A");
    batch().CreateStartValuePageClick();
    EXPECT_EQ(batch().book().sheet_name(4), "Start values");
    const batch_layout l = batch().layout();
    sheet("Start values").set_number(l.fit_parameter_row(2), 2, 7.0);
    // pre_fit looks up the start value column by sample_name. The batch sets the name itself in a
    // run; here it is set by hand because no run is started.
    batch().sample_name = "A";
    batch().pre_fit();
    // The set is loaded first and the start values go on top. The cell for d1 is empty, so 0.5
    // from the set stays, and d2 becomes 7.
    EXPECT_EQ(params->values, (std::vector<float>{0.5f, 7.0f}));
}

TEST_F(batch_test, fit_current_sample_then_batch_go_fits_it_again)
{
    batch().PrepareClick();
    batch().add_sample("A");
    batch().add_sample("B");
    batch().book().select("Results");
    // Row 2, column 3 is B's name cell; the command takes the sample from the current column.
    batch().book().current().set_current(2, 3);
    batch().refresh_grid();
    batch().FitCurrentSampleClick();
    ASSERT_EQ(control->starts, std::vector<std::string>{"B"});
    end_fit();
    EXPECT_EQ(batch().running, 0) << "one sample only";
    EXPECT_FLOAT_EQ(batch().get_fitparameter_value("B", 1), 1.5f);
    // A's column is still empty, so the single-sample mode did not touch the sample in front of B.
    EXPECT_EQ(sheet("Results").text(batch().layout().fit_parameter_row(1), 2), "");
    // The single-sample choice outlasts its run: batch_go takes B again, and the run ends after it
    // without going on to A.
    batch().batch_go();
    EXPECT_EQ(control->starts, (std::vector<std::string>{"B", "B"}));
    end_fit();
    EXPECT_EQ(batch().running, 0);
}

TEST_F(batch_test, acquired_spectra_go_under_their_own_rows)
{
    // An ellipsometry spectrum in front takes rows 6 and 7; the ordinary spectrum then has row 8.
    main->spectra->new_item(layers::ellipsometry_type);
    // New spectra are appended, so the swap brings the ellipsometry spectrum to the front. It must
    // come before PrepareClick, which assigns rows in list order.
    main->spectra->items.front().swap(main->spectra->items.back());
    batch().PrepareClick();
    batch().add_sample("A");
    platform::sheet& in = sheet("Input options");
    platform::sheet& res = sheet("Results");
    for (int row = 2; row <= 4; ++row) {
        // The folder needs its closing slash, since folder and cell text are joined as they are.
        in.set_text(row, 2, folder.path() + "/");
        in.set_number(row, 3, 1);
    }
    res.set_text(6, 2, "psi");
    res.set_text(7, 2, "delta");
    res.set_text(8, 2, "plain");
    batch().acquire_spectra_at(2);
    EXPECT_EQ(control->acquisitions, 1);
    // The row must come from the layout and not from the position in the list: the spectrum is
    // second, but its name is in row 8. Counting one row per spectrum would save it as "delta".
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/plain.spc"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/psi.std"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/psi.spc"));
}

TEST_F(batch_test, add_multiple_files_on_a_spectrum_row)
{
    batch().PrepareClick();
    batch().book().select("Results");
    batch().book().current().set_current(3, 1);
    batch().refresh_grid();
    host().script_files({"/x/a.spc", "/x/b.spc"});
    batch().AddMultipleFilesClick();
    EXPECT_EQ(sheet("Results").text(6, 2), "") << "row 3 is no spectrum row";
    host().clear_messages();

    batch().book().current().set_current(6, 1);
    batch().refresh_grid();
    host().script_files({"/y/a.spc", "/y/b.spc", "/y/c.spc"});
    batch().AddMultipleFilesClick();
    const platform::sheet& res = sheet("Results");
    EXPECT_EQ(res.text(6, 2), "a.spc");
    EXPECT_EQ(res.text(6, 4), "c.spc");
    // Samples created for the files are named by a running number, one less than their column:
    // column 3 is sample 2.
    EXPECT_EQ(res.number(2, 3), 2.0);
    EXPECT_EQ(sheet("Input options").text(2, 2), "/y/");
    // The chosen names bring their own extension. Were "spc" left in the options, "a.spc" would be
    // looked for as "a.spc.spc".
    EXPECT_EQ(sheet("Input options").text(2, 5), "");
    EXPECT_EQ(last_message(), application::batch_path_replaced_text);
}

TEST_F(batch_test, automation_reaches_the_operations)
{
    auto* ops = dynamic_cast<application::batch_operations*>(main->batch_control.get());
    ASSERT_NE(ops, nullptr);
    batch().PrepareClick();
    EXPECT_EQ(ops->add_sample("A"), 2);
    ops->set_sample_parameter("A", 4.5f);
    EXPECT_EQ(ops->get_sample_parameter("A"), 4.5f);
    // The heading in column 1 is not taken for a sample, so the query falls back to 0.
    EXPECT_EQ(ops->get_sample_parameter("Name"), 0.0f);
    ops->set_sample_spectrumfile("B", 1, "b1");
    EXPECT_EQ(ops->get_sample_spectrumfile("A", 1), "");
    EXPECT_EQ(sheet("Results").text(6, 3), "b1") << "an unknown name writes into the first free column";
    EXPECT_EQ(ops->get_sample_spectrumfile("A", 2), "") << "row 7 names no spectrum";
    ops->set_input_path(1, "/m/");
    EXPECT_EQ(ops->get_input_path(1), "/m/");
    EXPECT_EQ(ops->get_fitparameter_name(2), "d2");
    ops->batch_fit();
    EXPECT_TRUE(ops->running());
    end_fit();
    EXPECT_FALSE(ops->running());
    EXPECT_EQ(ops->get_reason_to_stop("A", 1), "reason 1");
    // There is one set, so index 2 points past the set rows and gives an empty text.
    EXPECT_EQ(ops->get_reason_to_stop("A", 2), "");
    // Preparing anew empties the sample columns but keeps the headings in column 1.
    ops->prepare_new_batch_fit();
    EXPECT_EQ(sheet("Results").text(2, 2), "");
    EXPECT_EQ(sheet("Results").text(2, 1), "Name");
}

TEST_F(batch_test, fit_current_sample_needs_a_sample_column)
{
    batch().PrepareClick();
    batch().book().select("Results");
    // PrepareClick has added no sample, and the current cell is in the heading column; the command
    // must return without a start.
    batch().book().current().set_current(2, 1);
    batch().refresh_grid();
    batch().FitCurrentSampleClick();
    EXPECT_TRUE(control->starts.empty()) << "column 1 holds the headings";
    EXPECT_EQ(batch().running, 0);
}

} // namespace
