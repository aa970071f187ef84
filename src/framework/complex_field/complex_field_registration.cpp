/*
 * Gives the factory a creator that builds a new complex field window on each call, with the
 * calling list as owner.
 */
#include "framework/complex_field/complex_field_registration.h"

#include "framework/complex_field/generic_complex_field.h"
#include "framework/objects/generic_list.h"

namespace framework {

void register_complex_fields(list_item_factory& factory)
{
    factory.add(complex_field_type_name,
                [](Tgeneric_list& owner) { return std::make_unique<Tgeneric_complex_field>(&owner); });
}

} // namespace framework
