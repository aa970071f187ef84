/*
 * Drives an object window through its keys, mouse, menu and buttons and checks which operations
 * follow and in what order. Most tests use recording_object, whose overrides append a word to a
 * log instead of working on a plot. The headless host supplies the dialog answers, which must be
 * scripted before the click that opens the dialog, and collects the messages. The deletion, report
 * and printing tests also look at shared state from the fixture: the main window, the workbook
 * window, the page size and the test printer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/objects/generic_zento_object.h"
#include "object_fixture.h"
#include "platform/user_input.h"

namespace {

using framework::Tgeneric_zento_object;
using zento_test::object_test;

/// Records which of its view operations ran.
class recording_object : public Tgeneric_zento_object
{
  public:
    using Tgeneric_zento_object::Tgeneric_zento_object;
    // Entries are added in call order, so comparing the whole log also catches a missing, repeated
    // or additional operation.
    std::vector<std::string> log;
    platform::canvas* plotted_on = nullptr;
    bool own_delete_ok_asked = false;
    void update_plot() override { log.push_back("update_plot"); }
    void update_data() override { log.push_back("update_data"); }
    void move_graphic_view_up() override { log.push_back("up"); }
    void move_graphic_view_down() override { log.push_back("down"); }
    void move_graphic_view_left() override { log.push_back("left"); }
    void move_graphic_view_right() override { log.push_back("right"); }
    void move_graphic_view_left_up() override { log.push_back("left_up"); }
    void move_graphic_view_left_down() override { log.push_back("left_down"); }
    void move_graphic_view_right_up() override { log.push_back("right_up"); }
    void move_graphic_view_right_down() override { log.push_back("right_down"); }
    void auto_scale_graphics() override { log.push_back("auto_scale"); }
    void restore_graphics_parameters() override { log.push_back("restore"); }
    void key_zoom() override { log.push_back("zoom"); }
    void key_dezoom() override { log.push_back("dezoom"); }
    void mouse_zoom(int x, int y) override
    {
        log.push_back("mouse_zoom " + std::to_string(x) + " " + std::to_string(y));
    }
    void mouse_dezoom(int x, int y) override
    {
        log.push_back("mouse_dezoom " + std::to_string(x) + " " + std::to_string(y));
    }
    void do_plot() override
    {
        log.push_back("do_plot");
        // The canvas has to be noted during the call, because the output is reset when the print
        // job ends and could not be looked up afterwards.
        plotted_on = framework::current_output().canvas;
    }
    bool delete_ok(const framework::list_object*) override
    {
        // Answers no and leaves a mark, so that an answer given here can be told from one given by
        // the main window further up.
        own_delete_ok_asked = true;
        return false;
    }
};

TEST_F(object_test, keys_reach_the_view_operations)
{
    namespace vk = platform::vk;
    namespace ss = platform::ss;
    // For the letters, Ctrl alone or Alt alone blocks the operation, while Shift, Ctrl with Alt,
    // and Shift with Ctrl let it through. The shift state is thus compared as a whole; testing for
    // a single Ctrl bit would change the cases with two keys.
    const struct
    {
        platform::key_code key;
        platform::shift_state shift;
        const char* op; // "" for nothing
    } cases[] = {
        {vk::page_up, ss::none, "right_up"},
        {vk::page_down, ss::none, "right_down"},
        {vk::end, ss::none, "left_down"},
        {vk::home, ss::none, "left_up"},
        {vk::left, ss::none, "left"},
        {vk::up, ss::none, "up"},
        {vk::right, ss::none, "right"},
        {vk::down, ss::none, "down"},
        {vk::add, ss::none, "zoom"},
        {vk::subtract, ss::none, "dezoom"},
        {vk::letter('A'), ss::none, "auto_scale"},
        {vk::letter('A'), ss::shift, "auto_scale"},
        {vk::letter('A'), ss::ctrl, ""},
        {vk::letter('A'), ss::alt, ""},
        {vk::letter('A'), ss::ctrl | ss::alt, "auto_scale"},
        {vk::letter('R'), ss::none, "restore"},
        {vk::letter('R'), ss::ctrl, ""},
        {vk::letter('R'), ss::shift | ss::ctrl, "restore"},
        {vk::letter('X'), ss::none, ""},
        {vk::f5, ss::none, ""},
    };
    for (const auto& c : cases) {
        recording_object o;
        platform::press_key(o, c.key, c.shift);
        // An empty op stands for an empty log, not for a log with one empty entry.
        const std::vector<std::string> expected =
            *c.op ? std::vector<std::string>{c.op} : std::vector<std::string>{};
        EXPECT_EQ(o.log, expected) << "key " << c.key << " shift " << c.shift;
    }
}

// The left button zooms and the right one dezooms, and both pass the window coordinates on
// unchanged.
TEST_F(object_test, mouse_buttons_zoom_and_dezoom)
{
    recording_object o;
    o.FormMouseDown(platform::mouse_button::left, 10, 20);
    o.FormMouseDown(platform::mouse_button::right, 30, 40);
    EXPECT_EQ(o.log, (std::vector<std::string>{"mouse_zoom 10 20", "mouse_dezoom 30 40"}));
}

TEST_F(object_test, window_has_the_menu_and_toolbar_of_an_object)
{
    Tgeneric_zento_object o;
    EXPECT_EQ(o.caption(), "Generic zento object");
    EXPECT_EQ(o.width(), 600);
    EXPECT_EQ(o.height(), 405);
    EXPECT_TRUE(o.key_preview);
    EXPECT_FALSE(o.visible());
    const struct
    {
        std::vector<std::string> path;
        const char* hint;
    } items[] = {
        {{"&File", "&New"}, "Clear the current configuration"},
        {{"&File", "&Open..."}, "Load a new configuration from a file"},
        {{"&File", "&Save"}, "Save the current configuration"},
        {{"&File", "Save &As..."}, "Save the current configuration to a new file"},
        {{"&File", "&Print..."}, "Print the page to the printer"},
        {{"&File", "P&rint Setup..."}, "Modify the printer setup"},
        {{"&File", "&Options"}, "Change general program options"},
        {{"&File", "&Report"}, ""},
        {{"&File", "Exit"}, ""},
        {{"&Update"}, "Update the current page"},
        {{"&?"}, ""},
    };
    // The paths are written with their ampersands because they are compared with the captions as
    // stored. The click_menu calls in other tests use the plain names.
    for (const auto& i : items) {
        const auto* item = o.menu().find_path(i.path);
        ASSERT_NE(item, nullptr) << i.path.back();
        EXPECT_EQ(item->caption, i.path.back());
        EXPECT_EQ(item->hint, i.hint) << i.path.back();
    }
    EXPECT_EQ(o.OpenDialog1.filter, "ZENTO 98 object|*.z98|All files|*.*");
    EXPECT_EQ(o.SaveDialog1.title, "Save configuration to");
    EXPECT_EQ(o.OpenDialog1.title, "Load configuration from");
    EXPECT_TRUE(o.SaveDialog1.overwrite_prompt);
    EXPECT_EQ(o.printersetupbutton->caption(), "Setup");
    EXPECT_EQ(o.printersetupbutton->hint, "Printer setup");
    EXPECT_EQ(o.exitbutton->hint, "Exit the program");
    EXPECT_EQ(o.hint_label->font_color(), platform::colors::red);
    // Moving over a menu item has to copy its hint into the red hint label of the window.
    platform::hover(o, *o.Save1);
    EXPECT_EQ(o.hint_label->caption(), "Save the current configuration");
}

// The object lives on the stack here and is used again after closing, so closing may only hide it
// and must not delete it. The Exit menu item has to behave in the same way.
TEST_F(object_test, closing_hides_and_the_object_lives_on)
{
    Tgeneric_zento_object o;
    o.show();
    EXPECT_TRUE(platform::user_close(o));
    EXPECT_FALSE(o.visible());
    o.show();
    ASSERT_TRUE(platform::click_menu(o, "File/Exit"));
    EXPECT_FALSE(o.visible());
}

TEST_F(object_test, paint_redraws_only_with_auto_redraw_and_a_plain_repaint_switch)
{
    // Switch values 0 and 10 let a paint redraw, while 1 and 2 hold it back. The value 10 matters
    // because the printer setup leaves it behind, and painting must still work after that. Without
    // auto_redraw, even the value 0 does not redraw.
    const struct
    {
        bool auto_redraw;
        int full_repaint;
        bool redraws;
    } cases[] = {{true, 0, true}, {true, 10, true}, {true, 1, false}, {true, 2, false}, {false, 0, false}};
    for (const auto& c : cases) {
        recording_object o;
        o.auto_redraw = c.auto_redraw;
        framework::set_full_repaint(c.full_repaint);
        o.dopaint();
        EXPECT_EQ(o.log.size(), c.redraws ? 1u : 0u) << c.auto_redraw << " " << c.full_repaint;
    }
}

// The order matters: the plot is drawn from data that must already be recalculated, so a swapped
// order would show the old state.
TEST_F(object_test, update_menu_recalculates_then_redraws)
{
    recording_object o;
    ASSERT_TRUE(platform::click_menu(o, "Update"));
    EXPECT_EQ(o.log, (std::vector<std::string>{"update_data", "update_plot"}));
}

// ---- deletion protocol ----

TEST_F(object_test, deletion_question_climbs_to_the_top_of_the_owner_chain)
{
    // The chain runs from item through middle to main, and only main is asked. Both recording
    // objects would answer no, so the second answer, yes, can only come from main. As locals they
    // are destroyed in reverse order, item before its owner middle.
    recording_object middle(&main);
    recording_object item(&middle);
    Tgeneric_zento_object victim;
    main.allow = false;
    EXPECT_FALSE(item.can_this_object_be_deleted(&victim));
    main.allow = true;
    EXPECT_TRUE(item.can_this_object_be_deleted(&victim));
    EXPECT_EQ(main.asked, (std::vector<const framework::list_object*>{&victim, &victim}));
    EXPECT_FALSE(item.own_delete_ok_asked);
    EXPECT_FALSE(middle.own_delete_ok_asked);
}

TEST_F(object_test, object_without_an_object_owner_answers_itself)
{
    // A plain form is an owner but not a zento object, so the climb ends at o itself. The main
    // window registered by the fixture is not asked in its place, which the empty list confirms.
    platform::form plain_owner;
    recording_object o(&plain_owner);
    Tgeneric_zento_object victim;
    EXPECT_FALSE(o.can_this_object_be_deleted(&victim));
    EXPECT_TRUE(o.own_delete_ok_asked);
    EXPECT_TRUE(main.asked.empty());
}

// ---- report ----

TEST_F(object_test, report_writes_name_and_type_into_object_info_and_shows_the_workbook)
{
    Tgeneric_zento_object o;
    o.set_caption("My object");
    auto& book = workbook_window;
    // Moves away from the sheet that was current, so that the report has to find "Object info" by
    // its name and cannot rely on the current selection.
    book.book().select(book.book().sheet_count()); // another sheet current
    ASSERT_TRUE(platform::click_menu(o, "File/Report"));
    ASSERT_TRUE(book.select_sheet("Object info"));
    const auto& sheet = book.book().current();
    EXPECT_EQ(sheet.text(2, 1), "_____ ZENTO object report _____");
    EXPECT_EQ(sheet.text(3, 1), "Name: My object") << "the empty line leaves its row for the next text";
    EXPECT_EQ(sheet.text(4, 1), "Type: Zento object");
    EXPECT_TRUE(workbook_window.visible());
    EXPECT_TRUE(message_texts().empty());
}

// The two checks around the deletion make sure that the sheet was there and is gone. A report in
// mode 1 must then create it again and write its heading to the same row as on an existing sheet.
TEST_F(object_test, report_creates_a_missing_object_info_sheet)
{
    Tgeneric_zento_object o;
    auto& book = workbook_window;
    ASSERT_TRUE(book.select_sheet("Object info"));
    book.book().delete_sheet(book.book().current_index());
    ASSERT_FALSE(book.select_sheet("Object info"));
    o.write_report(workbook_window, 1);
    ASSERT_TRUE(book.select_sheet("Object info"));
    EXPECT_EQ(book.book().current().text(2, 1), "_____ ZENTO object report _____");
}

// Mode 0 writes no text: the sheet can be selected and its last row is still 0. Only the call with
// mode 1 fills it.
TEST_F(object_test, report_in_another_mode_only_selects_the_sheet)
{
    Tgeneric_zento_object o;
    o.write_report(workbook_window, 0);
    ASSERT_TRUE(workbook_window.select_sheet("Object info"));
    EXPECT_EQ(workbook_window.book().current().last_row(), 0);
}

// Without a workbook window the menu click must end in a message and not reach through the null
// pointer. The fixture sets the pointer anew for the next test.
TEST_F(object_test, report_without_a_workbook_window_says_so)
{
    framework::report_window = nullptr;
    Tgeneric_zento_object o;
    ASSERT_TRUE(platform::click_menu(o, "File/Report"));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Worksheet Object info not found"});
}

// ---- printing ----

TEST_F(object_test, printing_before_the_setup_on_other_paper_shows_the_message)
{
    recording_object o;
    host().test_printer().configure(215.9, 279.4); // letter paper: neither way the 297 x 210 mm page
    // The dialog is confirmed, so the refusal comes from comparing the paper and not from a
    // cancel. The check has to come before the job starts: no job is counted and do_plot does not
    // run.
    host().script_ok(); // print dialog
    ASSERT_TRUE(platform::click_menu(o, "File/Print..."));
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{
                  "Printer paper dimensions different from ZENTO paper dimensions! Do printer setup!"});
    EXPECT_EQ(host().test_printer().jobs_done(), 0);
    EXPECT_TRUE(o.log.empty());
}

// The fixture starts with a page of 297 x 210 and printer paper of 210 x 297, so the setup visibly
// swaps the two sides. It also sets the repaint switch to 10 and redraws once. The steps build on
// each other, and the log is cleared after the setup so that it shows only what printing does.
TEST_F(object_test, printer_setup_adopts_the_paper_and_printing_draws_on_the_printer)
{
    recording_object o;
    host().script_cancel(); // printer setup: the paper is adopted all the same
    o.printersetupbuttonClick();
    EXPECT_EQ(framework::page_width(), 210);
    EXPECT_EQ(framework::page_height(), 297);
    EXPECT_EQ(framework::full_repaint(), 10);
    EXPECT_EQ(o.log, std::vector<std::string>{"update_plot"});

    o.log.clear();
    host().script_cancel();
    o.printerbuttonClick();
    EXPECT_TRUE(o.log.empty()) << "a cancelled print dialog prints nothing";

    host().script_ok();
    o.printerbuttonClick();
    EXPECT_EQ(o.log, std::vector<std::string>{"do_plot"});
    EXPECT_EQ(host().test_printer().jobs_done(), 1);
    ASSERT_EQ(host().test_printer().pages().size(), 1u);
    // The canvas noted in do_plot is the one of the printed page, which proves that the drawing
    // went to the printer and not to the window.
    EXPECT_EQ(o.plotted_on, host().test_printer().pages()[0].get());
    EXPECT_EQ(framework::current_output().canvas, nullptr) << "the output is given back after the job";
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(object_test, printing_after_the_setup_matches_paper_of_fractional_millimetres)
{
    // The setup must keep fractions of a millimetre: with 215.9 rounded to 216, Letter paper would
    // no longer match itself. The comparison is also narrow, since 279.401 against 279.4, a
    // difference of 0.001 mm, is already refused.
    const struct
    {
        const char* name;
        double setup_w, setup_h; // the paper the setup adopts
        double print_w, print_h; // the paper when printing
        bool prints;
    } cases[] = {
        {"A4", 210, 297, 210, 297, true},
        {"A4 landscape", 297, 210, 297, 210, true},
        {"US Letter", 215.9, 279.4, 215.9, 279.4, true},
        {"US Legal", 215.9, 355.6, 215.9, 355.6, true},
        {"Letter, then A4", 215.9, 279.4, 210, 297, false},
        {"Letter, then a tenth of a millimetre wider", 215.9, 279.4, 216.0, 279.4, false},
        {"Letter, then a thousandth of a millimetre taller", 215.9, 279.4, 215.9, 279.401, false},
    };
    for (const auto& c : cases) {
        recording_object o;
        // The messages of a refused case would otherwise still be there and make the next case
        // look refused as well.
        host().clear_messages();
        host().test_printer().configure(c.setup_w, c.setup_h);
        host().script_ok();
        o.printersetupbuttonClick();
        host().test_printer().configure(c.print_w, c.print_h);
        // The printer keeps counting jobs across the cases, so each case compares with the count
        // taken just before it prints.
        const int jobs = host().test_printer().jobs_done();
        host().script_ok();
        o.printerbuttonClick();
        EXPECT_EQ(host().test_printer().jobs_done(), jobs + (c.prints ? 1 : 0)) << c.name;
        EXPECT_EQ(message_texts().empty(), c.prints) << c.name;
    }
}

// ---- file menu ----

class object_menu_test : public object_test
{
  protected:
    void TearDown() override
    {
        // Removing a file that does not exist only returns false, so this also works for a test
        // that ended before it wrote one.
        std::filesystem::remove(file);
        object_test::TearDown();
    }
    // One file per test: ctest runs the tests of this fixture in parallel processes.
    std::string file = (std::filesystem::temp_directory_path() /
                        (std::string("zento_object_menu_") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".z98"))
                           .string();
};

// Save looks at the name in the open dialog and asks only while no such file exists. The first
// click therefore opens one dialog and creates the file; the second finds it and saves without
// asking.
TEST_F(object_menu_test, save_uses_the_opened_name_or_asks_like_save_as)
{
    std::filesystem::remove(file);
    recording_object o;
    o.OpenDialog1.file_name = file; // does not exist yet: Save asks
    host().script_text(file);
    ASSERT_TRUE(platform::click_menu(o, "File/Save"));
    EXPECT_EQ(host().dialogs().size(), 1u);
    ASSERT_TRUE(std::filesystem::exists(file));

    // This also empties the list of dialogs, so the one from the first save does not count in the
    // check below.
    host().clear_messages();
    // With the name gone from the save dialog, the one found there after the click can only have
    // come from the open dialog.
    o.SaveDialog1.file_name.clear();
    ASSERT_TRUE(platform::click_menu(o, "File/Save"));
    EXPECT_TRUE(host().dialogs().empty()) << "the file exists: saved without a dialog";
    EXPECT_EQ(o.SaveDialog1.file_name, file);
}

TEST_F(object_menu_test, save_button_and_save_as_give_the_name_to_the_open_dialog)
{
    recording_object o;
    o.show();
    host().script_text(file);
    ASSERT_TRUE(platform::click(*o.savebutton));
    EXPECT_EQ(o.OpenDialog1.file_name, file);
    o.OpenDialog1.file_name.clear();
    host().script_text(file);
    // The button click has already created the file, so choosing the same name again brings up the
    // overwrite question, which needs its own scripted answer after the name.
    host().script_answer(platform::message_answer::yes); // replace the file
    ASSERT_TRUE(platform::click_menu(o, "File/Save As..."));
    EXPECT_EQ(o.OpenDialog1.file_name, file);
}

// The redraw happens once whether or not a file was loaded. After a successful load the name also
// goes to the save dialog, so both dialogs refer to the opened file.
TEST_F(object_menu_test, open_redraws_also_when_cancelled)
{
    recording_object o;
    o.show();
    // Drops whatever showing the window may have logged, so that only the effect of the open
    // button is compared.
    o.log.clear();
    host().script_cancel();
    ASSERT_TRUE(platform::click(*o.openbutton));
    EXPECT_EQ(o.log, std::vector<std::string>{"update_plot"});

    recording_object source;
    source.set_caption("Opened");
    source.SaveDialog1.file_name = file;
    source.save_configuration();
    o.log.clear();
    host().script_text(file);
    ASSERT_TRUE(platform::click_menu(o, "File/Open..."));
    EXPECT_EQ(o.caption(), "Opened");
    EXPECT_EQ(o.SaveDialog1.file_name, file);
    EXPECT_EQ(o.log, std::vector<std::string>{"update_plot"});
}

} // namespace
