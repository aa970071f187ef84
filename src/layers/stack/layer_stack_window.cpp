// The window of a layer stack: its menus, the keys and drags of the grid, the drops it takes (materials
// on rows, stacks as included rows, coatings and substrates of the database) and the redraw.
#include <optional>

#include "framework/objects/database_root.h"
#include "framework/text/user_messages.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/stack_database_panel.h"
#include "layers/stack/stack_drags.h"
#include "materials/drag/database_entry_drag.h"
#include "materials/drag/material_drag.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

/// The row drag in progress; one drag at a time is carried.
layer_drag last_row_drag;

} // namespace

// Builds the stack's own menus and grid handlers on top of a File menu and an Update1 entry that
// already exist. Earlier File entries are hidden rather than removed.
void Tlayer_controller::build_stack_window()
{
    // This loop has to run before the two adds below; run after them, it would hide the import and
    // save entries as well.
    for (std::size_t k = 0; k < File1->count(); ++k)
        File1->item(k).visible = false;
    ImportDefinition1 = &File1->add("Import layer stack definition", [this] { ImportDefinitionClick(); });
    ImportDefinition1->name = "ImportDefinition1";
    SaveDefinition1 = &File1->add("Save layer stack definition", [this] { SaveDefinitionClick(); });
    SaveDefinition1->name = "SaveDefinition1";
    Update1->caption = "&Check";
    Update1->on_click = [this] { Check1Click(); };
    Manipulate1 = &menu().add("Manipulate");
    Manipulate1->name = "Manipulate1";
    Flip1 = &Manipulate1->add("Flip part of layer stack", [this] { FlipClick(); });
    Flip1->name = "Flip1";
    UpdateDatabase1 = &menu().add("Update database", [this] { update_database_path(); });
    UpdateDatabase1->name = "UpdateDatabase1";

    database_panel = std::make_unique<stack_database_panel>(*this);
    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        gridMouseDown_stack(b, x, y);
    };
    // F4 steps forward and F5 backward through the materials of the current cell; in the
    // superposition column both keys toggle coherence.
    grid->on_key_down = [this](platform::key_code& key, platform::shift_state) {
        if (key == platform::vk::f4 || key == platform::vk::f5)
            cycle_cell(grid->col(), grid->row(), key == platform::vk::f4);
    };
    // Accepts whatever is dragged over the grid; gridDrop sorts the payloads afterwards and
    // ignores those it does not know.
    grid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid->drop.on_drop = [this](const platform::drop_info& info) { gridDrop(info); };
    realign();
}

// The right button is passed on to gridMouseDown, while the left one starts a row drag. What is
// dragged is the selected row; the mouse position plays no part in the choice.
void Tlayer_controller::gridMouseDown_stack(platform::mouse_button button, int x, int y)
{
    if (button == platform::mouse_button::right) {
        gridMouseDown(button, x, y);
        return;
    }
    if (button != platform::mouse_button::left) return;
    auto* layer = static_cast<generic_layer*>(item_at_row(selected_row()));
    if (!layer) return;
    // The drag data hold only the address of this record, so it lives at file scope and outlasts
    // this call. The next left press on a row overwrites it.
    last_row_drag = {this, layer};
    platform::begin_drag(*grid, platform::drag_data::of_object(&last_row_drag, layer_drag_type));
}

// Tests the payload types one after the other and acts on the first that matches. Every branch
// checks its row, so a drop on the header or below the last layer changes nothing.
void Tlayer_controller::gridDrop(const platform::drop_info& info)
{
    // The simple layer a material dropped on that row goes to, or none.
    const auto layer_taking_material = [this](int row) -> simple_layer* {
        auto* layer = static_cast<generic_layer*>(item_at_row(row));
        auto* simple = dynamic_cast<simple_layer*>(layer);
        // The class code is tested besides the cast, so an anisotropic row refuses a dropped
        // material whatever type it derives from.
        const bool takes = simple && layer->class_code() != layer_type::anisotropic;
        return materials::layer_of_material_drop(row, item_count(), takes) < 0 ? nullptr : simple;
    };
    // Shared end of both material drops: a null material leaves the layer and the modified flag as
    // they were.
    const auto assign = [this](simple_layer& layer, materials::TDielectric_function* material) {
        if (!material) return;
        layer.df = material;
        modified = 1;
        rows_changed();
        grid->invalidate();
    };
    if (const auto* m = materials::material_drag_of(info.data)) {
        if (simple_layer* layer = layer_taking_material(info.row)) assign(*layer, m->material);
    } else if (const auto* e = materials::database_entry_drag_of(info.data)) {
        // An entry of the material database: the stack's material of that name, imported when needed.
        simple_layer* layer = layer_taking_material(info.row);
        // The target layer is looked up first, so an entry dropped on a row that takes no material
        // is never imported into the list.
        if (layer && df_list) assign(*layer, materials::material_of_entry_drop(*df_list, *e));
    } else if (const auto* s = stack_drag_of(info.data)) {
        add_sublayer(info.row, s->stack);
    } else if (const auto* d = database_drag_of(info.data)) {
        // Grid row 0 is the header, so layers stand in rows 1 to item_count(). With three layers,
        // a drop on row 3 is taken and one on row 4 is ignored.
        if (info.row < 1 || info.row > item_count()) return;
        // The import below is handed no row, so the drop row is made the current grid row first.
        grid->set_row(info.row);
        import_text_as_stack(database_panel->definition_file(d->collection, d->name), false, false);
    }
}

// Does nothing when the selected grid row holds no item.
void Tlayer_controller::edit_item()
{
    if (auto* layer = static_cast<generic_layer*>(item_at_row(selected_row()))) layer->edit();
}

// Only gradients whose definition window is visible are redrawn. Each gradient row must have its
// definition object, as the pointer is used without a test.
void Tlayer_controller::update_plot()
{
    grid->invalidate();
    // A fit sets gradient constants on its own thread; their windows show the profiles from here.
    for (std::size_t k = 0; k < row_count(); ++k)
        if (auto* g = dynamic_cast<concentration_gradient*>(row(k)); g && g->definition->visible())
            g->definition->update_plot();
}

void Tlayer_controller::update_lists()
{
    grid->invalidate();
}

void Tlayer_controller::Check1Click()
{
    // The qualified name calls this base version directly, without virtual dispatch, and it runs
    // before the layer list is prepared.
    Tgeneric_zento_object::Update1Click();
    if (!prepare_layer_list(1)) framework::message_box("Error in preparation of layer stack");
}

// Asks for layer numbers as the user counts them, from 1, and hands flip_layerstack indexes from
// 0: the answers 2 and 4 become 1 and 3.
void Tlayer_controller::FlipClick()
{
    // An answer that does not parse as an integer gives nullopt, and the flip then ends without a
    // message.
    const auto ask = [](const char* prompt) -> std::optional<std::int64_t> {
        return platform::parse_int(platform::trim_blanks(platform::input_box("Flip layerstack", prompt, "")));
    };
    const auto top = ask("top layer");
    if (!top) return;
    const auto bottom = ask("bottom layer");
    if (!bottom) return;
    // Keeps the 64-bit answers small enough for the subtraction and the cast to 32 bits below.
    // Whether they fit this stack is checked in flip_layerstack.
    const auto fits = [](std::int64_t v) { return v > -1000000000 && v < 1000000000; };
    if (!fits(*top) || !fits(*bottom)) {
        framework::message_box("Top and/or bottom are no legal values! [layer controller flip]");
        return;
    }
    flip_layerstack(static_cast<std::int32_t>(*top - 1), static_cast<std::int32_t>(*bottom - 1));
    grid->invalidate();
}

void Tlayer_controller::update_database_path()
{
    // Without a database root the panel keeps the lists it has.
    if (framework::database_root().empty()) return;
    database_panel->update_database_path(framework::database_root());
}

} // namespace layers
