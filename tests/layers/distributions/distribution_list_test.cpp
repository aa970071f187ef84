// The list "Distributions": its factory and the binding of new items, the automatic update, the
// refusal to delete a stack in use, drops on a views page and the round trip of its record.
#include <gtest/gtest.h>

#include "distribution_fixture.h"
#include "framework/objects/stream_version.h"
#include "layers/distributions/absorption_distribution.h"
#include "layers/distributions/distribution_list.h"
#include "layers/distributions/etching_monitor.h"
#include "layers/distributions/growth_monitor.h"
#include "layers/stack/stack_drags.h"

namespace zento_test {
namespace {

using layers::TDistribution_list;
using layers::TElectric_field_distribution;

/// A views page of a text element (row 1) and a field view (row 2); the drop point names the row.
class page_double : public layers::field_view_page
{
  public:
    // The y coordinate serves as the row number, so a test picks its target by the last argument
    // of the drop.
    std::int32_t row_at(int, int y) const override { return y; }
    std::int32_t element_count() const override { return 2; }
    bool is_field_view(std::int32_t row) const override { return row == 2; }
    // Records the row and the distribution it was given. A null bound pointer therefore means that
    // the drop changed no view.
    void set_field_view_source(std::int32_t row, TElectric_field_distribution& source) override
    {
        bound_row = row;
        bound = &source;
    }
    void repaint_grid() override { ++repaints; }
    std::int32_t bound_row = -1;
    TElectric_field_distribution* bound = nullptr;
    int repaints = 0;
};

class distribution_list : public distribution_test
{
  protected:
    // The list needs the stacks and the workbook before items are created, since new items take
    // both from it.
    void SetUp() override
    {
        distribution_test::SetUp();
        list.stack_list = &stack_list;
        list.workbook = &workbook_window;
    }
    // The distributions point to stacks of the base fixture. They are removed before the base
    // tears those down.
    void TearDown() override
    {
        list.clear();
        distribution_test::TearDown();
    }
    TDistribution_list list;
};

TEST_F(distribution_list, factory_creates_each_class_bound_to_the_first_stack)
{
    const std::vector<std::string> names{"Electric field distribution", "Absorption distribution",
                                         "Optical growth monitor", "Opt. growth mon. (time)",
                                         "KAVO etching monitor"};
    EXPECT_EQ(list.Type_selection->items(), names);
    EXPECT_EQ(list.Type_selection->text(), names[0]);
    auto& first = stack_of({{1.0}, {2.25}});
    // A second stack makes the binding to the first one a real choice.
    stack_of({{1.0}, {4.0}});
    for (const auto& name : names)
        list.new_item(name);
    ASSERT_EQ(list.item_count(), 5);
    EXPECT_NE(dynamic_cast<layers::TAbsorption_distribution*>(list.distribution(1)), nullptr);
    EXPECT_NE(dynamic_cast<layers::TVardon*>(list.distribution(2)), nullptr);
    EXPECT_NE(dynamic_cast<layers::TVardon_time*>(list.distribution(3)), nullptr);
    EXPECT_NE(dynamic_cast<layers::Tkavo*>(list.distribution(4)), nullptr);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // distribution() counts from 0, while the rows of the grid count from 1 below the heading.
        const TElectric_field_distribution& d = *list.distribution(k);
        EXPECT_EQ(d.type_name, names[k]);
        EXPECT_EQ(d.caption(), "Dummy name");
        EXPECT_EQ(d.stack, &first);
        EXPECT_EQ(d.stack_label->caption(), first.caption());
        EXPECT_EQ(d.workbook, &workbook_window);
        EXPECT_FALSE(d.visible());
        // The page is drawn below the bar of the distribution's settings, not under it.
        EXPECT_EQ(d.page_area().top, d.parameter_panel->top() + d.parameter_panel->height());
        EXPECT_GT(d.parameter_panel->top(), 0);
    }
    // One heading row and five items need at least six rows.
    EXPECT_GE(list.grid->row_count(), 6);

    // This name is not registered with the factory. The list keeps its five items and reports the
    // name in a warning.
    list.new_item("Field distribution");
    EXPECT_EQ(list.item_count(), 5);
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Warning: Object of type Field distribution could not be created!"});
}

// With no stack to bind, the item keeps a null pointer and shows dashes in its label. Updating it
// must cope with that and yields no curve.
TEST_F(distribution_list, without_stacks_a_new_item_has_none)
{
    list.new_item(layers::field_distribution_type_name);
    EXPECT_EQ(list.distribution(0)->stack, nullptr);
    EXPECT_EQ(list.distribution(0)->stack_label->caption(), "---");
    list.distribution(0)->update_data();
    EXPECT_EQ(curve_count(*list.distribution(0)), 0);
}

TEST_F(distribution_list, update_data_recomputes_only_the_automatic_items)
{
    auto& s = stack_of({{1.0}, {2.25}});
    list.new_item(layers::field_distribution_type_name);
    list.new_item(layers::absorption_distribution_type_name);
    // The default setting asks for 11 points at the single position 500, so a computed
    // distribution holds one curve.
    for (std::size_t k = 0; k < 2; ++k)
        apply(*list.distribution(k), {});
    // Neither item is automatic yet, so this update must compute nothing.
    list.update_data();
    EXPECT_EQ(curve_count(*list.distribution(0)), 0);
    EXPECT_EQ(curve_count(*list.distribution(1)), 0);
    // The menu click has to change both the flag and the check mark. From then on the update of
    // the list reaches this item alone.
    list.distribution(1)->Automaticupdate1->click();
    EXPECT_TRUE(list.distribution(1)->automatic_update());
    EXPECT_TRUE(list.distribution(1)->Automaticupdate1->checked);
    list.update_data();
    EXPECT_EQ(curve_count(*list.distribution(0)), 0);
    EXPECT_EQ(curve_count(*list.distribution(1)), 1);
    (void)s;
}

TEST_F(distribution_list, a_stack_dropped_on_the_label_is_bound)
{
    // The item is created before the stack exists and so starts unbound. The binding seen later
    // can only come from the drop.
    list.new_item(layers::absorption_distribution_type_name);
    TElectric_field_distribution& d = *list.distribution(0);
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {2.25}});
    layers::stack_drag drag{nullptr, &s};
    platform::drop_info info;
    // The drag data refers to the local drag object, which has to outlive the drop. The type tag
    // tells the label what the pointer refers to.
    info.data = platform::drag_data::of_object(&drag, layers::stack_drag_type);
    ASSERT_TRUE(d.stack_label->drop.on_drag_over(info));
    d.stack_label->drop.on_drop(info);
    EXPECT_EQ(d.stack, &s);
    EXPECT_EQ(d.stack_label->caption(), s.caption());
    // Dropped files carry no stack, so the label must ignore them and keep the present binding.
    info.data = platform::drag_data::of_files({"a.txt"});
    d.stack_label->drop.on_drop(info);
    EXPECT_EQ(d.stack, &s);
}

TEST_F(distribution_list, a_stack_in_use_cannot_be_deleted)
{
    auto& used = stack_of({{1.0}, {2.25}});
    list.new_item(layers::growth_monitor_type_name);
    list.distribution(0)->set_caption("Monitor 1");
    // This stack is created after the item, which was bound to the first one, so no distribution
    // uses it and it may be deleted without a message.
    auto& other = stack_of({{1.0}, {2.25}});
    EXPECT_TRUE(list.delete_ok(&other));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_FALSE(list.delete_ok(&used));
    EXPECT_EQ(message_texts(), std::vector<std::string>{
                                   "Object cannot be deleted. It is used by the distribution Monitor 1."});
}

TEST_F(distribution_list, a_dropped_row_binds_only_a_field_view)
{
    stack_of({{1.0}, {2.25}});
    list.new_item(layers::field_distribution_type_name);
    list.new_item(layers::absorption_distribution_type_name);
    page_double page;
    // Row 2 of the grid is the second item, distribution(1).
    list.grid->set_row(2);
    // The target row is a text element, which takes no source. The page is repainted all the same,
    // as after each of the four drops in this test.
    list.gridEndDrag(page, 0, 1); // a text element
    EXPECT_EQ(page.bound, nullptr);
    EXPECT_EQ(page.repaints, 1);
    list.gridEndDrag(page, 0, 3); // below the elements
    EXPECT_EQ(page.bound, nullptr);
    list.gridEndDrag(page, 0, 2);
    EXPECT_EQ(page.bound, list.distribution(1));
    EXPECT_EQ(page.bound_row, 2);
    // Cleared so that a wrong binding by the last drop would show. The pointer would otherwise
    // still hold the result of the drop before.
    page.bound = nullptr;
    list.grid->set_row_count(5);
    // The grid can have more rows than items. Row 4 lies below the two items, so the drag has no
    // distribution to offer.
    list.grid->set_row(4); // a row below the items designates none
    list.gridEndDrag(page, 0, 2);
    EXPECT_EQ(page.bound, nullptr);
    EXPECT_EQ(page.repaints, 4);
}

TEST_F(distribution_list, record_round_trip_restores_every_item)
{
    stack_of({{1.0}, {2.25}});
    auto& second = stack_of({{1.0}, {4.0, 1e-5}, {2.25}});
    // One item of each registered type, so the record has to bring back the class of each as well
    // as its values.
    for (const auto& name : layers::distribution_factory().type_names())
        list.new_item(name);
    TElectric_field_distribution& d = *list.distribution(3);
    // This item gets the second stack and its own values, so that falling back to the first stack
    // or to defaults would show. The first item gets no stack, which the record must be able to
    // express too.
    d.set_stack(&second);
    d.polarization = 1;
    d.angle = 33.5f;
    d.first_position = 450;
    d.last_position = 650;
    d.position_count = 4;
    d.position_unit = 0;
    d.set_automatic_update(true);
    list.distribution(0)->set_stack(nullptr);

    platform::config_stream out;
    list.store_config(out);
    framework::read_version = framework::write_version;
    TDistribution_list loaded;
    // The loaded items must point to the very same stacks as the stored ones. Those are found in
    // the stack list, which is therefore set before loading.
    loaded.stack_list = &stack_list;
    loaded.workbook = &workbook_window;
    platform::config_stream in(out.bytes());
    loaded.load_config(in);
    ASSERT_EQ(loaded.item_count(), list.item_count());
    for (std::size_t k = 0; k < std::size_t(list.item_count()); ++k) {
        const auto& a = *list.distribution(k);
        const auto& b = *loaded.distribution(k);
        // typeid on a reference to a polymorphic object gives its actual class, so this compares
        // the created classes and not the common base.
        EXPECT_EQ(typeid(a), typeid(b));
        EXPECT_EQ(a.stack, b.stack);
        EXPECT_EQ(a.polarization, b.polarization);
        EXPECT_EQ(a.angle, b.angle);
        EXPECT_EQ(a.first_position, b.first_position);
        EXPECT_EQ(a.last_position, b.last_position);
        EXPECT_EQ(a.position_count, b.position_count);
        EXPECT_EQ(a.position_unit, b.position_unit);
        EXPECT_EQ(a.automatic_update(), b.automatic_update());
        EXPECT_EQ(a.xmin, b.xmin);
        EXPECT_EQ(a.xmax, b.xmax);
    }
    // After loading, the label of an item without a stack is empty. The dashes appear on an item
    // newly created without one.
    EXPECT_EQ(loaded.distribution(0)->stack_label->caption(), "");
    EXPECT_EQ(loaded.distribution(3)->stack_label->caption(), second.caption());
    EXPECT_TRUE(loaded.distribution(3)->Automaticupdate1->checked);
    loaded.clear();
}

TEST_F(distribution_list, damaged_position_count_stops_the_record)
{
    list.new_item(layers::field_distribution_type_name);
    // Storing writes the count as it stands, so this makes a damaged record. The check belongs to
    // loading, which has to refuse a negative count with a stream error.
    list.distribution(0)->position_count = -3;
    platform::config_stream out;
    // The distribution is stored and loaded by itself here, without the list around it.
    list.distribution(0)->store_config(out);
    framework::read_version = framework::write_version;
    TElectric_field_distribution d;
    platform::config_stream in(out.bytes());
    EXPECT_THROW(d.load_config(in), platform::stream_error);
}

} // namespace
} // namespace zento_test
