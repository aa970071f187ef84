// The spectra of the main window seen as the quantities' spectra.
#include "quantities/list/spectra_adapter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "layers/angles/angle_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/errors.h"

namespace quantities {

// Each spectrum is wrapped in an adapter that forwards its properties and can recalculate it at
// another angle, restoring its state on the way out. The list adapter makes these wrappers on
// first lookup, keyed by the spectrum's address, and forget_missing removes them again. The mutex
// protects that map; a recalculation takes no lock here, although it temporarily changes the
// spectrum itself.
spectrum_adapter::spectrum_adapter(layers::TSpectrum_simulation& spectrum) : spectrum_(spectrum) {}

spectrum_adapter::~spectrum_adapter() = default;

std::string spectrum_adapter::caption() const
{
    return spectrum_.caption();
}

std::uint32_t spectrum_adapter::object_color() const
{
    return spectrum_.object_color;
}

framework::Tgeneric_y_field& spectrum_adapter::values(bool measured)
{
    // A request for measured values falls back to the simulated ones when the spectrum has no
    // experiment, so the caller gets a usable field either way.
    if (measured && spectrum_.experiment) return *spectrum_.experiment;
    return spectrum_;
}

layers::Tlayer_controller* spectrum_adapter::layer_stack()
{
    return spectrum_.layer_stack;
}

namespace {

/// Puts back what a recalculation at another angle changes, however it ends. The values are kept in
/// a buffer of the caller's, so that repeated calls allocate nothing.
class spectrum_state_guard
{
  public:
    // The guard must be built before the angle is changed, because it records the state found at
    // construction. The caller's buffer has to outlive it, since only a reference is kept.
    spectrum_state_guard(layers::TSpectrum_simulation& s, std::vector<float>& kept)
        : s_(s), angle_(s.angle), values_(kept), deviation_(s.spectrum_deviation), valid_(s.deviation_valid),
          distribution_(s.angle_distribution_active), changed_(s.changed)
    {
        values_.assign(s.y_values.begin(), s.y_values.end());
    }
    ~spectrum_state_guard()
    {
        s_.angle = angle_;
        // With an unchanged size the old values are copied into the existing storage; the
        // assignment covers a computation that resized the vector.
        if (s_.y_values.size() == values_.size())
            std::copy(values_.begin(), values_.end(), s_.y_values.begin());
        else
            s_.y_values = values_;
        s_.spectrum_deviation = deviation_;
        s_.deviation_valid = valid_;
        s_.angle_distribution_active = distribution_;
        s_.changed = changed_;
    }
    spectrum_state_guard(const spectrum_state_guard&) = delete;
    spectrum_state_guard& operator=(const spectrum_state_guard&) = delete;

  private:
    layers::TSpectrum_simulation& s_;
    float angle_;
    std::vector<float>& values_;
    float deviation_;
    bool valid_;
    std::uint8_t distribution_;
    std::uint8_t changed_;
};

/// Swaps an angle list in for the time of a computation.
class angle_list_swap
{
  public:
    // The references name the two owners, so the destructor's second swap gives each its own list
    // back.
    angle_list_swap(std::unique_ptr<layers::Tangle_list>& a, std::unique_ptr<layers::Tangle_list>& b) : a_(a), b_(b)
    {
        std::swap(a_, b_);
    }
    ~angle_list_swap() { std::swap(a_, b_); }
    angle_list_swap(const angle_list_swap&) = delete;
    angle_list_swap& operator=(const angle_list_swap&) = delete;

  private:
    std::unique_ptr<layers::Tangle_list>& a_;
    std::unique_ptr<layers::Tangle_list>& b_;
};

} // namespace

bool spectrum_adapter::simulate_at_angle(float angle, std::span<float> out)
{
    layers::TSpectrum_simulation& s = spectrum_;
    // The output span must have exactly no_points elements: for 200 points, a span of 199 or 201
    // is refused before anything changes.
    if (!s.layer_stack || s.no_points < 1 || out.size() != std::size_t(s.no_points)) return false;
    if (s.y_values.size() < out.size()) return false;
    if (!no_angles_) no_angles_ = std::make_unique<layers::Tangle_list>();
    // The state is saved before the angle list and angle change. Destruction runs in reverse, so
    // the list returns first and then the values and flags, also on the early returns.
    spectrum_state_guard keep(s, kept_values_);
    angle_list_swap single_angle(s.angle_list, no_angles_);
    s.angle = angle;
    // A computation error becomes false; another exception type passes on to the caller after both
    // guards have restored the spectrum.
    try {
        if (!s.begin_recalc()) return false;
        s.compute_points(0, s.no_points);
        s.commit_values();
    } catch (const platform::computation_error&) {
        return false;
    }
    // The copy has to happen while the guard is alive, because its destructor overwrites y_values
    // with the earlier values.
    std::copy_n(s.y_values.begin(), out.size(), out.begin());
    return true;
}

// This binds to the caller's pointer variable, which must outlive the adapter.
spectra_list_adapter::spectra_list_adapter(layers::Tspectra_list* const& list) : list_(list) {}

spectra_list_adapter::~spectra_list_adapter() = default;

std::int32_t spectra_list_adapter::count() const
{
    return list_ ? list_->item_count() : 0;
}

quantity_spectrum* spectra_list_adapter::at(std::int32_t index) const
{
    layers::TSpectrum_simulation* s = list_ ? list_->spectrum(index) : nullptr;
    if (!s) return nullptr;
    const std::lock_guard lock(mutex_);
    // The lookup inserts an empty slot for a new spectrum, filled under the same lock. The
    // returned pointer survives later insertions and ends when forget_missing erases the entry.
    auto& a = adapters_[s];
    if (!a) a = std::make_unique<spectrum_adapter>(*s);
    return a.get();
}

void spectra_list_adapter::forget_missing(const std::function<void(const quantity_spectrum*)>& gone)
{
    const std::lock_guard lock(mutex_);
    for (auto it = adapters_.begin(); it != adapters_.end();) {
        bool present = false;
        // With a null list nothing counts as present, so all adapters are dropped.
        for (std::int32_t i = 0; list_ && i < list_->item_count() && !present; ++i)
            present = list_->spectrum(i) == it->first;
        if (present) {
            ++it;
            continue;
        }
        // The callback runs with the mutex held, so it must not call at or forget_missing on this
        // object. The adapter is still alive during the call.
        gone(it->second.get());
        it = adapters_.erase(it);
    }
}

} // namespace quantities
