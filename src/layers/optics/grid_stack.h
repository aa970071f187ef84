// A prepared layer list brought to a grid of wavenumbers: contiguous arrays that the optics read, one
// dielectric function per distinct medium, one entry per prepared layer.
#pragma once
#include <cstdint>
#include <vector>

#include "layers/optics/key_index.h"

namespace layers::optics {

/// One entry of the list, from the exit medium (entry 0) to the incidence medium (the last entry).
struct grid_layer
{
    std::int32_t medium = 0;     ///< the dielectric function (DF [x, y] of an anisotropic row)
    std::int32_t medium_z = 0;   ///< DF [z]; the same medium for an isotropic row
    std::int32_t phase = -1;     ///< the phase slot of a coherent interior layer; -1 none (set by finish)
    std::int32_t roughness = -1; ///< the factors of the interface above this entry; -1 none
    std::int32_t interface = -1; ///< the media pair of the interface below this entry (set by finish)
    double thickness = 0.0;      ///< cm
    bool coherent = true;
    bool all_orders = true;
    float order_strengths[7] = {1, 1, 1, 1, 1, 1, 1};
    // Variable thickness (the one row of a partially coherent calculation).
    bool variable = false;
    double variation = 0.0; ///< width of the thickness distribution, cm
    std::int32_t distribution_kind = 1;
};

/// The arrays of one calculation. Storage grows and is then reused: refilling a list of the same size
/// allocates nothing.
class grid_stack
{
  public:
    /// Empties the list for a grid of n points (n >= 1); keeps the storage.
    void reset(std::int32_t n);

    std::int32_t points() const { return points_; }
    double* wavenumbers() { return wavenumber_.data(); }
    const double* wavenumbers() const { return wavenumber_.data(); }

    /// A new medium; its ε arrays (n points each) are filled by the caller.
    std::int32_t add_medium();
    std::int32_t media() const { return media_; }
    /// Write access to ε counts as a change of it; a pointer is for writing at once, not for later.
    double* eps_re(std::int32_t medium)
    {
        ++eps_writes_.count;
        return eps_.data() + std::size_t(2 * medium) * points_;
    }
    double* eps_im(std::int32_t medium) { return eps_re(medium) + points_; }
    /// Changes with every write access to ε and every reset to another number of points; no two grids
    /// (a copy included) show the same value, so that an equal value means ε as it was.
    std::uint64_t eps_writes() const { return eps_writes_.count; }
    const double* eps_re(std::int32_t medium) const
    {
        return eps_.data() + std::size_t(2 * medium) * points_;
    }
    const double* eps_im(std::int32_t medium) const { return eps_re(medium) + points_; }

    /// A new pair of roughness factors (f_r, f_t per point), filled by the caller.
    std::int32_t add_roughness();
    std::int32_t roughness_pairs() const { return roughness_; }
    double* factor_r(std::int32_t k) { return rough_.data() + std::size_t(2 * k) * points_; }
    double* factor_t(std::int32_t k) { return factor_r(k) + points_; }
    const double* factor_r(std::int32_t k) const { return rough_.data() + std::size_t(2 * k) * points_; }
    const double* factor_t(std::int32_t k) const { return factor_r(k) + points_; }

    /// Appends an entry above the entries so far.
    void add_layer(const grid_layer& layer) { layers_.push_back(layer); }
    std::int32_t layer_count() const { return std::int32_t(layers_.size()); }
    grid_layer& layer(std::int32_t j) { return layers_[std::size_t(j)]; }
    const grid_layer& layer(std::int32_t j) const { return layers_[std::size_t(j)]; }

    /// After the last entry: gives every coherent interior layer its phase slot (layers of the same
    /// medium and thickness share one), and lists the incoherent positions.
    void finish();

    std::int32_t phase_slots() const { return std::int32_t(slot_layer_.size()); }
    /// An entry that owns phase slot k.
    std::int32_t slot_layer(std::int32_t k) const { return slot_layer_[std::size_t(k)]; }
    const std::int32_t* slot_layers() const { return slot_layer_.data(); }
    /// Distinct media pairs (below, above) of the interfaces.
    std::int32_t interfaces() const { return std::int32_t(pair_below_.size()); }
    const std::int32_t* pair_below() const { return pair_below_.data(); }
    const std::int32_t* pair_above() const { return pair_above_.data(); }
    /// 0, the interior incoherent entries in order, the last entry.
    const std::vector<std::int32_t>& incoherent_positions() const { return positions_; }

  private:
    /// A count that starts far from any other grid's, also in a copy.
    struct write_count
    {
        std::uint64_t count = fresh();
        write_count() = default;
        write_count(const write_count&) : count(fresh()) {}
        write_count& operator=(const write_count&)
        {
            count = fresh();
            return *this;
        }
        static std::uint64_t fresh();
    };
    write_count eps_writes_;
    std::int32_t points_ = 0;
    std::int32_t media_ = 0;
    std::int32_t roughness_ = 0;
    std::vector<double> wavenumber_;
    std::vector<double> eps_;
    std::vector<double> rough_;
    std::vector<grid_layer> layers_;
    std::vector<std::int32_t> slot_layer_;
    std::vector<std::int32_t> positions_;
    std::vector<std::int32_t> pair_below_, pair_above_;
    struct phase_key
    {
        std::int32_t medium = 0;
        double thickness = 0;
        bool operator==(const phase_key& o) const { return medium == o.medium && thickness == o.thickness; }
        std::size_t hash() const;
    };
    struct pair_key
    {
        std::int32_t below = 0, above = 0;
        bool operator==(const pair_key& o) const { return below == o.below && above == o.above; }
        std::size_t hash() const;
    };
    key_index<phase_key> phase_index_;
    key_index<pair_key> pair_index_;
};

/// The points the plain calculation takes in one pass. A range of points that begins at a multiple of
/// it (counted from its grid's first point) and has a multiple of it computes only whole passes.
inline constexpr std::int32_t points_per_pass = 64;

/// Caller arrays for the results of points first..last-1, written at index i - first.
struct rt_arrays
{
    double* r_s = nullptr;
    double* t_s = nullptr;
    double* r_p = nullptr;
    double* t_p = nullptr;
};

/// Which polarisations a calculation must deliver: `polarization_code` 0 s, 1 p, 2 both.
inline bool needs_s(std::uint8_t code)
{
    return code == 0 || code == 2;
}
inline bool needs_p(std::uint8_t code)
{
    return code == 1 || code == 2;
}

} // namespace layers::optics
