// Editing operations of a stack beyond single cells: the flip of a range, the halfspaces, included
// stacks and the keys that cycle materials and coherence.
#include <algorithm>
#include <vector>

#include "framework/text/user_messages.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/halfspace.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/stack/layer_controller.h"
#include "materials/list/df_list.h"

namespace layers {

// Reverses the rows top to bottom, both indexes from 0 and inclusive. A refused range shows a
// message, returns false and leaves the rows untouched; a single legal row returns true without
// any change.
bool Tlayer_controller::flip_layerstack(std::int32_t top, std::int32_t bottom)
{
    const std::int32_t last = item_count() - 1;
    // A range that touches one end of the stack must cover all of it, so the outermost rows are
    // never moved inside. With last = 5, the ranges 1 to 4 and 0 to 5 pass, while 0 to 3 and 2 to
    // 5 are refused.
    if (bottom < top || top < 0 || bottom > last || (top == 0 && bottom != last) || (bottom == last && top != 0)) {
        framework::message_box("Top and/or bottom are no legal values! [layer controller flip]");
        return false;
    }
    if (top == bottom) return true;
    std::int32_t level = 0;
    for (std::int32_t k = top; k <= bottom; ++k) {
        // Stopping at a negative level keeps it from recovering: an end marker followed by a begin
        // marker would otherwise sum to 0 and pass as balanced.
        if (level < 0) break;
        const std::int32_t code = row(static_cast<std::size_t>(k))->class_code();
        if (code == layer_type::begin_superlattice) ++level;
        if (code == layer_type::end_superlattice) --level;
    }
    if (level != 0) {
        framework::message_box("Top and bottom are at different levels regarding superlattices! [layer controller "
                               "flip]");
        return false;
    }
    std::reverse(items.begin() + top, items.begin() + bottom + 1);
    // Reversed, each superlattice has its end marker above its begin marker. Exchanging the two markers
    // of each superlattice (matched as brackets from below, where the begin markers now stand) puts them
    // back in order and keeps each superlattice's own repeat count.
    std::vector<std::int32_t> open_ends;
    // Example: A, Begin, B, C, End is reversed to End, C, B, Begin, A. Going up, Begin at index 3
    // is remembered, and End at index 0 is swapped with it, which gives Begin, C, B, End, A. A
    // swap touches only positions already visited, so no marker is handled twice.
    for (std::int32_t k = bottom; k >= top; --k) {
        const std::int32_t code = row(static_cast<std::size_t>(k))->class_code();
        if (code == layer_type::begin_superlattice) {
            open_ends.push_back(k);
        } else if (code == layer_type::end_superlattice && !open_ends.empty()) {
            std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(open_ends.back())]);
            open_ends.pop_back();
        }
    }
    update_layer_index();
    rows_changed();
    return true;
}

// Makes sure that the first and the last row are halfspaces. An empty stack gets two new ones and
// returns early, since row(0) below needs a row.
void Tlayer_controller::check_for_halfspaces()
{
    if (items.empty()) {
        new_item("Halfspace");
        new_item("Halfspace");
        return;
    }
    // Works on last_new_layer, so it has to follow its new_item call directly. Without a material
    // list the halfspace gets a null material.
    const auto make_vacuum = [this](generic_layer* row) {
        if (auto* h = dynamic_cast<halfspace*>(row)) h->df = df_list ? df_list->pointer_to_vacuum_df() : nullptr;
    };
    if (row(0)->class_code() != layer_type::halfspace) {
        // new_item is given no position; the current grid row is set beforehand to mark the top.
        grid->set_row(1);
        new_item("Halfspace");
        make_vacuum(last_new_layer);
    }
    if (row(row_count() - 1)->class_code() != layer_type::halfspace) {
        // The grid is widened by one row so that the place below the last layer can be selected.
        // With three layers it gets five rows, header included, and row 4 becomes current;
        // afterwards the count is set back to the layers plus the header.
        grid->set_row_count(item_count() + 2);
        grid->set_row(item_count() + 1);
        new_item("Halfspace");
        make_vacuum(last_new_layer);
        grid->set_row_count(item_count() + 1);
    }
    update_layer_index();
}

// Follows included stacks to any depth with a work list instead of recursion. The seen list lets
// each stack be expanded once, so the walk ends even if stacks include each other.
bool Tlayer_controller::includes_stack(const Tlayer_controller* stack) const
{
    std::vector<const Tlayer_controller*> seen{this};
    std::vector<const Tlayer_controller*> open{this};
    while (!open.empty()) {
        const Tlayer_controller* s = open.back();
        open.pop_back();
        for (std::size_t k = 0; k < s->row_count(); ++k) {
            const auto* include = dynamic_cast<const sub_layer_stack*>(s->row(k));
            if (!include || !include->stack) continue;
            // Compared before the seen test, so a stack that leads back to itself is found
            // although it was entered as seen at the start.
            if (include->stack == stack) return true;
            if (std::find(seen.begin(), seen.end(), include->stack) == seen.end()) {
                seen.push_back(include->stack);
                open.push_back(include->stack);
            }
        }
    }
    return false;
}

// Inserts the include in front of the layer at grid_row: row 2 puts it at index 1 and moves the
// former second layer down.
bool Tlayer_controller::add_sublayer(int grid_row, Tlayer_controller* stack)
{
    if (!stack || grid_row < 1 || grid_row > item_count()) return false;
    // Indirect inclusion counts too: if the dropped stack includes another one that includes this
    // stack, it is refused.
    if (stack == this || stack->includes_stack(this)) {
        framework::message_box("The layer stack " + stack->caption() + " cannot be included in " + caption() +
                               ": it would include itself!");
        return false;
    }
    auto include = std::make_unique<sub_layer_stack>();
    include->df_list = df_list;
    include->owner_list = stack_list;
    include->stack = stack;
    // The raw pointer is taken before the move below, which hands ownership to items and leaves
    // include null.
    last_new_layer = include.get();
    items.insert(items.begin() + (grid_row - 1), std::move(include));
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    update_layer_index();
    modified = 1;
    rows_changed();
    grid->invalidate();
    return true;
}

void Tlayer_controller::cycle_cell(int column, int grid_row, bool forward)
{
    // The cast of a null pointer is null, so a row without an item ends here just like a row that
    // is no simple layer.
    auto* layer = dynamic_cast<simple_layer*>(static_cast<generic_layer*>(item_at_row(grid_row)));
    if (!layer) return;
    if (column == layer_column::superposition) {
        layer->coherent = layer->coherent ? 0 : 1;
    } else if (column == layer_column::material) {
        const auto n = df_list ? static_cast<std::int32_t>(df_list->items.size()) : 0;
        // Leaves before the remainders by n below, which an empty list would make undefined.
        if (n == 0) return;
        const std::int32_t at = layer->df ? df_list->index_of(layer->df) : -1;
        std::int32_t next = 0;
        // With n = 4, forward from 3 gives 4 % 4 = 0 and backward from 0 gives 3 % 4 = 3; adding n
        // keeps the dividend from going negative. A layer whose material is not in the list starts
        // at 0 going forward and at 3 going backward.
        if (at < 0)
            next = forward ? 0 : n - 1;
        else
            next = forward ? (at + 1) % n : (at + n - 1) % n;
        layer->df = df_list->material(static_cast<std::size_t>(next));
    } else {
        // Other columns leave here, so a key press on them does not mark the stack as modified.
        return;
    }
    modified = 1;
    rows_changed();
    grid->invalidate();
}

} // namespace layers
