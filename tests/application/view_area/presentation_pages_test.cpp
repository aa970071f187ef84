// Presentation mode: the page list from "the_show.txt", stepping through it and the empty list.
#include "application/commands/command_fixture.h"
#include "application/view_area/presentation_pages.h"
#include "platform/user_input.h"

namespace {

// Gives the presentation mode three real controls and hooks that only write down events, so the
// tests see the order of arranging and loading without any page being read.
class presentation_pages_test : public zento_test::command_test
{
  protected:
    void SetUp() override
    {
        command_test::SetUp();
        // The controls start hidden, so their visibility later can only come from the mode. The
        // casts give the list one common element type.
        for (auto* c : {static_cast<platform::control*>(&previous), static_cast<platform::control*>(&pages),
                        static_cast<platform::control*>(&next)})
            c->hide();
    }
    application::presentation_pages::hooks hooks()
    {
        return {[this](const std::string& file) { events.push_back("load " + file); },
                [this] { events.push_back("page loaded"); }, [this] { events.push_back("arrange"); }};
    }
    /// Chooses the scratch folder in "Show presentation".
    void show()
    {
        // The answer has to be queued before the call, which opens the folder dialog and waits for
        // its result.
        host().script_text(scratch.path());
        mode.show_presentation();
    }
    std::string page(const char* name) const { return "load " + scratch.file(name); }

    platform::button previous;
    platform::combo_box pages;
    platform::button next;
    std::string folder = "/start/here";
    std::vector<std::string> events;
    // Declared after the controls and the folder it is given. The chosen folder is written back
    // into that member, which is how the tests can read it.
    application::presentation_pages mode{{&previous, &pages, &next}, folder, hooks()};
};

using texts = std::vector<std::string>;

TEST_F(presentation_pages_test, list_file_lines_become_pages)
{
    // Mixes the cases of a real list: CRLF ends, a blank line to be dropped, a last line without
    // an end and a single-byte 0xE9, which must arrive as the UTF-8 pair C3 A9. The backslash in
    // the path stays as it is.
    scratch.write("the_show.txt", "first.zn2\r\nsub\\second.zn2\r\n\r\nth\xe9rd.zn2");
    show();
    EXPECT_EQ(folder, scratch.path());
    EXPECT_TRUE(mode.shown() && previous.visible() && next.visible());
    EXPECT_EQ(pages.items(), (texts{"first.zn2", "sub\\second.zn2", "th\xc3\xa9rd.zn2"}));
    EXPECT_EQ(pages.item_index(), 0);
    // The controls are arranged before the first page is loaded.
    EXPECT_EQ(events, (texts{"arrange", page("first.zn2"), "page loaded"}));
    EXPECT_EQ(host().dialogs()[0].caption, "Select directory");
    EXPECT_EQ(host().dialogs()[0].value, "/start/here");
}

TEST_F(presentation_pages_test, stepping_stays_within_the_list_and_reloads_at_its_ends)
{
    scratch.write("the_show.txt", "a.zn2\nb.zn2\n");
    show();
    events.clear();
    mode.previous_page(); // first page: loaded again
    mode.next_page();
    mode.next_page(); // last page: loaded again
    // The index goes 0, 0, 1, 1: a step past either end stays on the page but loads it again.
    EXPECT_EQ(pages.item_index(), 1);
    EXPECT_EQ(events, (texts{page("a.zn2"), "page loaded", page("b.zn2"), "page loaded", page("b.zn2"),
                             "page loaded"}));
    events.clear();
    // Changing the index from code loads nothing by itself; the one load below belongs to
    // page_chosen.
    pages.set_item_index(0);
    mode.page_chosen();
    EXPECT_EQ(events, (texts{page("a.zn2"), "page loaded"}));
}

TEST_F(presentation_pages_test, missing_or_empty_list_shows_the_controls_and_loads_nothing)
{
    show();
    EXPECT_TRUE(mode.shown());
    EXPECT_EQ(message_texts(), (texts{"Cannot open file " + scratch.file("the_show.txt")}));
    // Blank lines alone give an empty list, this time with no missing file involved.
    scratch.write("the_show.txt", "\r\n\r\n");
    show();
    EXPECT_TRUE(pages.items().empty());
    mode.previous_page();
    mode.next_page();
    mode.page_chosen();
    // One arrange for each show; stepping and choosing on an empty list must not reach the load
    // hook.
    EXPECT_EQ(events, (texts{"arrange", "arrange"}));
}

TEST_F(presentation_pages_test, cancelled_folder_choice_changes_nothing)
{
    host().script_cancel();
    mode.show_presentation();
    EXPECT_FALSE(mode.shown());
    EXPECT_EQ(folder, "/start/here");
    EXPECT_TRUE(events.empty());
}

} // namespace
