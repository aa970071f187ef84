/*
 * Checks menus from the caption text up to clicks on a form. The first test covers the caption
 * helpers alone; the others use a fixture whose window has a File menu and an Update item.
 * Handlers append a word to a shared list, so a test compares that list to see which items ran and
 * in what order. Clicks arrive by caption path, by shortcut key, through a popup menu or directly
 * on the item.
 */
#include "platform/menu_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/form.h"
#include "platform/user_input.h"

namespace {

using namespace platform;

TEST(menu_caption, accelerators_and_literal_ampersands)
{
    struct row
    {
        const char* caption;
        const char* plain;
        char accelerator;
    };
    // A single ampersand marks the next character, and a doubled one stands for a literal
    // ampersand. Pairs are taken from the left: in "&&&x" the first two give "&" and the third
    // marks x, so the plain text is "&x" and the accelerator 'X'. An ampersand at the very end
    // marks nothing and disappears. Letters come back in upper case.
    const row rows[] = {
        {"&File", "File", 'F'}, {"Save &As...", "Save As...", 'A'},
        {"R&&D", "R&D", 0},     {"P&rint Setup...", "Print Setup...", 'R'},
        {"&&&x", "&x", 'X'},    {"Exit", "Exit", 0},
        {"&", "", 0},           {"&?", "?", '?'},
    };
    for (const row& r : rows) {
        EXPECT_EQ(strip_accelerator(r.caption), r.plain) << r.caption;
        EXPECT_EQ(accelerator_of(r.caption), r.accelerator) << r.caption;
    }
    EXPECT_TRUE(caption_matches("&Save", "Save"));
    // The wanted caption may carry its ampersand or leave it out. The whole caption has to agree,
    // so "Save" does not pick "Save As...".
    EXPECT_TRUE(caption_matches("&Save", "&Save"));
    EXPECT_TRUE(caption_matches("Save &As...", "Save As..."));
    EXPECT_FALSE(caption_matches("&Save", "Save As..."));
    EXPECT_EQ(split_menu_path("File/Save"), (std::vector<std::string>{"File", "Save"}));
    // Empty parts from leading, doubled or trailing slashes are dropped, but ampersands stay;
    // removing them is left to the caption comparison.
    EXPECT_EQ(split_menu_path("/&File//&Open.../"), (std::vector<std::string>{"&File", "&Open..."}));
}

// The item pointers are taken while the menu is still growing and are used by the tests later, so
// adding a sibling must not move items that already exist. The handlers capture this to reach the
// click list.
class menu_test : public platform_test::headless
{
  protected:
    menu_test()
    {
        file = &window.menu().add("&File");
        file->add("&New");
        save = &file->add("&Save", [this] { clicks.push_back("save"); });
        file->add("Save &As...", [this] { clicks.push_back("save as"); });
        file->add_separator();
        exit = &file->add("Exit", [this] { clicks.push_back("exit"); });
        window.menu().add("&Update", [this] { clicks.push_back("update"); });
    }
    form window;
    menu_item* file = nullptr;
    menu_item* save = nullptr;
    menu_item* exit = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(menu_test, a_click_by_caption_path_reaches_the_handler)
{
    EXPECT_TRUE(click_menu(window, {"&File", "&Save"}));
    EXPECT_TRUE(click_menu(window, {"File", "Save As..."}));
    EXPECT_TRUE(click_menu(window, "File/Exit"));
    EXPECT_TRUE(click_menu(window, "&Update"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"save", "save as", "exit", "update"}));
}

TEST_F(menu_test, missing_disabled_or_hidden_items_are_not_clicked)
{
    EXPECT_FALSE(click_menu(window, "File/Print"));
    EXPECT_FALSE(click_menu(window, ""));
    save->enabled = false;
    EXPECT_FALSE(click_menu(window, "File/Save"));
    save->enabled = true;
    // Hiding the parent blocks the path as well, although Save itself is visible and enabled again
    // by now.
    file->visible = false;
    EXPECT_FALSE(click_menu(window, "File/Save"));
    file->visible = true;
    // A direct click adds the one entry expected below, which shows that the handler works and
    // that the refused clicks above left no trace.
    save->click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"save"}));
}

TEST_F(menu_test, a_shortcut_key_clicks_its_item_before_the_form_sees_the_key)
{
    // Set with a small letter and pressed with a capital one: both must name the same key.
    save->shortcut = {vk::letter('s'), ss::ctrl};
    int keys_seen = 0;
    window.key_preview = true;
    window.on_key_down = [&](key_code&, shift_state) { ++keys_seen; };
    press_key(window, vk::letter('S'), ss::ctrl);
    press_key(window, vk::letter('S'), ss::none);
    EXPECT_EQ(clicks, (std::vector<std::string>{"save"}));
    // Ctrl+S is used up by the menu, so the one key the form counts is the press without Ctrl.
    EXPECT_EQ(keys_seen, 1);
}

TEST_F(menu_test, radio_items_of_a_group_check_one_at_a_time)
{
    menu_item& view = window.menu().add("&View");
    menu_item* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &view.add("Mode " + std::to_string(i));
        items[i]->radio_item = true;
        items[i]->auto_check = true;
        items[i]->group_index = 1;
    }
    // Grid has no group and is no radio item, so its check toggles alone: on at the first click,
    // untouched by Mode 2, off at the second.
    menu_item& other = view.add("Grid");
    other.auto_check = true;
    click_menu(window, "View/Mode 0");
    click_menu(window, "View/Grid");
    click_menu(window, "View/Mode 2");
    EXPECT_FALSE(items[0]->checked);
    EXPECT_FALSE(items[1]->checked);
    EXPECT_TRUE(items[2]->checked);
    EXPECT_TRUE(other.checked);
    click_menu(window, "View/Grid");
    EXPECT_FALSE(other.checked);
}

TEST_F(menu_test, popup_menus_run_on_popup_before_the_pick)
{
    popup_menu& popup = window.add_popup_menu("grid_popup");
    std::vector<std::string> seen;
    popup.on_popup = [&] { seen.push_back("popup"); };
    popup.add("&Edit", [&] { seen.push_back("edit"); });
    EXPECT_TRUE(click_popup(popup, {"Edit"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"popup", "edit"}));
    EXPECT_EQ(save->owner_form(), &window);
    // Items of the popup report the same form as items of the main menu, since the window created
    // both.
    EXPECT_EQ(popup.item(0).owner_form(), &window);
}

TEST_F(menu_test, removing_and_inserting_items_keeps_the_order)
{
    file->insert(0, "&Recent");
    EXPECT_EQ(file->item(0).caption, "&Recent");
    EXPECT_TRUE(file->remove(*save));
    EXPECT_EQ(file->find("Save"), nullptr);
    menu_item stranger("x");
    // An item that does not belong to this menu is refused and the menu stays as it is.
    EXPECT_FALSE(file->remove(stranger));
    exit->name = "Exit1";
    // Exit lies inside File, so finding it from the main menu shows that the search by name
    // descends into submenus.
    EXPECT_EQ(window.menu().find_name("Exit1"), exit);
}

} // namespace
