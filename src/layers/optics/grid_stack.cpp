// The arrays of a prepared list on a grid.
#include "layers/optics/grid_stack.h"

namespace layers::optics {

void grid_stack::reset(std::int32_t n)
{
    points_ = n < 1 ? 1 : n;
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

void grid_stack::finish()
{
    const std::int32_t m = layer_count() - 1;
    positions_.push_back(0);
    for (std::int32_t j = 1; j < m; ++j) {
        grid_layer& l = layers_[std::size_t(j)];
        l.phase = -1;
        if (!l.coherent && !l.variable) { // the variable layer has a calculation of its own
            positions_.push_back(j);
            continue;
        }
        for (std::int32_t k = 0; k < phase_slots(); ++k) {
            const grid_layer& owner = layers_[std::size_t(slot_layer_[std::size_t(k)])];
            if (owner.medium == l.medium && owner.thickness == l.thickness) {
                l.phase = k;
                break;
            }
        }
        if (l.phase < 0) {
            l.phase = phase_slots();
            slot_layer_.push_back(j);
        }
    }
    if (m > 0) positions_.push_back(m);
    for (std::int32_t j = 1; j <= m; ++j) {
        grid_layer& l = layers_[std::size_t(j)];
        const std::int32_t lo = layers_[std::size_t(j - 1)].medium;
        l.interface = -1;
        for (std::size_t k = 0; k < pair_below_.size(); ++k)
            if (pair_below_[k] == lo && pair_above_[k] == l.medium) l.interface = std::int32_t(k);
        if (l.interface < 0) {
            l.interface = interfaces();
            pair_below_.push_back(lo);
            pair_above_.push_back(l.medium);
        }
    }
    if (m >= 0) layers_[0].phase = -1;
    if (m > 0) layers_[std::size_t(m)].phase = -1;
}

} // namespace layers::optics
