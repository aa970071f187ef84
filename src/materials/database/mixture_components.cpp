// What the database needs of the mixtures: their components for the description and the export, and
// the binding of an imported mixture to the components found by name.
#include "materials/database/material_database.h"
#include "materials/list/df_list.h"
#include "materials/mixtures/generic_mix_df.h"

namespace materials {

mixture_parts mixture_components(TDielectric_function& material)
{
    auto* mix = dynamic_cast<Tgeneric_mix_df*>(&material);
    if (!mix || !mix->para()) return {};
    const auto* p = mix->para();
    return {p->matrix_set ? p->matrix_df : nullptr, p->particle_set ? p->particle_df : nullptr};
}

bool bind_mixture_components(Tdf_list& list, TDielectric_function& mixture, TDielectric_function* matrix,
                             TDielectric_function* particle)
{
    auto* mix = dynamic_cast<Tgeneric_mix_df*>(&mixture);
    if (!mix) return false;
    mix->matrix_index = matrix ? list.index_of(matrix) : -1;
    mix->particle_index = particle ? list.index_of(particle) : -1;
    mix->update_after_loading();
    return mix->matrix_index >= 0 && mix->particle_index >= 0 && mix->components_set();
}

} // namespace materials
