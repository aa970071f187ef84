/*
 * Turns a dropped material into plain descriptions of what the drop target should create or
 * change. The target first gets the payload from material_drag_of, then passes its material and
 * list index, or its own row numbers, to the function for its kind of drop. Nothing here changes
 * the material or the target, and no state is kept between calls.
 */
#include "materials/drag/material_drag.h"

#include "materials/core/dielectric_function.h"
#include "materials/model/df_model.h"

namespace materials {

// A payload without a material counts as no drag, so callers may use the material of a non-null
// result unchecked.
const material_drag* material_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != material_drag_type) return nullptr;
    const auto* drag = static_cast<const material_drag*>(data.object);
    return drag && drag->material ? drag : nullptr;
}

// For a model at index 2 whose terms have 3, 0 and 2 parameters, the result is term 0 with numbers
// 1 to 3, then term 2 with numbers 1 and 2. The empty term adds nothing but still takes up its
// index.
std::vector<fit_parameter_reference> fit_parameters_of_material(TDielectric_function& material,
                                                                std::int32_t index)
{
    std::vector<fit_parameter_reference> refs;
    auto* model = dynamic_cast<Tdf_model*>(&material);
    if (!model || !model->offers_term_parameters()) {
        for (std::int32_t d = 1; d <= material.no_of_fit_parameters(); ++d)
            refs.push_back({fp_kinds::material, index, -1, -1, d});
        return refs;
    }
    const auto& items = model->suscept_controller->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::int32_t n = static_cast<susceptibility&>(*items[i]).no_of_fit_parameters();
        for (std::int32_t e = 1; e <= n; ++e)
            refs.push_back({fp_kinds::term, index, static_cast<std::int32_t>(i), -1, e});
    }
    return refs;
}

// The term index stays -1 even for a model that offers its terms; here the numbers run over the
// whole material.
std::vector<parameter_view_binding> parameter_views_of_material(TDielectric_function& material,
                                                                std::int32_t index)
{
    std::vector<parameter_view_binding> views;
    for (std::int32_t d = 1; d <= material.no_of_fit_parameters(); ++d)
        views.push_back({index, -1, d});
    return views;
}

std::vector<std::string> function_texts_of_material(std::string_view caption)
{
    const std::string c(caption);
    return {c + "(n at 500 nm)", c + "(k at 500 nm)", c + "(alpha at 500 nm)"};
}

// The range test comes first, so the caller's field view flag has no effect for a row without an
// element. With 4 elements, rows 0 and 5 add parameter views.
view_list_drop view_list_drop_at(std::int32_t row, std::int32_t element_count, bool row_is_field_view,
                                 bool material_selected)
{
    if (row < 1 || row > element_count) return view_list_drop::add_parameter_views;
    if (row_is_field_view)
        return material_selected ? view_list_drop::set_field_view_source : view_list_drop::add_parameter_views;
    return view_list_drop::nothing;
}

// Row 3 of 5 gives layer 2.
std::int32_t layer_of_material_drop(std::int32_t row, std::int32_t layer_count, bool layer_is_simple)
{
    if (row < 1 || row > layer_count || !layer_is_simple) return -1;
    return row - 1;
}

mixture_slot mixture_slot_of_label(std::string_view label_name)
{
    if (label_name == "matrix_label") return mixture_slot::matrix;
    if (label_name == "particle_label") return mixture_slot::particle;
    return mixture_slot::none;
}

} // namespace materials
