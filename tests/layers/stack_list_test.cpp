// The list of layer stacks and the weighted stack list: the running index of rows, names, requests by
// name after a rename, the records, and deletions refused while a weighted entry uses a stack.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack_list/layer_list.h"
#include "layers/stack_list/layer_stack_list.h"
#include "platform/user_input.h"

namespace {

using layers::Tlayer_list;
using layers::Tlayer_stack_list;

/// The top of the owner chain: a stack goes only when no weighted entry uses it.
class owner_window : public framework::Tgeneric_zento_object
{
  public:
    // Neither pointer is owned. Both are null until SetUp fills them, and delete_ok uses them
    // without a check.
    Tlayer_list* layer_list = nullptr;
    Tlayer_stack_list* stacks = nullptr;
    bool delete_ok(const framework::list_object* object) override
    {
        // Both lists must agree. The weighted list is asked first, and its refusal ends the
        // question there.
        return layer_list->delete_ok(object) && stacks->delete_ok(object);
    }
};

// Fixture with a stack list and a weighted list under one owner, so a deletion in one list can be
// refused because of the other.
class stack_list : public zento_test::layer_test
{
  protected:
    void SetUp() override
    {
        // The base class is set up first, before its materials list is handed to the stacks.
        layer_test::SetUp();
        owner.layer_list = &weighted;
        owner.stacks = &list;
        list.df_list = &df_list;
    }
    // The owner is declared before the lists because both take its address; it is also destroyed
    // after them.
    owner_window owner;
    Tlayer_stack_list list{&owner};
    Tlayer_list weighted{&owner};
};

// Rows have one running index over all stacks, in the order of the list, and each stack continues
// where the one before ends.
TEST_F(stack_list, RowsAreNumberedOverAllStacks)
{
    auto* first = list.new_layer_stack();
    auto* second = list.new_layer_stack();
    EXPECT_EQ(first->caption(), "Standard");
    EXPECT_EQ(second->caption(), "Noname");
    // The new row goes in at the selected grid row, between the two rows a stack starts with.
    first->grid->set_row(2);
    first->new_item("Thin film");
    second->grid->set_row(2);
    second->new_item("Thin film");
    second->new_item("Thick layer");
    ASSERT_EQ(first->item_count(), 3);
    ASSERT_EQ(second->item_count(), 4);
    EXPECT_EQ(list.no_layers(), 7);
    // The first stack holds indices 0 to 2, so row 1 of the second has 3 + 1 = 4; get_layer must
    // lead back from 4 to the same row.
    EXPECT_EQ(list.layer_index(second->row(1)), 4);
    EXPECT_EQ(list.get_layer(4), second->row(1));
    EXPECT_EQ(list.layer_stack_index(second->row(1)), 1);
    EXPECT_EQ(list.layer_name(first->row(1)), "Standard 2 ");
    // stack_number counts from 1, whereas layer_stack_index above gives 1 for this same second
    // stack.
    EXPECT_EQ(second->row(3)->stack_number, 2);
    EXPECT_TRUE(message_texts().empty());
    // With seven rows the last index is 6, so 7 is the first one too high and -1 the first one too
    // low.
    for (int index : {7, -1}) {
        host().clear_messages();
        EXPECT_EQ(list.get_layer(index), nullptr);
        EXPECT_EQ(message_texts(), std::vector<std::string>{"Layer not found in layer stacks"});
    }
    const layers::generic_layer* stray = nullptr;
    // A null row is a valid question with an answer of its own, not an error.
    EXPECT_EQ(list.layer_index(stray), -1);
    EXPECT_EQ(list.layer_name(stray), "Layer not found");
}

// Names need not be unique after a rename, and a request goes to the first stack that carries the
// name.
TEST_F(stack_list, ARenamedStackAnswersAfterTheFirstOfItsName)
{
    auto* first = list.new_layer_stack();
    auto* second = list.new_layer_stack();
    list.show();
    // Column 1 of grid row 2 is the caption of the second stack; editing the cell must rename the
    // stack itself.
    ASSERT_TRUE(platform::edit_cell(*list.grid, 1, 2, "Standard"));
    EXPECT_EQ(second->caption(), "Standard");
    // Only the first answers: the second has no exit medium and would fail.
    second->grid->set_row(1);
    second->delete_item_no_question();
    // The cast relies on row 1 of a new stack being a simple_layer. A dielectric function of 2.25
    // means index 1.5, and (0.5 / 2.5) squared gives the 0.04 expected below.
    static_cast<layers::simple_layer*>(first->row(1))->df = &add_material("Glass", 2.25f, 0);
    const auto r = list.evaluate_string("Standard", "Reflectance at 500 nm", 0);
    EXPECT_TRUE(r.answered());
    EXPECT_NEAR(r.value, 0.04, 1e-6);
}

// Drops one stack by mouse and one as a ready drag object, then checks the entries by access, by
// grid edit and by record.
TEST_F(stack_list, StacksDroppedOnALayerListBecomeWeightedEntries)
{
    auto* first = list.new_layer_stack();
    auto* second = list.new_layer_stack();
    list.show();
    weighted.show();
    ASSERT_TRUE(platform::select_cell(*list.grid, 1, 2));
    // Pressing the button on the selected cell starts the drag that drop_pending finishes on the
    // other window.
    ASSERT_TRUE(platform::mouse_down_on_cell(*list.grid, platform::mouse_button::left, platform::ss::none, 1, 2));
    // drop_pending wants form coordinates, so the grid's origin is added to the offset of 30;
    // drop_on below works relative to the grid itself.
    const platform::point at = platform::position_in_form(*weighted.grid);
    ASSERT_TRUE(platform::drop_pending(weighted, at.x + 30, at.y + 30));
    layers::stack_drag drag{&list, second};
    platform::drop_on(*weighted.grid, platform::drag_data::of_object(&drag, layers::stack_drag_type), 30, 30);
    ASSERT_EQ(weighted.item_count(), 2);
    // The fixture does not set this link, so it comes from the drop.
    EXPECT_EQ(weighted.stack_list, &list);
    EXPECT_EQ(weighted.get_weight(1), 1.0f);
    EXPECT_EQ(weighted.get_stack_name(2), "Weight of Noname");
    // Weights and names count from 1. An index with no entry reads as an empty name or 0, and a
    // write to it, such as index 5 below, is ignored.
    EXPECT_EQ(weighted.get_stack_name(3), "");
    EXPECT_EQ(weighted.get_weight(0), 0.0f);
    weighted.set_weight(2, 0.25f);
    weighted.set_weight(5, 9);
    ASSERT_TRUE(platform::edit_cell(*weighted.grid, 2, 1, "0.75"));
    // A text that is no number leaves the 0.75 of the edit before.
    ASSERT_TRUE(platform::edit_cell(*weighted.grid, 2, 1, "much"));
    EXPECT_EQ(weighted.cell_name(1, 2), "    0.7500");
    EXPECT_EQ(weighted.cell_name(2, 1), "Noname");
    // The record: the stack's index and the weight; an index outside the list gives no stack.
    platform::config_stream record;
    weighted.store_action(1, record);
    // store_action counts from 0, so this is the second entry: stack index 1 as four bytes, then
    // 0.25 as a little-endian float, 0x3E800000.
    EXPECT_EQ(record.bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0x80, 0x3E}));
    platform::config_stream outside;
    outside.write_int32(7);
    outside.write_float32(2.0f);
    outside.seek(0);
    // Position 2 lies just past the two entries, so loading there adds a third. Its stack index 7
    // matches none of the two stacks, but the weight is still taken.
    weighted.load_action(2, outside);
    ASSERT_EQ(weighted.item_count(), 3);
    EXPECT_EQ(weighted.entry(2)->stack, nullptr);
    EXPECT_EQ(weighted.get_weight(3), 2.0f);
    (void)first;
}

// The refusal travels through the owner: the stack list asks before it deletes, and the weighted
// entry objects.
TEST_F(stack_list, AStackInUseIsNotDeleted)
{
    list.new_layer_stack();
    auto* second = list.new_layer_stack();
    weighted.stack_list = &list;
    weighted.new_item({});
    weighted.entry(0)->stack = second;
    list.grid->set_row(2);
    list.delete_item();
    EXPECT_EQ(list.item_count(), 2);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object could not be deleted!"});
    weighted.entry(0)->stack = nullptr;
    // Row 2 is still selected after the refusal, so the same call now removes the stack that no
    // entry uses.
    list.delete_item();
    EXPECT_EQ(list.item_count(), 1);
}

TEST_F(stack_list, TheListRecordBringsBackStacksAndTheirInclusions)
{
    auto* first = list.new_layer_stack();
    auto* second = list.new_layer_stack();
    second->set_caption("Inner");
    // The first stack includes the second, which comes later in the record, so the reader meets
    // the inclusion before the stack it names.
    first->add_sublayer(2, second);
    platform::config_stream record;
    list.store_config(record);
    framework::read_version = framework::write_version;
    record.seek(0);
    Tlayer_stack_list back{&owner};
    back.df_list = &df_list;
    back.load_config(record);
    // Called once the whole list is read, when all stacks that an inclusion can name exist.
    back.update_after_loading();
    EXPECT_TRUE(record.at_end());
    ASSERT_EQ(back.item_count(), 2);
    EXPECT_EQ(back.stack(0)->item_count(), 3);
    EXPECT_EQ(back.stack(0)->cell_name(2, 4), "Inner");
    // The numbers of the stacks must also be right in a list that was loaded, not only in one
    // built by hand.
    EXPECT_EQ(back.stack(1)->row(0)->stack_number, 2);
}

TEST_F(stack_list, a_refresh_of_the_lists_repaints_the_stacks_grids)
{
    // After a fit the stack windows show the values that the fit left in their rows.
    list.new_layer_stack();
    list.new_layer_stack();
    const int before = host().invalidations();
    list.update_lists();
    // At least one repaint for each of the two stacks; further ones are allowed.
    EXPECT_GE(host().invalidations() - before, 2);
}

} // namespace
