/*
 * Keeps the rows of a layer stack and the grid that shows them in step. Interactive creation and
 * loading from a stream share one path: new_item makes the row through the factory, places it and
 * leaves it in last_new_layer, where load_action picks it up to read its settings. The prepared
 * list points into the rows without owning them, so it is emptied before rows are destroyed.
 * Changes to the rows end in rows_changed, which lets the messages of the preparation appear
 * again.
 */
#include "layers/stack/layer_controller.h"

#include "framework/objects/deletion_question.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/user_messages.h"
#include "layers/rows/halfspace.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/stack/layer_stack_owner.h"
#include "layers/stack/stack_database_panel.h"
#include "layers/stack_files/layer_definition.h"
#include "platform/errors.h"

namespace layers {

namespace {
// One width per grid column: the array size, the column count set in the constructor and its loop
// bound must stay equal.
constexpr int column_widths[11] = {20, 99, 75, 71, 67, 85, 54, 52, 151, 41, 46};
} // namespace

Tlayer_controller::Tlayer_controller(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "Layer_controller";
    type_name = layer_stack_caption;
    set_caption(layer_stack_caption);
    grid->set_col_count(11);
    for (int c = 0; c < 11; ++c)
        grid->set_col_width(c, column_widths[c]);
    Type_selection->set_items({"Thin film", "Thick layer", "Simple layer", "", "Rough interface",
                               "Thickness averaging", "Variable thickness", "", "Begin superlattice",
                               "End superlattice", "", "Concentration gradient", "Anisotropic layer"});
    Type_selection->set_item_index(0);
    build_stack_window();
    update_layer_index();
}

Tlayer_controller::~Tlayer_controller()
{
    // Goes first because its entries point at the rows. The rows then go while this class's own
    // members still exist; left to the base destructor, they would outlive those members.
    prepared_list.clear();
    items.clear();
}

generic_layer* Tlayer_controller::row(std::size_t index) const
{
    // The static_cast holds because new_item lets nothing but a generic_layer into items.
    return index < items.size() ? static_cast<generic_layer*>(items[index].get()) : nullptr;
}

const framework::list_item_factory& Tlayer_controller::factory() const
{
    return layer_factory();
}

void Tlayer_controller::new_item(const std::string& type_name)
{
    const auto* make = factory().find(type_name);
    std::unique_ptr<framework::list_object> item = make ? (*make)(*this) : nullptr;
    // A cast of nullptr gives nullptr, so the one test below catches both an unknown name and an
    // object that is no layer; the latter is freed by `item` on return.
    auto* layer = dynamic_cast<generic_layer*>(item.get());
    if (!layer) {
        framework::message_box("Layer controller warning: Object of type " + type_name +
                               " could not be created!");
        return;
    }
    layer->df_list = df_list;
    if (auto* include = dynamic_cast<sub_layer_stack*>(layer)) include->owner_list = stack_list;
    // Grid row 0 is the header, so grid row r shows items[r - 1]. With 5 rows and r = 3 the new
    // row goes to index 2 and takes grid row 3; r = 0 or r = 6 appends.
    const int r = selected_row();
    if (r >= 1 && r <= item_count())
        items.insert(items.begin() + (r - 1), std::move(item));
    else
        items.push_back(std::move(item));
    // The extra row is the header. The grid only grows here, so a spare empty row is used up
    // first.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    layer->set_default_material();
    if (!inserting_definition_) update_layer_index();
    last_new_layer = layer;
    rows_changed();
}

void Tlayer_controller::delete_item()
{
    const int r = selected_row();
    auto* item = item_at_row(r);
    if (!item) return;
    if (framework::may_be_deleted(*this, item, "Object cannot be deleted!")) {
        // Both pointers to the row must be dropped before the erase below frees it.
        prepared_list.clear();
        if (last_new_layer == item) last_new_layer = nullptr;
        items.erase(items.begin() + (r - 1));
        // The grid keeps at least the header and one row, so deleting the last item leaves an
        // empty row on show.
        if (grid->row_count() > 2) grid->set_row_count(grid->row_count() - 1);
        rows_changed();
    }
    update_layer_index();
}

void Tlayer_controller::clear()
{
    prepared_list.clear();
    last_new_layer = nullptr;
    framework::Tgeneric_list::clear();
    rows_changed();
}

bool Tlayer_controller::delete_ok(const framework::list_object* object)
{
    if (dynamic_cast<const halfspace*>(object)) return false;
    bool ok = true;
    for (auto& item : items)
        ok = item->delete_ok(object) && ok;
    return ok;
}

void Tlayer_controller::gridSetEditText(int column, int grid_row, const std::string& text)
{
    auto* layer = static_cast<generic_layer*>(item_at_row(grid_row));
    // Text that the row refuses leaves the modified flag and the record of shown messages
    // untouched.
    if (!layer || !layer->set_cell_text(column, text)) return;
    grid->invalidate();
    modified = 1;
    rows_changed();
}

std::string Tlayer_controller::column_name(int column)
{
    switch (column) {
    case layer_column::type:
        return "Type";
    case layer_column::material:
        return "Material";
    case layer_column::thickness:
        return "Thickness";
    case layer_column::variation:
        return "Variation";
    case layer_column::superposition:
        return "Superposition";
    default:
        return {};
    }
}

std::string Tlayer_controller::cell_name(int grid_row, int column)
{
    auto* layer = static_cast<generic_layer*>(item_at_row(grid_row));
    return layer ? layer->cell_text(column) : std::string();
}

std::uint32_t Tlayer_controller::cell_color(int grid_row, int)
{
    auto* layer = static_cast<generic_layer*>(item_at_row(grid_row));
    return layer ? layer->cell_color() : framework::button_face_color;
}

void Tlayer_controller::load_action(int, platform::config_stream& stream)
{
    const std::string name = framework::read_type_name(stream);
    // With the header row selected, new_item appends, so the rows keep the order of the stream.
    grid->set_row(0);
    const int before = item_count();
    new_item(name);
    // new_item returns nothing, so an unchanged count is the sign of failure. Loading stops there,
    // as no row exists to read the settings that follow the name.
    if (item_count() == before)
        throw platform::stream_error("The layer stack cannot be read on: layer of type " + name +
                                     " unknown.");
    last_new_layer->load_config(stream);
    modified = 1;
    update_layer_index();
}

void Tlayer_controller::store_action(int index, platform::config_stream& stream)
{
    // The index must be that of an existing row, since row() gives nullptr beyond the end. The
    // type name is written before the settings because load_action needs it to create the row
    // first.
    auto* layer = row(static_cast<std::size_t>(index));
    framework::write_type_name(stream, layer->type_name);
    layer->store_config(stream);
}

void Tlayer_controller::update_after_loading()
{
    for (auto& item : items)
        static_cast<generic_layer&>(*item).update_after_loading();
    rows_changed();
}

void Tlayer_controller::update_layer_index()
{
    std::int32_t stack_number = 1;
    if (stack_list) {
        // A stack at index 2 of its list gets number 3; one the list does not hold (-1) keeps 1.
        const std::int32_t index = stack_list->index_of_stack(this);
        if (index >= 0) stack_number = index + 1;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto* layer = row(k);
        layer->layer_number = static_cast<std::int32_t>(k + 1);
        layer->stack_number = stack_number;
    }
}

std::int32_t Tlayer_controller::anisotropic_included() const
{
    std::int32_t n = 0;
    for (std::size_t k = 0; k < items.size(); ++k)
        n += row(k)->class_code() == layer_type::anisotropic;
    return n;
}

} // namespace layers
