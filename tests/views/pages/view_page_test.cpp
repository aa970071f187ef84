// A page on a test main window: the topmost element gets the mouse, clicks recalculate, lookups by
// name pass over other classes, and the pages built from the spectra.
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "views/pages/views_list.h"
#include "views/plot/field_view.h"
#include "views/plot/workbook_graph.h"
#include "views/text/text_view.h"
#include "views/view_fixture.h"

namespace {

/// An element that records what the page asks of it.
class probe_view : public views::generic_view
{
  public:
    // The base class is told a known type name, though the object is no real text view; it can be
    // found by name but is not of the class a text lookup expects.
    explicit probe_view(std::string n) : generic_view("Text view") { name = std::move(n); }
    void draw(platform::canvas&, const views::view_scales&) override { calls.push_back("draw"); }
    void edit() override { calls.push_back("edit"); }
    void paste_action() override { calls.push_back("paste"); }
    void object_click(int, int, const views::view_scales&) override { calls.push_back("click"); }
    // Only the first argument is recorded, enough to see that the call arrived with its values.
    void rescale(int a, int, int, int) override { calls.push_back("rescale " + std::to_string(a)); }
    std::vector<std::string> calls;
};

class view_pages : public views_test::views_test
{
  protected:
    void SetUp() override
    {
        // The base fixture comes first, then a page, then its selection: the tests reach the page
        // as the current one, which needs a selected row.
        views_test::SetUp();
        list.new_item({});
        list.grid->set_row(1);
        // A tenth of a pixel per unit, so an element at 2000 starts at pixel 200.
        list.set_scales({0.1f, 0.1f});
    }
    views::TView_list& page() { return *list.current_page(); }
    // Puts a probe straight into the page's items, since new_item makes only the types it knows.
    // The page owns the probe; the reference stays valid while the element is on the page. The
    // last one added lies on top.
    probe_view& add_probe(const std::string& name, int left, int top)
    {
        auto made = std::make_unique<probe_view>(name);
        probe_view& p = *made;
        p.left = left;
        p.top = top;
        p.owner = &host_double;
        page().items.push_back(std::move(made));
        return p;
    }
    views::Tviews_list list{nullptr, &host_double};
};

TEST_F(view_pages, only_the_topmost_element_gets_the_mouse)
{
    probe_view& lower = add_probe("lower", 1000, 1000);
    probe_view& upper = add_probe("upper", 2000, 2000);
    // (250, 250) pixels lie in both; (150, 150) only in the lower one.
    list.edit_object_at(250, 250);
    list.paste_object_at(250, 250);
    list.object_click(250, 250);
    // Ten pixels to the right are 10 / 0.1 = 100 units, which moves the left from 2000 to 2100.
    list.shift_object(250, 250, 260, 250);
    EXPECT_EQ(upper.calls, (std::vector<std::string>{"edit", "paste", "click"}));
    EXPECT_EQ(upper.left, 2100);
    EXPECT_TRUE(lower.calls.empty());
    EXPECT_EQ(lower.left, 1000);
    list.size_object(150, 150, 200);
    // Only the lower element contains (150, 150), so it alone grows.
    EXPECT_EQ(lower.width, 3000);
    EXPECT_EQ(upper.width, 2000);
    // One set of updates for five mouse actions: the click causes it, in this order, while
    // editing, pasting, moving and sizing cause none.
    EXPECT_EQ(host_double.calls,
              (std::vector<std::string>{"update_fit_para_list", "update_data", "update_plot"}));
    EXPECT_EQ(host_double.object_name, "");

    host_double.calls.clear();
    // Pixel 5 is unit 50, outside both elements; a click on empty ground must not recalculate.
    list.object_click(5, 5);
    EXPECT_TRUE(host_double.calls.empty());
    // Without scales nothing is hit.
    list.set_scales({});
    list.object_click(250, 250);
    EXPECT_TRUE(host_double.calls.empty());
}

TEST_F(view_pages, a_click_while_fitting_recalculates_nothing_and_tells_once_per_fit)
{
    probe_view& p = add_probe("button", 0, 0);
    host_double.fit_running = true;
    for (int move = 0; move < 3; ++move)
        list.object_click(50, 50);
    // The element still gets its clicks during a fit; only the recalculation is held back.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"click", "click", "click"}));
    EXPECT_TRUE(host_double.calls.empty());
    // Three clicks, one message: dragging with the button down would otherwise bring up a message
    // for each move.
    EXPECT_EQ(message_texts(), (std::vector<std::string>{views::fit_running_message}));
    host_double.fit_running = false;
    // A click outside a fit recalculates and also makes the message due again for the next fit.
    list.object_click(50, 50);
    EXPECT_EQ(host_double.calls.size(), 3u);
    host_double.fit_running = true;
    list.object_click(50, 50);
    // The second message belongs to the second fit.
    EXPECT_EQ(message_texts().size(), 2u);
}

TEST_F(view_pages, lookups_by_name_pass_over_other_classes)
{
    // The label and the text view get the same name, so a lookup has to go by class as well.
    page().new_item("Label");
    page().new_item("Text view");
    for (int i = 0; i < 2; ++i)
        page().element(i)->name = "Result";
    list.set_label("Result", "d = 12 nm");
    EXPECT_EQ(static_cast<views::external_text_view*>(page().element(0))->display_text, "d = 12 nm");
    list.set_label("Nobody", "x");
    // An unknown name changes nothing and the earlier text stays.
    EXPECT_EQ(static_cast<views::external_text_view*>(page().element(0))->display_text, "d = 12 nm");

    probe_view& last = add_probe("Result", 0, 0);
    list.rescale("Result", 7, 0, 0, 0);
    // The probe is reached although two elements with the same name come before it.
    EXPECT_EQ(last.calls, (std::vector<std::string>{"rescale 7"}));
    list.paste("Result");
    // Pasting by name passes the probe over, so the earlier rescale stays its only entry.
    EXPECT_EQ(last.calls.size(), 1u);

    // The cursor read-out: a field view below a text view shows nothing.
    auto& source = host_double.add(host_double.spectra, "R");
    list.create_view_element("Field view", &source, 0, 0);
    auto& f = *page().element(page().item_count() - 1);
    EXPECT_EQ(f.name, "R");
    // 5000 units are 500 pixels, so the graph lies under the cursor at (100, 100).
    f.width = f.height = 5000;
    list.cursor(100, 100);
    EXPECT_EQ(host_double.cursor_positions.back().rfind("at ", 0), 0u);
    // Added last, this probe is on top at the cursor's position and hides the graph from the
    // read-out.
    add_probe("cover", 0, 0);
    list.cursor(100, 100);
    EXPECT_EQ(host_double.cursor_positions.back(), "");
    list.select_first_field();
    // Selecting goes by class, not by position under the mouse, so the covered graph is still
    // found.
    EXPECT_EQ(host_double.object_name, "R");
}

TEST_F(view_pages, unknown_types_warn_and_batch_graphs_need_the_main_window)
{
    // The separator from the list of types is no type and is refused like an unknown name.
    page().new_item(views::type_separator);
    page().new_item("Parameter dial");
    EXPECT_EQ(page().item_count(), 0);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "View controller warning: Object of type -------------------- could not be created!",
                  "View controller warning: Object of type Parameter dial could not be created!"}));
    host().clear_messages();
    views::TView_list orphan;
    // The element is made even without a main window; the missing workbook is told by a message.
    orphan.new_item("Batch control graph (columns)");
    ASSERT_EQ(orphan.item_count(), 1);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Error! ZENTO was not found as owner of this object."}));
    page().new_item("Batch control graph (rows)");
    // The refused types left no element behind, so the graph is at index 0.
    EXPECT_EQ(static_cast<views::workbook_graph*>(page().element(0))->workbook, &host_double.batch);
}

TEST_F(view_pages, a_view_of_spectra_is_a_grid_of_graphs)
{
    const struct
    {
        int spectra, width, height;
        // Left and top of each graph, filled row by row. The width is 9700 divided by the columns
        // and the height 10000 divided by the rows. Five spectra take three columns and two rows:
        // 9700 / 3 gives 3233, so the lefts are 300, 3533 and 6766, and the second row starts at
        // 5000.
        std::vector<std::pair<int, int>> places;
    } cases[] = {{0, 0, 0, {}},
                 {1, 9700, 10000, {{300, 0}}},
                 {5, 3233, 5000, {{300, 0}, {3533, 0}, {6766, 0}, {300, 5000}, {3533, 5000}}},
                 {7,
                  2425,
                  5000,
                  {{300, 0}, {2725, 0}, {5150, 0}, {7575, 0}, {300, 5000}, {2725, 5000}, {5150, 5000}}}};
    for (const auto& c : cases) {
        // A new list for each case, so that pages of the case before do not count.
        views::Tviews_list views{nullptr, &host_double};
        host_double.spectra.items.clear();
        host_double.calls.clear();
        for (int i = 0; i < c.spectra; ++i)
            host_double.add(host_double.spectra, "Spectrum " + std::to_string(i + 1));
        views.Createviewofspectra1Click();
        // The plot is updated once even when there are no spectra and no page is made.
        EXPECT_EQ(host_double.calls, (std::vector<std::string>{"update_plot"}));
        if (c.spectra == 0) {
            EXPECT_EQ(views.item_count(), 0);
            continue;
        }
        ASSERT_EQ(views.item_count(), 1);
        views::TView_list& p = *views.page(0);
        EXPECT_EQ(p.form::caption(), "Spectrum view");
        // Checked before the loop reads the elements and the expected places by index.
        ASSERT_EQ(p.item_count(), c.spectra);
        for (int i = 0; i < c.spectra; ++i) {
            auto* f = dynamic_cast<views::field_view*>(p.element(i));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->name, "Spectrum " + std::to_string(i + 1));
            EXPECT_EQ(f->width, c.width);
            EXPECT_EQ(f->height, c.height);
            EXPECT_EQ((std::pair<int, int>{f->left, f->top}), c.places[static_cast<std::size_t>(i)]) << i;
        }
    }
    // Two spectra stand side by side in one row, a case the table leaves out.
    EXPECT_EQ(views::graph_grid_of(2).rows, 1);
}

} // namespace
