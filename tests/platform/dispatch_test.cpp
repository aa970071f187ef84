/*
 * Checks that an exception leaving an event handler ends up as an error message on the headless
 * host instead of reaching the caller. Handlers of a menu item, a button and an edit throw in
 * turn, and the host's message list is read afterwards; dispatch is then called directly for its
 * return value and caption.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/host.h"
#include "platform/user_input.h"

namespace {

using namespace platform;

using dispatch_test = platform_test::headless;

TEST_F(dispatch_test, an_exception_in_a_handler_becomes_a_message_box_with_its_text)
{
    form f;
    f.show();
    f.menu().add("&File").add("&Open...", [] { throw std::runtime_error("Input operation failed !"); });
    auto& b = f.add<button>("open");
    b.on_click = [] { throw std::invalid_argument("Incorrect data file!"); };
    auto& e = f.add<edit>("points");
    // An int has no text to show, so this one yields the general "Unknown error".
    e.on_change = [] { throw 42; };
    int after = 0;
    f.on_key_down = [&](key_code&, shift_state) { ++after; };

    EXPECT_TRUE(click_menu(f, "File/Open..."));
    EXPECT_TRUE(click(b));
    EXPECT_TRUE(type_text(e, "x"));
    press_key(f, vk::f1); // the program goes on after an error
    EXPECT_EQ(after, 0);  // the edit has the focus now and no handler

    const auto m = host().messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "Input operation failed !");
    EXPECT_EQ(m[0].kind, message_kind::error);
    EXPECT_EQ(m[1].text, "Incorrect data file!");
    EXPECT_EQ(m[2].text, "Unknown error");
}

TEST_F(dispatch_test, dispatch_reports_whether_the_handler_completed)
{
    EXPECT_TRUE(dispatch([] {}));
    // An empty handler counts as completed.
    EXPECT_TRUE(dispatch({}));
    EXPECT_FALSE(dispatch([] { throw std::runtime_error("x"); }));
    set_application_title("ZENTO");
    dispatch([] { throw std::runtime_error("y"); });
    set_application_title("");
    // Read after the title was reset, so the message keeps the caption from when it was raised.
    EXPECT_EQ(host().messages().back().caption, "ZENTO");
}

} // namespace
