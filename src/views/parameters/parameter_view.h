// A view element that shows one model quantity (a parameter of a material, of a model term, of a
// layer or of a simulated spectrum, or a master parameter) with its current value, read from the bound
// object at every drawing; and its binding by list positions.
#pragma once
#include <cstdint>
#include <string>

#include "framework/fitting/fit_parameter.h"
#include "framework/objects/generic_zento_object.h"
#include "views/base/generic_view.h"

namespace application {
class master_parameter;
}
namespace layers {
class generic_layer;
}

namespace views {

class model_access;

/// The kinds of a parameter view's source; they reach files.
namespace parameter_source_kinds {
inline constexpr std::int32_t none = -1;
inline constexpr std::int32_t material = 1; ///< a material, or a term of its model
inline constexpr std::int32_t layer = 2;
inline constexpr std::int32_t spectrum = 3;
inline constexpr std::int32_t master = 4;
} // namespace parameter_source_kinds

inline constexpr const char* parameter_view_type = "Parameter view";
inline constexpr const char* used_in_view_text = "Object used in view - delete operation not allowed!";
inline constexpr const char* parameter_view_owner_text =
    "Parameter view error: ZENTO was not identified as owner of this object!";

class parameter_view : public generic_view
{
  public:
    parameter_view() : parameter_view(parameter_view_type) {}

    std::int32_t source_kind = parameter_source_kinds::none;
    std::int32_t object_index = -1;
    std::int32_t term_index = -1;
    std::int32_t index4 = -1; ///< stored, always -1
    std::int32_t index5 = -1; ///< stored, always -1
    /// 1-based number in the bound object's fit-parameter numbering; -1 for a master parameter.
    std::int32_t parameter_number = -1;
    /// The last digits and value read from the source (not stored).
    std::int32_t decimals = 2;
    float value = 0.0f;
    /// The colour of the texts and of a filled bar (the element's own; `color` is the grid row's).
    std::uint32_t text_color = 0xFF0000;
    /// Stored from version 1.67 on, always 0.
    std::int32_t reserved = 0;

    // The bound objects; at most those of one kind are set. Not owned.
    framework::Tgeneric_zento_object* material = nullptr;
    framework::fit_object* term = nullptr;
    layers::generic_layer* layer = nullptr;
    framework::Tgeneric_zento_object* spectrum = nullptr;
    application::master_parameter* master = nullptr;

    void load_config(platform::config_stream& stream) override;
    /// The indices are first recomputed from the bound objects (with a main window as owner).
    void store_config(platform::config_stream& stream) override;
    /// The colour dialog for the text colour.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    void update_pointers() override;
    std::string cell_name(int column) override;
    bool delete_ok(const framework::list_object* object) override;

    // Bindings by position in the main window's lists; a position outside its list leaves the
    // element unbound.
    void assign_material_parameter(std::int32_t material_index, std::int32_t n);
    void assign_term_parameter(std::int32_t material_index, std::int32_t term_index, std::int32_t n);
    void assign_layer_parameter(std::int32_t layer_index, std::int32_t n);
    void assign_spectrum_parameter(std::int32_t spectrum_index, std::int32_t n);
    void assign_master_parameter(std::int32_t master_index);
    /// Binds to what a chosen fit parameter names (its kind, objects and number); kind -1 unbinds
    /// nothing.
    void assign_fit_parameter(const framework::fit_parameter& parameter);
    /// The selection dialog "Parameter view selection" of a new element on a page.
    void bind_by_selection();

    bool bound() const { return material || layer || spectrum || master; }
    /// Reads digits and value from the source; unbound: the last values stay.
    void read_value();
    /// Writes the value into the source, without any range; a material (and its model's term list) is
    /// marked changed.
    void set_value(float v);

  protected:
    explicit parameter_view(std::string type_name);
    /// The text colour, "Times New Roman" of that height, top-left alignment and a hollow brush.
    void select_text(platform::canvas& canvas, double height_px) const;
    /// The text centred at x view units, its top at y view units.
    void centred_text(platform::canvas& canvas, const view_scales& scales, double x, double y,
                      const std::string& text) const;

  private:
    void unbind(std::int32_t kind);
    /// Recomputes the indices from the bound objects; false when the owner is no main window.
    bool refresh_indices();
};

/// Whole-number text of a parameter's value as the views show it: real_to_string (v, 10, digits).
std::string parameter_value_text(float v, std::int32_t digits);

} // namespace views
