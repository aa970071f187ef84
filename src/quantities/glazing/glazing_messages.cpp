// The messages of the glazing quantities that found nothing to compute.
#include "quantities/glazing/glazing_messages.h"

namespace quantities {

namespace {

std::string heading(const std::string& quantity)
{
    return "Error in computation of " + quantity + "!\n";
}

/// The glazing the incoherent layers make, as the rest of a sentence after "The layer stack".
std::string structure_text(std::int32_t incoherent)
{
    switch (incoherent) {
    case 0:
        return "has no incoherent layer";
    case 1:
        return "is a single glazing";
    case 3:
        return "is a double glazing";
    case 5:
        return "is a triple glazing";
    default:
        return "has " + std::to_string(incoherent) + " incoherent layers";
    }
}

} // namespace

std::string unexpected_structure_message(const std::string& quantity, std::int32_t incoherent,
                                         const std::string& computed_for)
{
    return heading(quantity) + "Unexpected layer structure.\nThe layer stack " + structure_text(incoherent) +
           "; " + quantity + " is computed for " + computed_for + ".";
}

std::string no_layer_stack_message(const std::string& quantity, const std::string& spectrum)
{
    return heading(quantity) + "The spectrum " + spectrum + " has no layer stack.";
}

std::string no_material_message(const std::string& quantity)
{
    return heading(quantity) + "A pane or gas gap of the layer stack has no material.";
}

std::string stack_not_computed_message(const std::string& quantity)
{
    return heading(quantity) + "The layer stack cannot be computed.";
}

} // namespace quantities
