/*
 * Translates a dragged term, or one of its parameters, into references and view bindings, and
 * computes where a dropped slider window goes. The grid column fixes the parameter number when the
 * drag starts; dragged_numbers later expands that number for both kinds of result, so they cover
 * the same parameters in the same order.
 */
#include "materials/drag/term_drag.h"

#include "materials/core/susceptibility.h"

namespace materials {

namespace {
// The numbers a drag carries: every parameter of the term, or the one dragged.
std::vector<std::int32_t> dragged_numbers(const term_drag& drag)
{
    // Without a term the list stays empty, and the callers then create nothing.
    std::vector<std::int32_t> numbers;
    if (!drag.term) return numbers;
    if (drag.parameter > 0) return {drag.parameter};
    for (std::int32_t k = 1; k <= drag.term->no_of_fit_parameters(); ++k)
        numbers.push_back(k);
    return numbers;
}
} // namespace

const term_drag* term_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != term_drag_type) return nullptr;
    const auto* drag = static_cast<const term_drag*>(data.object);
    return drag && drag->term ? drag : nullptr;
}

// Only even columns from 4 on stand for a parameter: column 4 gives 1, column 6 gives 2, column 5
// gives 0.
std::int32_t dragged_parameter_of_column(std::int32_t column)
{
    if (column % 2 != 0 || column < 4) return 0;
    return column / 2 - 1;
}

std::vector<fit_parameter_reference> fit_parameters_of_term(const term_drag& drag, std::int32_t m)
{
    std::vector<fit_parameter_reference> refs;
    if (m < 0) return refs;
    for (const std::int32_t k : dragged_numbers(drag))
        refs.push_back({fp_kinds::term, m, drag.term_index, -1, k});
    return refs;
}

std::vector<parameter_view_binding> parameter_views_of_term(const term_drag& drag, std::int32_t m)
{
    std::vector<parameter_view_binding> views;
    for (const std::int32_t k : dragged_numbers(drag))
        views.push_back({m, drag.term_index, k});
    return views;
}

// Width minus client width is the frame's share. With left 100, width 816, client width 800 and x
// 50, the slider's left is 163.
platform::point slider_place_on_spectrum(const window_frame& t, std::int32_t x, std::int32_t y)
{
    return {t.left + t.width + x - t.client_width - 3, t.top + t.height + y - t.client_height - 4};
}

// A drop exactly in the middle goes below: x 100 with w 200.
platform::point slider_place_beside_slider(const window_frame& t, std::int32_t x, std::int32_t w)
{
    if (2 * x > w) return {t.left + t.width, t.top};
    return {t.left, t.top + t.height};
}

} // namespace materials
