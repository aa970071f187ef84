/*
 * Creates distributions by type name, owns them, and passes updates, deletion questions and drags
 * on to them. The type names registered in the factory fill the selection box and are the keys
 * new_item looks up. stack_list and workbook have to be set before items are created, because
 * new_item copies both pointers into the new item. Grid rows count from 1, with the item index one
 * lower.
 */
#include "layers/distributions/distribution_list.h"

#include <memory>

#include "framework/objects/deletion_question.h"
#include "framework/text/user_messages.h"
#include "layers/distributions/absorption_distribution.h"
#include "layers/distributions/etching_monitor.h"
#include "layers/distributions/growth_monitor.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "platform/drag_drop.h"

namespace layers {

namespace {
// Gives every class the same function signature, so the factory can store the constructors side by
// side. The list itself becomes the owner form of the new window.
template <class Distribution> std::unique_ptr<framework::list_object> make(framework::Tgeneric_list& owner)
{
    return std::make_unique<Distribution>(&owner);
}
} // namespace

framework::list_item_factory& distribution_factory()
{
    // Built once, on the first call, and shared by all lists afterwards.
    static framework::list_item_factory table = [] {
        framework::list_item_factory t;
        register_distributions(t);
        return t;
    }();
    return table;
}

void register_distributions(framework::list_item_factory& factory)
{
    factory.add(field_distribution_type_name, make<TElectric_field_distribution>);
    factory.add(absorption_distribution_type_name, make<TAbsorption_distribution>);
    factory.add(growth_monitor_type_name, make<TVardon>);
    factory.add(time_monitor_type_name, make<TVardon_time>);
    factory.add(etching_monitor_type_name, make<Tkavo>);
}

TDistribution_list::TDistribution_list(platform::form* owner) : Tgeneric_list(owner)
{
    set_caption(distribution_list_caption);
    // Inside this constructor the virtual call already reaches this class's factory(); from the
    // base constructor it would not.
    Type_selection->set_items(factory().type_names());
    Type_selection->set_item_index(0);
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown_list(b, x, y);
    };
}

TElectric_field_distribution* TDistribution_list::distribution(std::size_t index) const
{
    // The cast is unchecked because new_item admits nothing that is not derived from
    // TElectric_field_distribution.
    return index < items.size() ? static_cast<TElectric_field_distribution*>(items[index].get()) : nullptr;
}

const framework::list_item_factory& TDistribution_list::factory() const
{
    return distribution_factory();
}

void TDistribution_list::new_item(const std::string& type_name)
{
    const auto* make_item = factory().find(type_name);
    std::unique_ptr<framework::list_object> item = make_item ? (*make_item)(*this) : nullptr;
    // An unknown name leaves item null, and the cast of null is null again. An unknown type and an
    // object of the wrong class therefore end in the same warning, with nothing added.
    auto* d = dynamic_cast<TElectric_field_distribution*>(item.get());
    if (!d) {
        framework::message_box(framework::object_not_created_warning(type_name));
        return;
    }
    d->workbook = workbook;
    d->set_caption("Dummy name");
    d->stack_list = stack_list;
    // With no stack list, or an empty one, the new distribution is not given a stack here.
    if (stack_list && stack_list->stack_count() > 0) d->set_stack(stack_list->stack_at(0));
    // Ownership passes to the list, but the object stays where it is, so d remains valid below.
    items.push_back(std::move(item));
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    d->close();
}

void TDistribution_list::update_data()
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (auto* d = distribution(k); d->automatic_update()) d->update_data();
}

bool TDistribution_list::delete_ok(const framework::list_object* object)
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        const TElectric_field_distribution* d = distribution(k);
        // The null test comes first, so a distribution without a stack does not block anything.
        // The first user found is named and ends the search; otherwise the base class decides.
        if (d->stack && d->stack == object) {
            framework::refuse_deletion("Object cannot be deleted. It is used by the distribution " +
                                     d->caption() + ".");
            return false;
        }
    }
    return Tgeneric_list::delete_ok(object);
}

void TDistribution_list::gridMouseDown_list(platform::mouse_button button, int x, int y)
{
    // The base handling runs first, so selected_row() below gives the selection as it stands after
    // the click.
    gridMouseDown(button, x, y);
    if (button == platform::mouse_button::left) {
        if (auto* d = dynamic_cast<TElectric_field_distribution*>(item_at_row(selected_row())))
            platform::begin_drag(*grid, platform::drag_data::of_object(d, distribution_drag_type));
    }
}

void TDistribution_list::gridEndDrag(field_view_page& page, int x, int y)
{
    // The coordinates give the target row on the page, while the source is the row still selected
    // in this list. The row has to be within 1 to element_count() before is_field_view is asked
    // about it.
    const std::int32_t row = page.row_at(x, y);
    auto* source = dynamic_cast<TElectric_field_distribution*>(item_at_row(selected_row()));
    if (source && row >= 1 && row <= page.element_count() && page.is_field_view(row))
        page.set_field_view_source(row, *source);
    // Repainted even when the drop was not accepted.
    page.repaint_grid();
}

} // namespace layers
