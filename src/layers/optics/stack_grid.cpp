// A stack's entries and their media on a grid.
#include "layers/optics/stack_grid.h"

#include <atomic>
#include <cstring>

#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/simple_layer.h"
#include "layers/rows/var_thick_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"

namespace layers::optics {

// Turns the rows of a layer stack into the entries of a grid and gives each distinct source of ε
// one medium. A build, by build_prepared or build_rows, comes first; then fill_from_materials
// writes the media keyed by a material and fill_point those keyed by a row, one grid point at a
// time. Medium k has the same index in keys_, sources_ and the grid, and every fill relies on
// this. The built_ and filled_ members record the last build and fill, so that repeated calls with
// unchanged input can leave out the work.
std::size_t stack_optics_state::medium_key::hash() const
{
    return mix_bits(std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) ^ std::uint64_t(kind));
}

void stack_optics_state_deleter::operator()(stack_optics_state* state) const
{
    delete state;
}

namespace {

// A true answer leads entry_of to cast the row to var_thick_layer, so each class code listed here
// must belong to a class derived from it.
bool is_variable(const simple_layer& l)
{
    const std::int32_t c = l.class_code();
    return c == layer_type::var_thick || c == layer_type::thickness_averaging;
}

bool takes_material_eps(const simple_layer& l)
{
    switch (l.class_code()) {
    case layer_type::simple:
    case layer_type::halfspace:
    case layer_type::var_thick:
    case layer_type::thin_film:
    case layer_type::thick_layer:
    case layer_type::thickness_averaging:
        return l.df != nullptr;
    default:
        return false;
    }
}

// Leaves the roughness to the caller and sets both media alike; build_rows gives an anisotropic
// row its second one. A setting that is newly read from the row here must also be compared in
// gives_again, or a change of it would keep the old entry.
grid_layer entry_of(const simple_layer& l, std::int32_t medium)
{
    grid_layer g;
    g.medium = g.medium_z = medium;
    g.thickness = l.thickness;
    g.coherent = l.coherent != 0;
    g.all_orders = l.all_orders != 0;
    for (int k = 0; k < 7; ++k)
        g.order_strengths[k] = l.order_strengths[std::size_t(k)];
    if (is_variable(l)) {
        const auto& v = static_cast<const var_thick_layer&>(l);
        g.variable = true;
        g.variation = v.variation;
        g.distribution_kind = v.distribution_kind;
    }
    return g;
}

/// Whether row l, which gave entry b in a build, would give it again. The row is the same object, so
/// its class and with it whether its thickness varies are the same.
bool gives_again(const simple_layer& l, const grid_layer& b)
{
    // A NaN equals nothing, not even itself, so a row that holds one counts as changed and leads
    // to a new build.
    if (!(double(l.thickness) == b.thickness) || (l.coherent != 0) != b.coherent ||
        (l.all_orders != 0) != b.all_orders)
        return false;
    for (int k = 0; k < 7; ++k)
        if (!(l.order_strengths[std::size_t(k)] == b.order_strengths[k])) return false;
    if (!b.variable) return true;
    // The cast relies on the callers, which compare the row's address with the recorded one before
    // they come here.
    const auto& v = static_cast<const var_thick_layer&>(l);
    return double(v.variation) == b.variation && v.distribution_kind == b.distribution_kind;
}

} // namespace

// Answers a number that stays the same while the rows, their links, material pointers and settings
// do. Only the address of a material is compared, so new values inside the same material do not
// change the number.
std::uint64_t list_inputs::refresh(const prepared_layer_list& list)
{
    bool same = version_ != 0 && entries_.size() == list.size();
    for (std::size_t j = 0; same && j < list.size(); ++j) {
        const prepared_layer& e = list[j];
        const entry& b = entries_[j];
        same = e.layer == b.layer && e.roughness == b.roughness && e.layer->df == b.material &&
               gives_again(*e.layer, b.settings);
    }
    if (same) return version_;
    entries_.clear();
    // Medium 0 is a filler: gives_again does not compare media.
    for (const prepared_layer& e : list)
        entries_.push_back({e.layer, e.roughness, e.layer->df, entry_of(*e.layer, 0)});
    // The counter is shared by all instances, so two lists never get the same number. The first
    // number is 1, which leaves 0 for "no version". Relaxed order is enough, as only uniqueness
    // counts and no other data is handed over with it.
    static std::atomic<std::uint64_t> versions{0};
    version_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
    return version_;
}

// Walks the list in the order of the build and compares it with built_, which holds the entries
// already turned over. A changed material pointer matters only in a build by material; otherwise ε
// is read from the row itself in fill_point.
bool stack_optics_state::built_alike(const prepared_layer_list& list, std::int32_t n, bool by_material,
                                     bool own_incidence, bool reversed) const
{
    const std::size_t count = list.size();
    if (!built_valid_ || (n < 1 ? 1 : n) != grid.points() || by_material != built_by_material_ ||
        own_incidence != built_own_incidence_ || reversed != built_reversed_ || count != built_.size())
        return false;
    for (std::size_t j = 0; j < count; ++j) {
        // The rows lie apart in memory: fetching eight ahead overlaps their misses.
        if (j + 8 < count) {
            // The reversed index is that of step j + 8: with 10 rows and j = 1 it is 0, the row
            // compared last at j = 9.
            const simple_layer* ahead = list[reversed ? count - 9 - j : j + 8].layer;
            __builtin_prefetch(&ahead->thickness);
            __builtin_prefetch(&ahead->order_strengths.back());
        }
        const prepared_layer& e = list[reversed ? count - 1 - j : j];
        // With three rows turned over, entry 0 takes the link of list[1], entry 1 that of list[0],
        // and entry 2 has none.
        const roughness_layer* rough =
            reversed ? (j + 1 < count ? list[count - 2 - j].roughness : nullptr) : e.roughness;
        const built_entry& b = built_[j];
        if (e.layer != b.layer || rough != b.roughness || (by_material && e.layer->df != b.material) ||
            !gives_again(*e.layer, b.entry))
            return false;
    }
    return true;
}

bool stack_optics_state::keeps_build(const prepared_layer_list& list, std::int32_t n, bool by_material,
                                     bool own_incidence, bool reversed)
{
    // A recalculation mostly builds the same list again: then the entries, their media and phase
    // slots stand as they are.
    if (!built_alike(list, n, by_material, own_incidence, reversed)) return false;
    // built_alike does not look at the results, so their room is checked here as well; it only
    // grows.
    if (results.size() < std::size_t(4 * n)) results.resize(std::size_t(4 * n));
    return true;
}

// The index offered is the size of keys_ before the push, and a negative answer means that the key
// is new. Keys A, B, A of one kind thus give media 0, 1, 0. The three additions below belong
// together: leaving one out would shift all later media against each other.
std::int32_t stack_optics_state::medium_for(const void* key, source kind)
{
    const std::int32_t known = media_index_.find_or_add({key, kind}, std::int32_t(keys_.size()));
    if (known >= 0) return known;
    keys_.push_back(key);
    sources_.push_back(kind);
    return grid.add_medium();
}

// One row with a rough interface, or one that does not take its ε from a material, makes the
// answer false for the whole stack; an empty list gives true.
bool stack_optics_state::plain_materials(const Tlayer_controller& stack)
{
    // The rows lie apart in memory: fetching eight ahead overlaps their misses.
    const std::size_t count = stack.prepared_list.size();
    for (std::size_t j = 0; j < count; ++j) {
        if (j + 8 < count) __builtin_prefetch(stack.prepared_list[j + 8].layer);
        const prepared_layer& e = stack.prepared_list[j];
        if (e.roughness || !takes_material_eps(*e.layer)) return false;
    }
    return true;
}

// Tries the cheapest way first: an equal version number returns without a look at the rows, then
// keeps_build compares them one by one, and only a difference leads to a new build.
void stack_optics_state::build_prepared(const prepared_layer_list& list, std::int32_t n, bool by_material,
                                        bool own_incidence, bool reversed, std::uint64_t inputs)
{
    // The inputs' version stands for the rows as a build by material reads them.
    if (!by_material || reversed) inputs = 0;
    // This return bypasses keeps_build, so the room for the results has to be part of the
    // condition.
    if (inputs != 0 && built_valid_ && inputs == built_inputs_ && (n < 1 ? 1 : n) == grid.points() &&
        built_by_material_ && own_incidence == built_own_incidence_ && !built_reversed_ &&
        results.size() >= std::size_t(4 * n))
        return;
    if (keeps_build(list, n, by_material, own_incidence, reversed)) {
        // The rows proved equal under another number, for example after a setting was changed and
        // set back; noting the new number lets the next call return early.
        built_inputs_ = inputs;
        return;
    }
    built_inputs_ = 0;
    // Cleared before anything is changed and set again only at the end, so that an exception in
    // between leads to a new build and not to the reuse of half a list.
    built_valid_ = false;
    rebuilt_ = true;
    built_.clear();
    grid.reset(n);
    keys_.clear();
    sources_.clear();
    rough_.clear();
    media_index_.reset(list.size());
    by_material_ = by_material;
    const std::size_t count = list.size();
    for (std::size_t j = 0; j < count; ++j) {
        // A copy, because the link may be replaced below while the list stays as it is.
        prepared_layer e = list[reversed ? count - 1 - j : j];
        // Turned over, each interface keeps its link: entry j takes the link of the entry above it.
        if (reversed) e.roughness = j + 1 < count ? list[count - 2 - j].roughness : nullptr;
        const bool incidence = j + 1 == count;
        const void* key =
            by_material ? static_cast<const void*>(e.layer->df) : static_cast<const void*>(e.layer);
        source kind = by_material ? source::material : source::layer;
        // Without a medium of its own, the incidence entry could share one with other layers of
        // the same material, and set_incidence would overwrite their ε too.
        if (incidence && own_incidence) {
            key = this; // a medium of its own, filled from the layer and then replaced
            kind = source::layer;
        }
        grid_layer g = entry_of(*e.layer, medium_for(key, kind));
        // Recorded before the roughness gets its grid index; built_alike compares the link itself,
        // as it stands after the turn.
        built_.push_back({e.layer, e.roughness, e.layer->df, g});
        if (e.roughness) {
            g.roughness = grid.add_roughness();
            rough_.push_back(e.roughness);
        }
        grid.add_layer(g);
    }
    if (own_incidence)
        keys_[std::size_t(grid.layer(grid.layer_count() - 1).medium)] =
            reversed ? list.front().layer : list.back().layer;
    grid.finish();
    if (results.size() < std::size_t(4 * n)) results.resize(std::size_t(4 * n));
    built_valid_ = true;
    built_by_material_ = by_material;
    built_own_incidence_ = own_incidence;
    built_reversed_ = reversed;
    built_inputs_ = inputs;
}

void stack_optics_state::build_rows(const Tlayer_controller& stack, std::int32_t n, bool reversed)
{
    // built_ does not describe a grid made from rows, so the next build_prepared must not keep it.
    built_valid_ = false;
    built_inputs_ = 0;
    rebuilt_ = true;
    grid.reset(n);
    keys_.clear();
    sources_.clear();
    rough_.clear();
    media_index_.reset(stack.row_count());
    by_material_ = false;
    const std::size_t rows = stack.row_count();
    for (std::size_t k = 0; k < rows; ++k) {
        const auto* l = dynamic_cast<const simple_layer*>(stack.row(reversed ? k : rows - 1 - k));
        if (!l) continue; // markers and rough interfaces carry no dielectric function
        grid_layer g = entry_of(*l, medium_for(l, source::layer));
        // The same row under another kind is another key, so an anisotropic row gets two media,
        // one for each ε it carries.
        if (l->class_code() == layer_type::anisotropic) g.medium_z = medium_for(l, source::layer_z);
        grid.add_layer(g);
    }
    grid.finish();
    if (results.size() < std::size_t(4 * n)) results.resize(std::size_t(4 * n));
}

// Copies what the rows hold at this moment, so they must be set to the wavenumber of point i
// before the call. Media keyed by a material are left to fill_from_materials, but the roughness
// factors are copied after either kind of build.
void stack_optics_state::fill_point(std::int32_t i)
{
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (sources_[k] == source::material) continue;
        // The key was stored from a simple_layer pointer and must be cast back to that type first;
        // only then may it go on to anisotropic_layer.
        const auto* l = static_cast<const simple_layer*>(keys_[k]);
        if (sources_[k] == source::layer) {
            grid.eps_re(std::int32_t(k))[i] = l->eps_re;
            grid.eps_im(std::int32_t(k))[i] = l->eps_im;
        } else {
            const auto* a = static_cast<const anisotropic_layer*>(l);
            grid.eps_re(std::int32_t(k))[i] = a->eps_z_re;
            grid.eps_im(std::int32_t(k))[i] = a->eps_z_im;
        }
    }
    for (std::size_t k = 0; k < rough_.size(); ++k) {
        grid.factor_r(std::int32_t(k))[i] = rough_[k]->factor_r;
        grid.factor_t(std::int32_t(k))[i] = rough_[k]->factor_t;
    }
}

void stack_optics_state::fill_from_materials()
{
    const std::int32_t n = grid.points();
    // Media built again alike hold their values still, as long as nothing wrote ε.
    const bool untouched = filled_ && filled_writes_ == grid.eps_writes() &&
                           (!rebuilt_ || (filled_keys_ == keys_ && filled_sources_ == sources_));
    // Stays false until all media are written, so that a fill broken off by an exception is not
    // taken for complete.
    filled_ = false;
    const double* w = grid.wavenumbers();
    // The grid number stands for this exact set of wavenumbers, compared bit by bit; 0 means that
    // none was given yet.
    if (filled_wavenumbers_.size() != std::size_t(n) || grid_number_ == 0 ||
        std::memcmp(filled_wavenumbers_.data(), w, std::size_t(n) * sizeof(double)) != 0) {
        filled_wavenumbers_.assign(w, w + n);
        grid_number_ = material_on_grid::new_grid_number();
    }
    // Fetching ahead: the fields of the material eight media on, the table values four on.
    auto ahead = [&](std::size_t j, bool table) {
        // tables_ grows only as tabulated media are met and may still be shorter than keys_, and
        // only a key of kind material may be cast to one.
        if (j < keys_.size() && j < tables_.size() && sources_[j] == source::material)
            tables_[j].prefetch(*static_cast<const materials::TDielectric_function*>(keys_[j]), table);
    };
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        ahead(k + 8, false);
        ahead(k + 4, true);
        if (sources_[k] != source::material) continue;
        auto* df = const_cast<materials::TDielectric_function*>(
            static_cast<const materials::TDielectric_function*>(keys_[k]));
        if (material_on_grid::tabulated(*df)) {
            if (tables_.size() <= k) tables_.resize(k + 1);
            // Both must hold: the grid's values are still those of the last fill, and the table
            // confirms material and wavenumbers.
            if (untouched && tables_[k].kept(*df, w, n, grid_number_)) continue;
            tables_[k].evaluate(*df, w, n, grid.eps_re(std::int32_t(k)), grid.eps_im(std::int32_t(k)),
                                grid_number_);
            continue;
        }
        double* re = grid.eps_re(std::int32_t(k));
        double* im = grid.eps_im(std::int32_t(k));
        for (std::int32_t i = 0; i < n; ++i) {
            float e1 = 0, e2 = 0;
            df->interpol(e1, e2, float(grid.wavenumbers()[i]));
            re[i] = e1;
            im[i] = e2;
        }
    }
    filled_ = true;
    // Read after the loop, so that the writes of this fill do not count as changes next time.
    filled_writes_ = grid.eps_writes();
    if (rebuilt_) {
        filled_keys_ = keys_;
        filled_sources_ = sources_;
        rebuilt_ = false;
    }
}

// Grid point i takes element first + i: with first = 100, point 3 reads element 103. A null im
// means no absorption. A later fill_point may overwrite these values, so this call comes after it.
void stack_optics_state::set_incidence(const float* re, const float* im, std::int32_t first)
{
    const std::int32_t k = grid.layer(grid.layer_count() - 1).medium;
    for (std::int32_t i = 0; i < grid.points(); ++i) {
        grid.eps_re(k)[i] = re[first + i];
        grid.eps_im(k)[i] = im ? im[first + i] : 0.0f;
    }
}

} // namespace layers::optics
