// The thermal transmittance (U-value) of double and triple glazing after EN 673, computed from the
// layer stack of the bound spectrum; the base of the EN 410 g-values.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "layers/stack/prepared_layer.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/glazing/glazing_stack.h"

namespace quantities {

class u : public integral_quantity
{
  public:
    u();

    float temperature_inside = 290.5f;  ///< K
    float temperature_outside = 275.5f; ///< K
    /// Emissivities of the glass surfaces 2, 3, 4 and 5 (numbered from the outside).
    std::array<float, 4> emissivity{0.837f, 0.837f, 0.837f, 0.837f};
    /// Set: the emissivity is computed from the stack at every computation.
    std::array<std::uint8_t, 4> compute_emissivity{1, 1, 1, 1};
    /// Pane 1, pane 2, pane 3, gap 1, gap 2 of the last computation.
    std::array<std::string, 5> layer_texts;
    std::int32_t pane_count = 0;

    /// U of 3 or 5 incoherent layers. Any other structure, no stack or a pane or gap without material
    /// leaves it without a value (a message says which).
    void compute() override;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    /// The base edit, compute, the options dialog, compute.
    void edit() override;
    views::quantity_look look() const override { return views::quantity_look::g_or_u_value; }

    /// The OK of the options dialog: the flags, and for each surface whose box is clear the number of its
    /// text; a text that is no number, or an ε outside (0, 1], is refused with that epsilon's message and
    /// the old value kept.
    void take_options(const std::array<bool, 4>& compute_flags, const std::array<std::string, 4>& texts);

  protected:
    u(std::string type_name, float inside, float outside);

    /// The emissivities whose flags are set, computed from the stack for n incoherent layers.
    void surface_emissivities(glazing_stack& glazing, std::int32_t n);
    /// The structure scan, with the layer texts and the pane count. Starts with a fresh preparation;
    /// nothing when the stack cannot be prepared.
    std::optional<glazing_structure> scan_structure(glazing_stack& glazing);
    /// The stack of the bound spectrum, or nullptr.
    layers::Tlayer_controller* bound_stack() const;

    layers::prepared_layer_list own_list_; ///< the list the computations trim, kept for its storage
};

class u_10deg : public u
{
  public:
    u_10deg() : u("U (10 deg)", 288, 278) {}
};

} // namespace quantities
