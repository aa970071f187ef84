/*
 * Turns things dropped on a page's grid into new elements bound to them, and completes elements
 * made with the New command. The kind of drag is found by trying each type in turn; a parameter
 * view is then appended for each parameter and given its indices into the model lists. A layer
 * stack gets one view of its own instead. The result tells the page whether the drop is settled or
 * still has to be bound to the row it fell on.
 */
#include "views/parameters/parameter_drops.h"

#include "application/fitting/masters/master_parameter_list.h"
#include "layers/rows/generic_layer.h"
#include "layers/spectra/spectrum_drag.h"
#include "layers/stack/stack_drags.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/drag/material_drag.h"
#include "materials/drag/term_drag.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "views/objects/layer_stack_view.h"
#include "views/pages/view_page.h"
#include "views/parameters/model_access.h"
#include "views/parameters/parameter_view.h"
#include "views/plot/field_view.h"

namespace views {

namespace {

/// A new parameter view on the page; nullptr when the page's last element is then no parameter view.
parameter_view* append_parameter_view(TView_list& page)
{
    page.new_item(parameter_view_type);
    return dynamic_cast<parameter_view*>(page.element(page.item_count() - 1));
}

bool is_field_view_row(TView_list& page, std::int32_t row)
{
    return dynamic_cast<field_view*>(page.element(row - 1)) != nullptr;
}

} // namespace

// Returns true when the drop is dealt with, even if no element came of it, and false when the
// caller should go on with its own handling. Only materials and spectra look at the row; the other
// kinds append wherever they are dropped.
bool drop_parameter_views(TView_list& page, const platform::drag_data& data, std::int32_t row)
{
    model_access* models = models_of(page.main_window);
    if (const materials::material_drag* m = materials::material_drag_of(data)) {
        const materials::view_list_drop what = materials::view_list_drop_at(
            row, page.item_count(), is_field_view_row(page, row), m->material != nullptr);
        if (what != materials::view_list_drop::add_parameter_views) return false;
        // A drag without a material ends here, before the pointer is dereferenced below.
        if (!m->material) return true;
        for (const materials::parameter_view_binding& b :
             materials::parameter_views_of_material(*m->material, m->index))
            if (parameter_view* v = append_parameter_view(page))
                v->assign_material_parameter(b.material_index, b.parameter);
        return true;
    }
    if (const materials::term_drag* t = materials::term_drag_of(data)) {
        // The model's place in the main window's material list; 0 without a main window.
        std::int32_t model_index = 0;
        if (models && models->material_list() && t->model)
            model_index = models->material_list()->index_of(t->model);
        for (const materials::parameter_view_binding& b : materials::parameter_views_of_term(*t, model_index))
            if (parameter_view* v = append_parameter_view(page))
                v->assign_term_parameter(b.material_index, b.term_index, b.parameter);
        return true;
    }
    if (const layers::layer_drag* l = layers::layer_drag_of(data)) {
        // Without a layer stack list the index is -1, and the views are still created with it.
        const std::int32_t index =
            models && models->layer_stack_list() ? models->layer_stack_list()->layer_index(l->layer) : -1;
        const std::int32_t n = l->layer->no_of_fit_parameters();
        // Parameters count from 1: a layer with three gives views for 1, 2 and 3. A layer without
        // any adds nothing, but the drop still counts as handled. The drag must carry a layer,
        // since its count is read directly.
        for (std::int32_t k = 1; k <= n; ++k)
            if (parameter_view* v = append_parameter_view(page)) v->assign_layer_parameter(index, k);
        return true;
    }
    if (const layers::spectrum_drag* s = layers::spectrum_drag_of(data)) {
        // On a field view's row the spectrum is meant as that view's source, so false passes the
        // drop back to grid_drop, which binds it.
        if (is_field_view_row(page, row)) return false;
        for (const layers::spectrum_parameter_reference& r : layers::fit_parameters_of_spectrum(*s))
            if (parameter_view* v = append_parameter_view(page))
                v->assign_spectrum_parameter(r.object_index, r.parameter);
        return true;
    }
    if (const layers::stack_drag* s = layers::stack_drag_of(data)) {
        page.new_item("Layer stack view");
        // A stack is bound as an object through set_source, not by list indices as the parameters
        // are.
        if (auto* v = dynamic_cast<layer_stack_view*>(page.element(page.item_count() - 1)))
            v->set_source(s->stack);
        return true;
    }
    if (const application::master_drag* d = application::master_drag_of(data)) {
        if (parameter_view* v = append_parameter_view(page)) v->assign_master_parameter(d->index);
        return true;
    }
    return false;
}

void new_element_click(TView_list& page)
{
    generic_view* made = page.place_new_element(page.Type_selection->text());
    // Repaints before the early returns and before the selection, so the grid is refreshed
    // whatever kind of element was made.
    page.grid->invalidate();
    if (!made) return;
    auto* v = dynamic_cast<parameter_view*>(made);
    if (!v) return;
    // The binding is chosen first, so an editor opened on the next line works on an element that
    // has already been through the selection. A plain parameter view is finished at this point;
    // types derived from it also open their editor.
    v->bind_by_selection();
    if (v->type_name() != parameter_view_type) v->edit();
}

} // namespace views
