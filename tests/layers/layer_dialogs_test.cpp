// The two dialogs that edit layer parameters: "Incoherence" of an incoherent layer and "Formula
// parameters" of a gradient definition, each answered as a user would.
#include <gtest/gtest.h>

#include "framework/fitting/gradient_parameter_dialog.h"
#include "layer_fixture.h"
#include "layers/dialogs/incoherence_dialog.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/thick_layer.h"
#include "layers/rows/thin_film.h"
#include "platform/user_input.h"

namespace {

// Plays the user in modal dialogs. A test first queues a function with script_modal, then triggers
// the dialog; the function receives the open form, checks it, types and clicks, and returns the
// modal result. The layer or definition is checked after the dialog has closed. Scripts must be
// queued before the call that opens the form, one for each time it is shown.
class layer_dialogs : public zento_test::layer_test
{
};

TEST_F(layer_dialogs, IncoherenceTakesTheOrdersThatAreNumbersOfZeroOrMore)
{
    layers::thick_layer slab;
    // Starts as true so that the check after edit() fails if the script never ran.
    bool enabled_while_all = true;
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<layers::TIncoherence&>(f);
        EXPECT_EQ(d.caption(), "Incoherence");
        EXPECT_TRUE(d.all_orders_box->checked());
        EXPECT_EQ(d.order_editors[3]->text(), "  1.000000");
        enabled_while_all = d.order_editors[0]->enabled();
        // Unticking the box comes before typing, because the order editors are disabled while all
        // orders are taken.
        platform::toggle(*d.all_orders_box);
        platform::type_text(*d.order_editors[0], "0.5");
        platform::type_text(*d.order_editors[2], "-1");
        platform::type_text(*d.order_editors[4], "many");
        platform::click(*d.OKBtn);
        return d.modal_result();
    });
    slab.edit();
    EXPECT_FALSE(enabled_while_all);
    EXPECT_EQ(slab.all_orders, 0);
    EXPECT_EQ(slab.order_strengths[0], 0.5f);
    // Orders 2 and 4 keep their old 1.0: a refused entry costs one message each but does not hold
    // back the valid 0.5 of order 0.
    EXPECT_EQ(slab.order_strengths[2], 1.0f);
    EXPECT_EQ(slab.order_strengths[4], 1.0f);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Error with the expression -1", "Error with the expression many"}));
}

TEST_F(layer_dialogs, IncoherenceCancelledChangesNothing)
{
    layers::simple_layer layer;
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<layers::TIncoherence&>(f);
        platform::toggle(*d.all_orders_box);
        EXPECT_TRUE(d.order_editors[6]->enabled());
        platform::type_text(*d.order_editors[1], "0.25");
        platform::click(*d.CancelBtn);
        return d.modal_result();
    });
    layer.edit();
    // The box was toggled in the dialog, yet the layer still has 1: the dialog's state reaches the
    // layer on OK, not on Cancel.
    EXPECT_EQ(layer.all_orders, 1);
    EXPECT_EQ(layer.order_strengths[1], 1.0f);
    // A thin film has no editor.
    layers::thin_film film;
    // No script is queued for this call, since no dialog may open.
    film.edit();
    EXPECT_EQ(host().pending_answers(), 0u);
}

TEST_F(layer_dialogs, FormulaParametersAreShownAgainWhileAValueIsNoNumber)
{
    layers::concentration_gradient gradient;
    auto& definition = *gradient.definition;
    definition.constants[0] = 0.25f;
    int shown = 0;
    // The first showing enters a value that is no number and still clicks OK, which must bring up
    // the second one.
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<framework::Tgradient_parameter_dialog&>(f);
        ++shown;
        EXPECT_EQ(d.caption(), "Formula parameters");
        EXPECT_EQ(d.value_editors[0]->text(), "    0.250000");
        EXPECT_EQ(d.name_editors[5]->text(), "Noname");
        platform::type_text(*d.value_editors[1], "two");
        platform::type_text(*d.name_editors[1], "Depth of the profile, a very long name");
        platform::click(*d.ok_button);
        return d.modal_result();
    });
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<framework::Tgradient_parameter_dialog&>(f);
        ++shown;
        // The rejected text is still there to be corrected, rather than the stored value.
        EXPECT_EQ(d.value_editors[1]->text(), "two");
        platform::type_text(*d.value_editors[1], "2");
        platform::click(*d.ok_button);
        return d.modal_result();
    });
    ASSERT_TRUE(platform::click_menu(definition, {"Parameters"}));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(definition.constants[0], 0.25f);
    EXPECT_EQ(definition.constants[1], 2.0f);
    // The name is cut to 30 characters.
    EXPECT_EQ(definition.names[1], "Depth of the profile, a very l");
    std::string name;
    // Parameter 3 is constants[1], because the thickness comes first as number 1.
    gradient.name_of_fit_parameter(3, name);
    EXPECT_EQ(name, "Stack 1 Layer  1: Depth of the profile, a very l");
}

TEST_F(layer_dialogs, FormulaParametersCancelledChangeNothing)
{
    layers::Tgradient_definition definition;
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<framework::Tgradient_parameter_dialog&>(f);
        platform::type_text(*d.value_editors[0], "5");
        platform::click(*d.cancel_button);
        return d.modal_result();
    });
    // Cancelling is reported as false, and the typed 5 is dropped.
    EXPECT_FALSE(definition.edit_parameters());
    EXPECT_EQ(definition.constants[0], 0.0f);
}

} // namespace
