// A schematic cross-section of a layer stack: the exit medium in the element's rectangle, one band per
// layer above it and the incidence medium on top, in the materials' colours with names and thicknesses.
#pragma once
#include "layers/stack/prepared_layer.h"
#include "views/base/generic_view.h"

namespace layers {
class Tlayer_controller;
}

namespace views {

inline constexpr const char* stack_owner_text = "Error: ZENTO not found as owner of this object!";

class layer_stack_view : public generic_view
{
  public:
    layer_stack_view();

    std::int32_t stack_index = 0;
    layers::Tlayer_controller* stack = nullptr; ///< not owned

    /// stack_index (int32), recomputed from the stack first.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// Shows the stack's window.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    void update_pointers() override;
    bool delete_ok(const framework::list_object* object) override;
    /// A layer stack becomes the shown stack and gives its caption to the element.
    void set_source(framework::list_object* object) override;

    /// A silent front-side preparation of the stack into `list`; the stack's own prepared list, back
    /// side and calculation mode stay as they were. False when the stack cannot be prepared.
    static bool prepare_front_side(layers::Tlayer_controller& stack, layers::prepared_layer_list& list);

  private:
    layers::prepared_layer_list drawn_; ///< the drawing's own preparation, its storage kept
};

} // namespace views
