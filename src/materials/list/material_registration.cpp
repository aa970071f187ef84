// The material families of the program. A family adds itself with one line here.
#include "materials/kkr/kkr_suscept.h"
#include "materials/list/material_factory.h"
#include "materials/master/master_model.h"
#include "materials/mixtures/mixture_registration.h"

namespace materials {

void register_materials(framework::list_item_factory& factory)
{
    register_core_materials(factory);
    register_kkr_materials(factory);
    register_master_materials(factory);
    register_mixtures(factory);
}

} // namespace materials
