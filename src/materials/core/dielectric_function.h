// The material: a complex dielectric function on an equidistant spectral grid, its derived views
// (n and k, absorption coefficient, energy-loss function), the requests "n at", "k at" and "alpha at",
// its imports and workbook exports, seven scalar properties and the material record. Base of every
// material class.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/complex_field/generic_complex_field.h"
#include "framework/objects/generic_list.h"

namespace materials {

/// The type name of a material that takes its values only from files, the workbook or its record.
inline constexpr const char* imported_df_type_name = "Imported dielectric function";

/// The quantity a material window shows.
namespace display_modes {
inline constexpr std::int32_t dielectric_function = 0;
inline constexpr std::int32_t refractive_index = 1;
inline constexpr std::int32_t absorption = 2;
inline constexpr std::int32_t energy_loss = 3;
} // namespace display_modes

/// 4π as the absorption coefficient uses it.
inline constexpr long double four_pi = 12.566370614359172954L;

class TDielectric_function : public framework::Tgeneric_complex_field
{
  public:
    /// The creation handler: type name "Imported dielectric function", unit eV, the complex field's
    /// grid (20 points from 0 to 1, ε = 1), caption "Dielectric function", the plot defaults, the menus.
    explicit TDielectric_function(platform::form* owner = nullptr);
    ~TDielectric_function() override;

    // Fields, in record order.
    std::int32_t display_mode = display_modes::dielectric_function;
    framework::plot_parameters plotpara_property; ///< kept in the record; drawing does not use it
    /// The derived quantities at the grid points; always no_points long, only the arrays of the
    /// current display mode are up to date.
    std::vector<float> n_values, k_values, alpha_values, loss_values;
    float thermal_conductivity = 0; ///< W/(m K)
    float reserved_property = 0;    ///< carried through load and save only
    float etch_rate = 0;            ///< nm/s
    float deposition_rate = 0;      ///< nm/s
    float specific_heat = 0;        ///< J/(kg K)
    float density = 0;              ///< kg/m^3
    float dynamic_viscosity = 0;    ///< kg/(m s)

    // New virtual operations.
    /// n + ik, the root of ε at wavenumber x (1/cm) with k >= 0.
    virtual void get_n_kappa(float& n, float& k, float x);
    /// α = 4π k x in 1/cm.
    virtual float intensity_absorption(float x);
    /// Im(−1/ε) = ε2 / (ε1² + ε2²); ε = 0 throws platform::computation_error.
    virtual float energy_loss(float x);
    /// Reads the file chosen in the import dialog as a SOPRA n,k file.
    virtual void import_sopra();
    /// A standard file whose two value columns are n and k.
    virtual void import_nk_standard(const std::string& file_name);
    /// An x, n, k table; 0 points: one grid point per line.
    virtual void import_nk_table(const std::string& file_name, std::int32_t points);
    /// Fills the derived arrays of the current display mode.
    virtual void update_extra_fields();
    /// The material list that created the material (the mixtures find their components there).
    virtual void attach_to_list(framework::Tgeneric_list& list) { (void)list; }

    /// "n at", "k at" or "alpha at" followed by a number and a unit: found when the keyword matches;
    /// a number or unit that does not convert shows the converter's message and "Error in function
    /// evaluation! Argument:<request>" and gives found and failed, with `value` unchanged.
    framework::evaluation_result evaluate_request(std::string_view request, float value);

    // Operations of the base classes.
    bool load_configuration() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void do_plot() override;
    void auto_scale_graphics() override;
    void change_no_points(std::int32_t n) override;

    /// The material level of the record alone (after the complex field's level), as the versions of
    /// the stream have it; without section end.
    void store_material_level(platform::config_stream& stream);
    void load_material_level(platform::config_stream& stream);
    /// The previous generation's material file (*.idf); N is checked against the file size first.
    /// Reads a file of the previous generation; false when it was refused with a message.
    virtual bool load_old_format(platform::config_stream& stream);
    /// Whether a file whose first 31 bytes spell this text is one of the previous generation's files.
    virtual bool is_old_file_text(const std::string& text) const;

    // Event handlers.
    void Import1Click();
    void set_display_mode(std::int32_t mode);
    void property_dialog(std::size_t which);
    void export_all_to_workbook();
    void export_nk_to_workbook();
    void import_nk_from_workbook();

    // Menus.
    platform::menu_item* Property1 = nullptr;
    platform::menu_item* Dielectricfunction1 = nullptr;
    platform::menu_item* Refractiveindex1 = nullptr;
    platform::menu_item* Absorptioncoefficient1 = nullptr;
    platform::menu_item* Energylossfunction1 = nullptr;
    platform::menu_item* Importmenu1 = nullptr; ///< the hidden "Import" menu

  protected:
    /// Reads the layout of the previous generation's material file from the stream's start into the
    /// material; false, with a message and the material unchanged, when the file cannot hold it.
    bool read_old_material(platform::config_stream& stream);
    /// Marks the display-mode item of `display_mode` (none outside 0 to 3).
    void check_display_mode_item();
    /// ε from the (n, k) pairs held in the value arrays, point by point.
    void convert_nk_to_eps();

  private:
    void build_material_window();
};

/// The text of the first 31 bytes of a file up to the first zero byte (the type text of the previous
/// generation's files); the stream stays at its start.
std::string leading_type_text(platform::config_stream& stream);

/// The message for a material file whose counts do not fit its size.
inline constexpr const char* damaged_material_file_text =
    "The file is damaged: its number of points does not match its size!";
/// The message for a SOPRA file whose grid has no extent or a single point.
inline constexpr const char* sopra_no_grid_text =
    "Error: the file's minimum equals its maximum, or it has 1 point: no grid!";
/// The message for an old material file whose grid has fewer than 2 points, no extent, or values that
/// are no numbers.
inline constexpr const char* old_material_no_grid_text =
    "The file is damaged: its grid has under 2 points, no extent or no-number values!";
/// The message for an object file of a newer program.
inline constexpr const char* younger_object_file_text =
    "Warning: Object version in file younger than program version!";

/// n and k to ε = (n² − k², 2nk) in extended precision, stored as 32-bit floats.
void nk_to_eps(float n, float k, float& e1, float& e2);

} // namespace materials
