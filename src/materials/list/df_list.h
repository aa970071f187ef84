// The material list "Materials": creates and owns every material, always holds the vacuum, drives the
// lazy recalculation of all materials, finds materials by name and answers requests addressed to
// them, and starts the drags of materials.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/objects/generic_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/drag/material_drag.h"
#include "materials/list/material_database_hook.h"

namespace materials {

inline constexpr const char* df_list_type_name = "Dielectric function list";

class Tdf_list : public framework::Tgeneric_list
{
  public:
    /// The list window, type name "Dielectric function list", then the vacuum as item 0.
    explicit Tdf_list(platform::form* owner = nullptr);
    ~Tdf_list() override;

    /// The database; knows no entries until the database window takes its place.
    std::unique_ptr<material_database_hook> df_database;

    /// Material `index` (0-based), or nullptr.
    TDielectric_function* material(std::size_t index) const;
    /// The 0-based index of the material in the list, or -1.
    std::int32_t index_of(const TDielectric_function* material) const;

    // New virtual operations.
    /// update_data of every material in list order; nothing else.
    virtual void update_all_df();

    /// set_range of every material except the Kramers-Kronig models.
    void set_all_ranges(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax);
    /// The last material whose caption equals the name in ASCII upper case; else the database's entry;
    /// else the vacuum, with "DF <name> not in list or database - used vacuum DF instead!".
    TDielectric_function* pointer_to_df(const std::string& name);
    /// The material pointer_to_df finds in the list or the database; nullptr, without a message, when
    /// neither has it.
    TDielectric_function* find_df(const std::string& name);
    /// The last material of type name "Vacuum"; none: "Internal error - no vacuum df!" and nullptr.
    TDielectric_function* pointer_to_vacuum_df();
    /// Deletes, without the deletion protocol and from the last row up, every material that is not a
    /// vacuum (by type name), then tells the main window what went.
    void clear_except_vacuum();

    // Operations of the list.
    const framework::list_item_factory& factory() const override;
    /// Appends (whatever row is selected) a material captioned "Dummy name" ("Vacuum" for the vacuum),
    /// hidden, attached to this list.
    void new_item(const std::string& type_name) override;
    bool object_exists(const std::string& name) override;
    /// The first material whose caption equals the name exactly answers; not found when none does.
    framework::evaluation_result evaluate_string(const std::string& name, const std::string& request,
                                                 float value) override;
    /// Every material's answer; the vacuum is refused with "You tried to delete vacuum - this is not
    /// allowed!".
    bool delete_ok(const framework::list_object* object) override;
    /// The right button shows the selected material; the left one starts a drag of it.
    void gridMouseDown_list(platform::mouse_button button, int x, int y);
    void load_config(platform::config_stream& stream) override;
    void update_after_loading() override;
    void update_plot() override;
    void update_lists() override;

    /// The drag of the selected material, or an empty drag when no material row is selected.
    material_drag drag_of_selection() const;
    /// A material drag dropped on this list's grid, on a mixture label or the database grid: see
    /// material_drag.h; what lies in higher subsystems is done there.
    /// A drop on the grid: an entry dragged from the database window is imported.
    void gridDrop(const platform::drop_info& info);
    void Ex1Click();
    void Import1Click();
    void Database1Click();

    platform::menu_item* Export1 = nullptr;
    platform::menu_item* Importmenu1 = nullptr;
    platform::menu_item* Database1 = nullptr;
    platform::menu_item* Database2 = nullptr; ///< hidden, without an action

  private:
    material_drag last_drag_; ///< what a drag in progress carries
};

} // namespace materials
