/*
 * Drives forms and their controls through the headless host, without a real window. Helpers such
 * as user_close, click, type_text and user_resize play the user, and the tests then read
 * visibility, sizes, focus and event counts back from the form. A script handed to script_modal
 * runs inside show_modal, so it has to be set before that call.
 */
#include "platform/form.h"

#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "platform/basic_controls.h"
#include "platform/panels.h"
#include "platform/user_input.h"

namespace {

using namespace platform;

using form_test = platform_test::headless;

TEST_F(form_test, closing_hides_the_form_and_keeps_the_object)
{
    form f;
    f.set_caption("Spectrum");
    int closes = 0;
    // The handler leaves the action as it comes, and the form is then hidden rather than
    // destroyed.
    f.on_close = [&](close_action&) { ++closes; };
    f.show();
    ASSERT_TRUE(f.visible());
    EXPECT_TRUE(user_close(f));
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(f.caption(), "Spectrum");
    f.show();
    EXPECT_TRUE(f.visible());
}

TEST_F(form_test, close_query_and_close_action_can_keep_the_form_open)
{
    form f;
    f.show();
    bool allow = false;
    // Closing passes two gates in turn: on_close_query may refuse, and only then does on_close
    // choose the action. close() returns false when either one keeps the form open.
    f.on_close_query = [&](bool& can_close) { can_close = allow; };
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.visible());
    allow = true;
    f.on_close = [](close_action& a) { a = close_action::none; };
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.visible());
    // The form is on the stack and is read after the call, so close() must not delete the object
    // itself, even for free.
    f.on_close = [](close_action& a) { a = close_action::free; };
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.visible());
}

TEST_F(form_test, a_centred_form_comes_up_in_the_middle_of_the_screen_each_time)
{
    // The host is one instance shared by the tests, so the screen size is kept here and restored
    // at the end.
    const size screen = host().screen_size();
    host().set_screen_size({1000, 800});
    form plain;
    plain.set_bounds(30, 40, 300, 200);
    plain.show();
    EXPECT_EQ(plain.left(), 30);
    EXPECT_EQ(plain.top(), 40);

    form dialog;
    dialog.centred_on_screen = true;
    dialog.set_bounds(30, 40, 300, 200);
    // Centring gives (1000 - 300) / 2 = 350 and (800 - 200) / 2 = 300, in place of the 30 and 40
    // set before.
    host().script_modal([](form& f) {
        EXPECT_EQ(f.left(), 350);
        EXPECT_EQ(f.top(), 300);
        f.set_bounds(0, 0, 300, 200); // moved by the user
        return mr::ok;
    });
    dialog.show_modal();
    dialog.set_bounds(0, 0, 1200, 200); // wider than the screen: its left edge stays on it
    // The centred left edge would be (1000 - 1200) / 2 = -100 and is held at 0. The top goes from
    // 0 back to 300, which shows that the form is centred anew each time it is shown.
    dialog.show();
    EXPECT_EQ(dialog.left(), 0);
    EXPECT_EQ(dialog.top(), 300);
    host().set_screen_size(screen);
}

TEST_F(form_test, show_and_hide_events_fire_on_changes_only)
{
    form f;
    int shows = 0;
    int hides = 0;
    f.on_show = [&] { ++shows; };
    f.on_hide = [&] { ++hides; };
    f.show();
    f.show();
    f.hide();
    f.hide();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(form_test, client_size_follows_frame_and_menu)
{
    form f;
    f.set_bounds(10, 20, 600, 405);
    EXPECT_EQ(f.client_width(), 600 - form::frame_width);
    EXPECT_EQ(f.client_height(), 405 - form::frame_height);
    f.menu().add("&File");
    // The outer bounds stay as they are, so the menu bar takes its height from the client area.
    EXPECT_EQ(f.client_height(), 405 - form::frame_height - form::menu_bar_height);
    f.set_client_size(300, 200);
    EXPECT_EQ(f.client_width(), 300);
    EXPECT_EQ(f.client_height(), 200);
    int resizes = 0;
    f.on_resize = [&] { ++resizes; };
    report_client_size(f, 290, 180);
    EXPECT_EQ(f.client_width(), 290);
    EXPECT_EQ(resizes, 1);
    report_client_size(f, 290, 180); // the size the form has: nothing to lay out again
    EXPECT_EQ(resizes, 1);
    // The outer size must have followed the reported client size: ten more each way turns 290 by
    // 180 into 300 by 190.
    user_resize(f, f.width() + 10, f.height() + 10);
    EXPECT_EQ(f.client_width(), 300);
    EXPECT_EQ(f.client_height(), 190);
}

TEST_F(form_test, aligned_controls_share_the_client_area)
{
    form f;
    f.set_client_size(400, 300);
    auto& toolbar = f.add<panel>("toolbar");
    toolbar.set_height(30);
    toolbar.set_align(align::top);
    auto& status = f.add<status_bar>("status");
    auto& area = f.add<panel>("area");
    area.set_align(align::client);
    auto& button_on_bar = toolbar.add<button>("exit");
    button_on_bar.set_bounds(5, 2, 20, 20);

    // A rect holds left, top, right and bottom, not width and height. The bars take their strips
    // at the top and bottom first, and the client-aligned panel gets what is left.
    EXPECT_EQ(toolbar.bounds(), (rect{0, 0, 400, 30}));
    EXPECT_EQ(status.bounds(), (rect{0, 300 - status.height(), 400, 300}));
    EXPECT_EQ(area.bounds(), (rect{0, 30, 400, 300 - status.height()}));

    int resized = 0;
    f.on_resize = [&] { ++resized; };
    user_resize(f, f.width() + 100, f.height() + 50);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(area.bounds(), (rect{0, 30, 500, 350 - status.height()}));
    // The search goes down to the innermost control: (10, 5) is inside the toolbar and also inside
    // the button on it.
    EXPECT_EQ(f.control_at({10, 5}), &button_on_bar);
    EXPECT_EQ(f.control_at({100, 100}), &area);
    EXPECT_EQ(position_in_form(button_on_bar), (point{5, 2}));
    EXPECT_EQ(f.find_control("exit"), &button_on_bar);

    // A hidden control gives up its strip, so the area moves up from 30 to 0.
    toolbar.hide();
    EXPECT_EQ(area.top(), 0);
}

TEST_F(form_test, status_text_goes_to_the_status_bar)
{
    form f;
    // Without a status bar the form keeps the text itself. With one, the text goes to the first
    // panel, or to simple_text while simple_panel is set.
    f.set_status_text("ready");
    EXPECT_EQ(f.status_text(), "ready");
    auto& bar = f.add<status_bar>("bar");
    f.set_status_text("working");
    EXPECT_EQ(bar.panel_text(0), "working");
    bar.simple_panel = true;
    f.set_status_text("done");
    EXPECT_EQ(bar.simple_text(), "done");
}

TEST_F(form_test, a_modal_form_returns_the_result_its_user_chose)
{
    form dialog;
    dialog.set_caption("Range");
    auto& ok = dialog.add<button>("ok");
    ok.modal_result = mr::ok;
    auto& value = dialog.add<edit>("value");

    // The click passes the button's modal_result on to the form, and the script hands that back as
    // its answer.
    host().script_modal([&](form& f) {
        EXPECT_TRUE(f.visible());
        EXPECT_TRUE(f.modal());
        type_text(value, "12");
        click(ok);
        return f.modal_result();
    });
    EXPECT_EQ(dialog.show_modal(), mr::ok);
    EXPECT_EQ(value.text(), "12");
    EXPECT_FALSE(dialog.visible());

    // Unscripted, and closed by the user: Cancel.
    EXPECT_EQ(dialog.show_modal(), mr::cancel);
    // Closing the form already means Cancel, and the none returned here does not override it.
    host().script_modal([](form& f) {
        f.close();
        return mr::none;
    });
    EXPECT_EQ(dialog.show_modal(), mr::cancel);

    const auto records = host().dialogs();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, dialog_kind::modal_form);
    EXPECT_EQ(records[0].caption, "Range");
    EXPECT_TRUE(records[0].confirmed);
    EXPECT_FALSE(records[1].confirmed);
}

TEST_F(form_test, a_released_form_lives_until_the_messages_are_processed)
{
    struct watched : form
    {
        // The flag lives outside the object, so it can still be read once the form is gone.
        explicit watched(bool& gone) : gone_(gone) {}
        ~watched() override { gone_ = true; }
        bool& gone_;
    };
    bool gone = false;
    auto f = std::make_unique<watched>(gone);
    f->add<edit>("e").set_focus();
    // Ownership moves to the queue and the form is destroyed only when messages are processed, so
    // a form can be released while one of its own handlers is running.
    release_later(std::move(f));
    EXPECT_FALSE(gone);
    platform::process_messages();
    EXPECT_TRUE(gone);
}

TEST_F(form_test, destroying_a_focused_control_clears_the_focus)
{
    form f;
    auto& e = f.add<edit>("e");
    e.set_focus();
    EXPECT_EQ(f.active_control(), &e);
    // remove() destroys the control, so e must not be used after this, and the form may not keep
    // it as its active control.
    EXPECT_TRUE(f.remove(e));
    EXPECT_EQ(f.active_control(), nullptr);
}

} // namespace
