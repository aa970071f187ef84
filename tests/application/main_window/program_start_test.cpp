// The start of the main window: what it creates, the command line, the recent files and closing.
#include <filesystem>

#include "application/main_window/main_window_fixture.h"
#include "framework/objects/database_root.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"

namespace zento_test {
namespace {

using application::TZENTO_98_main;

// No recent name is in the registry before this start, so the window fills its 20 entries with the
// filler "----" and writes them back. OldFilename19 belongs to index 19, the last one, and shows
// that the whole range was written.
TEST_F(main_window_test, starts_with_one_stack_one_spectrum_and_the_default_levels)
{
    TZENTO_98_main& m = start();
    EXPECT_EQ(m.layer_stacks->item_count(), 1);
    EXPECT_EQ(m.layer_stacks->stack(0)->caption(), "Standard");
    ASSERT_EQ(m.spectra->item_count(), 1);
    EXPECT_EQ(m.spectra->spectrum(0)->type_name, layers::spectrum_simulation_type);
    EXPECT_EQ(m.fit_parameters->parameter_count(), 0);
    EXPECT_EQ(m.sample_id, "No sample ID");
    EXPECT_EQ(m.rating_descriptions, (std::array<std::string, 5>{"Excellent", "Good", "Acceptible", "Bad", "Rejected"}));
    EXPECT_EQ(m.rating_thresholds, (std::array<float, 5>{1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f}));
    ASSERT_EQ(m.recent_files.size(), 20u);
    // Captions count from 1 and recent_files from 0, so recent_caption(1) shows recent_files[0].
    // The digit follows "&", which makes it the menu's access key.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(m.recent_caption(k), "&" + std::to_string(k) + " ----");
    EXPECT_EQ(platform::registry_read_string(platform::program_registry_key, "OldFilename19"), "----");
    // The captions and the owners of the creation.
    for (const auto* w : std::vector<const platform::form*>{m.materials.get(), m.layer_stacks.get(), m.spectra.get(),
                                                            &m.fit_parameters->window(), &m.views->window()})
        EXPECT_EQ(w->owner(), &m);
    EXPECT_EQ(m.materials->caption(), "Materials");
    EXPECT_EQ(m.spectra->caption(), "Simulated Spectra");
    EXPECT_EQ(m.batch_control->window().caption(), "ZENTO batch fit control");
    EXPECT_EQ(framework::report_window, m.workbook.get());
    // The cast converts &m to the base that main_window() returns, so that both sides compare as
    // the same pointer type.
    EXPECT_EQ(framework::main_window(), static_cast<framework::main_window_services*>(&m));
    EXPECT_EQ(m.spectra->spectrometers, static_cast<layers::spectrometer_directory*>(m.spectrometers.get()));
    EXPECT_FALSE(m.start_hidden());
    EXPECT_TRUE(message_texts().empty());
}

// The value has to be written before start(), because the window reads its recent names while it
// is created. One value is enough for the key to exist, and a missing name then reads as ""
// instead of getting the "----" filler.
TEST_F(main_window_test, a_registry_key_that_exists_is_read_as_it_stands)
{
    platform::registry_write_string(platform::program_registry_key, "OldFilename0", "/data/a.zn2");
    TZENTO_98_main& m = start();
    EXPECT_EQ(m.recent_files.at(0), "/data/a.zn2");
    EXPECT_EQ(m.recent_files.at(1), "");
    EXPECT_EQ(m.recent_caption(1), "&1 /data/a.zn2");
}

// A configuration with a sample ID of its own, so that a test can tell it was loaded.
void write_configuration(main_window_test&, TZENTO_98_main& m, const std::string& path, const std::string& sample)
{
    // The ID is changed only for the duration of the save. Restoring it lets one window write
    // several files with different IDs and go on unchanged.
    const std::string saved = m.sample_id;
    m.sample_id = sample;
    m.SaveDialog1.file_name = path;
    m.SaveDialog1.filter_index = 1;
    m.save_configuration();
    m.sample_id = saved;
}

// Each case uses two windows: the first only writes the configuration files, the second starts
// with the arguments under test. The sample ID of the second window tells which file, if any, was
// loaded.
TEST_F(main_window_test, command_line_table)
{
    struct command_case
    {
        const char* what;
        std::vector<std::string> arguments; // "%" stands for the test's folder
        bool with_start_file;
        std::string loaded_sample; // empty: nothing loaded
        std::vector<std::string> messages;
        bool hidden;
    };
    const std::vector<command_case> cases = {
        {"no argument, no start.zn2", {}, false, "", {}, false},
        {"no argument, start.zn2", {}, true, "start", {}, false},
        {"two arguments joined", {"%/my", "file.zn2"}, true, "joined", {}, false},
        {"a text file is ignored", {"%/notes.txt"}, true, "", {}, false},
        {"/Embedding is a file name", {"/Embedding"}, true, "", {"File doesn\xC2\xB4t exist!"}, false},
        {"-Embedding hides and loads nothing", {"-Embedding"}, true, "", {}, true},
        {"the extension in any case", {"%/UPPER.ZN2"}, false, "upper", {}, false},
    };
    for (const command_case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            TZENTO_98_main& m = start();
            // The folder is shared by all cases, so a start.zn2 left by an earlier case would be
            // loaded in one that expects none. Removing a file that does not exist is no error,
            // which covers the first case.
            std::filesystem::remove(folder.file("start.zn2"));
            if (c.with_start_file) write_configuration(*this, m, folder.file("start.zn2"), "start");
            write_configuration(*this, m, folder.file("my file.zn2"), "joined");
            write_configuration(*this, m, folder.file("UPPER.ZN2"), "upper");
            folder.write("notes.txt", "not a configuration");
            // This destroys the writing window and leaves m dangling. The inner block ends m's
            // scope here, before the same name is declared again for the second window.
            main.reset();
        }
        // Messages from the writing window are dropped, so that the comparison below sees only
        // those of the second start.
        host().clear_messages();
        std::vector<std::string> args;
        for (std::string a : c.arguments) {
            // Only a leading "%" is replaced and the slash after it stays. "%/my" becomes the
            // folder path plus "/my", and together with the next argument "file.zn2" it must find
            // "my file.zn2", so the window joins the arguments with a space.
            if (a.rfind("%", 0) == 0) a = folder.path() + a.substr(1);
            args.push_back(a);
        }
        TZENTO_98_main& m = start(args);
        EXPECT_EQ(m.sample_id, c.loaded_sample.empty() ? "No sample ID" : c.loaded_sample);
        EXPECT_EQ(message_texts(), c.messages);
        EXPECT_EQ(m.start_hidden(), c.hidden);
        // rfind with position 0 can match only at the very beginning, so it is a prefix test:
        // after a load, more text follows "ZENTO ". Without a load the caption is exactly "ZENTO".
        if (!c.loaded_sample.empty()) EXPECT_EQ(m.caption().rfind("ZENTO ", 0), 0u);
        else EXPECT_EQ(m.caption(), "ZENTO");
        main.reset();
        host().clear_messages();
    }
}

// Dialog answers are scripted before each click, because the handler runs its dialogs to the end
// before it returns. The second save meets the file of the first and therefore needs one more
// answer, for the replace question.
TEST_F(main_window_test, save_as_lists_each_confirmed_name_at_the_top_and_a_cancel_changes_nothing)
{
    TZENTO_98_main& m = start();
    const std::string name = folder.file("twice.zn2");
    host().script_file(name, 1);
    m.SaveAs1Click();
    host().script_file(name, 1);
    host().script_answer(platform::message_answer::yes); // replace the file
    m.SaveAs1Click();
    // A repeated name is not merged with its older entry. The second save pushes the first one
    // down to index 1, and index 2 still holds the filler.
    EXPECT_EQ(m.recent_files.at(0), name);
    EXPECT_EQ(m.recent_files.at(1), name);
    EXPECT_EQ(m.recent_files.at(2), "----");
    EXPECT_EQ(platform::registry_read_string(platform::program_registry_key, "OldFilename1"), name);
    EXPECT_EQ(m.store_workbook, 1);
    EXPECT_EQ(m.store_batch_control, 1);

    const auto before = m.recent_files;
    host().script_cancel();
    m.SaveAs1Click();
    EXPECT_EQ(m.recent_files, before);
    EXPECT_EQ(platform::registry_read_string(platform::program_registry_key, "OldFilename2"), "----");
}

// The filler "----" is passed as a file name here and no such file exists. The failed load leaves
// the model alone and gives one message, but the fit control has been stopped all the same.
TEST_F(main_window_test, a_recent_entry_of_a_missing_file_loads_nothing)
{
    TZENTO_98_main& m = start();
    m.sample_id = "kept";
    load("----");
    EXPECT_EQ(m.sample_id, "kept");
    EXPECT_EQ(message_texts().size(), 1u);
    EXPECT_EQ(parts.fit_control->stops, 1);
}

TEST_F(main_window_test, closing_asks_and_no_keeps_everything)
{
    TZENTO_98_main& m = start();
    m.show();
    host().script_answer(platform::message_answer::no);
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.visible());
    EXPECT_EQ(message_texts(), std::vector<std::string>{application::close_question});
    // The fit is stopped only after a yes, so a refused close leaves a running fit alone.
    EXPECT_EQ(parts.fit_control->stops, 0);
    host().script_answer(platform::message_answer::yes);
    EXPECT_TRUE(m.close());
    EXPECT_EQ(parts.fit_control->stops, 1);
}

// A folder counts as database root only while materials, coatings and substrates all exist in it.
// The first update finds the folder without database_path being set by the test.
TEST_F(main_window_test, the_database_root_follows_the_folder_structure)
{
    TZENTO_98_main& m = start();
    EXPECT_EQ(framework::database_root(), "");
    for (const char* sub : {"materials", "coatings", "substrates"})
        std::filesystem::create_directories(folder.path() + "/database/" + sub);
    m.update_database_path();
    EXPECT_EQ(framework::database_root(), folder.path() + "/database");
    // remove deletes a directory only when it is empty, which holds here because the test put
    // nothing into it.
    std::filesystem::remove(folder.path() + "/database/substrates");
    // A path that is set explicitly is checked in the same way: with one subfolder gone, both the
    // root and database_path become empty.
    m.database_path = folder.path() + "/database";
    m.update_database_path();
    EXPECT_EQ(framework::database_root(), "");
    EXPECT_EQ(m.database_path, "");
}

} // namespace
} // namespace zento_test
