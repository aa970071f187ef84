/*
 * Binds the type names of four mixture materials to functions that build them, so that a list can
 * create a mixture from its name alone once register_mixtures has run on the factory.
 */
#include "materials/mixtures/mixture_registration.h"

#include "materials/mixtures/bergman/bergman_df.h"
#include "materials/mixtures/bruggeman.h"
#include "materials/mixtures/looyenga.h"
#include "materials/mixtures/maxwell_garnett.h"

namespace materials {

namespace {
template <class Material> std::unique_ptr<framework::list_object> make(framework::Tgeneric_list& owner)
{
    return std::make_unique<Material>(&owner);
}
} // namespace

void register_mixtures(framework::list_item_factory& factory)
{
    factory.add(mwg_type_name, make<Tmwg_df>);
    factory.add(brugge_type_name, make<Tbrugge_df>);
    factory.add(looy_type_name, make<Tlooy_df>);
    factory.add(bergman_type_name, make<Tbergman_df>);
}

} // namespace materials
