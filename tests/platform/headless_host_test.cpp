/*
 * Plays the user for message boxes and dialogs by queueing answers on the headless host and
 * checking what the callers get back. Answers are taken in the order they were queued, so the
 * script calls must follow the order in which the dialogs open. A dialog that finds no answer
 * behaves as if it were cancelled. The host also records each box or dialog that opens, and
 * messages() and dialogs() show afterwards which texts and values it was given.
 */
#include "platform/headless_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/color_dialog.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"

namespace {

using namespace platform;

using host_test = platform_test::headless;

TEST_F(host_test, message_boxes_are_recorded_in_order_with_their_texts)
{
    message_box("Object could not be deleted!");
    message_box("Are you sure?", "ZENTO", message_buttons::yes_no, message_kind::confirmation);
    const auto m = host().messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Object could not be deleted!");
    EXPECT_EQ(m[1].caption, "ZENTO");
    EXPECT_EQ(m[1].buttons, message_buttons::yes_no);
    EXPECT_EQ(host().message_texts(),
              (std::vector<std::string>{"Object could not be deleted!", "Are you sure?"}));
}

TEST_F(host_test, scripted_answers_are_consumed_in_order_and_unscripted_boxes_cancel)
{
    struct row
    {
        message_buttons buttons;
        bool scripted;
        message_answer script;
        message_answer expected;
    };
    // The scripted rows must come first. All answers are queued before the first box opens, so an
    // unscripted row placed ahead of them would use up the answer meant for the next one. A box
    // with only an OK button has no Cancel to fall back on and gives ok.
    const row rows[] = {
        {message_buttons::yes_no, true, message_answer::yes, message_answer::yes},
        {message_buttons::yes_no, true, message_answer::no, message_answer::no},
        {message_buttons::retry_cancel, true, message_answer::retry, message_answer::retry},
        {message_buttons::ok_cancel, false, {}, message_answer::cancel},
        {message_buttons::yes_no_cancel, false, {}, message_answer::cancel},
        {message_buttons::ok, false, {}, message_answer::ok},
    };
    for (const row& r : rows)
        if (r.scripted) host().script_answer(r.script);
    for (const row& r : rows)
        EXPECT_EQ(message_box("?", "", r.buttons), r.expected);
    EXPECT_EQ(host().pending_answers(), 0u);
}

TEST_F(host_test, input_box_gives_its_default_on_cancel)
{
    host().script_text("42");
    host().script_cancel();
    EXPECT_EQ(input_box("Subfile", "Number of the subfile:", "1"), "42");
    // The cancelled box gives the default passed to this call, not the 42 entered in the one
    // before.
    EXPECT_EQ(input_box("Subfile", "Number of the subfile:", "1"), "1");
    std::string value = "7";
    EXPECT_FALSE(input_query("Points", "Number of points", value)); // unscripted
    EXPECT_EQ(value, "7");
    // OK without a text accepts the proposed value, so the query succeeds and value stays 7.
    host().script_ok();
    EXPECT_TRUE(input_query("Points", "Number of points", value));
    EXPECT_EQ(value, "7");
    const auto d = host().dialogs();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].kind, dialog_kind::input);
    EXPECT_EQ(d[0].caption, "Subfile");
    EXPECT_EQ(d[0].text, "Number of the subfile:");
    // The record holds the value the box opened with, not the 42 that was answered.
    EXPECT_EQ(d[0].value, "1");
    EXPECT_TRUE(d[0].confirmed);
    EXPECT_FALSE(d[1].confirmed);
}

TEST_F(host_test, an_answer_of_the_wrong_kind_is_reported)
{
    // A colour cannot answer a text box. The mismatch throws instead of counting as Cancel, so a
    // script that is out of step with the dialogs shows up at once.
    host().script_color(colors::red);
    EXPECT_THROW(input_box("a", "b", "c"), std::logic_error);
}

TEST(file_filter, splits_names_and_patterns)
{
    // The text splits at "|" into names and patterns in turn, and ";" separates the patterns of
    // one entry. The seven parts here make three pairs, and the last name is dropped because no
    // pattern follows it.
    const auto f = parse_file_filter("ZENTO 98 object|*.z98|All files|*.*|Spectra|*.std;*.xy|Dangling");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].name, "ZENTO 98 object");
    EXPECT_EQ(f[0].patterns, (std::vector<std::string>{"*.z98"}));
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_EQ(f[2].patterns, (std::vector<std::string>{"*.std", "*.xy"}));
    EXPECT_TRUE(parse_file_filter("").empty());
}

TEST_F(host_test, file_dialogs_record_their_setup_and_add_the_default_extension)
{
    open_dialog open;
    open.title = "Load configuration from";
    open.filter = "ZENTO 98 object|*.z98|All files|*.*";
    open.default_ext = "z98";
    open.file_name = "start.z98";

    // One answer for each of the three runs below. The typed name has no extension and gets .z98,
    // Cancel leaves file_name alone, and OK accepts the current name without adding the extension
    // a second time.
    host().script_text("/data/layer");
    host().script_cancel();
    host().script_ok();
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.file_name, "/data/layer.z98");
    EXPECT_EQ(open.files, (std::vector<std::string>{"/data/layer.z98"}));
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.file_name, "/data/layer.z98");
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.file_name, "/data/layer.z98");

    const auto d = host().dialogs();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, dialog_kind::open_file);
    EXPECT_EQ(d[0].caption, "Load configuration from");
    EXPECT_EQ(d[0].text, "ZENTO 98 object|*.z98|All files|*.*");
    // The value recorded is the name proposed before the first run, not the one chosen in it.
    EXPECT_EQ(d[0].value, "start.z98");

    save_dialog save;
    save.filter = "Windows metafile|*.wmf|Galactic SPC|*.spc";
    // The answer also carries the chosen filter. Filters are counted from 1, so 2 is the second of
    // the two entries.
    host().script_file("/tmp/out.spc", 2);
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.filter_index, 2);
    host().script_cancel();
    save.filter_index = 1;
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(save.filter_index, 1);
    // The default extension may be written as a mask: the star is dropped, and picture becomes
    // picture.wmf. A name that already has another extension, such as picture.emf, keeps it.
    save.default_ext = "*.wmf";
    host().script_text("picture");
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.file_name, "picture.wmf");
    host().script_text("picture.emf");
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.file_name, "picture.emf");
}

TEST_F(host_test, multi_select_returns_every_file)
{
    open_dialog open;
    host().script_files({"a.std", "b.std"});
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.files, (std::vector<std::string>{"a.std"})); // single selection keeps the first
    open.allow_multi_select = true;
    host().script_files({"a.std", "b.std"});
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.files, (std::vector<std::string>{"a.std", "b.std"}));
    // With several files selected, file_name is the first of them.
    EXPECT_EQ(open.file_name, "a.std");
}

TEST_F(host_test, saving_over_an_existing_file_asks_first_when_told_to)
{
    const std::filesystem::path existing =
        std::filesystem::temp_directory_path() / "zento_overwrite_test.z98";
    // The question depends on what is on the disk, so the file has to exist before the dialog
    // runs.
    std::ofstream(existing) << "x";
    save_dialog save;
    save.title = "Save configuration to";
    save.overwrite_prompt = true;
    // Each run uses a path and then a reply to the question. After No, execute returns false and
    // does not open the dialog again, or it would take the path meant for the second run.
    host().script_text(existing.string());
    host().script_answer(message_answer::no);
    host().script_text(existing.string());
    host().script_answer(message_answer::yes);
    EXPECT_FALSE(save.execute());
    EXPECT_TRUE(save.execute());
    const auto m = host().messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, existing.string() + " already exists.\nDo you want to replace it?");
    std::filesystem::remove(existing);
}

TEST_F(host_test, colour_dialog_starts_from_its_preset_and_keeps_it_on_cancel)
{
    color_dialog d;
    d.colour = rgb(1, 2, 3);
    EXPECT_FALSE(d.execute());
    EXPECT_EQ(d.colour, rgb(1, 2, 3));
    host().script_color(colors::blue);
    EXPECT_TRUE(d.execute());
    EXPECT_EQ(d.colour, colors::blue);
    // The record of the first run shows the preset, with red as the first pair of digits.
    EXPECT_EQ(host().dialogs()[0].value, "#010203");
    // Red is in the lowest byte and blue in the third, so the number reads in the reverse order of
    // the arguments.
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x00563412u);
}

TEST_F(host_test, print_dialogs_and_the_default_printer)
{
    print_dialog print;
    printer_setup_dialog setup;
    // The only queued answer goes to the print dialog, so the setup dialog after it is cancelled.
    host().script_ok();
    EXPECT_TRUE(print.execute());
    EXPECT_FALSE(setup.execute());
    EXPECT_EQ(current_printer().name(), "PDF file");
    EXPECT_DOUBLE_EQ(current_printer().paper_width_mm(), 210);
    EXPECT_DOUBLE_EQ(current_printer().paper_height_mm(), 297);
    // The page in dots fits the paper at 300 dots per inch: 210 / 25.4 * 300 is about 2480 and 297
    // / 25.4 * 300 about 3508.
    EXPECT_EQ(current_printer().page_size(), (size{2480, 3508}));
    EXPECT_EQ(host().dialogs()[1].kind, dialog_kind::printer_setup);
}

TEST_F(host_test, directory_selection)
{
    std::string dir = "/opt/zento/database";
    host().script_text("/home/user/db");
    EXPECT_TRUE(select_directory("Select database directory", "", dir));
    EXPECT_EQ(dir, "/home/user/db");
    EXPECT_FALSE(select_directory("Select database directory", "", dir));
    EXPECT_EQ(dir, "/home/user/db");
    // dir is both the proposal and the result, so the second dialog starts from the folder chosen
    // in the first.
    EXPECT_EQ(host().dialogs()[1].value, "/home/user/db");
}

TEST_F(host_test, a_list_choice_gives_the_picked_item_on_ok_and_keeps_the_index_on_cancel)
{
    const std::vector<std::string> items{"a | 1", "b | 2", "c | 3"};
    int index = 1;
    // Choices are counted from 0, so 2 picks "c | 3".
    host().script_choice(2);
    EXPECT_TRUE(choose_item("Pick", "Select a line:", items, index));
    EXPECT_EQ(index, 2);
    host().script_ok(); // OK on the proposed item
    EXPECT_TRUE(choose_item("Pick", "Select a line:", items, index));
    EXPECT_EQ(index, 2);
    host().script_cancel();
    EXPECT_FALSE(choose_item("Pick", "Select a line:", items, index));
    EXPECT_FALSE(choose_item("Pick", "Select a line:", items, index)); // unscripted: Cancel
    EXPECT_EQ(index, 2);
    // With three items the last valid index is 2. The answer 7 is used up, but the call fails and
    // index stays as it was.
    host().script_choice(7); // an answer outside the list is no choice
    EXPECT_FALSE(choose_item("Pick", "Select a line:", items, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(choose_item("Pick", "Select a line:", {}, index)); // nothing to choose: no dialog

    const auto d = host().dialogs();
    // Six calls leave five records, because the call with the empty list opens no dialog.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].kind, dialog_kind::choice);
    EXPECT_EQ(d[0].caption, "Pick");
    EXPECT_EQ(d[0].text, "Select a line:");
    // For a choice the record holds the picked item: the dialog opened on "b | 2". An input box
    // records its proposal instead.
    EXPECT_EQ(d[0].value, "c | 3");
    EXPECT_TRUE(d[0].confirmed);
    EXPECT_FALSE(d[2].confirmed);
    host().script_text("x");
    EXPECT_THROW(choose_item("Pick", "Select a line:", items, index), std::logic_error);
}

TEST_F(host_test, cursor_and_clipboard_state)
{
    {
        // The inner block ends the life of busy, and its destructor brings the arrow back.
        hourglass busy;
        EXPECT_EQ(host().cursor(), cursor_shape::hourglass);
    }
    EXPECT_EQ(host().cursor(), cursor_shape::arrow);
    EXPECT_EQ(clipboard_text(), std::nullopt);
    clipboard_set_text("1\t2\n");
    EXPECT_EQ(clipboard_text(), "1\t2\n");
    // A picture replaces what the clipboard held, so the text set before is gone.
    clipboard_set_picture({"<svg/>", {0x89, 'P', 'N', 'G'}});
    EXPECT_EQ(clipboard_text(), std::nullopt);
    ASSERT_TRUE(host().clipboard_picture_data());
    EXPECT_EQ(host().clipboard_picture_data()->svg, "<svg/>");
    EXPECT_NE(system_color_value(system_color::button_face), colors::silver);
    // This is the size the host starts with. A test that changes it has to put it back, or this
    // check depends on the order of the tests.
    EXPECT_EQ(screen_size(), (size{1280, 1024}));
}

} // namespace
