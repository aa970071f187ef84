// The base of every row of a layer stack: its type code and type name, the material list it resolves
// materials in, its place (stack and row number) and the table of operations the stack and the optics use.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "materials/core/fit_object.h"
#include "platform/config_stream.h"

namespace materials {
class Tdf_list;
class TDielectric_function;
} // namespace materials

namespace layers {

/// The code of a row class, the first field of every layer record.
namespace layer_type {
inline constexpr std::int32_t generic = 0;
inline constexpr std::int32_t simple = 1;
inline constexpr std::int32_t halfspace = 2;
inline constexpr std::int32_t begin_superlattice = 3;
inline constexpr std::int32_t end_superlattice = 4;
inline constexpr std::int32_t var_thick = 5;
inline constexpr std::int32_t roughness = 7;
inline constexpr std::int32_t concentration_gradient = 8;
inline constexpr std::int32_t anisotropic = 9;
inline constexpr std::int32_t thin_film = 10;
inline constexpr std::int32_t thick_layer = 11;
inline constexpr std::int32_t thickness_averaging = 12;
inline constexpr std::int32_t sub_layer_stack = 13;
} // namespace layer_type

/// Grid columns of a stack: 1 Type, 2 Material, 3 Thickness, 4 Variation, 5 Superposition, 6 to 8 untitled.
namespace layer_column {
inline constexpr std::int32_t type = 1;
inline constexpr std::int32_t material = 2;
inline constexpr std::int32_t thickness = 3;
inline constexpr std::int32_t variation = 4;
inline constexpr std::int32_t superposition = 5;
} // namespace layer_column

inline constexpr std::uint32_t layer_white = 0xFFFFFF;
inline constexpr std::uint32_t layer_grey = 0xC0C0C0;

class generic_layer : public materials::fit_object
{
  public:
    generic_layer() : generic_layer(layer_type::generic, "Generic layer") {}

    /// The code as the record holds it (a record's value replaces the class's own).
    std::int32_t type_code;
    std::string type_name;
    materials::Tdf_list* df_list = nullptr;
    std::int32_t stack_number = 1; ///< 1-based position of the owning stack in its list
    std::int32_t layer_number = 1; ///< 1-based row in the owning stack

    /// The class's own code, whatever a record held: the stack and the optics branch on it.
    std::int32_t class_code() const { return class_code_; }

    // Operations after those of fit_object, in the family's order.
    virtual void load_config(platform::config_stream& stream) { type_code = stream.read_int32(); }
    virtual void store_config(platform::config_stream& stream) { stream.write_int32(type_code); }
    /// Brings the row's optical data to wavenumber x (1/cm). Allocates nothing.
    virtual void prepare_wavenumber(float x) { (void)x; }
    virtual void edit_column(std::int32_t column);
    virtual std::string cell_text(std::int32_t column);
    /// Whether the row has what its optics need (its material or materials).
    virtual bool is_complete() { return true; }
    /// An edit of grid cell `column`; true when accepted.
    virtual bool set_cell_text(std::int32_t column, const std::string& text)
    {
        (void)column;
        (void)text;
        return false;
    }
    virtual void set_default_material() {}
    virtual void edit() {}
    virtual void update_after_loading() {}
    virtual std::uint32_t cell_color() { return layer_white; }

  protected:
    generic_layer(std::int32_t code, std::string name)
        : type_code(code), type_name(std::move(name)), class_code_(code)
    {
    }
    /// "Stack n Layer nn", the start of every fit-parameter name of the row.
    std::string parameter_prefix() const;

  private:
    std::int32_t class_code_;
};

/// A cell or dialog text as a number that fits a 32-bit float (blanks around it allowed).
std::optional<double> layer_number_text(std::string_view text);
/// A cell text as an integer within the int32 range.
std::optional<std::int32_t> layer_integer_text(std::string_view text);
/// A value computed in double stored as a 32-bit float; nothing when it does not fit.
std::optional<float> layer_float(double value);

} // namespace layers
