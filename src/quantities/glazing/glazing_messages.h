// What a glazing quantity says when it has no value for the layer stack it is given: one heading that
// names the quantity and one reason that names what was found.
#pragma once
#include <cstdint>
#include <string>

namespace quantities {

/// A structure the quantity has no formula for: `incoherent` layers were found, `computed_for` names the
/// glazings it does compute ("double and triple glazing").
std::string unexpected_structure_message(const std::string& quantity, std::int32_t incoherent,
                                         const std::string& computed_for);
/// The bound spectrum `spectrum` has no layer stack.
std::string no_layer_stack_message(const std::string& quantity, const std::string& spectrum);
/// A pane or gas gap without a material.
std::string no_material_message(const std::string& quantity);
/// The stack cannot be prepared or its optics cannot be computed.
std::string stack_not_computed_message(const std::string& quantity);

} // namespace quantities
