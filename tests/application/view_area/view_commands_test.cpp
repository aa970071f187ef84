// Page switching, the selected graph's controls, the view items of the Actions menu and the outputs
// of the current page.
#include <gtest/gtest.h>

#include "application/commands/command_fixture.h"
#include "application/view_area/picture_output.h"
#include "application/view_area/view_commands.h"
#include "application/view_area/view_list_double.h"
#include "framework/objects/print_page.h"
#include "platform/recording_printer.h"

namespace {
using texts = std::vector<std::string>;

// Connects the view commands to real sliders and a label, while the pages are played by the
// recording list. Redraws go into that same list, so their place among the other calls can be
// checked.
class view_commands_test : public zento_test::command_test
{
  protected:
    void SetUp() override
    {
        command_test::SetUp();
        name.set_caption("Graph 1");
        // The rest positions, 100 for both scales and 50 for both moves, to which the sliders must
        // have returned at the end of the slider test.
        x_scale.set_position(100);
        x_move.set_position(50);
        y_scale.set_position(100);
        y_move.set_position(50);
    }
    zento_test::view_list_double views;
    platform::label name;
    platform::scroll_bar x_scale, x_move, y_scale, y_move;
    application::view_commands commands{views, {&name, &x_scale, &x_move, &y_scale, &y_move}, [this] {
                                            views.calls.push_back("update_plot");
                                        }};
};

TEST_F(view_commands_test, next_and_previous_page_wrap_around)
{
    // The switch wraps at both ends: of three pages, next from 3 gives 1 and previous from 1 gives
    // 3. A single page wraps to itself and is still redrawn. Rows outside 1 to the page count,
    // such as 0 or 4 of 3, and an empty list must do nothing.
    struct switch_case
    {
        int pages, row;
        bool next;
        int expected_row; ///< 0: nothing happens
    };
    const switch_case cases[] = {
        {3, 1, true, 2}, {3, 3, true, 1}, {3, 1, false, 3}, {3, 2, false, 1}, {1, 1, true, 1},
        {3, 0, true, 0}, {3, 4, true, 0}, {0, 0, false, 0}, {3, 4, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, row " + std::to_string(c.row) +
                     (c.next ? " next" : " previous"));
        views.pages = c.pages;
        views.row = c.row;
        views.calls.clear();
        // A switch empties the caption, so it is set anew to make the next case's result visible.
        name.set_caption("Graph 1");
        c.next ? commands.show_next_view() : commands.show_previous_view();
        if (c.expected_row == 0) {
            EXPECT_TRUE(views.calls.empty());
            EXPECT_EQ(name.caption(), "Graph 1");
        } else {
            // The order matters: the row changes before the redraw, which would otherwise show the
            // old page, and the first field is selected last.
            EXPECT_EQ(views.calls,
                      (texts{"row " + std::to_string(c.expected_row), "update_plot", "select_first_field"}));
            // The graph named there belonged to the page just left.
            EXPECT_EQ(name.caption(), "");
        }
    }
}

TEST_F(view_commands_test, selected_graph_controls)
{
    // One scale and one move leave their rest positions, so the logged numbers prove that the
    // values are read before they are reset and passed as x scale, x move, y scale, y move.
    x_scale.set_position(80);
    y_move.set_position(30);
    commands.rescale_selected_field_view();
    commands.restore_button_click();
    commands.edit_button_click();
    commands.auto_button_click();
    // The three buttons differ only in the action number they pass on: restore 3, edit 2, auto 1.
    // Each is followed by a redraw.
    EXPECT_EQ(views.calls,
              (texts{"rescale Graph 1 80,50,100,30", "update_plot", "modify Graph 1 3", "update_plot",
                     "modify Graph 1 2", "update_plot", "modify Graph 1 1", "update_plot"}));
    EXPECT_EQ(x_scale.position(), 100);
    EXPECT_EQ(y_scale.position(), 100);
    EXPECT_EQ(x_move.position(), 50);
    EXPECT_EQ(y_move.position(), 50);
}

TEST_F(view_commands_test, actions_menu_view_items)
{
    commands.edit_current_view();
    commands.autoscale_view_graphs();
    commands.create_view_of_spectra();
    commands.create_view_of_optical_constants();
    commands.add_to_view("Text view");
    commands.add_to_view("Workbook graph (columns)");
    // The new views select a first field and do not redraw. Adding a text view redraws, while
    // adding the workbook graph leaves no redraw behind it.
    EXPECT_EQ(views.calls,
              (texts{"edit_current_view", "autoscale_fields", "update_plot", "create spectra view",
                     "select_first_field", "create optical constants view", "select_first_field",
                     "add Text view", "update_plot", "add Workbook graph (columns)"}));
}

class picture_output_test : public zento_test::command_test
{
  protected:
    // The page size is global to the process, so it is put back for the tests that follow.
    void TearDown() override
    {
        framework::set_page_size(297, 210);
        command_test::TearDown();
    }
    zento_test::view_list_double views;
};

TEST_F(picture_output_test, printing_checks_the_paper_and_draws_the_page_on_it)
{
    auto& printer = host().test_printer();
    framework::set_page_size(297, 210);

    // Without a page the refusal comes first; no answer is queued for a printer dialog here.
    views.pages = 0;
    application::print_view_page(views, "ZENTO");
    EXPECT_EQ(message_texts(), (texts{"No view defined yet - nothing to print!"}));

    views.pages = 1;
    host().clear_messages();
    // This paper does not match 297 x 210 either way round, so even a confirmed dialog must end in
    // the message with nothing drawn.
    printer.configure(215.9, 279.4);
    host().script_ok();
    application::print_view_page(views, "ZENTO");
    EXPECT_EQ(message_texts(),
              (texts{"Printer paper dimensions different from ZENTO paper dimensions! Do printer setup!"}));
    EXPECT_TRUE(views.calls.empty());

    // The page's own paper upright is turned to the page's orientation and prints.
    host().clear_messages();
    printer.configure(210, 297);
    host().script_ok();
    application::print_view_page(views, "ZENTO");
    EXPECT_TRUE(message_texts().empty());
    // Width and height have changed places: 210 x 297 became 297 x 210.
    EXPECT_EQ(printer.paper_width_mm(), 297);
    EXPECT_EQ(printer.paper_height_mm(), 210);
    ASSERT_EQ(views.calls.size(), 1u);
    views.calls.clear();

    host().clear_messages();
    printer.configure(297, 210);
    // The paper fits this time, so the cancelled dialog is the only reason left for not drawing.
    host().script_cancel();
    application::print_view_page(views, "ZENTO");
    EXPECT_TRUE(views.calls.empty());

    // The upright paper above has already printed a job, so only the difference is checked.
    const int jobs_before = printer.jobs_done();
    host().script_ok();
    application::print_view_page(views, "ZENTO");
    EXPECT_TRUE(message_texts().empty());
    const platform::size page = printer.page_size();
    // The double logs the view scales times its 10000 units, so this equality means that the page
    // fills the printer's page exactly.
    EXPECT_EQ(views.calls, (texts{"draw " + std::to_string(page.width) + "," + std::to_string(page.height)}));
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.jobs_done(), jobs_before + 1);
}

TEST_F(picture_output_test, metafiles_in_the_visible_size_and_ten_times_larger)
{
    views.pages = 0;
    application::write_view_metafiles(views, {400, 300}, scratch.path());
    EXPECT_FALSE(std::filesystem::exists(scratch.file("klein.emf")));
    views.pages = 2;
    application::write_view_metafiles(views, {400, 300}, scratch.path());
    // For 400 x 300 the scales are 0.04 and 0.03, as 10000 x 0.04 = 400; the second file is drawn
    // with scales ten times larger.
    EXPECT_EQ(views.calls, (texts{"draw 400,300", "draw 4000,3000"}));
    EXPECT_TRUE(std::filesystem::exists(scratch.file("klein.emf")));
    EXPECT_TRUE(std::filesystem::exists(scratch.file("gross.emf")));
}

} // namespace
