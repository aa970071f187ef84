/*
 * Feeds presses, moves and releases to the picture's mouse handling and checks which calls reach
 * the view list. Elements, redraws and action hooks all write into the one call list of the view
 * double, so their relative order can be compared as well as their content. Password questions are
 * answered from a queue and counted. The cases cover drags that shift or resize, clicks, edits and
 * pastes chosen by modifier keys, a picture without pages, and how often the password is asked
 * for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "application/view_area/picture_mouse.h"
#include "application/view_area/view_list_double.h"

namespace {
using platform::mouse_button;
namespace ss = platform::ss;

class picture_mouse_test : public ::testing::Test
{
  protected:
    // Builds hooks that capture the fixture, so a test can change the password or the answers
    // after the mouse object exists.
    application::picture_mouse::hooks hooks()
    {
        // A password counts as set as soon as the string is not empty; its text is never compared.
        return {[this] { return !password.empty(); },
                [this] {
                    // Each question uses up one scripted answer. With none left the reply is no,
                    // so an unexpected question cannot pass as permission.
                    ++questions;
                    const bool ok = !answers.empty() && answers.front();
                    if (!answers.empty()) answers.pop_front();
                    return ok;
                },
                [this] { views.calls.push_back("update_plot"); },
                [this] { views.calls.push_back("clear_action"); },
                [this] { views.calls.push_back("run_action"); }};
    }
    /// The calls without the redraws and the action hooks.
    std::vector<std::string> element_calls() const
    {
        std::vector<std::string> out;
        for (const auto& c : views.calls)
            if (c != "update_plot" && c != "clear_action" && c != "run_action") out.push_back(c);
        return out;
    }
    int count(const std::string& call) const
    {
        return static_cast<int>(std::count(views.calls.begin(), views.calls.end(), call));
    }

    zento_test::view_list_double views;
    std::string password;
    std::deque<bool> answers;
    int questions = 0;
    // Must stay the last member: it is built from the views, and its hooks use the password,
    // answers and counter above, which have to exist first.
    application::picture_mouse mouse{views, hooks()};
};

using calls = std::vector<std::string>;

TEST_F(picture_mouse_test, shift_drag_moves_step_by_step_and_once_more_on_release)
{
    // Each shift starts where the one before ended: 100,100 to 115,95, then on to 130,90. The
    // release repeats the step from the last position, which has length zero here, and each of the
    // three steps has its redraw.
    mouse.mouse_down(mouse_button::left, ss::shift | ss::left, 100, 100);
    mouse.mouse_move(ss::shift | ss::left, 115, 95);
    mouse.mouse_move(ss::shift | ss::left, 130, 90);
    mouse.mouse_up(mouse_button::left, ss::shift, 130, 90);
    EXPECT_EQ(element_calls(), (calls{"shift 100,100,115,95", "shift 115,95,130,90", "shift 130,90,130,90"}));
    EXPECT_EQ(count("update_plot"), 3);
    EXPECT_EQ(mouse.state.move_active, 0);
    EXPECT_EQ(mouse.state.drag_x1, 130);
    EXPECT_EQ(mouse.state.drag_y1, 90);
    // After the release a move is a cursor read-out again.
    mouse.mouse_move(ss::none, 140, 80);
    EXPECT_EQ(element_calls().back(), "cursor 140,80");
}

TEST_F(picture_mouse_test, right_drag_resizes_by_vertical_movement)
{
    // A resize call carries the previous x, the previous y and the new y. The release at 57,90
    // still counts as a step, so the last call goes from 80 to 90 at x 55, the x of the move
    // before.
    mouse.mouse_down(mouse_button::right, ss::right, 50, 60);
    mouse.mouse_move(ss::right, 55, 80);
    mouse.mouse_up(mouse_button::right, ss::none, 57, 90);
    EXPECT_EQ(element_calls(), (calls{"size 50,60,80", "size 55,80,90"}));
    EXPECT_EQ(mouse.state.resize_active, 0);
    EXPECT_EQ(mouse.state.size_y1, 90);
}

TEST_F(picture_mouse_test, modifier_order_decides_the_action)
{
    // Ctrl wins over alt and shift, and alt wins over shift. Both also win over the button, so the
    // right button with ctrl edits instead of resizing. Without a modifier the middle button
    // clicks like the left one.
    struct modifier_case
    {
        platform::shift_state shift;
        mouse_button button;
        calls expected;
    };
    const modifier_case cases[] = {
        {ss::ctrl | ss::shift, mouse_button::left, {"edit 10,20"}},
        {ss::alt | ss::shift, mouse_button::left, {"paste 10,20"}},
        {ss::ctrl | ss::alt, mouse_button::left, {"edit 10,20"}},
        {ss::ctrl, mouse_button::right, {"edit 10,20"}},
        {ss::alt, mouse_button::right, {"paste 10,20"}},
        {ss::none, mouse_button::left, {"click 10,20"}},
        {ss::none, mouse_button::middle, {"click 10,20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.front());
        views.calls.clear();
        mouse.mouse_down(c.button, c.shift, 10, 20);
        mouse.mouse_up(c.button, c.shift, 10, 20);
        EXPECT_EQ(element_calls(), c.expected);
        // The pending action is cleared before anything else, so one left from an earlier press
        // cannot run with this one.
        EXPECT_EQ(views.calls.front(), "clear_action");
    }
    // No drag or click may stay active after the releases, or the next plain move would be taken
    // for a drag.
    EXPECT_EQ(mouse.state.move_active + mouse.state.resize_active + mouse.state.click_active, 0);
}

TEST_F(picture_mouse_test, held_click_drags_and_runs_the_button_action_once)
{
    mouse.mouse_down(mouse_button::left, ss::left, 10, 10);
    mouse.mouse_move(ss::left, 12, 10);
    mouse.mouse_up(mouse_button::left, ss::none, 12, 10);
    mouse.mouse_move(ss::none, 14, 10);
    // The whole list is compared, hooks included: the click is reported at both positions but
    // run_action comes only once, and the move after the release is a plain read-out.
    EXPECT_EQ(views.calls,
              (calls{"clear_action", "click 10,10", "run_action", "click 12,10", "cursor 14,10"}));
}

TEST_F(picture_mouse_test, without_a_page_edits_only_redraw)
{
    // With no page there is nothing to protect: although a password is set, no question may be
    // asked, and neither edit nor shift reaches the list.
    views.pages = 0;
    password = "secret";
    mouse.mouse_down(mouse_button::left, ss::ctrl, 10, 10);
    mouse.mouse_down(mouse_button::left, ss::shift, 10, 10);
    mouse.mouse_move(ss::shift, 20, 20);
    mouse.mouse_up(mouse_button::left, ss::shift, 20, 20);
    EXPECT_TRUE(element_calls().empty());
    EXPECT_EQ(questions, 0);
}

TEST_F(picture_mouse_test, password_gate_asks_each_click)
{
    password = "secret";
    // The second press is refused, so its edit at 2,2 is missing below. A permission covers just
    // one press: the third has to ask again.
    answers = {true, false, true};
    mouse.mouse_down(mouse_button::left, ss::ctrl, 1, 1);
    mouse.mouse_down(mouse_button::left, ss::ctrl, 2, 2);
    mouse.mouse_down(mouse_button::left, ss::alt, 3, 3);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(element_calls(), (calls{"edit 1,1", "paste 3,3"}));
    // The refused press redraws as well.
    EXPECT_EQ(count("update_plot"), 3);
}

TEST_F(picture_mouse_test, one_question_per_drag)
{
    struct drag_case
    {
        std::string name;
        mouse_button button;
        platform::shift_state shift;
        bool answer;
        calls expected;
    };
    // After a yes, the drag gives two steps, the zero-length step of the release and then a
    // read-out. After a no, the move to 10,10 leaves no call, and the move to 20,20 is already a
    // plain cursor read-out although the button is still down.
    const drag_case cases[] = {
        {"move given",
         mouse_button::left,
         ss::shift,
         true,
         {"shift 0,0,10,10", "shift 10,10,20,20", "shift 20,20,20,20", "cursor 30,30"}},
        {"move refused", mouse_button::left, ss::shift, false, {"cursor 20,20", "cursor 30,30"}},
        {"resize given",
         mouse_button::right,
         ss::none,
         true,
         {"size 0,0,10", "size 10,10,20", "size 20,20,20", "cursor 30,30"}},
        {"resize refused", mouse_button::right, ss::none, false, {"cursor 20,20", "cursor 30,30"}},
    };
    password = "secret";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        views.calls.clear();
        questions = 0;
        // The two spare answers would grant a second question, so asking again after a no would
        // show up as a drag in the calls and not only in the count.
        answers = {c.answer, true, true};
        mouse.mouse_down(c.button, c.shift, 0, 0);
        mouse.mouse_move(c.shift, 10, 10);
        mouse.mouse_move(c.shift, 20, 20);
        mouse.mouse_up(c.button, ss::none, 20, 20);
        mouse.mouse_move(ss::none, 30, 30);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(element_calls(), c.expected);
    }
    // The next drag asks again.
    questions = 0;
    answers = {true};
    mouse.mouse_down(mouse_button::left, ss::shift, 0, 0);
    mouse.mouse_move(ss::shift, 5, 5);
    mouse.mouse_up(mouse_button::left, ss::none, 5, 5);
    EXPECT_EQ(questions, 1);
}

} // namespace
