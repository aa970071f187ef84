// The fit-parameter list's window: menus, buttons, grid edits and keys, drops and grid scans.
#include "application/fitting/fit_running.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "framework/objects/main_window_services.h"
#include "layers/rows/generic_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_drag.h"
#include "layers/stack/stack_drags.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/drag/material_drag.h"
#include "materials/drag/term_drag.h"
#include "materials/core/dielectric_function.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "platform/keys.h"

namespace application {

namespace v = framework::variation_modes;

namespace {
// One width for each grid column. The constructor sets eight columns and reads this table once for
// each, so a further column needs a larger count there, a longer loop and a width here.
constexpr int column_widths[8] = {20, 80, 218, 95, 65, 60, 54, 33};
// Not owned here. Each list copies this pointer in its constructor, so installing or clearing it
// later does not reach lists that already exist.
fit_parameter_sliders* the_sliders = nullptr;

// The data are brought up to date before the plot is redrawn from them. Without a registered main
// window the call does nothing.
void recalculate_and_redraw()
{
    if (auto* main = framework::main_window()) {
        main->update_data();
        main->update_plot();
    }
}
} // namespace

// The kind and type name are compared first, because the cast itself cannot check what the object
// pointer refers to. The drag holds a row rather than a parameter, so the row is looked up again
// here, and a drag whose row no longer has an item yields nullptr.
const fit_parameter_drag* fit_parameter_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != fit_parameter_drag_type) return nullptr;
    const auto* d = static_cast<const fit_parameter_drag*>(data.object);
    return d && d->list && d->list->item_at_row(d->row) ? d : nullptr;
}

void set_fit_parameter_sliders(fit_parameter_sliders* sliders)
{
    the_sliders = sliders;
}

fit_parameter_sliders* installed_fit_parameter_sliders()
{
    return the_sliders;
}

Tfit_parameter_list::Tfit_parameter_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "fit_parameter_list";
    sliders = the_sliders;
    set_caption(fit_parameter_list_caption);
    type_name = fit_parameter_list_type;
    Type_selection->hide();
    grid->set_col_count(8);
    for (int c = 0; c < 8; ++c)
        grid->set_col_width(c, column_widths[c]);
    add_tool_button(*button_bar, "all_button", "All", "Delete all", {366, 29, 546, 54}, [this] { DeleteAllClick(); });
    Update1->on_click = [this] { Update1Click(); }; // the window's own "Update" recalculates the fit

    Slider1 = &menu().add("Slider", [this] { Slider1Click(); });
    Fit_on_grid1 = &menu().add("Fit on grid");
    for (const int n : {10, 20, 50, 100})
        Fit_on_grid1->add("with " + std::to_string(n) + " points", [this, n] { fit_the_grid(n); });
    // The running-fit check sits in the menu handler because do_all_grid_fits makes none itself,
    // whereas fit_the_grid checks on its own.
    Fit_on_grid1->add("Do all grid fits", [this] {
        if (!refused_while_fitting()) do_all_grid_fits();
    });
    Limits_from_sliders1 = &menu().add("Limits from sliders", [this] { LimitsFromSliders1Click(); });
    grid->drop.on_drop = [this](const platform::drop_info& info) { gridDrop(info); };
    grid->on_key_down = [this](platform::key_code& key, platform::shift_state) { gridKeyDown(key); };
    // The handler already on the grid is kept and run first, so selected_row() below is read after
    // it has handled the click.
    const auto inherited = grid->on_mouse_down;
    grid->on_mouse_down = [this, inherited](platform::mouse_button b, platform::shift_state s, int x, int y) {
        if (inherited) inherited(b, s, x, y);
        if (b == platform::mouse_button::right) {
            Slider1Click();
        } else if (b == platform::mouse_button::left && item_at_row(selected_row())) {
            // The drag data carry a pointer to this record, so it is a member and not a local
            // variable. Each new drag overwrites the previous one.
            last_drag_ = {this, selected_row()};
            platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, fit_parameter_drag_type));
        }
    };
}

void Tfit_parameter_list::new_item(const std::string&)
{
    NewClick_list();
}

void Tfit_parameter_list::NewClick_list()
{
    if (refused_while_fitting()) return;
    framework::Tfit_parameter_selector selector;
    // With nullptr as the single parameter, the selected lines append new items whatever the
    // selector's range flag says.
    process_fp_selector_dialog(selector, nullptr);
    grid->invalidate();
}

void Tfit_parameter_list::delete_item()
{
    delete_item_no_question();
}

void Tfit_parameter_list::delete_item_no_question()
{
    // The row is tested first, so an empty selection ends here without asking whether a fit is
    // running.
    if (!item_at_row(selected_row()) || refused_while_fitting()) return;
    framework::Tgeneric_list::delete_item_no_question();
    changed = 1;
}

void Tfit_parameter_list::DeleteAllClick()
{
    if (items.empty() || refused_while_fitting()) return;
    clear();
    changed = 1;
    grid->invalidate();
}

void Tfit_parameter_list::gridSetEditText(int column, int row, const std::string& text)
{
    auto* p = static_cast<fit_parameter*>(item_at_row(row));
    if (!p || refused_while_fitting()) return;
    if (p->set_cell(column, text)) changed = 1;
    // The repaint also follows a text that set_cell did not accept, while the changed mark is set
    // only for one it did.
    grid->invalidate();
}

void Tfit_parameter_list::step_variation(int row, int step)
{
    auto* p = static_cast<fit_parameter*>(item_at_row(row));
    if (!p || refused_while_fitting()) return;
    // Variations run from -1 (frozen) to 5 (grid_100). F4 on 5 gives 6, which wraps to -1; F5 on
    // -1 gives -2, which wraps to 5.
    std::int32_t next = p->variation + step;
    if (next > v::grid_100) next = v::frozen;
    if (next < v::frozen) next = v::grid_100;
    p->variation = next;
    changed = 1;
    grid->invalidate();
}

void Tfit_parameter_list::gridKeyDown(platform::key_code& key)
{
    // The keys act only in grid column 3 and only while no cell is being edited, so pressing them
    // inside a cell editor leaves the variation alone.
    if ((key != platform::vk::f4 && key != platform::vk::f5) || grid->col() != 3 || grid->editor_mode()) return;
    step_variation(selected_row(), key == platform::vk::f4 ? 1 : -1);
}

void Tfit_parameter_list::Update1Click()
{
    if (refused_while_fitting()) return;
    // The order matters: formulas are compiled before they are evaluated, and their results are
    // sent before the recalculation that uses them.
    prepare_formulas();
    compute_slaves();
    recalculate_and_redraw();
    repaint_when_visible();
}

bool Tfit_parameter_list::create_slider(std::int32_t index, bool show)
{
    auto* p = parameter(index);
    // A formula parameter gets no slider, since compute_slaves would replace whatever value the
    // slider set.
    if (!p || p->variation == v::formula || !sliders) return false;
    sliders->create_slider(*p, *this);
    if (!p->slider) return false;
    if (show) p->slider->show();
    return true;
}

void Tfit_parameter_list::Slider1Click()
{
    // Rows count from 1 and items from 0, so row 1 opens the slider of item 0.
    create_slider(selected_row() - 1, true);
}

void Tfit_parameter_list::LimitsFromSliders1Click()
{
    if (!sliders || refused_while_fitting()) return;
    for (int i = 0; i < item_count(); ++i) {
        float low = 0, high = 0;
        auto* p = parameter(i);
        // Items without a slider keep their limits. For the others both limits are replaced
        // together, in internal units.
        if (!sliders->slider_range(*p, low, high)) continue;
        p->low_limit = low;
        p->high_limit = high;
    }
    grid->invalidate();
}

void Tfit_parameter_list::grid_scan(std::int32_t position, std::int32_t points)
{
    auto* p = parameter(position - 1);
    if (!p || !main) return;
    // The position stays 1-based on the way to the host; only the lookup above subtracts 1. The
    // free grid_test function sends its best value without recalculating, so the call after this
    // one is what brings data and plot to that value.
    main->grid_test(p->low_limit, p->high_limit, position, points);
    recalculate_and_redraw();
}

void Tfit_parameter_list::fit_the_grid(std::int32_t points)
{
    const int r = selected_row();
    if (!item_at_row(r) || refused_while_fitting()) return;
    grid_scan(r, points);
    repaint_when_visible();
}

void Tfit_parameter_list::do_all_grid_fits()
{
    // Each scan leaves its parameter at the best value found, so later items are scanned with the
    // results of earlier ones in place and the list order can affect the outcome.
    for (int i = 0; i < item_count(); ++i) {
        const std::int32_t mode = parameter(i)->variation;
        if (mode < v::grid_10 || mode > v::grid_100) continue;
        constexpr std::int32_t points[] = {10, 20, 50, 100};
        // The subtraction relies on the four grid modes being consecutive and in the order of the
        // table: grid_10 gives index 0 and 10 points, grid_100 gives index 3 and 100 points.
        grid_scan(i + 1, points[mode - v::grid_10]);
    }
    repaint_when_visible();
}

void Tfit_parameter_list::gridDrop(const platform::drop_info& info)
{
    if (refused_while_fitting()) return;
    std::vector<fit_parameter_reference> refs;
    // The first drag type that matches decides. References are collected first and turned into
    // items in one loop below, so every kind of drop binds and marks the list the same way.
    if (const auto* m = materials::material_drag_of(info.data)) {
        const std::int32_t index = materials ? materials->index_of(m->material) : -1;
        if (index >= 0) refs = materials::fit_parameters_of_material(*m->material, index);
    } else if (const auto* t = materials::term_drag_of(info.data)) {
        const std::int32_t index = materials && t->model ? materials->index_of(t->model) : -1;
        refs = materials::fit_parameters_of_term(*t, index);
    } else if (const auto* l = layers::layer_drag_of(info.data)) {
        const std::int32_t index = layer_stacks ? layer_stacks->layer_index(l->layer) : -1;
        if (index >= 0)
            for (std::int32_t n = 1; n <= l->layer->no_of_fit_parameters(); ++n)
                refs.push_back({framework::fit_parameter_kinds::layer, index, -1, -1, n});
    } else if (const auto* s = layers::spectrum_drag_of(info.data)) {
        for (const auto& r : layers::fit_parameters_of_spectrum(*s))
            refs.push_back({r.kind, r.object_index, r.term_index, r.reserved, r.parameter});
    } else if (const auto* d = master_drag_of(info.data)) {
        // A master parameter is a single value, so its reference needs only the index, and the
        // parameter number stays -1.
        refs.push_back({framework::fit_parameter_kinds::master, d->index, -1, -1, -1});
    }
    for (const auto& r : refs)
        new_fit_parameter(r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
    if (!refs.empty()) changed = 1;
    grid->invalidate();
}

} // namespace application
