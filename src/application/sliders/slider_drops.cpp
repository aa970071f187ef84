/*
 * Turns a drop into an open, placed slider window. The drag data is tried first as a row of a
 * fit-parameter list, then as a single term parameter, which becomes a new row before its slider
 * is made. Both ways end in the same row lookup, and the two drop functions then only move the
 * resulting window, keeping its size. A null slider means that the drag opened nothing.
 */
#include "application/sliders/slider_drops.h"

#include "framework/objects/main_window_services.h"
#include "materials/drag/term_drag.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"

namespace application {

namespace {

materials::window_frame frame_of(const platform::form& f)
{
    return {f.left(), f.top(), f.width(), f.height(), f.client_width(), f.client_height()};
}

// Grid rows count from 1 and the list's parameters from 0, so row 3 is parameter 2.
platform::form* slider_of_row(Tfit_parameter_list& list, std::int32_t row)
{
    if (!list.create_slider(row - 1, true)) return nullptr;
    return list.parameter(row - 1)->slider.get();
}

platform::form* slider_of_term(Tfit_parameter_list& list, const materials::term_drag& drag)
{
    if (drag.parameter < 1 || !drag.model || !list.materials) return nullptr;
    const std::int32_t m = list.materials->index_of(drag.model);
    if (m < 0) return nullptr;
    if (!list.new_fit_parameter(framework::fit_parameter_kinds::term, m, drag.term_index, -1, drag.parameter))
        return nullptr;
    // The new parameter is taken to be the last item, so the item count is also its grid row.
    list.changed = 1;
    list.Update1Click();
    const std::int32_t row = list.item_count();
    list.grid->set_row(row);
    return slider_of_row(list, row);
}

} // namespace

platform::form* slider_of_drop(Tfit_parameter_list& list, const platform::drag_data& data)
{
    if (const fit_parameter_drag* d = fit_parameter_drag_of(data); d && d->list)
        return slider_of_row(*d->list, d->row);
    // Only this branch is refused during a fit, because it adds a parameter to the list.
    if (const materials::term_drag* t = materials::term_drag_of(data)) {
        if (framework::refused_while_fitting()) return nullptr;
        return slider_of_term(list, *t);
    }
    return nullptr;
}

bool drop_slider_on_spectrum(Tfit_parameter_list& list, const platform::form& target,
                             const platform::drop_info& drop)
{
    platform::form* slider = slider_of_drop(list, drop.data);
    if (!slider) return false;
    const platform::point p =
        materials::slider_place_on_spectrum(frame_of(target), drop.position.x, drop.position.y);
    slider->set_bounds(p.x, p.y, slider->width(), slider->height());
    return true;
}

bool drop_slider_on_slider(Tfit_parameter_list& list, const platform::form& target,
                           const platform::drop_info& drop)
{
    platform::form* slider = slider_of_drop(list, drop.data);
    // A row dropped on its own slider counts as handled, but the window stays where it is.
    if (!slider || slider == &target) return slider != nullptr;
    const platform::point p =
        materials::slider_place_beside_slider(frame_of(target), drop.position.x, slider->width());
    slider->set_bounds(p.x, p.y, slider->width(), slider->height());
    return true;
}

} // namespace application
