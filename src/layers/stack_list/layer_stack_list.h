// The list of layer stacks "Layer stacks": creates, names, stores and deletes the stacks, numbers all
// their rows with one running index, answers requests addressed to a stack by name and starts the
// drags of stacks.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/generic_list.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "layers/stack/stack_drags.h"

namespace layers {

inline constexpr const char* layer_stack_list_type_name = "Layer stack list";
inline constexpr const char* layer_not_found_text = "Layer not found in layer stacks";

class Tlayer_stack_list : public framework::Tgeneric_list, public layer_stack_owner
{
  public:
    explicit Tlayer_stack_list(platform::form* owner = nullptr);
    ~Tlayer_stack_list() override;

    materials::Tdf_list* df_list = nullptr; ///< every new stack receives it

    /// Stack `index` (0-based), or nullptr.
    Tlayer_controller* stack(std::size_t index) const;

    /// A new stack with two vacuum halfspaces, "Standard" in an empty list and "Noname" otherwise,
    /// appended.
    Tlayer_controller* new_layer_stack();
    /// The New button and command: new_layer_stack, then update_database_path.
    void NewStackClick();
    /// update_database_path of every stack.
    void update_database_path();

    /// The running index of a row over the rows of all stacks in list order, -1 when no stack holds it.
    std::int32_t layer_index(const generic_layer* layer) const;
    /// The 0-based index of the stack holding the row, -1 when none does.
    std::int32_t layer_stack_index(const generic_layer* layer) const;
    /// "<stack caption> <row number> " (with the trailing blank), or "Layer not found".
    std::string layer_name(const generic_layer* layer) const;
    /// The rows of all stacks together.
    std::int32_t no_layers() const;
    /// The row of a running index; outside the rows nullptr and "Layer not found in layer stacks".
    generic_layer* get_layer(std::int32_t index) const;

    // The stacks as their included-stack rows see them.
    std::int32_t stack_count() const override { return item_count(); }
    Tlayer_controller* stack_at(std::int32_t index) const override;
    std::int32_t index_of_stack(const Tlayer_controller* stack) const override;

    // Operations of the list.
    /// Nothing: stacks are made by new_layer_stack.
    void new_item(const std::string& type_name) override;
    void delete_item() override;
    /// Any cell of a stack's row renames the stack.
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    /// The first stack whose caption equals the name answers; not found when none does.
    framework::evaluation_result evaluate_string(const std::string& name, const std::string& request,
                                                 float value) override;
    /// A new stack that takes the record (no type name before it).
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void update_after_loading() override;
    void update_plot() override;
    /// The list's grid and those of its stacks: a fit changes the rows' values that the stacks show.
    void update_lists() override;

  private:
    void gridMouseDown_list(platform::mouse_button button, int x, int y);
    void renumber();
    stack_drag last_drag_; ///< what a drag in progress carries
};

} // namespace layers
