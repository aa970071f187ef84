// The options dialog of the U-value quantities: what it shows of the quantity and what OK takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user_input.h"
#include "quantities/glazing/g_value.h"
#include "quantities/glazing/u_value.h"
#include "quantities/quantity_fixture.h"
#include "quantities/u_options/u_parameter_dialog.h"

namespace {

using namespace quantities;

// The quantity and the dialog are new for each test, so the changes one test makes to fields or
// layout do not reach the next.
class UOptions : public zento_test::quantity_test
{
  protected:
    u quantity;
    Tu_parameter_dialog dialog;
};

TEST_F(UOptions, ShowsTheQuantity)
{
    quantity.emissivity = {0.837f, 0.04f, 0.5f, 1.0f};
    // Set and cleared flags are mixed so that both states of a box and its edit are checked in one
    // filling.
    quantity.compute_emissivity = {1, 0, 0, 1};
    // The order is that of the labels and not of the glazing from outside to inside: first panes 1
    // to 3, then gaps 1 and 2.
    quantity.layer_texts = {"Glass  (4.0 mm)", "Glass  (6.0 mm)", "Glass  (3.0 mm)", "Air  (12.0 mm)",
                            "Argon  (16.0 mm)"};
    dialog.fill(quantity);
    EXPECT_EQ(dialog.caption(), "Options for U computation");
    EXPECT_EQ(dialog.outside_label->caption(), "Temperature outside: 275.5 K");
    EXPECT_EQ(dialog.inside_label->caption(), "Temperature inside: 290.5 K");
    const char* texts[4] = {"    0.8370", "    0.0400", "    0.5000", "    1.0000"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(dialog.emissivity_edits[k]->text(), texts[k]) << k;
        EXPECT_EQ(dialog.compute_boxes[k]->checked(), quantity.compute_emissivity[k] != 0) << k;
        // A ticked box disables its edit.
        EXPECT_EQ(dialog.emissivity_edits[k]->enabled(), quantity.compute_emissivity[k] == 0) << k;
        EXPECT_EQ(dialog.compute_boxes[k]->caption(), "Compute");
    }
    EXPECT_EQ(dialog.pane1->caption(), "Glass  (4.0 mm)");
    EXPECT_EQ(dialog.pane2->caption(), "Glass  (6.0 mm)");
    EXPECT_EQ(dialog.pane3->caption(), "Glass  (3.0 mm)");
    EXPECT_EQ(dialog.gap1->caption(), "Air  (12.0 mm)");
    EXPECT_EQ(dialog.gap2->caption(), "Argon  (16.0 mm)");
    // The g-values' computation leaves the pane count at 0: every panel is shown.
    EXPECT_TRUE(dialog.gap2->visible());
    EXPECT_TRUE(dialog.pane3->visible());

    // This quantity has 10 K between outside and inside instead of 15 K, around the same mean of
    // 283 K. Filling the same dialog again must replace the temperatures of the first quantity.
    u_10deg cooler;
    dialog.fill(cooler);
    EXPECT_EQ(dialog.outside_label->caption(), "Temperature outside: 278.0 K");
    EXPECT_EQ(dialog.inside_label->caption(), "Temperature inside: 288.0 K");
}

TEST_F(UOptions, ComputeBoxesSwitchTheirEdits)
{
    dialog.fill(quantity);
    dialog.show();
    for (std::size_t k = 0; k < 4; ++k) {
        // The boxes start ticked, as the quantity's default flags are set. The first toggle
        // therefore frees the edit and the second locks it again.
        ASSERT_TRUE(platform::toggle(*dialog.compute_boxes[k]));
        EXPECT_TRUE(dialog.emissivity_edits[k]->enabled()) << k;
        ASSERT_TRUE(platform::toggle(*dialog.compute_boxes[k]));
        EXPECT_FALSE(dialog.emissivity_edits[k]->enabled()) << k;
    }
}

TEST_F(UOptions, DoubleGlazingHidesGap2AndPane3)
{
    Tu_parameter_dialog triple;
    // The count includes the gaps: 5 stands for three panes and two gaps, 3 for two panes and one
    // gap. The triple dialog serves as the measure for how far the double one shrinks.
    quantity.pane_count = 5;
    triple.fill(quantity);
    quantity.pane_count = 3;
    dialog.fill(quantity);
    EXPECT_FALSE(dialog.gap2->visible());
    EXPECT_FALSE(dialog.pane3->visible());
    EXPECT_TRUE(dialog.gap1->visible());
    EXPECT_TRUE(triple.gap2->visible());
    EXPECT_EQ(triple.height() - dialog.height(), 129);
    EXPECT_EQ(triple.OKBtn->top() - dialog.OKBtn->top(), 129);
    EXPECT_EQ(triple.CancelBtn->top() - dialog.CancelBtn->top(), 129);
    EXPECT_EQ(triple.inside_label->top() - dialog.inside_label->top(), 129);
    // The inside temperature stays below pane 2.
    EXPECT_GE(dialog.inside_label->top(), dialog.pane2->top() + dialog.pane2->height());
    // Filling again does not move anything further.
    dialog.fill(quantity);
    // A second filling must not subtract the height again; the difference would then be 258
    // instead of 129.
    EXPECT_EQ(triple.height() - dialog.height(), 129);
}

TEST_F(UOptions, OkTakesFlagsAndNumbers)
{
    quantity.compute_emissivity = {1, 1, 1, 1};
    // The script acts in place of the user while the dialog runs modally, and its return value is
    // the dialog's result. The cast to a reference throws if some other form is opened.
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<Tu_parameter_dialog&>(f);
        platform::toggle(*d.compute_boxes[0]);
        platform::type_text(*d.emissivity_edits[0], " 0.04 ");
        platform::toggle(*d.compute_boxes[1]);
        // The box is unticked and the text is no number. OK takes the flag, keeps the old
        // emissivity and names the entry counted from 1, so index 1 is epsilon 2.
        platform::type_text(*d.emissivity_edits[1], "abc");
        platform::toggle(*d.compute_boxes[3]);
        platform::type_text(*d.emissivity_edits[3], "0.2");
        return platform::mr::ok;
    });
    run_u_parameter_dialog(quantity);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in value for epsilon 2!\nTry again."});
    EXPECT_EQ(quantity.emissivity[0], 0.04f);
    EXPECT_EQ(quantity.emissivity[1], 0.837f); // kept
    EXPECT_EQ(quantity.emissivity[2], 0.837f);
    // The entry after the bad one is still taken: the numbers are accepted one by one, not
    // together.
    EXPECT_EQ(quantity.emissivity[3], 0.2f);
    EXPECT_EQ(quantity.compute_emissivity, (std::array<std::uint8_t, 4>{0, 0, 1, 0}));
    const auto records = host().dialogs();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().caption, "Options for U computation");
}

TEST_F(UOptions, CancelChangesNothing)
{
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<Tu_parameter_dialog&>(f);
        platform::toggle(*d.compute_boxes[2]);
        platform::type_text(*d.emissivity_edits[2], "0.1");
        return platform::mr::cancel;
    });
    // A g-value quantity goes through the same dialog function, so its emissivities and flags
    // follow the same rules.
    g_en410 g;
    run_u_parameter_dialog(g);
    EXPECT_EQ(g.emissivity[2], 0.837f);
    EXPECT_EQ(g.compute_emissivity[2], 1);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(UOptions, TheDialogIsCentredOnTheScreen)
{
    Tu_parameter_dialog dialog;
    dialog.show();
    // The host's screen measures 1280 by 1024, and the halves are whole-number divisions, so an
    // odd remainder is cut in the same way on both sides of the comparison.
    EXPECT_EQ(dialog.left(), (1280 - dialog.width()) / 2);
    EXPECT_EQ(dialog.top(), (1024 - dialog.height()) / 2);
}

} // namespace
