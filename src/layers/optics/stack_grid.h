// Bringing a stack's prepared list (or, for the anisotropic calculation, its raw rows) to a grid: the
// entries, one medium per distinct dielectric function, and the roughness factors.
#pragma once
#include <cstdint>
#include <vector>

#include "layers/optics/grid_stack.h"
#include "layers/optics/key_index.h"
#include "layers/optics/material_on_grid.h"
#include "layers/optics/plain_kernel.h"
#include "layers/stack/prepared_layer.h"

namespace layers {
class Tlayer_controller;
class simple_layer;
class roughness_layer;
} // namespace layers

namespace layers::optics {

/// What an area's build by material takes from a prepared list and its rows (the entries, their
/// materials and the row settings), kept from one recalculation to the next under a version: while
/// refresh finds them the same, an area built for that version stands as it is, and the areas of one
/// list need not each compare the rows again.
class list_inputs
{
  public:
    /// Compares the list and its rows with what was taken last; takes them again under a new version,
    /// unique in the process, when they differ. Returns the version (never 0).
    std::uint64_t refresh(const prepared_layer_list& list);

  private:
    struct entry
    {
        const simple_layer* layer = nullptr;
        const roughness_layer* roughness = nullptr;
        const void* material = nullptr;
        grid_layer settings;
    };
    std::vector<entry> entries_;
    std::uint64_t version_ = 0;
};

class stack_optics_state
{
  public:
    grid_stack grid;
    optics_workspace ws;
    std::vector<double> results; ///< four arrays of the points of one call

    /// A prepared list (a stack's, or a copy of one) as entries of `grid` for n points. With `by_material`
    /// the media are the rows' materials (filled by fill_from_materials), else the rows' current ε
    /// (fill_point); with `own_incidence` the incidence medium is a medium of its own (ATR). With `reversed`
    /// the list is turned over as flip_simple_layer_stack turns it. `inputs`: the version that
    /// list_inputs::refresh gave for this list (by material, not reversed) after the last change of its rows,
    /// or 0: an area built for that version is kept without a look at the rows.
    void build_prepared(const prepared_layer_list& list, std::int32_t n, bool by_material, bool own_incidence,
                        bool reversed = false, std::uint64_t inputs = 0);
    /// Whether build_prepared with these arguments would build the entries and media as they stand:
    /// the same list of the same rows, materials and row settings on as many points. Then they are
    /// kept as they are, and the results have room for n points.
    bool keeps_build(const prepared_layer_list& list, std::int32_t n, bool by_material, bool own_incidence,
                     bool reversed = false);
    /// The raw rows from the incidence medium (row 0) down, as entries from the exit medium up, or with
    /// `reversed` from the last row up; rows outside the simple family (markers, rough interfaces) are
    /// left out.
    void build_rows(const Tlayer_controller& stack, std::int32_t n, bool reversed = false);
    /// Point i from the rows' current ε and the roughness rows' current factors.
    void fill_point(std::int32_t i);
    /// Every point from the materials at the grid's wavenumbers.
    void fill_from_materials();
    /// Whether every entry takes ε straight from its material at the wavenumber and no interface is
    /// rough: then the grid can be filled per material, without bringing the rows to each point.
    static bool plain_materials(const Tlayer_controller& stack);
    /// The ε of the incidence medium for ATR.
    void set_incidence(const float* re, const float* im, std::int32_t first);

    double* rs() { return results.data(); }
    double* ts() { return results.data() + grid.points(); }
    double* rp() { return results.data() + 2 * grid.points(); }
    double* tp() { return results.data() + 3 * grid.points(); }
    rt_arrays all() { return {rs(), ts(), rp(), tp()}; }

  private:
    bool built_alike(const prepared_layer_list& list, std::int32_t n, bool by_material, bool own_incidence,
                     bool reversed) const;
    /// What a build took from one entry of the list.
    struct built_entry
    {
        const simple_layer* layer = nullptr;
        const roughness_layer* roughness = nullptr;
        const void* material = nullptr;
        grid_layer entry; ///< without its medium, phase slot, interface and roughness numbers
    };
    std::vector<built_entry> built_;
    bool built_valid_ = false;
    bool built_by_material_ = false, built_own_incidence_ = false, built_reversed_ = false;
    std::uint64_t built_inputs_ = 0; ///< the list_inputs version the build stands for, or 0
    enum class source : std::uint8_t { material, layer, layer_z };
    std::int32_t medium_for(const void* key, source kind);
    std::vector<const void*> keys_; ///< per medium: the material or the layer it comes from
    std::vector<source> sources_;
    struct medium_key
    {
        const void* key = nullptr;
        source kind = source::material;
        bool operator==(const medium_key& o) const { return key == o.key && kind == o.kind; }
        std::size_t hash() const;
    };
    key_index<medium_key> media_index_;
    std::vector<const roughness_layer*> rough_;
    std::vector<material_on_grid> tables_; ///< per medium of a material, kept between calls
    // The media and the grid's ε write count after the last complete fill from the materials: while
    // they are the same, a medium whose material gives its kept values holds them already.
    bool filled_ = false;
    bool rebuilt_ = true; ///< the media built again since the last fill
    std::uint64_t filled_writes_ = 0;
    // The wavenumbers of the last fill and their number for the materials on the grid.
    std::vector<double> filled_wavenumbers_;
    std::uint64_t grid_number_ = 0;
    std::vector<const void*> filled_keys_;
    std::vector<source> filled_sources_;
    bool by_material_ = false;
};

} // namespace layers::optics
