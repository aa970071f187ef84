// The operator's routine from the program's toolbar and menu: Import with its sample ID, Start, Export
// into the "Fit results" sheet, and a fit-parameter set stored and loaded through the file dialogs.
#include <gtest/gtest.h>

#include "acquisition/program/program_fixture.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/user_input.h"

namespace zento_test {
namespace {

namespace k = framework::fit_parameter_kinds;

class routine_commands : public program_window_test
{
  protected:
    void SetUp() override
    {
        program_window_test::SetUp();
        start_program();
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window());
        for (const char* name : {"A", "B"})
            masters.new_master_parameter()->name = name;
        for (std::int32_t i = 0; i < 2; ++i) {
            fit_list().new_fit_parameter(k::master, i, -1, -1, -1);
            fit_list().parameter(i)->value = 1.0f;
            fit_list().parameter(i)->send_value();
        }
        // The simulated values follow the masters, the measured ones are 0: the minimum at (3, 4).
        auto& s = *main->spectra->spectrum(0);
        s.manipulation_text = "Y*0+(A-3)^2+(B-4)^2";
        s.experiment->change_no_points(2);
        s.experiment->y_values = {0, 0};
        host().clear_messages();
    }
    void press(const char* button) { platform::click(*main->find_control(button)); }
    std::string cell(int row, int col) { return main->workbook->read_cell_text("Fit results", row, col); }
    float master(std::int32_t i)
    {
        return dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window())
            .master(i)
            ->value;
    }
};

TEST_F(routine_commands, import_start_export_from_the_toolbar)
{
    // Import: the sample ID, then the import of every spectrum marked for it.
    main->spectra->new_item(layers::spectrum_simulation_type);
    ASSERT_EQ(main->spectra->item_count(), 2);
    main->spectra->spectrum(1)->import_option = 0;
    host().script_text("Sample 7");
    host().script_cancel();
    press("import_button");
    EXPECT_EQ(main->sample_id, "Sample 7");
    EXPECT_EQ(main->sample_label->caption(), "Sample 7");
    const auto d = dialogs();
    // Each import asks for its file, then for the unit (unanswered: cancelled).
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, platform::dialog_kind::input);
    EXPECT_EQ(d[0].caption, "Sample ID");
    EXPECT_EQ(d[0].text, "Enter the sample description");
    EXPECT_EQ(d[1].kind, platform::dialog_kind::open_file);
    EXPECT_EQ(d[1].caption, main->spectra->spectrum(0)->caption() + " data import");

    // A cancelled sample-ID box keeps the ID and still imports.
    host().clear_messages();
    host().script_cancel();
    host().script_cancel();
    press("import_button");
    EXPECT_EQ(main->sample_id, "Sample 7");
    EXPECT_EQ(dialogs().size(), 3u);
    auto& second = *main->spectra->spectrum(1);
    second.manipulation_text = "Y*0+(A-3)^2";
    second.experiment->change_no_points(2);
    second.experiment->y_values = {0, 0};

    // Start fits, the button reads Stop while it runs.
    press("start_button");
    ASSERT_TRUE(host().process_until([&] { return !main->fitting(); }, 60000));
    host().process_messages();
    EXPECT_NEAR(master(0), 3.0f, 0.05f);
    EXPECT_NEAR(master(1), 4.0f, 0.05f);
    EXPECT_EQ(main->sequence_running, 0);

    // Export: the first one asks to start the sheet, the next ones append without asking.
    host().clear_messages();
    host().script_answer(platform::message_answer::yes);
    press("export_button");
    EXPECT_EQ(cell(1, 1), "Fit results");
    EXPECT_EQ(cell(2, 1), "Sample");
    EXPECT_EQ(cell(2, 2), "Sample 7");
    EXPECT_EQ(cell(3, 2), "---");
    EXPECT_NEAR(main->workbook->read_cell_number("Fit results", 4, 2), main->fit_deviation(), 1e-6);
    EXPECT_EQ(cell(7, 1), main->spectra->spectrum(0)->caption());
    EXPECT_EQ(cell(8, 1), second.caption());
    EXPECT_EQ(cell(10, 1), fit_list().cell_name(1, 2));
    EXPECT_NEAR(main->workbook->read_cell_number("Fit results", 10, 2), master(0), 1e-5);
    EXPECT_NEAR(main->workbook->read_cell_number("Fit results", 11, 2), master(1), 1e-5);
    main->sample_id = "Sample 8";
    press("export_button");
    EXPECT_EQ(cell(2, 3), "Sample 8");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Worksheet format does not match the present "
                                                         "configuration! Erase the worksheet?"}));
}

TEST_F(routine_commands, a_set_is_stored_and_loaded_from_the_menu)
{
    fit_list().parameter(0)->low_limit = -2.0f;
    fit_list().parameter(0)->high_limit = 7.5f;
    const std::string file = folder.file("two masters.fps");

    host().script_file(file, 1);
    ASSERT_TRUE(platform::click_menu(*main, {"Fit &parameter set", "&Store"}));
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        const auto d = dialogs();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].kind, platform::dialog_kind::save_file);
        EXPECT_EQ(d[0].text, "Fit parameter set|*.fps|Fit parameter set (ZENTO 2)|*.fp2|Fit parameter set "
                             "(ZENTO_98)|*.fp");
    }

    // Another selection, then the stored one back.
    fit_list().parameter(0)->low_limit = 0.0f;
    fit_list().grid->set_row(2);
    fit_list().delete_item();
    ASSERT_EQ(fit_list().item_count(), 1);
    host().clear_messages();
    host().script_file(file, 1);
    ASSERT_TRUE(platform::click_menu(*main, {"Fit &parameter set", "&Load"}));
    ASSERT_EQ(fit_list().item_count(), 2);
    EXPECT_EQ(fit_list().parameter(0)->low_limit, -2.0f);
    EXPECT_EQ(fit_list().parameter(0)->high_limit, 7.5f);
    EXPECT_EQ(dialogs().front().kind, platform::dialog_kind::open_file);

    // Cancelled dialogs change and write nothing.
    host().clear_messages();
    std::filesystem::remove(file);
    host().script_cancel();
    ASSERT_TRUE(platform::click_menu(*main, {"Fit &parameter set", "&Store"}));
    host().script_cancel();
    ASSERT_TRUE(platform::click_menu(*main, {"Fit &parameter set", "&Load"}));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(fit_list().item_count(), 2);
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
} // namespace zento_test
