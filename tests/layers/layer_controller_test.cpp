// The rows of a layer stack: the factory with its insertion point and default material, the numbering
// of rows and stacks, the deletion protocol, and the stack's record.
#include <gtest/gtest.h>

#include "framework/objects/stream_version.h"
#include "layer_fixture.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/rows/thin_film.h"

namespace {

using layers::Tlayer_controller;

// Drives a layer stack as its grid would: select a row, then add or delete there, and compare
// rows, numbers and messages. Most tests start from four_rows, a thick and a simple layer between
// two halfspaces. Grid rows count from 1 but row() counts from 0, so grid row 3 is row(2).
// Deletion is tried both through delete_ok, which only answers, and through delete_item, which
// acts on the selected row. The last test writes a stack to a record and reads it into a new one.
class layer_controller : public zento_test::layer_test
{
  protected:
    Tlayer_controller& four_rows()
    {
        auto& s = new_stack();
        for (const char* t : {"Halfspace", "Thick layer", "Simple layer", "Halfspace"})
            append_row(s, t);
        return s;
    }
};

TEST_F(layer_controller, ANewRowGoesBeforeTheSelectedRowWithTheVacuum)
{
    auto& s = four_rows();
    // Grid row 3, selected below, is this row; the thin film takes its place and pushes it to
    // row(3).
    auto* old_third = s.row(2);
    s.grid->set_row(3);
    s.Type_selection->set_text("Thin film");
    s.NewClick();
    ASSERT_EQ(s.item_count(), 5);
    EXPECT_EQ(s.row(2), s.last_new_layer);
    EXPECT_EQ(s.row(3), old_third);
    EXPECT_EQ(s.grid->row_count(), 6);
    EXPECT_EQ(s.cell_name(3, 3), "       100.0 nm");
    EXPECT_EQ(s.cell_name(3, 2), "Vacuum");
    EXPECT_EQ(s.last_new_layer->df_list, &df_list);
    // Inserting in the middle must renumber the rows behind it as well.
    for (std::size_t k = 0; k < s.row_count(); ++k)
        EXPECT_EQ(s.row(k)->layer_number, static_cast<int>(k + 1));
}

TEST_F(layer_controller, AnUnknownTypeNameAddsNothing)
{
    auto& s = four_rows();
    // A failed creation must leave this pointer at the last row that was really added.
    auto* last = s.last_new_layer;
    s.new_item("");
    s.new_item("Warped layer");
    EXPECT_EQ(s.item_count(), 4);
    EXPECT_EQ(s.last_new_layer, last);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "Layer controller warning: Object of type  could not be created!",
                  "Layer controller warning: Object of type Warped layer could not be created!"}));
}

TEST_F(layer_controller, RowsAreNumberedWithTheirStacksPlace)
{
    new_stack();
    auto& second = four_rows();
    EXPECT_EQ(second.row(3)->stack_number, 2);
    std::string name;
    second.row(2)->name_of_fit_parameter(1, name);
    EXPECT_EQ(name, "Stack 2 Layer  3 Vacuum: Layer thickness");
    // This stack has no list of stacks to look itself up in, so its rows get stack number 1.
    Tlayer_controller alone;
    alone.df_list = &df_list;
    alone.new_item("Thin film");
    EXPECT_EQ(alone.row(0)->stack_number, 1);
    auto& include = append_row<layers::sub_layer_stack>(second, "Include layer stack");
    EXPECT_EQ(include.owner_list, &stack_list);
}

TEST_F(layer_controller, WithoutVacuumANewRowHasNoMaterial)
{
    // Emptied before the rows are added, since the default material is looked up at that moment;
    // each of the two rows then reports once.
    df_list.items.clear();
    auto& s = new_stack();
    auto& film = append_row<layers::thin_film>(s, "Thin film");
    auto& aniso = append_row<layers::anisotropic_layer>(s, "Anisotropic layer");
    EXPECT_EQ(film.df, nullptr);
    EXPECT_EQ(aniso.df_z(), nullptr);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>(2, "Vacuum not found as default dielectric function for new layer!"));
}

TEST_F(layer_controller, HalfspacesAndUsedMaterialsCannotBeDeleted)
{
    auto& s = four_rows();
    auto& glass = add_material("Glass");
    auto& z = add_material("Z");
    auto& unused = add_material("Unused");
    static_cast<layers::simple_layer*>(s.row(1))->df = &glass;
    s.grid->set_row(4);
    auto& aniso = append_row<layers::anisotropic_layer>(s, "Anisotropic layer");
    // A material counts as used through the z direction of an anisotropic layer too, not just
    // through df.
    aniso.set_df_z(&z);
    // delete_ok answers for rows and materials alike; a halfspace is refused silently, a used
    // material with a message.
    EXPECT_FALSE(s.delete_ok(s.row(0)));
    EXPECT_TRUE(s.delete_ok(s.row(1)));
    EXPECT_TRUE(s.delete_ok(&unused));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_FALSE(s.delete_ok(&glass));
    EXPECT_FALSE(s.delete_ok(&z));
    EXPECT_EQ(message_texts(),
              std::vector<std::string>(
                  2, "Error! You tried to delete a dielectric function which is still used by a layer."));
    // Drops the two material messages, so that the next comparison sees just the one from
    // delete_item.
    host().clear_messages();
    s.grid->set_row(1);
    s.delete_item();
    EXPECT_EQ(s.item_count(), 5);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object cannot be deleted!"});
    s.grid->set_row(2);
    s.delete_item();
    EXPECT_EQ(s.item_count(), 4);
    // The last row was number 5 and moves up to 4 when the thick layer goes.
    EXPECT_EQ(s.row(3)->layer_number, 4);
}

TEST_F(layer_controller, AnIncludedStackCannotBeDeleted)
{
    auto& inner = four_rows();
    auto& outer = four_rows();
    auto& include = append_row<layers::sub_layer_stack>(outer, "Include layer stack");
    include.stack = &inner;
    EXPECT_FALSE(outer.delete_ok(&inner));
    include.stack = nullptr;
    EXPECT_TRUE(outer.delete_ok(&inner));
}

TEST_F(layer_controller, TheStackRecordBringsBackItsRows)
{
    auto& s = four_rows();
    auto& inner = four_rows();
    // A thickness other than the default, so that losing it in the record would show in the cells.
    static_cast<layers::simple_layer*>(s.row(2))->thickness = 3e-4f;
    append_row<layers::sub_layer_stack>(s, "Include layer stack").stack = &inner;
    platform::config_stream record;
    s.store_config(record);
    // Reading depends on this global version, so it must match the one used for writing before
    // load_config runs.
    framework::read_version = framework::write_version;
    record.seek(0);
    auto& back = new_stack();
    back.load_config(record);
    back.update_after_loading();
    // Loading must consume exactly what store_config wrote, or whatever follows in a record would
    // be read from the wrong place.
    EXPECT_TRUE(record.at_end());
    ASSERT_EQ(back.item_count(), 5);
    EXPECT_EQ(back.modified, 1);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(back.cell_name(r, c), s.cell_name(r, c)) << r << " " << c;
    // The include row must point to the very same stack again, which is still in the list, and not
    // to a copy.
    EXPECT_EQ(static_cast<layers::sub_layer_stack*>(back.row(4))->stack, &inner);
    EXPECT_EQ(back.row(4)->layer_number, 5);
}

} // namespace
