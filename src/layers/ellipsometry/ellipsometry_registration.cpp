/*
 * Registers a creator for the ellipsometry spectrum and one for its layer average under their type
 * names, so that a list can have either object made with itself as the owner.
 */
#include "framework/objects/list_item_factory.h"
#include "layers/ellipsometry/ellipsometry_average.h"

namespace layers {

void register_ellipsometry_spectra(framework::list_item_factory& factory)
{
    factory.add(ellipsometry_type,
                [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<TEllipsometry>(&owner);
                });
    factory.add(ellipsometry_average_type,
                [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<TEllipsometry_layer_average>(&owner);
                });
}

} // namespace layers
