/*
 * Registers a creator under the y field's type name; the list given to it becomes the new field's
 * owner.
 */
#include "framework/spectrum/spectrum_fields.h"

#include "framework/objects/generic_list.h"
#include "framework/spectrum/generic_y_field.h"

namespace framework {

void register_spectrum_fields(list_item_factory& factory)
{
    factory.add(y_field_type_name, [](Tgeneric_list& owner) -> std::unique_ptr<list_object> {
        return std::make_unique<Tgeneric_y_field>(&owner);
    });
}

} // namespace framework
