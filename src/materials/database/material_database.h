// The material database of the material list: export of a material as an entry of the database
// folder, import of an entry by name, the existence test, and the database window.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "materials/database/df_database_window.h"
#include "materials/list/material_database_hook.h"

namespace materials {

/// Export or import without a valid database root.
inline constexpr const char* no_database_text =
    "No valid database directory (with the folders materials, coatings and substrates) is selected!";

class material_database : public material_database_hook
{
  public:
    explicit material_database(Tdf_list& list);
    ~material_database() override;

    /// The folder of the entries ("materials" below the root, with a trailing separator); empty until
    /// a valid root has been set.
    const std::string& filepath_database() const { return window->database_folder; }
    /// True for "VACUUM" in any case, and when both files of the entry exist.
    bool df_in_database(const std::string& name) const override;
    /// Exports the material at `index` of the list, with the prefix in the captions of the questions.
    /// Refused, with a message and nothing written, without a valid root, for a name that is no legal
    /// file name or one that is taken. Both files are written under temporary names and renamed only
    /// when both are complete.
    bool database_export_single(std::int32_t index, const std::string& prefix);
    /// A new material from the entry; false when there is none or it cannot be read (nothing is left in
    /// the list then) and, as before, when the entry has no object file (the material stays with its
    /// defaults). A mixture whose components lead back to itself is refused.
    bool database_import(Tdf_list& list, const std::string& name) override;
    void import_by_name(Tdf_list& list) override;
    void database_export(TDielectric_function& material) override;
    void update_database_path() override;
    void show() override;

    std::unique_ptr<TDF_Database> window;

  private:
    /// The entry's type, components and new material; false as database_import.
    bool database_import_single(const std::string& name, bool is_mixture, std::string& particle,
                                std::string& matrix, TDielectric_function*& material);
    /// Removes the list's last material (an import that failed after creating it).
    void drop_last_material();

    Tdf_list& list_;
    std::set<std::string> importing_; ///< the entries being imported, in upper case
    bool cycle_refused_ = false;      ///< an entry was refused for naming itself
};

/// The two components of a mixture (none for other materials).
struct mixture_parts
{
    TDielectric_function* matrix = nullptr;
    TDielectric_function* particle = nullptr;
};
mixture_parts mixture_components(TDielectric_function& material);
/// Binds an imported mixture to its components; false when it cannot.
bool bind_mixture_components(Tdf_list& list, TDielectric_function& mixture, TDielectric_function* matrix,
                             TDielectric_function* particle);

/// The database of a material list.
std::unique_ptr<material_database_hook> make_material_database(Tdf_list& list);

} // namespace materials
