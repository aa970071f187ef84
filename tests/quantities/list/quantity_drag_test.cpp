// Rows dragged from the integral-quantity list: onto a view page, onto the user-function list and onto
// the main window's picture.
#include <gtest/gtest.h>

#include "application/functions/function_list.h"
#include "application/main_window/main_window_fixture.h"
#include "platform/user_input.h"
#include "quantities/list/quantity_drag.h"
#include "quantity_list_fixture.h"
#include "views/objects/int_quant_view.h"
#include "views/pages/main_window_views.h"
#include "views/pages/view_page.h"
#include "views/pages/views_list.h"

namespace {

using namespace quantities;

// Checks what a press on a row of the quantity list puts into a drag and what different drop
// targets make of it. The fixture turns the press into drag data, and the tests pass that data to
// the grid of a page or of the function list. The last test builds a whole main window instead and
// drops on its picture, where the drop point also decides the position of the new view.
class QuantityDrag : public zento_test::quantity_list_test
{
  protected:
    /// A left press on a row of the list: the drag it starts.
    platform::drag_data drag_from_row(int row)
    {
        // A drag left from an earlier call would satisfy the check below, so it is cleared before
        // the press.
        host().clear_drag();
        quantities.show();
        platform::mouse_down_on_cell(*quantities.grid, platform::mouse_button::left, platform::ss::none, 2, row);
        EXPECT_TRUE(host().pending_drag());
        // EXPECT_TRUE does not stop the test, so a missing drag yields empty data instead of
        // dereferencing nothing.
        return host().pending_drag() ? *host().pending_drag() : platform::drag_data{};
    }
};

TEST_F(QuantityDrag, OntoAPageANewViewShowsTheQuantity)
{
    spectrum_named("Glass");
    integral_quantity& q = add("g");
    views::TView_list page;
    page.show();
    ASSERT_TRUE(platform::drop_on(*page.grid, drag_from_row(1), 5, 5));
    ASSERT_EQ(page.item_count(), 1);
    auto* view = dynamic_cast<views::int_quant_view*>(page.element(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->quantity, &q);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(QuantityDrag, OntoAPageWithoutAQuantityRowTheNewViewStaysEmpty)
{
    views::TView_list page;
    page.show();
    // No quantity was added, so row 1 is an empty row. It still starts a drag and the drop still
    // creates a view, but one without a quantity and with one message.
    ASSERT_TRUE(platform::drop_on(*page.grid, drag_from_row(1), 5, 5));
    ASSERT_EQ(page.item_count(), 1);
    EXPECT_EQ(dynamic_cast<views::int_quant_view&>(*page.element(0)).quantity, nullptr);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"New object of type Integral quantity view not found!"}));
}

TEST_F(QuantityDrag, OntoTheFunctionListARequestOfTheQuantity)
{
    spectrum_named("Glass");
    integral_quantity& q = add("Light transmittance (D65)");
    application::Tfunction_list functions;
    functions.show();
    ASSERT_TRUE(platform::drop_on(*functions.grid, drag_from_row(1), 5, 5));
    // The nickname replaces the key in the next request, and source 1 turns "simulation" into
    // "experiment". The function dropped earlier keeps its text.
    q.nickname = "LT";
    q.source = 1;
    ASSERT_TRUE(platform::drop_on(*functions.grid, drag_from_row(1), 5, 5));
    ASSERT_EQ(functions.item_count(), 2);
    EXPECT_EQ(functions.function(1)->text, "Light transmittance (D65)(Glass,simulation)");
    EXPECT_EQ(functions.function(2)->text, "LT(Glass,experiment)");
    // The request is one the list answers.
    q.value = 0.75f;
    float value = 0;
    // The request is passed in two parts: the name before the parenthesis and the arguments inside
    // it.
    EXPECT_TRUE(quantities.evaluate_string("LT", "Glass,experiment", value));
    EXPECT_EQ(value, 0.75f);

    // An empty row carries no request.
    quantities.clear();
    ASSERT_TRUE(platform::drop_on(*functions.grid, drag_from_row(1), 5, 5));
    EXPECT_EQ(functions.item_count(), 2);
}

class QuantityDragOntoPicture : public zento_test::main_window_test
{
};

TEST_F(QuantityDragOntoPicture, TheMainWindowPlacesANewViewAtTheDropPoint)
{
    application::main_window_parts_registry registry = parts.registry();
    views::register_view_parts(registry);
    application::register_command_parts(registry);
    main = std::make_unique<application::TZENTO_98_main>(registry, application::start_options{{}, folder.path()});
    application::TZENTO_98_main& m = *main;
    auto& v = dynamic_cast<views::Tviews_list&>(*m.views);
    // The drop needs a current page, so one is created and its row selected first.
    v.new_item({});
    v.set_current_row(1);
    m.show();
    // The width sets the scale of the drop: 80 / 800 is a tenth, and the expected left of 1000 is
    // a tenth of 10000.
    m.set_client_size(800, 600);
    m.Onresize();
    m.view_update();

    Tint_quant_list quantities(&m);
    quantities.spectra_list = m.spectra.get();
    quantities.new_item("g");
    quantities.show();
    platform::mouse_down_on_cell(*quantities.grid, platform::mouse_button::left, platform::ss::none, 2, 1);
    ASSERT_TRUE(host().pending_drag());
    ASSERT_TRUE(platform::drop_on(*m.Image1, *host().pending_drag(), 80, 60));
    views::TView_list& page = *v.current_page();
    ASSERT_EQ(page.item_count(), 1);
    auto& view = dynamic_cast<views::int_quant_view&>(*page.element(0));
    EXPECT_EQ(view.quantity, quantities.quantity(0));
    EXPECT_EQ(view.left, 1000); // 80 of 800 pixels
    // Other drags leave the picture alone.
    EXPECT_TRUE(platform::drop_on(*m.Image1, platform::drag_data::of_files({"x"}), 80, 60));
    // The file drop also returned true, so that result alone does not mean that a view was made.
    EXPECT_EQ(page.item_count(), 1);
}

} // namespace
