/*
 * Keeps the one table that pairs each material type name with a function creating that material
 * for a given owner list.
 */
#include "materials/list/material_factory.h"

#include "framework/objects/generic_list.h"
#include "materials/list/vacuum.h"
#include "materials/model/df_model.h"

namespace materials {

namespace {
template <class Material> std::unique_ptr<framework::list_object> make(framework::Tgeneric_list& owner)
{
    return std::make_unique<Material>(&owner);
}
} // namespace

framework::list_item_factory& material_factory()
{
    // Filled once, on the first call. Registration gets the table as an argument and must not call
    // material_factory itself, since the static is still being initialised.
    static framework::list_item_factory table = [] {
        framework::list_item_factory t;
        register_materials(t);
        return t;
    }();
    return table;
}

void register_core_materials(framework::list_item_factory& factory)
{
    factory.add(df_model_type_name, make<Tdf_model>);
    factory.add(vacuum_type_name, make<Tvacuum>);
    factory.add(imported_df_type_name, make<TDielectric_function>);
}

} // namespace materials
