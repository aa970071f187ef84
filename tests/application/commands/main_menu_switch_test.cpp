// The Menu button: removing the menu bar, attaching it again behind the edit password, and the
// shortcuts of a removed menu.
#include "application/commands/command_fixture.h"
#include "application/commands/main_menu_switch.h"
#include "platform/user_input.h"

namespace {

class main_menu_switch_test : public zento_test::command_test
{
  protected:
    void SetUp() override
    {
        command_test::SetUp();
        auto& file = window.menu().add("&File");
        auto& update = window.menu().add("&Update", [this] { ++updates; });
        update.shortcut = {platform::vk::f5, platform::ss::none};
        file.add("&Open...");
        acquire = &window.menu().add("&Acquire");
        acquire->visible = false;
        window.show();
    }
    bool ask()
    {
        ++questions;
        return answer;
    }

    platform::form window;
    platform::menu_item* acquire = nullptr;
    application::main_menu_switch menu{window};
    int updates = 0;
    int questions = 0;
    bool answer = false;
};

TEST_F(main_menu_switch_test, removed_menu_shows_nothing_and_its_shortcuts_do_nothing)
{
    platform::press_key(window, platform::vk::f5);
    EXPECT_EQ(updates, 1);
    menu.remove();
    EXPECT_FALSE(menu.shown());
    EXPECT_FALSE(window.has_menu());
    platform::press_key(window, platform::vk::f5);
    EXPECT_EQ(updates, 1);
    menu.attach();
    EXPECT_TRUE(window.has_menu());
    EXPECT_FALSE(acquire->visible); // hidden before, hidden after
    platform::press_key(window, platform::vk::f5);
    EXPECT_EQ(updates, 2);
}

TEST_F(main_menu_switch_test, menu_button_with_a_password)
{
    const auto press = [this](bool password) {
        application::menu_button_click(menu, password, [this] { return ask(); });
    };
    press(true); // shown: removed without a question
    EXPECT_FALSE(menu.shown());
    EXPECT_EQ(questions, 0);
    answer = false;
    press(true);
    EXPECT_FALSE(menu.shown());
    EXPECT_EQ(questions, 1);
    answer = true;
    press(true);
    EXPECT_TRUE(menu.shown());
    EXPECT_EQ(questions, 2);
    press(true); // a second press hides it again without asking
    EXPECT_FALSE(menu.shown());
    EXPECT_EQ(questions, 2);
    answer = false;
    press(false); // no password: attached at once
    EXPECT_TRUE(menu.shown());
    EXPECT_EQ(questions, 2);
}

} // namespace
