// What the database needs of the mixtures: their components' captions for the description, and the
// binding of an imported mixture to the components found by name.
#include "materials/database/material_database.h"

namespace materials {

mixture_parts mixture_components(TDielectric_function& material)
{
    (void)material;
    return {};
}

bool bind_mixture_components(TDielectric_function& mixture, TDielectric_function* matrix,
                             TDielectric_function* particle)
{
    (void)mixture;
    return matrix != nullptr && particle != nullptr;
}

} // namespace materials
