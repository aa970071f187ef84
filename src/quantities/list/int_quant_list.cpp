// The window of the integral quantities: creation by type name, binding to spectra, the grid, the keys,
// the drags and the record of the items.
#include "quantities/list/int_quant_list.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/objects/stream_strings.h"
#include "framework/text/number_text.h"
#include "framework/text/request_text.h"
#include "platform/dialogs.h"
#include "platform/drag_drop.h"
#include "platform/errors.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/base/quantity_factory.h"
#include "quantities/base/quantity_spectra.h"
#include "quantities/list/quantity_drag.h"
#include "quantities/list/spectra_adapter.h"

namespace quantities {

namespace {
// Shows a list of quantities in a grid whose row 0 is the heading, so row r belongs to items[r -
// 1]. The quantities reach their spectra through one shared adapter, and creation, key binding,
// computation and evaluation by name first drop the spectra that no longer exist. Computing and
// showing are separate steps: compute_all renews the values, update_plot displays them. Reading a
// record goes through new_item, the same way as creating a quantity by hand.
constexpr int column_widths[8] = {20, 85, 166, 83, 61, 56, 77, 20};
constexpr const char* column_titles[8] = {"",          "Value",    "Type",         "Spectrum",
                                          "sim/exp", "Optimize", "Target value", "Weight"};
} // namespace

Tint_quant_list::Tint_quant_list(platform::form* owner)
    : framework::Tgeneric_list(owner), spectra_(std::make_unique<spectra_list_adapter>(spectra_list)),
      last_drag_(std::make_unique<quantity_drag>())
{
    name = "int_quant_list";
    set_caption(int_quant_list_caption);
    type_name = int_quant_list_type;
    grid->set_col_count(8);
    for (int c = 0; c < 8; ++c)
        grid->set_col_width(c, column_widths[c]);
    Type_selection->set_items({"Color coordinate",
                               "Color view",
                               "Dominant wavelength",
                               "Purity",
                               "Light transmittance (D65)",
                               "Light transmittance (A)",
                               "Light transmittance (C)",
                               "Light reflectance (D65)",
                               "Light reflectance (A)",
                               "Light reflectance (C)",
                               "Solar transmittance (DIN 67507)",
                               "Solar reflectance (DIN 67507)",
                               "Solar transmittance (EN 410)",
                               "Solar reflectance (EN 410)",
                               "Solar transmittance (P.Moon)",
                               "Solar reflectance (P.Moon)",
                               "Spectrum product",
                               "Virtual tower",
                               "g",
                               "g (EN 410)",
                               "g (DIN 67507)",
                               "Color rendering index",
                               "Emissivity (normal)",
                               "Emissivity (effective)",
                               "U",
                               "U (10 deg)",
                               "Front pane absorption"});
    Type_selection->set_item_index(0);
    Color1->visible = false;
    Update1->on_click = [this] { Update1Click(); };

    Tables1 = &menu().add("Tables");
    Tables1->name = "Tables1";
    // The position in this array is the number passed to write_table, so reordering the rows
    // changes which table an entry writes.
    const struct
    {
        platform::menu_item** item;
        const char* name;
        const char* caption;
    } tables[] = {
        {&S1, "S1", "S"},
        {&SV1, "SV1", "S*V"},
        {&Color_matching_2, "Color_matching_2", "Color-matching functions (2°)"},
        {&Color_matching_10, "Color_matching_10", "Color-matching functions (10°)"},
        {&A_spectrum1, "A_spectrum1", "A spectrum"},
        {&D65_spectrum1, "D65_spectrum1", "D65 spectrum"},
        {&C_spectrum1, "C_spectrum1", "C spectrum"},
        {&Test1, "Test1", "Test"},
    };
    int entry = 0;
    // The handler copies the counter before it is raised; captured by reference, the handlers
    // would all refer to a variable that is gone after the constructor.
    for (const auto& t : tables) {
        *t.item = &Tables1->add(t.caption, [this, entry] { write_table(entry); });
        (*t.item)->name = t.name;
        ++entry;
    }

    grid->on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        // start_drag reads the selected row, so the click is handled first.
        gridMouseDown(b, x, y);
        if (b == platform::mouse_button::left) start_drag();
    };
    grid->on_key_down = [this](platform::key_code& key, platform::shift_state) {
        gridKeyDown(key, grid->col(), grid->row());
    };
}

Tint_quant_list::~Tint_quant_list()
{
    // The quantities were given a pointer to the adapter, so they are destroyed while it still
    // exists.
    items.clear();
}

void Tint_quant_list::set_spectra_list(layers::Tspectra_list* list)
{
    spectra_list = list;
}

integral_quantity* Tint_quant_list::quantity(std::int32_t index) const
{
    // Callers may pass an index that is out of range and test for null. The cast below relies on
    // the list holding nothing but integral quantities, which is all that new_item inserts.
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<integral_quantity*>(items[std::size_t(index)].get());
}

integral_quantity* Tint_quant_list::quantity_at_row(int row) const
{
    // The heading row becomes index -1 and thus null.
    return quantity(row - 1);
}

std::int32_t Tint_quant_list::quantity_count() const
{
    return item_count();
}

views::view_quantity* Tint_quant_list::quantity_at(std::int32_t index) const
{
    return quantity(index);
}

void Tint_quant_list::forget_deleted_spectra() const
{
    // Each quantity hears of each missing spectrum, because several of them can be bound to the
    // same one.
    spectra_->forget_missing([this](const quantity_spectrum* gone) {
        for (int i = 0; i < item_count(); ++i)
            quantity(i)->spectrum_deleted(gone);
    });
}

void Tint_quant_list::bind_new_quantity(integral_quantity& q)
{
    // The list has to be set before the binding, whose index refers to it. With no spectra the new
    // quantity stays unbound.
    q.set_spectra_list(spectra_.get());
    if (spectra_->count() > 0) {
        q.bind_spectrum(0);
        q.source = 0;
    }
}

void Tint_quant_list::new_item(const std::string& type_name)
{
    std::unique_ptr<integral_quantity> q = integral_quantity_factory().create(type_name);
    // An unknown type leaves the list as it was; load_action recognises the failure by that.
    if (!q) {
        platform::message_box(framework::object_not_created_warning(type_name));
        return;
    }
    forget_deleted_spectra();
    bind_new_quantity(*q);
    const int r = selected_row();
    // Inserts before the selected row: with three items and row 2 selected, the new one gets index
    // 1 and the old one moves to row 3. On the heading row or below the last item it is appended.
    if (r >= 1 && r <= item_count())
        items.insert(items.begin() + (r - 1), std::move(q));
    else
        items.push_back(std::move(q));
    // One row more than there are items, for the heading. The grid only grows here.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
}

void Tint_quant_list::edit_item()
{
    integral_quantity* q = quantity_at_row(selected_row());
    if (!q) return;
    q->edit();
    // Set after every edit, whether or not anything was altered.
    changed = 1;
}

// Grid.

std::string Tint_quant_list::column_name(int column)
{
    return column >= 0 && column < 8 ? column_titles[column] : "";
}

std::string Tint_quant_list::cell_name(int row, int column)
{
    const integral_quantity* q = quantity_at_row(row);
    if (!q) return {};
    switch (column) {
    case 1: return q->value_text();
    // A nickname, when given, takes the place of the type name.
    case 2: return q->nickname.empty() ? q->get_type_name() : q->nickname;
    case 3: {
        const quantity_spectrum* s = q->bound_spectrum();
        return s ? s->caption() : "-";
    }
    case 4: return q->source == 0 ? "Simulation" : q->source == 1 ? "Experiment" : "-";
    case 5: return q->optimize ? "On" : "Off";
    case 6: return framework::real_to_string(q->target, 10, 4);
    case 7: return framework::real_to_string(q->weight, 10, 4);
    default: return {};
    }
}

std::uint32_t Tint_quant_list::cell_color(int row, int)
{
    const integral_quantity* q = quantity_at_row(row);
    const quantity_spectrum* s = q ? q->bound_spectrum() : nullptr;
    return s ? s->object_color() : framework::button_face_color;
}

void Tint_quant_list::gridSetEditText(int column, int row, const std::string& text)
{
    integral_quantity* q = quantity_at_row(row);
    // Only a text that the quantity accepts marks the list as changed.
    if (q && q->set_cell_text(column, text)) changed = 1;
}

void Tint_quant_list::gridKeyDown(platform::key_code key, int column, int row)
{
    integral_quantity* q = quantity_at_row(row);
    if (!q || (key != platform::vk::f4 && key != platform::vk::f5)) return;
    // Comes before the indices are used, since stepping from a spectrum that has gone would make
    // no sense.
    forget_deleted_spectra();
    switch (column) {
    case 3: {
        const std::int32_t n = spectra_->count();
        if (n <= 0) {
            // No spectrum is left to step to, so the binding is removed.
            q->bind_spectrum(-1);
        } else if (key == platform::vk::f4) {
            const std::int32_t i = q->spectrum_index() + 1;
            // F4 steps forward and F5 back, both around the ends: with three spectra F4 goes from
            // 2 to 0 and F5 from 0 to 2. From index -1, F4 reaches 0 and F5 reaches 2.
            q->bind_spectrum(i >= n ? 0 : i);
        } else {
            const std::int32_t i = q->spectrum_index() - 1;
            q->bind_spectrum(i < 0 ? n - 1 : i);
        }
        break;
    }
    // Both keys toggle here, and any source other than 0 becomes 0.
    case 4: q->source = q->source == 0 ? 1 : 0; break;
    case 5: q->optimize = q->optimize ? 0 : 1; break;
    default: return;
    }
    grid->invalidate();
}

// Computation and the fit.

void Tint_quant_list::compute_all()
{
    // Has to precede the loop, so that no quantity computes from a spectrum that has been deleted.
    forget_deleted_spectra();
    for (int i = 0; i < item_count(); ++i)
        quantity(i)->compute();
}

void Tint_quant_list::update_data()
{
    compute_all();
}

void Tint_quant_list::update_plot()
{
    // Shows the values of the last computation; nothing is computed here.
    for (int i = 0; i < item_count(); ++i)
        quantity(i)->show_results();
    grid->invalidate();
}

void Tint_quant_list::Update1Click()
{
    compute_all();
    update_plot();
}

bool Tint_quant_list::fit_target() const
{
    // One quantity marked for optimization is enough, even if it has no value yet.
    for (int i = 0; i < item_count(); ++i)
        if (quantity(i)->optimize) return true;
    return false;
}

float Tint_quant_list::fit_deviation() const
{
    float sum = 0;
    for (int i = 0; i < item_count(); ++i) {
        const integral_quantity& q = *quantity(i);
        // A quantity without a value has no distance to its target.
        if (!q.optimize || !q.has_value()) continue;
        const float d = q.value - q.target;
        // Squared distance times weight, added up without dividing by the weights: value 0.8,
        // target 0.5 and weight 2 add 0.18. With nothing to optimize the sum is 0.
        sum += q.weight * d * d;
    }
    return sum;
}

namespace {

/// Equal texts without regard to the case of ASCII letters.
bool same_ignoring_case(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can have for
               // non-ASCII text.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Looks up a quantity by nickname or type name together with its spectrum and source, the parts
// function_text_of writes. The name must match exactly, while spectrum and source may differ in
// case. The first match in list order decides.
bool Tint_quant_list::evaluate_string(const std::string& name, const std::string& argument, float& value) const
{
    forget_deleted_spectra();
    const std::string spectrum_part = framework::item_of(argument, 1);
    const std::string source_part = framework::item_of(argument, 2);
    for (int i = 0; i < item_count(); ++i) {
        const integral_quantity& q = *quantity(i);
        if (!((!q.nickname.empty() && q.nickname == name) || q.get_type_name() == name)) continue;
        const quantity_spectrum* s = q.bound_spectrum();
        // An unbound quantity can never match, even if the argument names no spectrum.
        if (!s || !same_ignoring_case(s->caption(), spectrum_part)) continue;
        const char* word = q.source == 0 ? "simulation" : q.source == 1 ? "experiment" : "-";
        if (!same_ignoring_case(word, source_part)) continue;
        // Ends the search instead of trying later matches; the caller's value stays untouched.
        if (!q.has_value()) return false;
        value = q.value;
        return true;
    }
    return false;
}

// Drags.

std::string function_text_of(const integral_quantity& q)
{
    const quantity_spectrum* s = q.bound_spectrum();
    // A quantity of type U bound to a spectrum called T gives "U(T,simulation)", or
    // "U(T,experiment)" when its source is 1.
    return (q.nickname.empty() ? q.get_type_name() : q.nickname) + "(" + (s ? s->caption() : std::string()) +
           (q.source == 1 ? ",experiment)" : ",simulation)");
}

quantity_drag drag_of(integral_quantity* q)
{
    quantity_drag d;
    d.element_type = int_quant_view_type;
    d.source = q;
    // Without a quantity the drag has a null source and no texts.
    if (q) d.function_texts = {function_text_of(*q)};
    return d;
}

void Tint_quant_list::start_drag()
{
    *last_drag_ = drag_of(quantity_at_row(selected_row()));
    // The drag receives a pointer only, so the object is kept in a member that outlives this call.
    // The conversion to the base comes first, so the address fits the type named beside it.
    application::view_source_drag* d = last_drag_.get();
    platform::begin_drag(*grid, platform::drag_data::of_object(d, application::view_source_drag_type));
}

// Record.

void Tint_quant_list::load_action(int index, platform::config_stream& stream)
{
    const std::string name = framework::read_type_name(stream);
    // Selecting the heading row makes new_item append, which keeps the items in the order of the
    // record.
    grid->set_row(0);
    new_item(name);
    // The new item is missing when its type is unknown. Reading cannot go on then, since only the
    // object itself knows how long its record is.
    if (index < 0 || index >= item_count())
        throw platform::stream_error("The list cannot be read on: object of type " + name + " unknown.");
    quantity(index)->load_config(stream);
    changed = 1;
}

void Tint_quant_list::store_action(int index, platform::config_stream& stream)
{
    integral_quantity& q = *quantity(index);
    // The type name goes first because load_action needs it to create the object that reads the
    // rest.
    framework::write_type_name(stream, q.type_name);
    q.store_config(stream);
}

} // namespace quantities
