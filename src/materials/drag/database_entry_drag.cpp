/*
 * Unpacks a dropped database entry and resolves its name to a material; the type name is compared
 * before the cast, because static_cast cannot verify what the object is.
 */
#include "materials/drag/database_entry_drag.h"

#include "materials/list/df_list.h"

namespace materials {

const database_entry_drag* database_entry_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != database_entry_drag_type)
        return nullptr;
    const auto* drag = static_cast<const database_entry_drag*>(data.object);
    return drag && !drag->name.empty() ? drag : nullptr;
}

// The lookup ignores ASCII case and may add a material to the list.
TDielectric_function* material_of_entry_drop(Tdf_list& materials, const database_entry_drag& drag)
{
    return materials.pointer_to_df(drag.name);
}

} // namespace materials
