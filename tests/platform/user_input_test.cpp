/*
 * Plays the user at a form: helpers such as press_key, mouse_down, type_text and pick_item act as
 * real input and fire the handlers, while the setters tested here change a control silently.
 * Handlers mostly append to a log in the fixture, so one comparison checks which events came, in
 * what order and with which values. Popup menus are recorded by the host instead. The helpers that
 * can be refused return false, and a hidden window or control refuses them.
 */
#include "platform/user_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/paint_box.h"
#include "platform/panels.h"

namespace {

using namespace platform;

class input_test : public platform_test::headless
{
  protected:
    // Shown before each test, as a hidden window takes no input.
    input_test() { window.show(); }
    form window;
    std::vector<std::string> log;
};

TEST_F(input_test, key_preview_gives_the_form_the_key_first_and_may_consume_it)
{
    auto& e = window.add<edit>("e");
    e.on_key_down = [&](key_code& k, shift_state) { log.push_back("edit " + std::to_string(k)); };
    // The key comes by reference, and setting it to 0 consumes it: the edit then never sees it.
    window.on_key_down = [&](key_code& k, shift_state s) {
        log.push_back("form " + std::to_string(k));
        if (k == vk::add && s == ss::none) k = 0;
    };
    struct row
    {
        bool preview;
        bool focus_edit;
        key_code key;
        std::vector<std::string> expected;
    };
    // Without an active control the form gets the key whether or not preview is on; preview
    // matters only when the edit has the focus.
    const row rows[] = {
        {true, true, vk::page_up, {"form 33", "edit 33"}}, {true, true, vk::add, {"form 107"}},
        {false, true, vk::page_up, {"edit 33"}},           {false, false, vk::page_up, {"form 33"}},
        {true, false, vk::page_up, {"form 33"}},
    };
    for (const row& r : rows) {
        log.clear();
        window.key_preview = r.preview;
        // Set anew in each row together with key_preview, so no row depends on the one before.
        window.set_active_control(r.focus_edit ? &e : nullptr);
        press_key(window, r.key);
        EXPECT_EQ(log, r.expected) << r.preview << r.focus_edit << r.key;
    }
}

TEST_F(input_test, key_codes_and_shift_states)
{
    // Key codes are those of the capital letters: 'a' itself is 0x61 but gives 0x41.
    EXPECT_EQ(vk::letter('a'), 0x41);
    EXPECT_EQ(vk::letter('R'), 0x52);
    EXPECT_EQ(vk::add, 0x6B);
    EXPECT_EQ(vk::subtract, 0x6D);
    EXPECT_EQ(vk::del, 0x2E);
    // A shift state holds mouse buttons as well as keys; the button bit is dropped here.
    EXPECT_EQ(ss::keys_only(ss::ctrl | ss::left), ss::ctrl);
    // Starts with a value that is not expected, so a handler that never ran fails the check.
    shift_state seen = 99;
    window.on_key_down = [&](key_code&, shift_state s) { seen = s; };
    press_key(window, vk::letter('a'), ss::ctrl | ss::alt);
    EXPECT_EQ(seen, ss::ctrl | ss::alt);
}

TEST_F(input_test, typing_and_picking_fire_the_change_handlers)
{
    auto& points = window.add<edit>("points");
    auto& units = window.add<combo_box>("units");
    units.style = combo_style::drop_down_list;
    units.set_items({"1/cm", "nm", "eV"});
    points.on_change = [&] { log.push_back("points " + points.text()); };
    points.on_exit = [&] { log.push_back("points exit"); };
    units.on_click = [&] { log.push_back("units click"); };
    units.on_change = [&] { log.push_back("units " + units.text()); };

    // The whole text arrives as one change, not one per digit: the log gets the single entry
    // "points 200".
    EXPECT_TRUE(type_text(points, "200"));
    // Picking moves the focus to the box, so the edit's exit is logged first, then the click, then
    // the change.
    EXPECT_TRUE(pick_item(units, "nm"));
    EXPECT_FALSE(pick_item(units, "THz"));
    // The indices run from 0 to 2. Refused input leaves no entry in the log.
    EXPECT_FALSE(pick_item(units, 3));
    EXPECT_FALSE(type_text(units, "micron")); // a list-only box takes no typing
    // From now on a pick runs on_select in place of on_change: the log has "units select" but no
    // "units eV".
    units.on_select = [&] { log.push_back("units select"); };
    EXPECT_TRUE(pick_item(units, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"points 200", "points exit", "units click", "units nm",
                                             "units click", "units select"}));
    EXPECT_EQ(units.item_index(), 2);
    EXPECT_EQ(units.text(), "eV");
    // The selection follows the text, not the position: "eV" moves from index 2 to 1. When the new
    // list lacks it, as below, the index becomes -1 and the text empty.
    units.set_items({"nm", "eV"});
    EXPECT_EQ(units.item_index(), 1);
    units.set_items({"THz"});
    EXPECT_EQ(units.item_index(), -1);
    EXPECT_EQ(units.text(), "");

    points.read_only = true;
    EXPECT_FALSE(type_text(points, "5"));
    points.read_only = false;
    points.max_length = 2;
    // Typing stops at the limit: of five characters the first two stay.
    type_text(points, "12345");
    EXPECT_EQ(points.text(), "12");
    points.set_enabled(false);
    EXPECT_FALSE(type_text(points, "1"));
}

TEST_F(input_test, programmatic_changes_fire_no_events)
{
    auto& e = window.add<edit>("e");
    auto& c = window.add<combo_box>("c");
    auto& t = window.add<track_bar>("t");
    int events = 0;
    // The three controls get their own copy of the handler, but the copies count in the same
    // variable.
    e.on_change = c.on_change = t.on_change = [&] { ++events; };
    e.set_text("x");
    c.set_items({"a"});
    c.set_item_index(0);
    t.set_position(3);
    EXPECT_EQ(events, 0);
    // The position is limited to the bar's maximum, 10 here as none was set, and the move from 3
    // to 10 fires one event.
    EXPECT_TRUE(move_to(t, 50));
    EXPECT_EQ(t.position(), 10);
    // Accepted, but the position stays at 10, so no second event comes.
    EXPECT_TRUE(move_to(t, 10));
    EXPECT_EQ(events, 1);
}

TEST_F(input_test, check_boxes_radio_groups_and_list_boxes)
{
    auto& auto_update = window.add<check_box>("auto");
    auto& mode = window.add<radio_group>("mode");
    auto& spectra = window.add<list_box>("spectra");
    mode.set_items({"Downhill simplex", "Grid", "Frozen"});
    spectra.set_items({"a", "b", "c", "d"});
    spectra.multi_select = true;
    auto_update.on_click = [&] { log.push_back(auto_update.checked() ? "on" : "off"); };
    mode.on_click = [&] { log.push_back("mode " + std::to_string(mode.item_index())); };

    // Both helpers flip the box, so the log gets "on" and then "off".
    toggle(auto_update);
    click(auto_update);
    pick_item(mode, 1);
    // Picking the entry that is already chosen fires no second click.
    pick_item(mode, 1);
    EXPECT_FALSE(pick_item(mode, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off", "mode 1"}));

    pick_item(spectra, 1);
    // The last argument keeps the other selected rows, as in a pick with a modifier key. The
    // result is listed by index, not in the order of the picks.
    pick_item(spectra, 3, true);
    pick_item(spectra, 0, true);
    EXPECT_EQ(spectra.selected_indices(), (std::vector<int>{0, 1, 3}));
    // Picked this way, a selected row is deselected, yet it still becomes the current one:
    // item_index() is 1 although row 1 is no longer selected.
    pick_item(spectra, 1, true);
    EXPECT_EQ(spectra.selected_indices(), (std::vector<int>{0, 3}));
    EXPECT_EQ(spectra.item_index(), 1);
    // A plain pick drops the earlier selection.
    pick_item(spectra, 2);
    EXPECT_EQ(spectra.selected_indices(), (std::vector<int>{2}));
}

TEST_F(input_test, mouse_events_reach_the_control_under_the_pointer_in_its_coordinates)
{
    window.set_client_size(400, 300);
    auto& picture = window.add<paint_box>("picture");
    picture.set_bounds(50, 40, 200, 100);
    picture.on_mouse_down = [&](mouse_button b, shift_state s, int x, int y) {
        log.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(s) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    picture.on_mouse_move = [&](shift_state, int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    picture.on_mouse_up = [&](mouse_button, shift_state, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    window.on_mouse_down = [&](mouse_button, shift_state, int x, int y) {
        log.push_back("form " + std::to_string(x) + "," + std::to_string(y));
    };
    // The point 60,50 less the picture's corner 50,40 gives 10,10. The logged state 9 is shift, 1,
    // plus the left button, 8, which mouse_down adds itself.
    mouse_down(window, mouse_button::left, ss::shift, 60, 50);
    // Gives 250,210 in the picture's coordinates, beyond its size of 200 by 100, and is not cut to
    // its edges.
    mouse_move(window, ss::left, 300, 250); // captured: still the picture
    mouse_up(window, mouse_button::left, ss::none, 300, 250);
    // The release above ended the capture, so this press at 5,6 goes to the form.
    mouse_down(window, mouse_button::right, ss::none, 5, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 9 10,10", "move 250,210", "up 250,210", "form 5,6"}));
}

TEST_F(input_test, a_right_click_shows_the_nearest_popup_menu)
{
    auto& area = window.add<panel>("area");
    area.set_bounds(0, 0, 100, 100);
    auto& picture = area.add<paint_box>("picture");
    picture.set_bounds(0, 0, 50, 50);
    popup_menu& own = window.add_popup_menu("own");
    popup_menu& of_panel = window.add_popup_menu("of_panel");
    popup_menu& of_form = window.add_popup_menu("of_form");
    window.popup = &of_form;
    area.popup = &of_panel;
    // The picture has no menu yet, so the search climbs to its panel. Once the picture has its
    // own, that one wins; at 200,5, outside the panel, the form's menu is left.
    mouse_down(window, mouse_button::right, ss::none, 5, 5);
    picture.popup = &own;
    mouse_down(window, mouse_button::right, ss::none, 5, 5);
    mouse_down(window, mouse_button::right, ss::none, 200, 5);
    // A left press shows no menu, so the host's list stays at three.
    mouse_down(window, mouse_button::left, ss::none, 5, 5);
    EXPECT_EQ(host().popups_shown(), (std::vector<popup_menu*>{&of_panel, &own, &of_form}));
}

TEST_F(input_test, a_handler_may_destroy_the_control_that_got_the_event)
{
    auto& doomed = window.add<button>("doomed");
    popup_menu& menu = window.add_popup_menu("p");
    doomed.popup = &menu;
    // Destroys the button inside its own handler, so the code that sent the event may not use the
    // button afterwards. The menu belongs to the window and is still shown.
    doomed.on_mouse_down = [&](mouse_button, shift_state, int, int) { window.remove(doomed); };
    mouse_down(window, mouse_button::right, ss::none, 5, 5);
    EXPECT_EQ(window.find_control("doomed"), nullptr);
    EXPECT_EQ(host().popups_shown(), (std::vector<popup_menu*>{&menu}));
    auto& again = window.add<button>("again");
    // The same for a click. The handler does nothing after the removal, since its reference to the
    // button no longer refers to a living object.
    again.on_click = [&] { window.remove(again); };
    EXPECT_TRUE(click(again));
    // Ends the press that began on the first button, which is gone by now; the release must not be
    // sent to it.
    mouse_up(window, mouse_button::right, ss::none, 5, 5);
}

TEST_F(input_test, hints_of_menu_items_and_controls_reach_the_form)
{
    auto& b = window.add<tool_button>("open");
    b.hint = "Load new configuration from file";
    // The inner add() returns the new item, so "&Save" becomes an entry of "&File".
    menu_item& item = window.menu().add("&File").add("&Save");
    item.hint = "Save the current configuration";
    window.on_hint = [&](const std::string& h) { log.push_back(h); };
    hover(window, b);
    hover(window, item);
    // Leaving sends an empty hint, the last entry of the log, so the form can clear its display.
    hover_end(window);
    EXPECT_EQ(log, (std::vector<std::string>{"Load new configuration from file",
                                             "Save the current configuration", ""}));
}

TEST_F(input_test, enter_and_escape_click_the_default_and_cancel_buttons)
{
    auto& ok = window.add<button>("ok");
    auto& cancel = window.add<button>("cancel");
    ok.is_default = true;
    cancel.is_cancel = true;
    ok.on_click = [&] { log.push_back("ok"); };
    cancel.on_click = [&] { log.push_back("cancel"); };
    // The key goes to the form with no button made active; the two flags alone choose which button
    // is clicked.
    press_key(window, vk::enter);
    press_key(window, vk::escape);
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(input_test, tool_buttons_of_a_group_stay_down_one_at_a_time)
{
    auto& bar = window.add<panel>("bar");
    auto& a = bar.add<tool_button>("a");
    auto& b = bar.add<tool_button>("b");
    // Sharing a group index ties the buttons together: clicking b releases a.
    a.group_index = b.group_index = 1;
    a.hint = "Exit the program";
    click(a);
    click(b);
    EXPECT_FALSE(a.down());
    EXPECT_TRUE(b.down());
    // Never set in this test: flat is how a tool button starts out.
    EXPECT_TRUE(a.flat);
}

TEST_F(input_test, hidden_windows_and_controls_take_no_input)
{
    auto& b = window.add<button>("b");
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    window.hide();
    // The button itself is visible, but its window is not, and that is enough to refuse the click.
    // Further down it is the other way round.
    EXPECT_FALSE(click(b));
    window.show();
    b.hide();
    EXPECT_FALSE(click(b));
    b.show();
    EXPECT_TRUE(click(b));
    // Counts the one accepted click; the two refused ones never reached the handler.
    EXPECT_EQ(clicks, 1);
}

} // namespace
