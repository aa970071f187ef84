// The list of user functions: new functions, evaluation through the owning window, grid edits, the
// configuration record and the export into workbook columns.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "application/functions/function_list.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"
#include "platform/user_input.h"

namespace {

/// The main window with a few more requests answered; the others go to its lists.
class answering_main : public application::TZENTO_98_main
{
  public:
    using TZENTO_98_main::TZENTO_98_main;
    // Looks in the table first and passes unknown requests to the real window, so a test can fix
    // the values of some objects while others, such as Vacuum, are answered by the lists. The text
    // must match a key exactly, blanks included.
    bool function_evaluation(const std::string& request, float& value) override
    {
        // Counts before the lookup, so requests that nobody can answer are counted too; the export
        // test relies on this to show that nothing was asked.
        ++asked;
        const auto it = answers.find(request);
        if (it == answers.end()) return TZENTO_98_main::function_evaluation(request, value);
        value = it->second;
        return true;
    }
    std::map<std::string, float> answers{{"Glass(n at 500 nm)", 1.5f},
                                         {"Glass(k at 500 nm)", 0.25f},
                                         {"R(Simulated value at 500 nm)", 0.04f}};
    int asked = 0;
};

// Registers the real study parts instead of doubles, since these tests need the function list
// itself behind the main window.
application::main_window_parts_registry function_parts()
{
    application::main_window_parts_registry parts;
    application::register_study_parts(parts);
    return parts;
}

class function_list_test : public ::testing::Test
{
  protected:
    // The main window is a member and already built when this runs, so messages from its
    // construction are dropped here and do not reach a test's checks.
    void SetUp() override { host().clear_messages(); }
    void TearDown() override
    {
        // Runs before the members are destroyed, so that waiting messages still find their windows
        // alive.
        host().process_messages();
        host().clear_messages();
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    static std::vector<std::string> message_texts() { return host().message_texts(); }

    // Must stay the first member: the two references below are taken from it, and members are
    // initialised in the order of their declaration.
    answering_main main_window{function_parts(), {{}, ZENTO_BINARY_DIR "/no_program_folder"}};
    // A cast of a reference throws std::bad_cast if the registered part has another window type,
    // so a wrong registration fails at once.
    application::Tfunction_list& list = dynamic_cast<application::Tfunction_list&>(main_window.functions->window());
    framework::Treport_window& workbook_window = *main_window.workbook;
};

TEST_F(function_list_test, a_new_function)
{
    EXPECT_EQ(application::Tfunction_list().caption(), "Optical functions");
    EXPECT_EQ(list.type_name, "Function list");
    EXPECT_EQ(list.grid->col_count(), 4);
    list.NewClick();
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.cell_name(1, 1), "      0.00");
    EXPECT_EQ(list.cell_name(1, 2), "---");
    EXPECT_EQ(list.cell_name(1, 3), "         2");
    EXPECT_EQ(list.cell_color(1, 2), 0xC0C0C0u);
    EXPECT_EQ(list.column_name(1), "Value");
    EXPECT_EQ(list.column_name(2), "Function");
    EXPECT_EQ(list.column_name(3), "Decimals");
}

TEST_F(function_list_test, evaluation_through_the_main_window)
{
    // new_function evaluates right away, so the values are there before any update. Functions
    // count from 1.
    list.new_function("Glass(n at 500 nm)");
    list.new_function("Missing(n at 500 nm)");
    list.new_function("Vacuum(n at 500 nm)");
    EXPECT_EQ(list.function(1)->value, 1.5f);
    EXPECT_EQ(list.function(2)->value, 0.0f) << "an unknown object gives 0";
    EXPECT_EQ(list.function(3)->value, 1.0f) << "answered by the material list";
    // A value that cannot come from an evaluation: after the update it must be 0 again, which
    // shows that a failed request resets the value instead of keeping the old one.
    list.function(2)->value = 7.0f;
    main_window.answers["Glass(n at 500 nm)"] = 1.75f;
    ASSERT_TRUE(platform::click_menu(list, "&Update"));
    EXPECT_EQ(list.function(1)->value, 1.75f);
    EXPECT_EQ(list.function(2)->value, 0.0f);
    EXPECT_EQ(list.cell_name(1, 1), "      1.75");

    // Without a main window as owner nothing is asked.
    application::Tfunction_list alone;
    alone.new_function("Glass(n at 500 nm)");
    EXPECT_EQ(alone.function(1)->value, 0.0f);
    EXPECT_EQ(alone.function(1)->text, "Glass(n at 500 nm)");
}

TEST_F(function_list_test, grid_edits)
{
    list.NewClick();
    list.show();
    // The rows build on each other: the text of the first and the 4 decimals of the second are
    // what the later, refused entries must leave in place. 99999999999 consists of digits but
    // exceeds the largest 32-bit integer, 2,147,483,647, and is refused as a whole rather than
    // cut.
    const struct
    {
        int column;
        const char* typed;
        const char* text;
        std::int32_t decimals;
        bool changes;
    } cases[] = {
        {2, "Glass(k at 500 nm)", "Glass(k at 500 nm)", 2, true},
        {3, "4", "Glass(k at 500 nm)", 4, true},
        {3, "four", "Glass(k at 500 nm)", 4, false},
        {3, "99999999999", "Glass(k at 500 nm)", 4, false},
        {1, "3.5", "Glass(k at 500 nm)", 4, false},
    };
    for (const auto& c : cases) {
        // Reset for each row, as the flag set by an accepted edit would hide that a refused one
        // leaves it alone.
        list.changed = 0;
        // True means that the typing itself went through, also for a text the list refuses; the
        // outcome shows in the fields and in changed.
        EXPECT_TRUE(platform::edit_cell(*list.grid, c.column, 1, c.typed));
        EXPECT_EQ(list.function(1)->text, c.text) << c.typed;
        EXPECT_EQ(list.function(1)->decimals, c.decimals) << c.typed;
        EXPECT_EQ(list.changed, c.changes ? 1 : 0) << c.typed;
    }
    EXPECT_EQ(list.function(1)->value, 0.0f) << "the value column is not typed into";
}

TEST_F(function_list_test, export_into_workbook_columns)
{
    list.new_function("Glass(n at 500 nm)");
    list.new_function("Glass(k at 500 nm)");
    list.new_function("R(Simulated value at 500 nm)");
    // The function already holds 1.5 from its creation, so a 2 in the sheet can only come from a
    // new evaluation.
    main_window.answers["Glass(n at 500 nm)"] = 2.0f;
    // The numbers are column 4 and row 10, while the sheet is read with the row first. The three
    // functions fill rows 10 to 12 downwards, and the current cell ends up at the start of the
    // block.
    list.export_to_workbook_vertical(workbook_window, "Fit results", 4, 10);
    const platform::sheet& sheet = workbook_window.book().current();
    EXPECT_EQ(sheet.name(), "Fit results");
    EXPECT_EQ(sheet.number(10, 4), 2.0) << "evaluated before the export";
    EXPECT_EQ(sheet.number(11, 4), 0.25);
    // The sheet keeps doubles, and 0.04f widened to double is not the double 0.04, so the expected
    // value takes the same way through float.
    EXPECT_EQ(sheet.number(12, 4), static_cast<double>(0.04f));
    EXPECT_EQ(sheet.at(13, 4).type, platform::cell::kind::empty);
    EXPECT_EQ(sheet.row(), 10);
    EXPECT_EQ(sheet.col(), 4);

    const int asked = main_window.asked;
    // Column 3 with the same first row puts each text to the left of its value.
    list.export_functions_to_workbook_vertical(workbook_window, "Fit results", 3, 10);
    EXPECT_EQ(main_window.asked, asked) << "texts are written without evaluating";
    EXPECT_EQ(workbook_window.book().current().text(11, 3), "Glass(k at 500 nm)");
    EXPECT_EQ(workbook_window.book().current().text(12, 3), "R(Simulated value at 500 nm)");
}

TEST_F(function_list_test, records_by_version)
{
    list.new_function("Glass(n at 500 nm)");
    list.function(1)->decimals = 5;
    list.function(1)->color = 0x123456;
    list.new_function("Glass(k at 500 nm)");
    // The colour is held at 2.27 but not at 2.26, where loading gives the default 0xC0C0C0. Text
    // and decimals come back at all four versions.
    const struct
    {
        float version;
        std::int32_t color;
    } cases[] = {{2.31001f, 0x123456}, {2.27f, 0x123456}, {2.26f, 0xC0C0C0}, {2.21f, 0xC0C0C0}};
    for (const auto& c : cases) {
        framework::write_version = c.version;
        platform::config_stream stream;
        list.store_config(stream);
        // Put back right after the store, so that the old version does not stay in the global for
        // later writes.
        framework::write_version = framework::program_version;
        // Given the main window as owner, as a list without one gets no answers to its requests.
        application::Tfunction_list loaded{&main_window};
        framework::read_version = c.version;
        loaded.load_config(stream);
        // A colour left unread, or other bytes the loader passed over, would show here as a rest
        // in the stream.
        EXPECT_TRUE(stream.at_end()) << c.version;
        ASSERT_EQ(loaded.item_count(), 2) << c.version;
        EXPECT_EQ(loaded.function(1)->text, "Glass(n at 500 nm)");
        EXPECT_EQ(loaded.function(1)->value, 1.5f);
        EXPECT_EQ(loaded.function(1)->decimals, 5);
        EXPECT_EQ(loaded.function(1)->color, c.color) << c.version;
        EXPECT_EQ(loaded.function(2)->value, 0.25f);
        // Loading marks the list as changed, even though nobody has edited it.
        EXPECT_EQ(loaded.changed, 1);
    }
}

TEST_F(function_list_test, deleting_asks_nothing)
{
    list.new_function("Glass(n at 500 nm)");
    list.new_function("Glass(k at 500 nm)");
    list.grid->set_row(1);
    list.DeleteClick();
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.function(1)->text, "Glass(k at 500 nm)");
    // No row is selected again: the second function has moved up to row 1, and the selection must
    // still lead to it.
    list.DeleteClick();
    EXPECT_EQ(list.item_count(), 0);
    // An empty list keeps the heading and one blank row in its grid.
    EXPECT_GE(list.grid->row_count(), 2);
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
