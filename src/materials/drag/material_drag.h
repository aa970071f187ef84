// What a drag of a material from the material list carries, and what a drop of it creates on the
// targets of the other subsystems: fit parameters, parameter views, user functions, layer and
// mixture assignments. The targets call these functions; the materials include none of them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "materials/drag/fit_parameter_reference.h"
#include "platform/drag_drop.h"

namespace materials {

class Tdf_list;
class TDielectric_function;

/// The type name of the drag data of a material drag (its object is a material_drag).
inline constexpr const char* material_drag_type = "Material drag";

struct material_drag
{
    Tdf_list* list = nullptr;
    TDielectric_function* material = nullptr; ///< nullptr: nothing is dragged
    std::int32_t index = -1;                  ///< the material's index in the list
};

/// The material drag a drop carries, or nullptr.
const material_drag* material_drag_of(const platform::drag_data& data);

/// The fit parameters of a material dropped on the fit-parameter list: a model that offers its terms
/// gives one term parameter (kind 1) per parameter of each term in list order; any other material,
/// and a model whose own parameters take the terms' place, one material parameter (kind 0) per
/// parameter of its own.
std::vector<fit_parameter_reference> fit_parameters_of_material(TDielectric_function& material,
                                                                std::int32_t index);

/// The parameter views of a material dropped on a view list's title row (or beyond its elements): one
/// per material parameter, in the material's own numbering.
std::vector<parameter_view_binding> parameter_views_of_material(TDielectric_function& material,
                                                                std::int32_t index);

/// The three user functions of a material dropped on the function list:
/// "<caption>(n at 500 nm)", "<caption>(k at 500 nm)", "<caption>(alpha at 500 nm)".
std::vector<std::string> function_texts_of_material(std::string_view caption);

/// What a material dropped on row r of a view list does.
enum class view_list_drop { add_parameter_views, set_field_view_source, nothing };
/// r below 1 or beyond the elements: parameter views; a field view's row: its source (parameter
/// views when no material row is selected); any other element: nothing.
view_list_drop view_list_drop_at(std::int32_t row, std::int32_t element_count, bool row_is_field_view,
                                 bool material_selected);

/// The layer a material dropped on grid row r of a layer stack is assigned to (row r shows layer
/// r - 1), or -1 when r shows no layer or the layer is no simple layer.
std::int32_t layer_of_material_drop(std::int32_t row, std::int32_t layer_count, bool layer_is_simple);

/// Which material of a mixture a drop on one of its labels sets.
enum class mixture_slot { none, matrix, particle };
/// "matrix_label" the matrix, "particle_label" the particle, any other label nothing.
mixture_slot mixture_slot_of_label(std::string_view label_name);

} // namespace materials
