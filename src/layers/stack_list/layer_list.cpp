/*
 * Pairs layer stacks with weights and shows them as an editable grid. An entry normally starts as
 * a drop: the handler adopts the list the stack came from, appends an entry through new_item and
 * points it at the stack. Entries only refer to stacks; storing turns the pointer into an index in
 * stack_list and loading turns it back, so stack_list must be set and filled before entries are
 * loaded.
 */
#include "layers/stack_list/layer_list.h"

#include "framework/text/number_text.h"
#include "layers/rows/generic_layer.h"
#include "layers/stack/stack_drags.h"
#include "layers/stack_list/layer_stack_list.h"

namespace layers {

// Answers false just for the entry's own stack, since the plain pointer held here would dangle
// once that stack was gone. An entry without a stack objects to nothing.
bool tlayer_entry::delete_ok(const framework::list_object* object)
{
    return !stack || object != static_cast<const framework::list_object*>(stack);
}

Tlayer_list::Tlayer_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "Layer_list";
    set_caption("Layer list");
    grid->set_col_count(3);
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 142);
    grid->set_col_width(2, 93);
    Type_selection->set_visible(false);
    // Creating from a button would only give entries without a stack, as new_item cannot know
    // which one is meant.
    for (const char* b : {"newbutton", "editbutton"})
        if (auto* c = button_bar->find_control(b)) c->set_visible(false);
    NewItem1->visible = false;
    EditItem1->visible = false;
    // Every drag is accepted while it hovers; the drop handler sorts out data that is not a stack.
    grid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid->drop.on_drop = [this](const platform::drop_info& info) {
        const auto* d = stack_drag_of(info.data);
        if (!d) return;
        stack_list = d->list;
        new_item({});
        entry(items.size() - 1)->stack = d->stack;
        grid->invalidate();
    };
}

tlayer_entry* Tlayer_list::entry(std::size_t index) const
{
    return index < items.size() ? static_cast<tlayer_entry*>(items[index].get()) : nullptr;
}

float Tlayer_list::get_weight(std::int32_t i)
{
    const auto* e = i >= 1 ? entry(static_cast<std::size_t>(i - 1)) : nullptr;
    return e ? e->weight : 0.0f;
}

std::string Tlayer_list::get_stack_name(std::int32_t i)
{
    const auto* e = i >= 1 ? entry(static_cast<std::size_t>(i - 1)) : nullptr;
    if (!e) return {};
    return "Weight of " + (e->stack ? e->stack->caption() : std::string());
}

void Tlayer_list::set_weight(std::int32_t i, float weight)
{
    if (auto* e = i >= 1 ? entry(static_cast<std::size_t>(i - 1)) : nullptr) e->weight = weight;
}

void Tlayer_list::new_item(const std::string&)
{
    items.push_back(std::make_unique<tlayer_entry>());
    // One grid row is the header, so 3 entries need 4 rows. The grid is only enlarged here.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
}

void Tlayer_list::gridSetEditText(int column, int row, const std::string& text)
{
    if (column != 2) return;
    auto* e = static_cast<tlayer_entry*>(item_at_row(row));
    // Text that is not a number leaves the weight as it was, and the repaint brings the old value
    // back.
    const auto v = layer_number_text(text);
    if (e && v) e->weight = static_cast<float>(*v);
    grid->invalidate();
}

std::string Tlayer_list::column_name(int column)
{
    if (column == 1) return "Name";
    if (column == 2) return "Weight";
    return {};
}

std::string Tlayer_list::cell_name(int row, int column)
{
    const auto* e = static_cast<tlayer_entry*>(item_at_row(row));
    if (!e) return {};
    if (column == 1) return e->stack ? e->stack->caption() : std::string();
    if (column == 2) return framework::real_to_string(e->weight, 10, 4);
    return {};
}

std::uint32_t Tlayer_list::cell_color(int row, int)
{
    const auto* e = static_cast<tlayer_entry*>(item_at_row(row));
    return e && e->stack ? e->stack->object_color : framework::button_face_color;
}

void Tlayer_list::store_action(int index, platform::config_stream& stream)
{
    auto* e = entry(static_cast<std::size_t>(index));
    // The index is worked out at each save, since stacks may have moved in the list; -1 stands for
    // no stack or one outside stack_list.
    e->stored_index = stack_list && e->stack ? stack_list->index_of_stack(e->stack) : -1;
    stream.write_int32(e->stored_index);
    stream.write_float32(e->weight);
}

void Tlayer_list::load_action(int, platform::config_stream& stream)
{
    grid->set_row(0);
    new_item({});
    // The new entry is the last one. Index and weight must be read in the order store_action
    // writes them.
    auto* e = entry(items.size() - 1);
    e->stored_index = stream.read_int32();
    e->stack = stack_list ? stack_list->stack_at(e->stored_index) : nullptr;
    e->weight = stream.read_float32();
}

} // namespace layers
