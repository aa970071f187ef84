/*
 * Owns the layer stacks and presents the rows of all of them as one continuous sequence. The New
 * button and load_action both get their stacks from new_layer_stack, while new_item does nothing.
 * Running row indices are not stored here but counted at each query by walking the stacks in list
 * order, so they shift when earlier stacks or rows come or go. Deleting and the end of loading
 * both finish with renumber, which lets each stack refresh its own layer index.
 */
#include "layers/stack_list/layer_stack_list.h"

#include "framework/text/user_messages.h"

namespace layers {

Tlayer_stack_list::Tlayer_stack_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "Layer_stack_list";
    type_name = layer_stack_list_type_name;
    set_caption("Layer stacks");
    grid->set_col_count(2);
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 238);
    Type_selection->set_visible(false);
    if (auto* b = button_bar->find_control("newbutton")) b->on_click = [this] { NewStackClick(); };
    NewItem1->on_click = [this] { NewStackClick(); };
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown_list(b, x, y);
    };
}

Tlayer_stack_list::~Tlayer_stack_list()
{
    // Included-stack rows refer to their owner list while the stacks go.
    items.clear();
}

Tlayer_controller* Tlayer_stack_list::stack(std::size_t index) const
{
    // The cast relies on items holding nothing but Tlayer_controller objects, which is what
    // new_layer_stack puts in.
    return index < items.size() ? static_cast<Tlayer_controller*>(items[index].get()) : nullptr;
}

Tlayer_controller* Tlayer_stack_list::stack_at(std::int32_t index) const
{
    return index >= 0 ? stack(static_cast<std::size_t>(index)) : nullptr;
}

std::int32_t Tlayer_stack_list::index_of_stack(const Tlayer_controller* s) const
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].get() == s) return static_cast<std::int32_t>(k);
    return -1;
}

Tlayer_controller* Tlayer_stack_list::new_layer_stack()
{
    auto s = std::make_unique<Tlayer_controller>(this);
    // Both lists are set before the halfspaces are made, because those take their vacuum from the
    // material list.
    s->df_list = df_list;
    s->stack_list = this;
    // Decided before the stack is appended; afterwards the list would never be empty.
    s->set_caption(items.empty() ? "Standard" : "Noname");
    // Kept because `s` is empty after the move, while the object itself stays where it is.
    auto* stack = s.get();
    items.push_back(std::move(s));
    stack->new_item("Halfspace");
    stack->new_item("Halfspace");
    stack->update_layer_index();
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    grid->invalidate();
    return stack;
}

void Tlayer_stack_list::NewStackClick()
{
    new_layer_stack();
    update_database_path();
}

void Tlayer_stack_list::update_database_path()
{
    for (std::size_t k = 0; k < items.size(); ++k)
        stack(k)->update_database_path();
}

void Tlayer_stack_list::new_item(const std::string&) {}

void Tlayer_stack_list::renumber()
{
    for (std::size_t k = 0; k < items.size(); ++k)
        stack(k)->update_layer_index();
}

void Tlayer_stack_list::delete_item()
{
    framework::Tgeneric_list::delete_item();
    renumber();
}

void Tlayer_stack_list::gridSetEditText(int, int row, const std::string& text)
{
    if (auto* w = window_at_row(row)) w->set_caption(text);
    grid->invalidate();
}

std::string Tlayer_stack_list::column_name(int column)
{
    return column == 1 ? "Name" : std::string();
}

std::string Tlayer_stack_list::cell_name(int row, int column)
{
    auto* w = window_at_row(row);
    return w && column == 1 ? w->caption() : std::string();
}

framework::evaluation_result Tlayer_stack_list::evaluate_string(const std::string& name, const std::string& request,
                                                                float value)
{
    // The comparison is exact and the first match answers, so of two stacks named "Noname" the
    // later one is not reached.
    for (std::size_t k = 0; k < items.size(); ++k)
        if (stack(k)->caption() == name) return stack(k)->evaluate_request(request);
    return {false, false, value};
}

void Tlayer_stack_list::load_action(int, platform::config_stream& stream)
{
    grid->set_row(0);
    new_layer_stack()->load_config(stream);
    changed = 1;
}

void Tlayer_stack_list::store_action(int index, platform::config_stream& stream)
{
    stack(static_cast<std::size_t>(index))->store_config(stream);
}

void Tlayer_stack_list::update_after_loading()
{
    for (std::size_t k = 0; k < items.size(); ++k)
        stack(k)->update_after_loading();
    // Waits until every stack has finished its own update, so the numbering sees the final rows.
    renumber();
}

void Tlayer_stack_list::update_plot()
{
    grid->invalidate();
    for (std::size_t k = 0; k < items.size(); ++k)
        stack(k)->update_plot();
}

void Tlayer_stack_list::update_lists()
{
    Tgeneric_list::update_lists();
    for (std::size_t k = 0; k < items.size(); ++k)
        stack(k)->update_lists();
}

// With stacks of 3 and 4 rows, the second row of the second stack gets 3 + 1 = 4. get_layer is the
// inverse.
std::int32_t Tlayer_stack_list::layer_index(const generic_layer* layer) const
{
    std::int32_t before = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Tlayer_controller& s = *stack(k);
        for (std::size_t r = 0; r < s.row_count(); ++r)
            if (s.row(r) == layer) return before + static_cast<std::int32_t>(r);
        before += static_cast<std::int32_t>(s.row_count());
    }
    return -1;
}

std::int32_t Tlayer_stack_list::layer_stack_index(const generic_layer* layer) const
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Tlayer_controller& s = *stack(k);
        for (std::size_t r = 0; r < s.row_count(); ++r)
            if (s.row(r) == layer) return static_cast<std::int32_t>(k);
    }
    return -1;
}

std::string Tlayer_stack_list::layer_name(const generic_layer* layer) const
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Tlayer_controller& s = *stack(k);
        // Row numbers in names start at 1, unlike the 0-based indices of the other queries.
        for (std::size_t r = 0; r < s.row_count(); ++r)
            if (s.row(r) == layer) return s.caption() + " " + std::to_string(r + 1) + " ";
    }
    return "Layer not found";
}

std::int32_t Tlayer_stack_list::no_layers() const
{
    std::int32_t n = 0;
    for (std::size_t k = 0; k < items.size(); ++k)
        n += static_cast<std::int32_t>(stack(k)->row_count());
    return n;
}

// Takes the row counts off the index until the rest falls inside a stack: with 3 and 4 rows, index
// 4 leaves 1, the second row of the second stack. A negative index skips the loop and gets the
// same message and nullptr as one past the end.
generic_layer* Tlayer_stack_list::get_layer(std::int32_t index) const
{
    std::int32_t rest = index;
    for (std::size_t k = 0; k < items.size() && rest >= 0; ++k) {
        const Tlayer_controller& s = *stack(k);
        if (rest < static_cast<std::int32_t>(s.row_count())) return s.row(static_cast<std::size_t>(rest));
        rest -= static_cast<std::int32_t>(s.row_count());
    }
    framework::message_box(layer_not_found_text);
    return nullptr;
}

void Tlayer_stack_list::gridMouseDown_list(platform::mouse_button button, int x, int y)
{
    // Must come first: the base handling moves the selection to the clicked row, and the drag
    // takes its stack from the selected row.
    gridMouseDown(button, x, y);
    if (button != platform::mouse_button::left) return;
    auto* s = static_cast<Tlayer_controller*>(window_at_row(selected_row()));
    if (!s) return;
    // The drag carries only the address of this record, so it is a member; a local would be gone
    // if the drop came after this method returns.
    last_drag_ = {this, s};
    platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, stack_drag_type));
}

} // namespace layers
