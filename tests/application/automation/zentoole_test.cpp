// The automation object called directly: index guards, the lock, the messages of a call as its failure,
// the fit-running rule, number texts, the layer units, the report and the service file.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "application/automation/service_registration.h"
#include "application/automation/zentoole.h"
#include "application/password/password_verifier.h"
#include "framework/objects/object_fixture.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "two_master_model.h"

namespace {

using application::automation_failure;
using application::automation_value;
using application::TZENTO_98_main;
using application::Tzentoole;
using values = std::vector<automation_value>;

// Runs each test against a real main window holding the two-master model and an automation object
// on top of it, without a bus in between. SetUp prepares an empty folder and a settings file there
// before it builds the window and the object, because both are created against those settings.
// Tests then go through call() when the member must succeed and through failure() when the kind of
// error matters. Indices passed to members count from 1, while the lists behind them count from 0.
class automation_object : public zento_test::object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        // Files left by an earlier run would disturb the tests: creating the symbolic link or the
        // FIFO fails when the name already exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::set_registry_file_path(folder + "registry.ini");
        // With an empty phrase nothing is written, so the plain fixture runs without one. A
        // derived fixture has to set the phrase before this SetUp, since the automation object is
        // constructed a few lines below.
        if (!pass_phrase.empty())
            platform::registry_write_string(application::automation_key, application::pass_phrase_value,
                                            pass_phrase);
        main = std::make_unique<TZENTO_98_main>(zento_test::two_master_parts(),
                                                application::start_options{{"-Embedding"}, folder});
        zento_test::build_two_master_model(*main);
        zentoole = std::make_unique<Tzentoole>(*main);
    }
    void TearDown() override
    {
        // The automation object was built on a reference to the window, so it goes first. Messages
        // still queued after the window is gone are then processed before the settings path is
        // reset.
        zentoole.reset();
        main.reset();
        host().process_messages();
        platform::set_registry_file_path({});
        object_test::TearDown();
    }
    automation_value call(const std::string& name, const values& args = {})
    {
        return zentoole->call(name, args);
    }
    /// The failure of a call, or nullopt when it succeeded.
    std::optional<automation_failure> failure(const std::string& name, const values& args = {},
                                              std::string* message = nullptr)
    {
        // Only automation_error becomes a result; any other exception leaves this function and
        // fails the test. The message is written only on failure, so a caller's string keeps its
        // old content after a successful call.
        try {
            zentoole->call(name, args);
        } catch (const application::automation_error& e) {
            if (message) *message = e.what();
            return e.kind;
        }
        return std::nullopt;
    }
    bool wait_for(const std::function<bool()>& pred) { return host().process_until(pred, 60000); }

    /// A folder of each test's own: the tests run side by side.
    std::string folder = std::string(ZENTO_BINARY_DIR) + "/application_automation/" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::string pass_phrase;
    std::unique_ptr<TZENTO_98_main> main;
    // Declared after the window so that it is destroyed first even when TearDown does not get to
    // reset it.
    std::unique_ptr<Tzentoole> zentoole;
};

// Pins the layout of the member table. A member added, removed or moved at either end breaks the
// size or the checks of the first and last names, so such a change has to be made here too.
TEST_F(automation_object, the_table_holds_the_members_in_interface_order_with_unique_bus_names)
{
    const auto& members = application::automation_members();
    ASSERT_EQ(members.size(), 171u);
    EXPECT_EQ(members.front().bus_name(), "configuration_file");
    EXPECT_EQ(members[1].bus_name(), "put_configuration_file");
    EXPECT_EQ(members.back().bus_name(), "number_of_layers_in_stack");
    std::set<std::string> names;
    for (const auto& m : members) {
        // insert() reports false in second for a name already in the set, which exposes two
        // members sharing one bus name.
        EXPECT_TRUE(names.insert(m.bus_name()).second) << m.bus_name();
        // The equality works in both directions: a getter must declare a result, and any other
        // kind must not. A put needs at least the value it sets.
        EXPECT_EQ(m.result.has_value(), m.kind == application::member_kind::get) << m.bus_name();
        if (m.kind == application::member_kind::put) EXPECT_FALSE(m.args.empty()) << m.bus_name();
    }
}

TEST_F(automation_object, guarded_members_ignore_bad_indices_and_the_others_fail_with_the_list_message)
{
    struct index_case
    {
        std::string member;
        std::function<values(std::int32_t)> args;
        std::int32_t count;
        bool guarded;
        // What a guarded getter returns for a bad index. It stays unset for members that merely do
        // nothing, and then only the absence of a failure is checked.
        std::optional<automation_value> empty;
    };
    // The model fixes the number of fit parameters at two; the other counts are asked of the
    // object, so the cases follow whatever the window starts with.
    const std::int32_t fps = 2, spectra = zentoole->spectrum_count(), dfs = zentoole->material_count(),
                       stacks = zentoole->stack_count();
    const std::vector<index_case> cases{
        {"fit_parameter_value", [](std::int32_t i) { return values{i}; }, fps, false, {}},
        {"fit_parameter_name", [](std::int32_t i) { return values{i}; }, fps, false, {}},
        {"put_fit_parameter_value_max",
         [](std::int32_t i) {
             return values{i, 1.0f};
         },
         fps,
         false,
         {}},
        {"dielectric_function_name", [](std::int32_t i) { return values{i}; }, dfs, false, {}},
        {"refractive_index",
         [](std::int32_t i) {
             return values{i, 1000.0f};
         },
         dfs,
         false,
         {}},
        {"spectrum_name", [](std::int32_t i) { return values{i}; }, spectra, false, {}},
        {"incidence_angle", [](std::int32_t i) { return values{i}; }, spectra, false, {}},
        {"number_of_layers_in_stack", [](std::int32_t i) { return values{i}; }, stacks, false, {}},
        {"stack_thickness",
         [](std::int32_t i) {
             return values{i, 1};
         },
         stacks,
         false,
         {}},
        {"simulated_spectrum_value",
         [](std::int32_t i) {
             return values{i, 1000.0f};
         },
         spectra, true, 0.0f},
        {"experimental_spectrum_comment", [](std::int32_t i) { return values{i}; }, spectra, true,
         std::string{}},
        {"weight_formula",
         [](std::int32_t i) {
             return values{i, 1};
         },
         spectra, true, std::string{}},
        {"get_spec_sim_xmax", [](std::int32_t i) { return values{i}; }, spectra, true, 0.0f},
        {"load_experiment",
         [](std::int32_t i) {
             return values{i, std::string("none.std"), 1};
         },
         spectra,
         true,
         {}},
        {"clear_layer_stack", [](std::int32_t i) { return values{i}; }, stacks, true, {}},
        {"add_layer_definition_on_top",
         [](std::int32_t i) {
             return values{i, std::string("x")};
         },
         stacks,
         true,
         {}},
    };
    // Tries the index just below and just above the valid range. With two fit parameters these are
    // 0 and 3, and the expected messages name -1 and 2, because the list reports its own index
    // counted from 0.
    for (const index_case& c : cases)
        for (const std::int32_t index : {0, c.count + 1}) {
            SCOPED_TRACE(c.member + "(" + std::to_string(index) + ")");
            std::string message;
            const auto f = failure(c.member, c.args(index), &message);
            if (c.guarded) {
                EXPECT_FALSE(f.has_value()) << message;
                // The first call went through failure(), which drops the result, so the member is
                // called again to compare its value.
                if (!f && c.empty) EXPECT_EQ(call(c.member, c.args(index)), *c.empty);
            } else {
                ASSERT_EQ(f, automation_failure::index_out_of_range);
                EXPECT_EQ(message, application::list_index_message(index - 1));
            }
        }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(automation_object, a_fit_parameter_put_changes_the_deviation_only_after_update_data)
{
    // With A and B at 1 the simulated value is (1-3)^2 + (1-4)^2 = 13 at both points, and the
    // measured values are 0. The deviation is 169 and not 338, so the squares are averaged over
    // the points.
    call("update_data");
    const float before = std::get<float>(call("fit_deviation"));
    EXPECT_NEAR(before, 13.0f * 13.0f, 1e-3f);
    call("put_fit_parameter_value", {1, 3.0f});
    EXPECT_EQ(std::get<float>(call("fit_parameter_value", {1})), 3.0f);
    // Compared exactly: the put stores the parameter but must leave the last computed deviation
    // untouched. After update_data, A = 3 gives 0 + 9 = 9 and a deviation of 81.
    EXPECT_EQ(std::get<float>(call("fit_deviation")), before);
    call("update_data");
    EXPECT_NEAR(std::get<float>(call("fit_deviation")), 9.0f * 9.0f, 1e-3f);
}

// These puts must neither throw nor act. An exception from call() would fail the test, so a client
// that sets such a property gets no error, and the following read shows the old value.
TEST_F(automation_object, puts_without_effect_succeed_and_change_nothing)
{
    const auto spectra = call("number_of_spectra");
    call("put_number_of_spectra", {5});
    EXPECT_EQ(call("number_of_spectra"), spectra);
    call("put_fit_parameter_name", {1, std::string("other")});
    EXPECT_NE(std::get<std::string>(call("fit_parameter_name", {1})), "other");
    EXPECT_EQ(call("measurement", {1}), automation_value{std::string{}});
}

TEST_F(automation_object, numbers_and_texts_convert_with_the_point_as_separator)
{
    // The arguments after the number are the total width and the decimals: 3.14 takes four
    // characters and is padded on the left to eight.
    EXPECT_EQ(call("float_to_string", {3.14159f, 8, 2}), automation_value{std::string("    3.14")});
    // A text that does not convert as a whole gives 0 instead of its leading part, so "1,5" is not
    // read as 1. The value 1e40 is beyond the float range and also gives 0 rather than infinity.
    const std::vector<std::pair<std::string, float>> texts{{"1,5", 0.0f},      {"2.5", 2.5f},  {"abc", 0.0f},
                                                           {"-1e3", -1000.0f}, {"1e40", 0.0f}, {"", 0.0f}};
    for (const auto& [text, number] : texts)
        EXPECT_EQ(call("string_to_float", {text}), automation_value{number}) << text;
    EXPECT_EQ(failure("float_to_string", {1.0f, 256, 2}), automation_failure::invalid_args);
    // The braces make the first argument an integer, and it is refused rather than converted to a
    // float.
    EXPECT_EQ(failure("float_to_string", {1, 8, 2}), automation_failure::invalid_args);
    // Doubles are narrowed to float only when the result is a finite float: NaN and 1e39 throw,
    // while 0.1 is simply rounded to the nearest float.
    EXPECT_THROW(application::float32_argument(std::nan("")), application::automation_error);
    EXPECT_THROW(application::float32_argument(1e39), application::automation_error);
    EXPECT_EQ(application::float32_argument(0.1), 0.1f);
}

TEST_F(automation_object, point_counts_outside_what_a_range_dialog_takes_are_invalid_arguments)
{
    auto& s = *main->spectra->spectrum(0);
    const std::int32_t points = s.no_points;
    // The values lie on both sides of the accepted range: 1 is one below the smallest count, 2,
    // which is accepted further down, and (1 << 24) + 1 is 16777217, one above the limit.
    for (const std::int32_t n : {-5, 0, 1, (1 << 24) + 1, 20000000, 2147483647}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(failure("set_spectrum_simulation_range", {1, 500.0f, 5000.0f, n, std::string("1/cm")}),
                  automation_failure::invalid_args);
        EXPECT_EQ(failure("set_global_range", {500.0f, 5000.0f, n, std::string("1/cm")}),
                  automation_failure::invalid_args);
        EXPECT_EQ(s.no_points, points);
        // This put takes any count; the check comes when the grid test is started. One point is
        // valid there, unlike for a range, so n = 1 is left out of the check and no grid test
        // starts.
        call("put_grid_test_no_points", {n});
        if (n < 1 || n > (1 << 24)) EXPECT_EQ(failure("grid_test"), automation_failure::invalid_args);
    }
    call("set_spectrum_simulation_range", {1, 500.0f, 5000.0f, 2, std::string("1/cm")});
    EXPECT_EQ(s.no_points, 2);
    // The global range has no spectrum index, yet it must reach the first spectrum.
    call("set_global_range", {500.0f, 5000.0f, 7, std::string("1/cm")});
    EXPECT_EQ(s.no_points, 7);
}

TEST_F(automation_object, rating_levels_outside_one_to_five_read_zero_and_take_nothing)
{
    const auto thresholds = main->rating_thresholds;
    // Level 6 is above the last one and level 0 below the first. Reads give the empty value of
    // their type and puts are dropped without an error, so the thresholds must compare equal
    // afterwards.
    EXPECT_EQ(call("rating_threshold", {6}), automation_value{0.0f});
    call("put_rating_threshold", {6, 0.5f});
    call("put_rating_description", {0, std::string("x")});
    EXPECT_EQ(main->rating_thresholds, thresholds);
    EXPECT_EQ(call("rating_description", {0}), automation_value{std::string{}});
    call("put_rating_threshold", {2, 0.5f});
    EXPECT_EQ(call("rating_threshold", {2}), automation_value{0.5f});
    EXPECT_EQ(call("rating_description", {1}), automation_value{std::string("Excellent")});
}

TEST_F(automation_object, add_layer_on_top_writes_the_thickness_in_cm_for_each_unit)
{
    struct unit_case
    {
        float number;
        std::string unit;
        double cm;
    };
    // The last column is the number converted to cm: 100 nm is 100 * 1e-7 = 1e-5, 2 micron is 2 *
    // 1e-4 = 2e-4, and 0.01 m is 1.
    const std::vector<unit_case> taken{{100, "nm", 1e-5}, {2, "micron", 2e-4}, {1, "mm", 0.1},
                                       {0.01f, "m", 1.0}, {0.5f, "cm", 0.5},   {0.3f, "nm", 3e-8}};
    auto& stack = zentoole->stack_at(1);
    for (const unit_case& c : taken) {
        SCOPED_TRACE(c.unit);
        const std::size_t rows = stack.row_count();
        call("add_layer_on_top", {1, std::string("Simple layer"), std::string("Vacuum"), c.number, c.unit});
        ASSERT_EQ(stack.row_count(), rows + 1);
        // A new layer goes in below the topmost row, which keeps index 0. It is therefore row 1 of
        // the stack here and layer 2 for the automation call below.
        auto* row = dynamic_cast<layers::simple_layer*>(stack.row(1));
        ASSERT_NE(row, nullptr);
        // The tolerance is relative, because the thicknesses run from 3e-8 to 1 and the number
        // passes through a float.
        EXPECT_NEAR(row->thickness, c.cm, c.cm * 1e-5);
        EXPECT_EQ(call("layer_material", {1, 2}), automation_value{std::string("Vacuum")});
    }
    const std::size_t rows = stack.row_count();
    // Units must match exactly, so "um", "NM" and an empty text are refused. A tab or a line break
    // in the layer type or material is refused too, and no refused call may leave a row behind.
    for (const auto& [type, material, unit] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"Simple layer", "Vacuum", "um"},
                                                                        {"Simple layer", "Vacuum", "NM"},
                                                                        {"Simple layer", "Vacuum", ""},
                                                                        {"Simple layer", "Vac\tuum", "nm"},
                                                                        {"Simple\nlayer", "Vacuum", "nm"}}) {
        EXPECT_EQ(failure("add_layer_on_top", {1, type, material, 100.0f, unit}),
                  automation_failure::invalid_args)
            << unit;
    }
    EXPECT_EQ(stack.row_count(), rows);
    // Layer 1 is still the topmost row with its blank material. Layer 2 is the one added last, 0.3
    // nm thick, and its thickness is returned in nm although the row stores cm.
    EXPECT_EQ(call("layer_material", {1, 1}), automation_value{std::string(" ")});
    EXPECT_NEAR(std::get<float>(call("stack_thickness", {1, 2})), 0.3f, 1e-5f);
}

TEST_F(automation_object, the_messages_of_a_call_become_its_failure_without_a_box)
{
    std::string message;
    // The file does not exist, so the load has something to report. That text must arrive as the
    // failure's message, and the host must have seen no message box.
    const auto f = failure("df_load_from_file", {1, folder + "missing.std"}, &message);
    ASSERT_EQ(f, automation_failure::failed);
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(message_texts().empty());
    // A call afterwards runs over the usual host again.
    platform::message_box("after");
    EXPECT_EQ(message_texts(), std::vector<std::string>{"after"});
}

TEST_F(automation_object, members_on_the_model_answer_fit_running_while_a_fit_runs)
{
    call("start");
    ASSERT_TRUE(main->fitting());
    EXPECT_EQ(call("fitting"), automation_value{std::int32_t{1}});
    // These members read or change the model the fit is working on, so they are refused until it
    // ends, whatever their arguments.
    for (const auto& [member, args] : std::vector<std::pair<std::string, values>>{
             {"fit_parameter_value", {1}},
             {"put_fit_parameter_value", {1, 2.0f}},
             {"refractive_index", {1, 1000.0f}},
             {"simulated_spectrum_value", {1, 1000.0f}},
             {"update_data", {}},
             {"add_layer_on_top",
              {1, std::string("Simple layer"), std::string("Vacuum"), 1.0f, std::string("nm")}}})
        EXPECT_EQ(failure(member, args), automation_failure::fit_running) << member;
    // Counts, names, the deviation and plain text conversion stay available during a fit, so a
    // client can follow its progress.
    EXPECT_EQ(call("number_of_fit_parameters"), automation_value{std::int32_t{2}});
    EXPECT_FALSE(std::get<std::string>(call("fit_parameter_name", {1})).empty());
    EXPECT_EQ(failure("fit_deviation"), std::nullopt);
    EXPECT_EQ(failure("float_to_string", {1.0f, 4, 1}), std::nullopt);
    call("stop");
    // The end of the fit is waited for with messages being processed, as stop need not have
    // finished it on return. The remaining messages are handled before the state is read again.
    ASSERT_TRUE(wait_for([&] { return !main->fitting(); }));
    host().process_messages();
    EXPECT_EQ(call("fitting"), automation_value{std::int32_t{0}});
    EXPECT_EQ(failure("fit_parameter_value", {1}), std::nullopt);
}

TEST_F(automation_object, dialogs_answer_no_user_while_the_window_is_hidden)
{
    // The refusals below depend on the hidden window: with no user to answer, a dialog would keep
    // the client waiting.
    ASSERT_FALSE(main->visible());
    EXPECT_EQ(failure("a_filename"), automation_failure::no_user);
    EXPECT_EQ(failure("searchfiles", {folder, std::string("*.std")}), automation_failure::no_user);
    // The refused search leaves an empty result list, so even index 1 is out of range. Setting the
    // file name needs no user and still works.
    EXPECT_EQ(call("foundfiles"), automation_value{std::int32_t{0}});
    EXPECT_EQ(failure("found_filename", {1}), automation_failure::index_out_of_range);
    call("put_a_filename", {std::string("x.zn2")});
    EXPECT_EQ(zentoole->a_file_dialog.file_name, "x.zn2");
}

TEST_F(automation_object, the_report_starts_with_its_six_lines_and_is_saved_as_text)
{
    call("add_to_report", {std::string("line")});
    call("report_to_file", {folder + "report.txt"});
    // Binary mode keeps the line ends as stored, so the comparison also proves that lines end in
    // CR LF.
    std::ifstream in(folder + "report.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "ol\r\ne_\r\nre\r\np\r\nor\r\nt\r\nline\r\n");
    // Clearing removes the six opening lines as well, and they do not come back with the next
    // addition: the clipboard holds just the one new line.
    call("clear_report");
    call("add_to_report", {std::string("only")});
    call("report_to_clipboard");
    EXPECT_EQ(platform::clipboard_text(), std::optional<std::string>("only\r\n"));
    // Saving does not create missing folders; it fails instead.
    EXPECT_EQ(failure("report_to_file", {folder + "no/such/folder/r.txt"}), automation_failure::failed);
}

TEST_F(automation_object, a_configuration_that_fails_to_load_does_not_become_the_configuration_file)
{
    call("save_configuration", {folder + "good.zn2"});
    call("put_configuration_file", {folder + "good.zn2"});
    ASSERT_EQ(call("configuration_file"), automation_value{folder + "good.zn2"});
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(folder + "text.zn2", std::ios::binary) << "no configuration";
    // The load's message is the call's failure; a text file is damage, not a newer file.
    std::string message;
    EXPECT_TRUE(failure("put_configuration_file", {folder + "text.zn2"}, &message));
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    // The name is taken over only after a successful load, so the earlier file is still the
    // current one.
    EXPECT_EQ(call("configuration_file"), automation_value{folder + "good.zn2"});
}

TEST_F(automation_object, a_saved_report_replaces_only_its_own_file)
{
    // A link planted under a name beside the report must not redirect the save.
    std::ofstream(folder + "victim.txt", std::ios::binary) << "victim";
    // The link has the name of the report plus ".tmp~". A save that opened this name and followed
    // the link would overwrite victim.txt.
    std::filesystem::create_symlink(folder + "victim.txt", folder + "report.txt.tmp~");
    call("add_to_report", {std::string("line")});
    call("report_to_file", {folder + "report.txt"});
    std::ifstream victim(folder + "victim.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "victim");
    std::ifstream report(folder + "report.txt", std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(report), {}).find("line\r\n"), std::string::npos);
    // A FIFO as the target is refused and stays a FIFO.
    ASSERT_EQ(::mkfifo((folder + "fifo.txt").c_str(), 0644), 0);
    // Opening a FIFO for writing normally blocks until someone reads from it, so the kind of
    // target has to be found out without such an open, or the call would hang.
    std::string message;
    EXPECT_EQ(failure("report_to_file", {folder + "fifo.txt"}, &message), automation_failure::failed);
    EXPECT_NE(message.find("no regular file"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_fifo(folder + "fifo.txt"));
}

// The same fixture with a phrase in the settings. It is set before the base SetUp, which writes it
// to the settings file and then constructs the automation object that reads it.
class automation_lock : public automation_object
{
  protected:
    void SetUp() override
    {
        pass_phrase = "open the shutters now";
        automation_object::SetUp();
    }
};

TEST_F(automation_lock, a_wrong_phrase_locks_show_and_the_right_one_opens_it)
{
    // The clear text an administrator put there is kept only as its verifier.
    const std::string stored =
        platform::registry_read_string(application::automation_key, application::pass_phrase_value);
    EXPECT_NE(stored, pass_phrase);
    EXPECT_EQ(stored, zentoole->pass_phrase_verifier);
    // Only the capital O differs, so the comparison is case-sensitive.
    call("remove_ole_protection", {std::string("Open the shutters now")});
    EXPECT_EQ(main->automation_locked, 1);
    // A locked show reports success and does nothing, so the client learns of the lock only from
    // the window staying hidden.
    EXPECT_EQ(failure("show"), std::nullopt);
    EXPECT_FALSE(main->visible());
    call("remove_ole_protection", {pass_phrase});
    EXPECT_EQ(main->automation_locked, 0);
    call("show");
    EXPECT_TRUE(main->visible());
    // A second object finds the verifier already stored. It must take it over as it is and not
    // treat it as a clear text to be converted again.
    Tzentoole again(*main);
    EXPECT_EQ(again.pass_phrase_verifier, stored);
}

TEST_F(automation_object, the_window_members_set_the_main_window_state)
{
    using state = platform::form::window_state;
    // The steps build on each other and must keep their order. For example, zento_normal only
    // takes the window off the top, so it is still maximized from the step before, and show_normal
    // then restores its size.
    const struct
    {
        const char* member;
        bool on_top;
        state shown;
    } steps[] = {
        {"zento_on_top", true, state::normal},
        {"show_maximized", true, state::maximized},
        {"zento_normal", false, state::maximized},
        {"show_normal", false, state::normal},
    };
    main->automation_locked = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.member);
        call(step.member);
        EXPECT_EQ(main->stay_on_top(), step.on_top);
        EXPECT_EQ(main->state(), step.shown);
    }
    EXPECT_TRUE(main->visible());
    // While the automation is locked, the shows change nothing.
    main->automation_locked = 1;
    EXPECT_EQ(failure("show_maximized"), std::nullopt);
    EXPECT_EQ(main->state(), state::normal);
}

TEST_F(automation_object, a_clear_text_phrase_whose_verifier_cannot_be_stored_still_unlocks_and_says_why)
{
    // A settings file in a folder the program may not write to. Root writes anywhere, so the check runs
    // in a child process that gives up the capabilities which pass over file permissions.
    const std::string settings_folder = folder + "locked/";
    std::filesystem::create_directories(settings_folder);
    const std::string settings = settings_folder + "registry.ini";
    const std::string written = "[Software\\Zento98]\nAutomationPassPhrase=open the shutters now\n";
    std::ofstream(settings, std::ios::binary) << written;
    ::chmod(settings_folder.c_str(), 0555);
    platform::set_registry_file_path(settings);

    // The child gets a copy of the window and of the settings path set above, so nothing it does
    // to them reaches this process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        // Failures recorded by the test framework in the child would be lost with it. The child
        // counts its own, prints them and passes the outcome on through its exit code.
        const auto check = [&](bool ok, const std::string& what) {
            if (!ok) {
                std::fprintf(stderr, "child: %s\n", what.c_str());
                ++failures;
            }
        };
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the capability interface passes 64 bits as two 32-bit halves, so the kernel
        // fills two of these structures.
        __user_cap_data_struct caps[2]{};
        if (::syscall(SYS_capget, &header, caps) == 0) {
            const std::uint32_t dropped =
                (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
            for (auto& c : caps) {
                c.effective &= ~dropped;
                c.permitted &= ~dropped;
                c.inheritable &= ~dropped;
            }
            check(::syscall(SYS_capset, &header, caps) == 0, "capabilities not given up");
        }
        // Constructing the object is what reads the clear text and tries to replace it with a
        // verifier. The write fails here, yet the verifier in memory must still work, and the
        // fault must name both the value and the file.
        Tzentoole served(*main);
        check(application::password_matches(served.pass_phrase_verifier, "open the shutters now"),
              "the clear text does not unlock");
        const std::string& fault = served.pass_phrase_store_fault;
        check(fault.find("AutomationPassPhrase cannot be stored") != std::string::npos, "report: " + fault);
        check(fault.find("Cannot create file " + settings) != std::string::npos, "reason: " + fault);
        std::ifstream in(settings, std::ios::binary);
        check(std::string(std::istreambuf_iterator<char>(in), {}) == written, "the settings file changed");
        served.call(std::string("remove_ole_protection"), values{std::string("open the shutters now")});
        check(main->automation_locked == 0, "the phrase did not unlock");
        // A wrong phrase does more than fail to unlock: it locks again what the right one had
        // opened.
        served.call(std::string("remove_ole_protection"), values{std::string("open the shutters")});
        check(main->automation_locked == 1, "a wrong phrase unlocked");
        check(message_texts().empty(), "a message box was shown");
        // _exit() ends the child without flushing streams or running destructors and the
        // framework's own exit code, so the output is flushed by hand.
        std::fflush(stderr);
        ::_exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    // The folder gets its write permission back only after the child has ended, since the check
    // needs it read-only until then. Without that permission the next run could not empty the
    // folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(settings_folder.c_str(), 0755);
    // The exit code is meaningful only when the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's lines above";
}

TEST_F(automation_object, without_a_phrase_none_unlocks)
{
    // With no phrase stored, an empty text must not count as a match for the missing one.
    for (const std::string& phrase : {std::string{}, std::string("anything")}) {
        call("remove_ole_protection", {phrase});
        EXPECT_EQ(main->automation_locked, 1) << phrase;
    }
}

TEST(automation_service, the_switches_and_the_service_file)
{
    using application::server_switch;
    using application::server_switch_of;
    using args = std::vector<std::string>;
    // Only the first argument decides, and it needs a leading dash or slash. The registration
    // switch is matched without regard to case.
    EXPECT_EQ(server_switch_of(args{"-Embedding"}), server_switch::embedding);
    EXPECT_EQ(server_switch_of(args{"x", "-Embedding"}), server_switch::none);
    EXPECT_EQ(server_switch_of(args{"/regserver"}), server_switch::regserver);
    EXPECT_EQ(server_switch_of(args{"-RegServer"}), server_switch::regserver);
    EXPECT_EQ(server_switch_of(args{"/unregserver"}), server_switch::unregserver);
    EXPECT_EQ(server_switch_of(args{"regserver"}), server_switch::none);
    EXPECT_EQ(server_switch_of(args{}), server_switch::none);
    EXPECT_EQ(application::service_file_text("/opt/z/zento"),
              "[D-BUS Service]\nName=zento_98.zentoole\nExec=/opt/z/zento -Embedding\n");
    // A path with a space is put in quotes, as the Exec line would otherwise be split at the space
    // and name the wrong program.
    EXPECT_EQ(application::service_file_text("/opt/my z/zento"),
              "[D-BUS Service]\nName=zento_98.zentoole\nExec=\"/opt/my z/zento\" -Embedding\n");
}

} // namespace
