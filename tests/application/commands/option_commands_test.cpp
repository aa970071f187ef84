// The rating options, the database folder, the sibling tools and the refusal while a fit runs.
#include <filesystem>

#include "application/commands/command_fixture.h"
#include "application/commands/database_folder.h"
#include "application/commands/rating_commands.h"
#include "application/commands/sibling_tools.h"
#include "platform/programs.h"

namespace {
using zento_test::command_test;

// Index is level minus one: level 2 is the element at 1 with 1e-4, the value every refused case
// below must leave in place.
const application::rating_thresholds default_thresholds{1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f};

class rating_commands_test : public command_test
{
};

// Runs the two questions, level and then value, from a table. A refused answer must give exactly
// one message that repeats the text as typed and must leave the thresholds alone.
TEST_F(rating_commands_test, threshold_changes_only_for_a_level_and_a_positive_number)
{
    struct threshold_case
    {
        std::string level;
        std::string value; ///< empty: no second question
        // Empty when the change is accepted and no message may appear.
        std::string message;
        float expected_level_2;
    };
    // Blanks around the level are accepted, while 2.5 is refused because a level is a whole
    // number. 1e60 is a valid number but lies beyond the largest float, about 3.4e38, so it is
    // refused like zero, a negative value or plain text.
    const threshold_case cases[] = {
        {"2", "0.5", "", 0.5f},
        {" 2 ", "2e-4", "", 2e-4f},
        {"6", "", "Selected level: 6.  This level does not exist. Please try again!", 1e-4f},
        {"0", "", "Selected level: 0.  This level does not exist. Please try again!", 1e-4f},
        {"two", "", "Selected level: two.  This level does not exist. Please try again!", 1e-4f},
        {"2.5", "", "Selected level: 2.5.  This level does not exist. Please try again!", 1e-4f},
        {"2", "0", "Selected level threshold: 0.  This value is not allowed. Please try again!", 1e-4f},
        {"2", "-1", "Selected level threshold: -1.  This value is not allowed. Please try again!", 1e-4f},
        {"2", "1e60", "Selected level threshold: 1e60.  This value is not allowed. Please try again!", 1e-4f},
        {"2", "abc", "Selected level threshold: abc.  This value is not allowed. Please try again!", 1e-4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level + " / " + c.value);
        host().clear_messages();
        // A fresh copy for each case, otherwise the 0.5 of the first case would still be there
        // when the refused ones expect 1e-4.
        auto thresholds = default_thresholds;
        host().script_text(c.level);
        // A refused level ends the command before the value is asked for, so those cases queue one
        // answer only.
        if (!c.value.empty()) host().script_text(c.value);
        application::change_level_threshold(thresholds);
        // Level 2 must land at index 1. Using the level itself as the index would leave this
        // element at 1e-4 and fail the accepted cases; the check of index 0 catches a shift the
        // other way.
        EXPECT_EQ(thresholds[1], c.expected_level_2);
        EXPECT_EQ(thresholds[0], default_thresholds[0]);
        const auto texts = message_texts();
        if (c.message.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            // Stops the test here if the count is wrong, because the next line reads the first
            // element.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

// Level 3 is the element at 2, 1e-3, and the second question offers it with seven decimals as
// 0.0010000 after a leading blank. Cancelling that question must not produce a change or lose the
// value.
TEST_F(rating_commands_test, threshold_question_names_the_level_and_shows_the_value)
{
    auto thresholds = default_thresholds;
    host().script_text("3");
    host().script_cancel(); // the present value comes back and stays
    application::change_level_threshold(thresholds);
    EXPECT_EQ(thresholds, default_thresholds);
    const auto dialogs = host().dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].caption, "Change rating threshold");
    EXPECT_EQ(dialogs[0].text, "Select level (1 ... 5):)");
    // The level question starts with 1 whatever was chosen before.
    EXPECT_EQ(dialogs[0].value, "1");
    EXPECT_EQ(dialogs[1].text, "Change deviation threshold of rating level 3");
    EXPECT_EQ(dialogs[1].value, " 0.0010000");
}

// The description follows the same two steps as the threshold: level 5 changes the element at 4,
// and the second question offers the old text. A level outside 1 to 5 gives the same message as
// for thresholds.
TEST_F(rating_commands_test, description_of_a_level)
{
    application::rating_descriptions descriptions{"Excellent", "Good", "Acceptible", "Bad", "Rejected"};
    host().script_text("5");
    host().script_text("Scrap");
    application::change_level_description(descriptions);
    EXPECT_EQ(descriptions[4], "Scrap");
    EXPECT_EQ(host().dialogs()[1].text, "Change description of rating level 5");
    EXPECT_EQ(host().dialogs()[1].value, "Rejected");

    // Cleared so that the refusal of level 7 is the only message compared below.
    host().clear_messages();
    host().script_text("7");
    application::change_level_description(descriptions);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Selected level: 7.  This level does not exist. Please try again!"}));
    // The earlier change survives the refused one.
    EXPECT_EQ(descriptions[4], "Scrap");
}

// Compares the complete text, so blanks, column widths and the order of the line end characters,
// \n before \r, are all part of the check. Thresholds show seven decimals, which is just enough
// for 1e-5 to appear as 0.0000100. The flag changes nothing but the last line.
TEST_F(rating_commands_test, settings_text)
{
    const application::rating_descriptions descriptions{"Excellent", "Good", "Acceptible", "Bad", "Rejected"};
    const std::string expected = "Rating settings:\n\r\n\rLevel  Threshold    Description\n\r"
                                 "1     "
                                 "   0.0000100  Excellent\n\r"
                                 "2     "
                                 "   0.0001000  Good\n\r"
                                 "3     "
                                 "   0.0010000  Acceptible\n\r"
                                 "4     "
                                 "   0.0100000  Bad\n\r"
                                 "5     "
                                 "   0.1000000  Rejected\n\r";
    EXPECT_EQ(application::rating_settings_text(default_thresholds, descriptions, true),
              expected + "Rating information is displayed");
    EXPECT_EQ(application::rating_settings_text(default_thresholds, descriptions, false),
              expected + "Rating information is not displayed");
}

// Builds database folders in the scratch directory, complete or with subfolders left out, and
// scripts the folder question with their path.
class database_folder_test : public command_test
{
  protected:
    // Creates the root with the named subfolders and returns its path, from which the tests build
    // the expected messages.
    std::string make_database(std::initializer_list<const char*> subfolders) const
    {
        const std::filesystem::path root = scratch.file("db");
        for (const char* sub : subfolders)
            std::filesystem::create_directories(root / sub);
        // Needed for an empty list, where the loop creates nothing. On a folder that already
        // exists the call does nothing and is no error.
        std::filesystem::create_directories(root);
        return root.string();
    }
};

// A refused choice does not fall back to the former path: the caller's string starts as
// /somewhere/else and ends empty.
TEST_F(database_folder_test, a_missing_subfolder_is_named_and_empties_the_root)
{
    const std::string root = make_database({"materials", "coatings"});
    std::string path = "/somewhere/else";
    host().script_text(root);
    EXPECT_EQ(application::choose_database_folder(path), application::database_choice::refused);
    EXPECT_EQ(path, "");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Incorrect database structure\n\rSubfolder " + root +
                                                         "/substrates not found."}));
}

// Materials and coatings are both missing here, but one message appears and it names materials.
// The check therefore looks for materials before coatings and stops at the first gap.
TEST_F(database_folder_test, the_first_missing_subfolder_in_order_is_reported)
{
    const std::string root = make_database({"substrates"});
    EXPECT_FALSE(application::check_database_structure(root));
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Incorrect database structure\n\rSubfolder " + root +
                                                         "/materials not found."}));
}

// Two calls on the same string: the first replaces /start by the chosen root, the second is
// cancelled and must leave that root alone. Neither may show a message.
TEST_F(database_folder_test, a_complete_folder_becomes_the_root_and_cancel_keeps_it)
{
    const std::string root = make_database({"materials", "coatings", "substrates"});
    std::string path = "/start";
    host().script_text(root);
    EXPECT_EQ(application::choose_database_folder(path), application::database_choice::chosen);
    EXPECT_EQ(path, root);
    host().script_cancel();
    EXPECT_EQ(application::choose_database_folder(path), application::database_choice::cancelled);
    EXPECT_EQ(path, root);
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(host().dialogs()[0].caption, "Select database directory");
    // The question opens with the path the caller passed in, here the one from before the first
    // choice.
    EXPECT_EQ(host().dialogs()[0].value, "/start");
}

// The expected texts stand in the order of the tool table, since both are walked with one index.
// The test relies on none of the tools lying in the program directory.
TEST_F(command_test, missing_sibling_tool_is_reported_by_the_file_looked_for)
{
    const char* const expected[] = {
        "Tool Morrow_kit not found in program directory!",
        "Tool Gatherer not found in program directory!",
        "Tool Transmuter not found in program directory!",
        "Tool Swiftnk not found in program directory!",
    };
    // Fatal on purpose: with tables of different length the loop would read past the end of the
    // shorter one.
    ASSERT_EQ(std::size(application::sibling_tools), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(application::sibling_tools[i].caption);
        host().clear_messages();
        application::start_sibling_tool(application::sibling_tools[i]);
        EXPECT_EQ(message_texts(), (std::vector<std::string>{expected[i]}));
    }
}

// The check has a side effect: when it refuses it also shows the message, so a caller only has to
// return. Without a fit it answers false and stays silent.
TEST_F(command_test, refusal_only_while_a_fit_runs)
{
    EXPECT_FALSE(framework::refused_while_fitting());
    EXPECT_TRUE(message_texts().empty());
    main.fit_running = true;
    EXPECT_TRUE(framework::refused_while_fitting());
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Not possible while a fit is running!"}));
}

} // namespace
