// The About box: the lines it is given, read-only, closed by OK.
#include <gtest/gtest.h>

#include "application/sliders/about_box.h"
#include "platform/headless_host.h"
#include "platform/user_input.h"

namespace {

TEST(about_box, shows_the_program_and_its_version)
{
    auto& host = platform::headless_host::instance();
    host.clear_messages();
    const auto lines = application::about_program_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "ZENTO");
    // The checks in the handler count only if it runs; this flag shows that the box was really
    // opened.
    bool shown = false;
    host.script_modal([&](platform::form& f) {
        auto& box = dynamic_cast<application::TAboutBox&>(f);
        EXPECT_EQ(box.caption(), "About ...");
        EXPECT_EQ(box.Memo1->lines(), lines);
        EXPECT_TRUE(box.Memo1->read_only);
        shown = true;
        // The click on OK sets the modal result, which the handler then returns, so the box closes
        // through its own button and not by a value made up here.
        EXPECT_TRUE(platform::click(*box.OKButton));
        return box.modal_result();
    });
    application::show_about_box(lines);
    EXPECT_TRUE(shown);
    host.process_messages();
}

} // namespace
