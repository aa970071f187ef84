// What a drag of an entry from the database window's grid carries, and what a drop of it does: on the
// material list it imports the entry, on a layer row it assigns the material of that name.
#pragma once
#include <cstdint>
#include <string>

#include "platform/drag_drop.h"

namespace materials {

class Tdf_list;
class TDielectric_function;

/// The type name of the drag data of a database entry drag (its object is a database_entry_drag).
inline constexpr const char* database_entry_drag_type = "Database entry drag";

struct database_entry_drag
{
    std::string name; ///< the entry's name; empty: nothing is dragged
};

/// The database entry drag a drop carries, or nullptr.
const database_entry_drag* database_entry_drag_of(const platform::drag_data& data);

/// The material an entry dropped on a layer row assigns: the material of the entry's name in the
/// stack's material list, imported from the database when the list does not hold it yet (the vacuum,
/// with the lookup's message, when neither has it). The row decides as for a material drop
/// (layer_of_material_drop).
TDielectric_function* material_of_entry_drop(Tdf_list& materials, const database_entry_drag& drag);

} // namespace materials
