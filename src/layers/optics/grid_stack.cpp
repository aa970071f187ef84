// The arrays of a prepared list on a grid.
#include "layers/optics/grid_stack.h"

#include <atomic>
#include <cstring>

namespace layers::optics {

std::size_t grid_stack::phase_key::hash() const
{
    // 0 and -0 are the same thickness.
    const double t = thickness == 0 ? 0.0 : thickness;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    return mix_bits(bits ^ (std::uint64_t(std::uint32_t(medium)) * 0x9e3779b97f4a7c15ULL));
}

// The order of the pair counts: (1, 2) and (2, 1) fill different halves. The 32-bit casts keep a
// negative index from spreading its sign into the other half.
std::size_t grid_stack::pair_key::hash() const
{
    return mix_bits((std::uint64_t(std::uint32_t(below)) << 32) | std::uint32_t(above));
}

std::uint64_t grid_stack::write_count::fresh()
{
    // 2^40 writes apart: a grid would need that many writes to reach the next grid's values.
    static std::atomic<std::uint64_t> next{0};
    // Relaxed order is enough, since the values only have to differ between grids and guard no
    // other data.
    return next.fetch_add(std::uint64_t(1) << 40, std::memory_order_relaxed);
}

// Starts a new list. The ε and roughness storage is kept and only its counts go back to 0, so a
// refill of the same size needs no allocation there.
void grid_stack::reset(std::int32_t n)
{
    const std::int32_t points = n < 1 ? 1 : n;
    if (points != points_) ++eps_writes_.count; // every medium's arrays move
    points_ = points;
    media_ = 0;
    roughness_ = 0;
    wavenumber_.resize(std::size_t(points_));
    layers_.clear();
    slot_layer_.clear();
    positions_.clear();
    pair_below_.clear();
    pair_above_.clear();
}

std::int32_t grid_stack::add_medium()
{
    // Each medium takes two runs of points_ values: with 100 points the third needs 600 in all.
    // Growing can move the storage, so pointers into it do not survive an add.
    const std::size_t need = std::size_t(2 * (media_ + 1)) * points_;
    if (eps_.size() < need) eps_.resize(need);
    return media_++;
}

std::int32_t grid_stack::add_roughness()
{
    const std::size_t need = std::size_t(2 * (roughness_ + 1)) * points_;
    if (rough_.size() < need) rough_.resize(need);
    return roughness_++;
}

// Runs once all layers are in, after a reset. Equal layers share a phase slot and equal medium
// pairs an interface: the media 0, 1, 2, 1, 2, 3 give the interface numbers 0, 1, 2, 1, 3.
void grid_stack::finish()
{
    const std::int32_t m = layer_count() - 1;
    positions_.push_back(0);
    phase_index_.reset(std::size_t(m > 0 ? m : 0));
    for (std::int32_t j = 1; j < m; ++j) {
        grid_layer& l = layers_[std::size_t(j)];
        l.phase = -1;
        if (!l.coherent && !l.variable) { // the variable layer has a calculation of its own
            positions_.push_back(j);
            continue;
        }
        l.phase = phase_index_.find_or_add({l.medium, l.thickness}, phase_slots());
        // A negative answer means the key was new and now stands for the number passed in, so that
        // number has to be taken before the slot list grows.
        if (l.phase < 0) {
            l.phase = phase_slots();
            slot_layer_.push_back(j);
        }
    }
    if (m > 0) positions_.push_back(m);
    pair_index_.reset(std::size_t(m > 0 ? m : 0));
    for (std::int32_t j = 1; j <= m; ++j) {
        grid_layer& l = layers_[std::size_t(j)];
        const std::int32_t lo = layers_[std::size_t(j - 1)].medium;
        l.interface = pair_index_.find_or_add({lo, l.medium}, interfaces());
        if (l.interface < 0) {
            l.interface = interfaces();
            pair_below_.push_back(lo);
            pair_above_.push_back(l.medium);
        }
    }
    // The two outer media are half-spaces and carry no phase.
    if (m >= 0) layers_[0].phase = -1;
    if (m > 0) layers_[std::size_t(m)].phase = -1;
}

} // namespace layers::optics
