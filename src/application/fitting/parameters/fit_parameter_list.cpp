// The fit-parameter list: binding, grid texts, formulas and records.
#include "application/fitting/parameters/fit_parameter_list.h"

#include "application/fitting/fit_running.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_state.h"
#include "framework/text/number_text.h"
#include "layers/rows/generic_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/core/susceptibility.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "platform/float32.h"

namespace application {

namespace k = framework::fit_parameter_kinds;
namespace v = framework::variation_modes;

namespace {
constexpr int column_widths[8] = {20, 80, 218, 95, 65, 60, 54, 33};
constexpr const char* titles[8] = {"", "Value", "Name", "Variation", "Low limit", "High limit", "Factor", "Digits"};
constexpr std::uint32_t unbound_grey = 0xC0C0C0;

/// The model of a material that has a term list, or nullptr.
materials::Tdf_model* model_of(framework::Tgeneric_zento_object* material)
{
    return dynamic_cast<materials::Tdf_model*>(material);
}

// Returns nullptr for an index outside the list, and also for an item that is not a
// susceptibility. With 3 terms, 0 to 2 are looked up.
materials::susceptibility* term_at(materials::Tdf_model& model, std::int32_t index)
{
    auto& terms = model.suscept_controller->items;
    if (index < 0 || index >= static_cast<std::int32_t>(terms.size())) return nullptr;
    return dynamic_cast<materials::susceptibility*>(terms[static_cast<std::size_t>(index)].get());
}
} // namespace

// A formula parameter shows its formula instead of a mode name, and a mode without a name shows
// its number, so an unexpected value from a file stays visible.
std::string variation_text(const fit_parameter& p)
{
    switch (p.variation) {
    case v::frozen:
        return "Frozen";
    case v::downhill_simplex:
        return "Downhill simplex";
    case v::formula:
        return p.formula;
    case v::grid_10:
        return "Grid (10 points)";
    case v::grid_20:
        return "Grid (20 points)";
    case v::grid_50:
        return "Grid (50 points)";
    case v::grid_100:
        return "Grid (100 points)";
    default:
        return framework::int_to_string(p.variation, 3);
    }
}

Tfit_parameter_list::~Tfit_parameter_list() = default;

fit_parameter* Tfit_parameter_list::parameter(std::int32_t index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<fit_parameter*>(items[static_cast<std::size_t>(index)].get());
}

// Looks up the object without changing anything, so callers can test a reference before they
// create an item. A list that is not linked refuses its kind, kind none is accepted without an
// object, and an unknown kind is refused.
bool Tfit_parameter_list::can_bind(const fit_parameter_reference& r) const
{
    switch (r.kind) {
    case k::material:
        // Negative indices are refused before the cast, because -1 as an unsigned number would be
        // a huge position.
        return materials && r.object_index >= 0 && materials->material(static_cast<std::size_t>(r.object_index));
    case k::term: {
        if (!materials || r.object_index < 0) return false;
        auto* model = model_of(materials->material(static_cast<std::size_t>(r.object_index)));
        return model && term_at(*model, r.term_index);
    }
    case k::layer:
        return layer_stacks && r.object_index >= 0 && r.object_index < layer_stacks->no_layers();
    case k::spectrum:
        return spectra && spectra->spectrum(r.object_index);
    case k::master:
        return masters && masters->master(r.object_index);
    case k::none:
        return true;
    default:
        return false;
    }
}

// Turns a reference into object pointers. They are borrowed from the linked lists, so they hold
// only as long as those objects exist.
bool Tfit_parameter_list::bind(fit_parameter& p, const fit_parameter_reference& r) const
{
    // Cleared before the check, so a failed or repeated binding keeps no pointer to an earlier
    // object. Kind and parameter number are taken over even when the result is false.
    p.material = nullptr;
    p.term = nullptr;
    p.term_list = nullptr;
    p.layer = nullptr;
    p.spectrum = nullptr;
    p.master = nullptr;
    p.kind = r.kind;
    p.parameter_number = r.parameter;
    if (!can_bind(r)) return false;
    switch (r.kind) {
    case k::material:
        p.material = materials->material(static_cast<std::size_t>(r.object_index));
        break;
    case k::term: {
        // Used without null checks because can_bind has just found both the model and the term;
        // its tests and these lookups must stay alike.
        auto* model = model_of(materials->material(static_cast<std::size_t>(r.object_index)));
        p.material = model;
        p.term = term_at(*model, r.term_index);
        p.term_list = model->suscept_controller.get();
        break;
    }
    case k::layer:
        p.layer = layer_stacks->get_layer(r.object_index);
        break;
    case k::spectrum:
        p.spectrum = spectra->spectrum(r.object_index);
        break;
    case k::master: {
        auto* m = masters->master(r.object_index);
        p.master = m;
        // A bound parameter starts with the decimals of its master; a record loaded afterwards may
        // set others.
        p.digits = m->digits;
        break;
    }
    default:
        break;
    }
    return true;
}

// Appends the item whether or not the reference can be bound, and the list keeps ownership of the
// returned pointer. Callers that want no unbound rows must ask can_bind first.
fit_parameter* Tfit_parameter_list::new_fit_parameter(std::int32_t kind, std::int32_t object_index,
                                                      std::int32_t term_index, std::int32_t reserved,
                                                      std::int32_t parameter_number)
{
    items.push_back(std::make_unique<fit_parameter>());
    auto* p = parameter(item_count() - 1);
    set_dialog_fit_parameter(*p, kind, object_index, term_index, reserved, parameter_number);
    // The title row needs one row beyond the items; a grid that is already large enough is left
    // alone.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
    return p;
}

void Tfit_parameter_list::set_dialog_fit_parameter(fit_parameter& p, std::int32_t kind, std::int32_t object_index,
                                                   std::int32_t term_index, std::int32_t reserved,
                                                   std::int32_t parameter_number)
{
    // The result is not used: an item that could not be bound stays in the list with null
    // pointers.
    bind(p, {kind, object_index, term_index, reserved, parameter_number});
    p.get_value();
}

// The reverse of bind: finds the object by its address in the linked list and returns its present
// position. Moving the second material to first place thus changes its index from 1 to 0 at the
// next store.
fit_parameter_reference Tfit_parameter_list::reference_of(const fit_parameter& p) const
{
    // All indices start at -1, which stays when the object or its list is missing; can_bind then
    // refuses the reference for every kind but none.
    fit_parameter_reference r{p.kind, -1, -1, -1, p.parameter_number};
    switch (p.kind) {
    case k::material:
        if (materials && p.material)
            r.object_index = materials->index_of(dynamic_cast<materials::TDielectric_function*>(p.material));
        break;
    case k::term:
        if (materials && p.material) {
            r.object_index = materials->index_of(dynamic_cast<materials::TDielectric_function*>(p.material));
            if (auto* model = model_of(p.material)) {
                const auto& terms = model->suscept_controller->items;
                // Compares addresses, since two terms may be alike in all their values.
                for (std::size_t i = 0; i < terms.size(); ++i)
                    if (terms[i].get() == p.term) r.term_index = static_cast<std::int32_t>(i);
            }
        }
        break;
    case k::layer:
        if (layer_stacks && p.layer)
            r.object_index = layer_stacks->layer_index(static_cast<const layers::generic_layer*>(p.layer));
        break;
    case k::spectrum:
        if (spectra)
            for (std::int32_t i = 0; i < spectra->item_count(); ++i)
                if (p.spectrum && spectra->spectrum(i) == p.spectrum) r.object_index = i;
        break;
    case k::master:
        if (masters && p.master) r.object_index = masters->index_of(p.master);
        break;
    default:
        break;
    }
    return r;
}

void Tfit_parameter_list::save_test_as_best()
{
    for (int i = 0; i < item_count(); ++i)
        parameter(i)->get_best_value();
}

void Tfit_parameter_list::get_values_from_sources()
{
    for (int i = 0; i < item_count(); ++i)
        parameter(i)->get_value();
}

// The sliders are updated even when the list window is hidden; only the grid repaint depends on
// visibility.
void Tfit_parameter_list::update_list()
{
    repaint_when_visible();
    if (!sliders) return;
    for (int i = 0; i < item_count(); ++i)
        sliders->update_slider(*parameter(i));
}

void Tfit_parameter_list::repaint_when_visible()
{
    if (visible()) grid->invalidate();
}

// Must run before compute_slaves, and again after masters are added, removed or renamed: it sets
// up the name table that compute_slaves later fills by position.
void Tfit_parameter_list::prepare_formulas()
{
    std::vector<framework::formula_variable_entry> entries;
    // Entry i of the table is master i, and the loop stops at 20; compute_slaves relies on the
    // same order and limit.
    if (masters)
        for (std::int32_t i = 0; i < masters->item_count() && i < master_parameter_limit; ++i)
            entries.push_back({masters->master(i)->name, masters->master(i)->value});
    framework::formula_variables().assign(entries);
    for (int i = 0; i < item_count(); ++i) {
        auto* p = parameter(i);
        // A tree follows new master names by itself; only a new text needs a new compilation.
        if (p->variation == v::formula && (p->compiled_formula.empty() || p->compiled_formula.text() != p->formula))
            p->compiled_formula = framework::parse_formula(p->formula);
    }
}

// Refreshes the master values, then evaluates the formula parameters in list order and sends each
// result to its object. Names are not renewed and formulas not compiled here; both are left to
// prepare_formulas.
void Tfit_parameter_list::compute_slaves()
{
    if (masters)
        for (std::int32_t i = 0; i < masters->item_count() && i < master_parameter_limit; ++i)
            framework::formula_variables().set_value(static_cast<std::size_t>(i), masters->master(i)->value);
    for (int i = 0; i < item_count(); ++i) {
        auto* p = parameter(i);
        if (p->variation != v::formula) continue;
        p->value = platform::to_float32(framework::evaluate_formula(p->compiled_formula, 0, 0, 0, 0, 0));
        p->send_value();
    }
}

// Lists the parameters that a fit varies, by 1-based position, masters ahead of the others and
// each group in list order. With a simplex spectrum in row 1, a frozen layer in row 2 and a grid
// master in row 3 the result is {3, 1}.
std::vector<std::int32_t> Tfit_parameter_list::simplex_positions() const
{
    std::vector<std::int32_t> masters_first;
    std::vector<std::int32_t> others;
    for (int i = 0; i < item_count(); ++i) {
        const auto* p = parameter(i);
        // The range test takes in every mode numbered from grid_10 to grid_100, so a new mode
        // placed between them would count as varied.
        const bool varied = p->variation == v::downhill_simplex || (p->variation >= v::grid_10 && p->variation <= v::grid_100);
        if (!varied) continue;
        (p->kind == k::master ? masters_first : others).push_back(i + 1);
    }
    masters_first.insert(masters_first.end(), others.begin(), others.end());
    return masters_first;
}

std::string Tfit_parameter_list::column_name(int column)
{
    return column >= 0 && column < 8 ? titles[column] : "";
}

std::string Tfit_parameter_list::cell_name(int row, int column)
{
    auto* p = static_cast<fit_parameter*>(item_at_row(row));
    if (!p) return {};
    using framework::real_to_string;
    switch (column) {
    case 1:
        // Value and limits are stored without the factor and multiplied for display alone: 0.25
        // with factor 1000 and 1 digit is shown as 250.0.
        return real_to_string(p->value * p->factor, 10, p->digits);
    case 2:
        return p->get_name();
    case 3:
        return variation_text(*p);
    case 4:
        return real_to_string(p->low_limit * p->factor, 10, p->digits);
    case 5:
        return real_to_string(p->high_limit * p->factor, 10, p->digits);
    case 6:
        return real_to_string(p->factor, 10, 4);
    case 7:
        return framework::int_to_string(p->digits, 3);
    default:
        return {};
    }
}

// Takes the colour from the bound object, so a row follows its object's colour. A kind whose
// pointer is null or of another class leaves the switch and gets the grey at the end.
std::uint32_t Tfit_parameter_list::cell_color(int row, int column)
{
    auto* p = static_cast<fit_parameter*>(item_at_row(row));
    if (!p) return framework::Tgeneric_list::cell_color(row, column);
    switch (p->kind) {
    case k::material:
        if (p->material) return p->material->object_color;
        break;
    case k::term:
        // Column 1 shows the material's colour and the other columns the term's, so a term row
        // tells both.
        if (p->material && column == 1) return p->material->object_color;
        if (auto* t = dynamic_cast<materials::susceptibility*>(p->term)) return t->color;
        break;
    case k::layer:
        if (auto* l = dynamic_cast<layers::generic_layer*>(p->layer)) return l->cell_color();
        break;
    case k::spectrum:
        if (p->spectrum) return p->spectrum->object_color;
        break;
    case k::master:
        if (auto* m = dynamic_cast<master_parameter*>(p->master)) return m->color;
        break;
    default:
        break;
    }
    return unbound_grey;
}

// Five 32-bit integers, 20 bytes, in a fixed order shared by configurations and set files;
// reference_size in the set file code counts on it.
fit_parameter_reference read_reference(platform::config_stream& stream)
{
    fit_parameter_reference r;
    r.kind = stream.read_int32();
    r.object_index = stream.read_int32();
    r.term_index = stream.read_int32();
    r.reserved = stream.read_int32();
    r.parameter = stream.read_int32();
    return r;
}

void write_reference(platform::config_stream& stream, const fit_parameter_reference& r)
{
    // The fourth field is written as -1 whatever r.reserved holds, so a value read from a file is
    // not carried on.
    for (const std::int32_t v : {r.kind, r.object_index, r.term_index, std::int32_t{-1}, r.parameter})
        stream.write_int32(v);
}

void Tfit_parameter_list::load_action(int, platform::config_stream& stream)
{
    // The reference comes before the parameter's own record: the item is created and bound first,
    // then load reads the rest into it.
    const auto r = read_reference(stream);
    // A reference that names no object leaves the item unbound ("-"); its record is still read.
    new_fit_parameter(r.kind, r.object_index, r.term_index, r.reserved, r.parameter)->load(stream);
    changed = 1;
}

void Tfit_parameter_list::store_action(int index, platform::config_stream& stream)
{
    // The index is used unchecked and must lie within the list. Reference and record are written
    // in the order load_action reads them.
    auto* p = parameter(index);
    write_reference(stream, reference_of(*p));
    p->store(stream);
}

} // namespace application
