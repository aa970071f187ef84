// The entries of an angle distribution as a spectrum computes with them: a copy taken once per
// recalculation, so that the fit thread reads no window and allocates nothing per wavenumber.
#pragma once
#include <span>
#include <vector>

namespace layers {

struct angle_sample
{
    float angle = 0.0f;
    float weight = 0.0f;
};

class angle_samples
{
  public:
    /// The entries in list order.
    std::span<const angle_sample> entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    /// Σ weight in list order, summed in double.
    double weight_sum() const;

    // Filling keeps the capacity: a copy taken again allocates only when the list has grown.
    void clear() { entries_.clear(); }
    void add(angle_sample sample) { entries_.push_back(sample); }

  private:
    std::vector<angle_sample> entries_;
};

} // namespace layers
