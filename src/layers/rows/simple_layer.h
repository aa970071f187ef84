// The homogeneous layer: a thickness, a material, coherent or incoherent treatment with the weights of
// the reflection orders, and the material's dielectric function at the current wavenumber. Base of
// every row that the prepared layer list holds.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "layers/rows/generic_layer.h"

namespace layers {

/// The unit a row shows its thickness in: the factor from cm, the decimals and the unit text.
struct thickness_unit
{
    double per_cm;
    std::int32_t decimals;
    const char* text; ///< with its leading blank
};
inline constexpr thickness_unit micron_unit{1e4, 4, " micron"};
inline constexpr thickness_unit nm_unit{1e7, 1, " nm"};
inline constexpr thickness_unit mm_unit{10.0, 3, " mm"};

inline constexpr const char* not_linked_text = "Not linked";
inline constexpr const char* material_in_use_text =
    "Error! You tried to delete a dielectric function which is still used by a layer.";
inline constexpr const char* no_vacuum_text =
    "Vacuum not found as default dielectric function for new layer!";
inline constexpr const char* material_mismatch_text =
    "Warning! Dielectric function of layer not found in DF list!";

class simple_layer : public generic_layer
{
  public:
    simple_layer() : simple_layer(layer_type::simple, "Simple layer") {}

    float thickness = 1e-4f; ///< cm
    std::uint8_t coherent = 1;
    materials::TDielectric_function* df = nullptr;
    /// ε at the current wavenumber; callers may overwrite them before the optics run (ATR).
    float eps_re = 0;
    float eps_im = 0;
    std::uint8_t all_orders = 1;
    std::array<float, 7> order_strengths{1, 1, 1, 1, 1, 1, 1};

    std::int32_t no_of_fit_parameters() override { return 1; }
    void get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value) override;
    void name_of_fit_parameter(std::int32_t index, std::string& text) override;
    void set_fit_parameter(std::int32_t index, float value) override;
    bool delete_ok(const framework::list_object* object) override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// ε of the material at x by interpolation on its grid; nothing without a material.
    void prepare_wavenumber(float x) override;
    std::string cell_text(std::int32_t column) override;
    bool is_complete() override { return df != nullptr; }
    bool set_cell_text(std::int32_t column, const std::string& text) override;
    /// The last vacuum of the material list; none: the message and no material.
    void set_default_material() override;
    /// The incoherence dialog, for the simple layer and the thick layer only.
    void edit() override;
    std::uint32_t cell_color() override;

    /// The thickness in the row's display unit.
    float shown_thickness() const;
    /// "<caption>" of the material with a leading blank, or nothing without one.
    std::string material_part() const;

  protected:
    simple_layer(std::int32_t code, std::string name) : generic_layer(code, std::move(name)) {}
    virtual thickness_unit unit() const { return micron_unit; }
    /// A class that answers only parameter 1 and takes only the thickness cell (false when it is no
    /// number), as the thin film and the thick layer do.
    virtual bool thickness_only() const { return false; }
    /// The thickness from a value in the display unit; false when it does not fit.
    bool set_shown_thickness(double value);
    /// The thickness from a cell text in the display unit; false when it is no number.
    bool set_thickness_text(const std::string& text);
    std::string thickness_text() const;
    /// The type name, the material (or "Not linked") and the thickness in columns 1 to 3, else nothing.
    std::string basic_cell_text(std::int32_t column) const;
    std::string material_text() const;
    std::string coherence_text() const { return coherent ? "Coherent" : "Incoherent"; }
};

/// The material reference of a layer record: its index in the list (-1 none), then, for an index of 0
/// or more, the material's type name in 31 bytes.
void write_material_reference(platform::config_stream& stream, materials::Tdf_list* list,
                              const materials::TDielectric_function* material);
/// Reads a reference: an index inside the list selects that material (a different type name shows the
/// warning and keeps it); outside the list none, the 31 bytes read all the same.
materials::TDielectric_function* read_material_reference(platform::config_stream& stream,
                                                         materials::Tdf_list* list);
/// The last vacuum material of the list, or nullptr.
materials::TDielectric_function* last_vacuum(materials::Tdf_list* list);

} // namespace layers
