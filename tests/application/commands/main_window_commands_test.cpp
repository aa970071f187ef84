// The commands on the main window itself: its toolbar, the Menu button, the picture's mouse, the
// option items and the refusal while a fit runs.
#include "application/commands/main_window_fixture.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

#include <fstream>

namespace {
using texts = std::vector<std::string>;
using zento_test::commands_window_test;
namespace ss = platform::ss;

// Control names in their order from left to right. shown_toolbar keeps this order, so the expected
// lists below have to follow it as well.
const char* const toolbar_controls[] = {
    "method_button",     "acquire_button", "import_button",    "start_button",          "export_button",
    "workbook_button",   "view_button",    "autoscale_button", "presentation_previous", "presentation_pages",
    "presentation_next", "menu_button",    "exitbutton"};

// Works on the window, the view double and the scripted password answers of commands_window_test.
// Toolbar checks compare names together with left edges, so both a wrongly shown button and a
// wrong gap are caught.
class main_window_commands_test : public commands_window_test
{
  protected:
    /// The visible toolbar controls with their left edges.
    std::vector<std::pair<std::string, int>> shown_toolbar()
    {
        std::vector<std::pair<std::string, int>> out;
        for (const char* name : toolbar_controls) {
            platform::control* c = w().toolbar->find_control(name);
            // An ASSERT cannot be used in a function that returns a value. The check therefore
            // records the failure and goes on, and the next line has to guard against null itself.
            EXPECT_NE(c, nullptr) << name;
            if (c && c->visible()) out.emplace_back(name, c->left());
        }
        return out;
    }
    /// Form point of a picture point.
    platform::point at(int x, int y) const { return {main->Image1->left() + x, main->Image1->top() + y}; }
};

TEST_F(main_window_commands_test, toolbar_follows_the_options)
{
    // The Menu and exit buttons hang on the right edge, so their positions are worked out from the
    // actual width: the exit button is 40 wide with a margin of 5, hence width - 45, and the Menu
    // button with 45 and a gap of 5 starts at width - 95.
    const int width = w().toolbar->width();
    ASSERT_GT(width, 400);
    // Method 60, Import, Start, Export 50 each, Workbook 65, View 45, Autoscale 65, Menu 45, exit 40.
    EXPECT_EQ(shown_toolbar(), (std::vector<std::pair<std::string, int>>{{"method_button", 5},
                                                                         {"import_button", 75},
                                                                         {"start_button", 125},
                                                                         {"export_button", 175},
                                                                         {"workbook_button", 235},
                                                                         {"view_button", 305},
                                                                         {"autoscale_button", 355},
                                                                         {"menu_button", width - 95},
                                                                         {"exitbutton", width - 45}}));
    // The object window's file buttons are gone; the fit's progress line stays.
    EXPECT_FALSE(control("openbutton").visible());
    EXPECT_FALSE(control("printerbutton").visible());
    EXPECT_TRUE(control("fit_label").visible());
    // "All off" spares the Menu and exit buttons. Without them the user could neither bring back a
    // removed menu from the toolbar nor leave by it.
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Toobar", "All off"}));
    EXPECT_EQ(shown_toolbar(), (std::vector<std::pair<std::string, int>>{{"menu_button", width - 95},
                                                                         {"exitbutton", width - 45}}));
    EXPECT_FALSE(w().menu().find_path({"&File", "&Options", "Toobar", "Method button"})->checked);
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Toobar", "Start button"}));
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Toobar", "Workbook button"}));
    // The remaining buttons close up to the left instead of keeping their old places: Start moves
    // from 125 to 5, ends at 55, and Workbook follows after a gap of 10 at 65.
    EXPECT_EQ(shown_toolbar(), (std::vector<std::pair<std::string, int>>{{"start_button", 5},
                                                                         {"workbook_button", 65},
                                                                         {"menu_button", width - 95},
                                                                         {"exitbutton", width - 45}}));
    EXPECT_EQ(w().show_start_button, 1);
    EXPECT_EQ(w().show_method_button, 0);
    EXPECT_TRUE(w().menu().find_path({"&File", "&Options", "Toobar", "Start button"})->checked);
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Toobar", "All on"}));
    // The nine buttons shown at first plus Acquire. The three presentation controls stay hidden,
    // as they do not belong to these options.
    EXPECT_EQ(shown_toolbar().size(), 10u);
    EXPECT_EQ(w().show_acquire_button, 1);
}

TEST_F(main_window_commands_test, menu_button_asks_for_the_password_only_to_attach)
{
    // A password that is set makes attaching the menu a matter of permission; the fixture answers
    // the question from its list and counts how often it was asked.
    w().edit_password = "v:secret";
    auto& menu_button = control("menu_button");
    ASSERT_TRUE(w().has_menu());
    platform::click(menu_button);
    EXPECT_FALSE(w().has_menu());
    EXPECT_EQ(questions, 0);
    // A removed menu's items cannot be reached.
    EXPECT_FALSE(platform::click_menu(w(), {"&Update"}));
    // The answers are used in order: the first click is refused and leaves the menu off, the
    // second is accepted.
    answers = {false, true};
    platform::click(menu_button);
    EXPECT_FALSE(w().has_menu());
    platform::click(menu_button);
    EXPECT_TRUE(w().has_menu());
    EXPECT_EQ(questions, 2);
    // Attaching restores the menu as it was. An item hidden before the removal must not turn up
    // just because the menu came back.
    EXPECT_FALSE(w().menu().find("&Acquire")->visible);
    platform::click(menu_button);
    EXPECT_FALSE(w().has_menu());
    EXPECT_EQ(questions, 2);
}

TEST_F(main_window_commands_test, picture_mouse_reaches_the_view_list)
{
    // Mouse events carry form coordinates, while the view list expects picture coordinates. at()
    // adds the picture's offset, and the calls below show that the window takes it off again.
    const auto down = at(100, 100);
    platform::mouse_down(w(), platform::mouse_button::left, ss::shift | ss::left, down.x, down.y);
    EXPECT_EQ(w().move_active, 1);
    const auto mid = at(115, 95);
    platform::mouse_move(w(), ss::shift | ss::left, mid.x, mid.y);
    const auto end = at(130, 90);
    platform::mouse_up(w(), platform::mouse_button::left, ss::shift, end.x, end.y);
    // A drag is passed on piece by piece, each starting where the last one ended: 100,100 to
    // 115,95 on the move, then 115,95 to 130,90 on the release. Reporting from the first point
    // again would move the object too far.
    EXPECT_EQ(view_calls(), (texts{"shift 100,100,115,95", "shift 115,95,130,90"}));
    EXPECT_EQ(w().move_active, 0);
    EXPECT_EQ(w().drag_x1, 130);

    // With a password, a refused Ctrl+click edits nothing and asks once.
    views->calls.clear();
    w().edit_password = "v:secret";
    // A single refusal is scripted for the press and release together. The release must neither
    // ask again nor carry on an edit that the press was denied.
    answers = {false};
    platform::mouse_down(w(), platform::mouse_button::left, ss::ctrl | ss::shift, down.x, down.y);
    platform::mouse_up(w(), platform::mouse_button::left, ss::none, down.x, down.y);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(view_calls().empty());
}

TEST_F(main_window_commands_test, action_buttons_run_their_action_after_the_click)
{
    int animations = 0;
    // The menu item's handler is replaced by a counter, so the test sees that the action goes
    // through the menu command without running an animation.
    w().menu().find_path({"Actions", "Repeat parameter animation"})->on_click = [&] { ++animations; };
    // A click on a view object merely leaves the name of an action in button_action. The window
    // runs it once the view list has finished with the click, then clears the field so that the
    // next click does not repeat it.
    views->on_object_click = [this] { w().button_action = "Animation"; };
    const auto p = at(200, 200);
    platform::mouse_down(w(), platform::mouse_button::left, ss::left, p.x, p.y);
    platform::mouse_up(w(), platform::mouse_button::left, ss::none, p.x, p.y);
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(w().button_action, "");
    views->on_object_click = [this] { w().button_action = "animation"; }; // exact names only
    platform::mouse_down(w(), platform::mouse_button::left, ss::left, p.x, p.y);
    EXPECT_EQ(animations, 1);
    // An unknown name is cleared too, here already after the press; otherwise it would stay
    // pending for later clicks.
    EXPECT_EQ(w().button_action, "");
}

TEST_F(main_window_commands_test, page_switching_through_the_window)
{
    views->pages = 3;
    // Pages count from 1 and wrap at both ends: from 3 the View button goes on to 1, and one step
    // back from 1 leads to 3 again.
    views->row = 3;
    platform::click(control("view_button"));
    EXPECT_EQ(views->row, 1);
    w().show_previous_view();
    EXPECT_EQ(views->row, 3);
    w().show_next_view();
    EXPECT_EQ(views->row, 1);
    views->pages = 0;
    views->row = 0;
    w().update_presentation(); // no presentation pages: nothing is loaded
    EXPECT_TRUE(message_texts().empty());
}

// A presentation page is shown in the maximised window, also when the configuration it loads gave the
// window the bounds it was saved with.
TEST_F(main_window_commands_test, a_presentation_page_is_shown_maximised)
{
    zento_test::temp_folder folder;
    // The page is saved from the window in its normal state, so loading it later brings back those
    // bounds. The window must therefore be maximised after the load, not before it.
    w().SaveDialog1.file_name = folder.file("page.zn2");
    w().save_configuration();
    {
        // Binary mode writes the line end as given on any platform. The inner block closes the
        // file, so the list is complete on disk before the presentation reads it.
        std::ofstream list(folder.file("the_show.txt"), std::ios::binary);
        list << "page.zn2\r\n";
    }
    // Answers the presentation's question for its folder; it has to be queued before the click,
    // because the command asks at once.
    host().script_text(folder.path());
    ASSERT_TRUE(platform::click_menu(w(), {"Actions", "Show presentation"}));
    EXPECT_EQ(w().state(), platform::form::window_state::maximized);
    EXPECT_FALSE(w().status_panel->visible());
    EXPECT_EQ(w().caption(), "ZENTO " + folder.file("page.zn2"));
}

TEST_F(main_window_commands_test, model_commands_refuse_while_a_fit_runs)
{
    // The flag is set before the first snapshot, so the two snapshots can differ only by what the
    // commands changed.
    w().fitting_flag = true;
    platform::config_stream before;
    w().store_config(before);
    // The click itself succeeds, because the item is found and enabled; the refusal comes from the
    // command, which shows its message and leaves the stored configuration byte for byte the same.
    ASSERT_TRUE(platform::click_menu(w(), {"&Update"}));
    ASSERT_TRUE(platform::click_menu(w(), {"&Range"}));
    platform::config_stream after;
    w().store_config(after);
    EXPECT_EQ(after.bytes(), before.bytes());
    EXPECT_EQ(message_texts(), (texts(2, "Not possible while a fit is running!")));
    // The flag is put back so that the tear-down meets a window without a running fit.
    w().fitting_flag = false;
}

TEST_F(main_window_commands_test, option_items_flip_their_fields_and_check_marks)
{
    struct option_case
    {
        const char* caption;
        std::uint8_t application::TZENTO_98_main::*field;
    };
    const option_case cases[] = {
        {"Menu visible at start", &application::TZENTO_98_main::menu_visible_at_start},
        {"Save acquired spectra", &application::TZENTO_98_main::save_acquired_spectra},
        {"Start fit after acquiring new spectra", &application::TZENTO_98_main::start_fit_after_acquire},
        {"Batch control always on top", &application::TZENTO_98_main::batch_on_top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The old value is read first, so the test holds for either default: 0 must become 1 with
        // a check mark, and a value that is set must become 0 without one.
        const std::uint8_t was = w().*c.field;
        ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", c.caption}));
        EXPECT_EQ(w().*c.field, was ? 0 : 1);
        EXPECT_EQ(w().menu().find_path({"&File", "&Options", c.caption})->checked, was == 0);
    }
    // The two synchronising options exclude each other. Bottom is switched on first so that
    // choosing the right side has something to switch off, in the field and in the check mark.
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Synchronize batch control window: Bottom"}));
    ASSERT_TRUE(
        platform::click_menu(w(), {"&File", "&Options", "Synchronize batch control window: Right side"}));
    EXPECT_EQ(w().sync_batch_right, 1);
    EXPECT_EQ(w().sync_batch_bottom, 0);
    EXPECT_FALSE(
        w().menu().find_path({"&File", "&Options", "Synchronize batch control window: Bottom"})->checked);

    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Statusbar"}));
    EXPECT_FALSE(w().status_panel->visible());
    EXPECT_FALSE(w().menu().find_path({"&File", "&Options", "Statusbar"})->checked);
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Rating", "Show"}));
    EXPECT_EQ(w().rating_shown, 0);

    host().script_text("Operator");
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Username"}));
    EXPECT_EQ(w().user_name(), "Operator");
    // Cancelling the input must keep the old description; taking the cancelled input as text would
    // replace the default "No sample ID".
    host().script_cancel();
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Sample description"}));
    EXPECT_EQ(w().sample_id, "No sample ID");
    host().script_text("Wafer 17");
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Options", "Sample description"}));
    EXPECT_EQ(w().sample_id, "Wafer 17");
    // The description is held twice, in the field and in the label on the window, and both have to
    // change together.
    EXPECT_EQ(w().sample_label->caption(), "Wafer 17");
}

TEST_F(main_window_commands_test, outputs_without_a_page)
{
    views->pages = 0;
    ASSERT_TRUE(platform::click_menu(w(), {"&File", "&Print..."}));
    ASSERT_TRUE(platform::click_menu(w(), {"Actions", "Copy bitmap"}));
    // Two commands but one message: printing explains why nothing happens, while copying the
    // bitmap returns silently. The empty call list shows that neither of them reached the views.
    EXPECT_EQ(message_texts(), (texts{"No view defined yet - nothing to print!"}));
    EXPECT_TRUE(views->calls.empty());
}

} // namespace
