// The main window's spectra list as the integral quantities read it: one adapter per spectrum, kept as
// long as the spectrum is in the list, with its caption, colour, simulated or measured values, layer
// stack and a recalculation at another angle that leaves the spectrum as it is.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "quantities/base/quantity_spectra.h"

namespace layers {
class Tangle_list;
class Tspectra_list;
class TSpectrum_simulation;
} // namespace layers

namespace quantities {

class spectrum_adapter : public quantity_spectrum
{
  public:
    explicit spectrum_adapter(layers::TSpectrum_simulation& spectrum);
    ~spectrum_adapter() override;
    std::string caption() const override;
    std::uint32_t object_color() const override;
    framework::Tgeneric_y_field& values(bool measured) override;
    layers::Tlayer_controller* layer_stack() override;
    /// Recalculates the spectrum at `angle` (one angle, also for a spectrum with an angle
    /// distribution) and hands the values over; angle, values and deviation are put back afterwards.
    bool simulate_at_angle(float angle, std::span<float> out) override;
    layers::TSpectrum_simulation& spectrum() const { return spectrum_; }

  private:
    layers::TSpectrum_simulation& spectrum_;
    std::unique_ptr<layers::Tangle_list> no_angles_; ///< stands in for a distribution, made once
    std::vector<float> kept_values_;                 ///< the spectrum's values during a computation
};

class spectra_list_adapter : public quantity_spectra
{
  public:
    /// Reads the list through `list` whenever it is asked, so the list may be set or changed later.
    explicit spectra_list_adapter(layers::Tspectra_list* const& list);
    ~spectra_list_adapter() override;
    std::int32_t count() const override;
    quantity_spectrum* at(std::int32_t index) const override;

    /// Drops the adapters of spectra that left the list, telling `gone` about each first, so that a
    /// spectrum made later at the same place gets an adapter of its own.
    void forget_missing(const std::function<void(const quantity_spectrum*)>& gone);

  private:
    layers::Tspectra_list* const& list_;
    mutable std::mutex mutex_; ///< the fit thread and the window both look spectra up
    mutable std::map<const layers::TSpectrum_simulation*, std::unique_ptr<spectrum_adapter>> adapters_;
};

} // namespace quantities
