// What the material list asks of the material database. The list holds a hook that knows no
// database until the database window replaces it.
#pragma once
#include <string>

#include "materials/core/ascii_case.h"

namespace materials {

class Tdf_list;
class TDielectric_function;

class material_database_hook
{
  public:
    virtual ~material_database_hook() = default;
    /// Imports the entry of that name into the list as a new material captioned with the name; false
    /// when there is no such entry.
    virtual bool database_import(Tdf_list& list, const std::string& name)
    {
        (void)list;
        (void)name;
        return false;
    }
    /// Whether the entry exists; the vacuum (any case) needs none.
    virtual bool df_in_database(const std::string& name) const { return ascii_upper_case(name) == "VACUUM"; }
    /// The list's "Import" menu: asks for an entry and imports it.
    virtual void import_by_name(Tdf_list& list) { (void)list; }
    /// Exports the material as an entry of the database.
    virtual void database_export(TDielectric_function& material) { (void)material; }
    /// The folder changed (the main window calls update_database_path).
    virtual void update_database_path() {}
    /// Shows the database window.
    virtual void show() {}
};

} // namespace materials
