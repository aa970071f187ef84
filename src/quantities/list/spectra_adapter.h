// The main window's spectra list as the integral quantities read it: one stable adapter per spectrum,
// with its caption, colour, simulated or measured values, layer stack and a recalculation at another
// angle that leaves the spectrum as it is.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "quantities/base/quantity_spectra.h"

namespace layers {
class Tspectra_list;
class TSpectrum_simulation;
} // namespace layers

namespace quantities {

class spectrum_adapter : public quantity_spectrum
{
  public:
    explicit spectrum_adapter(layers::TSpectrum_simulation& spectrum) : spectrum_(spectrum) {}
    std::string caption() const override;
    std::uint32_t object_color() const override;
    framework::Tgeneric_y_field& values(bool measured) override;
    layers::Tlayer_controller* layer_stack() override;
    bool simulate_at_angle(float angle, std::span<float> out) override;
    layers::TSpectrum_simulation& spectrum() const { return spectrum_; }

  private:
    layers::TSpectrum_simulation& spectrum_;
};

class spectra_list_adapter : public quantity_spectra
{
  public:
    /// Reads the list through `list` whenever it is asked, so the list may be set or changed later.
    explicit spectra_list_adapter(layers::Tspectra_list* const& list) : list_(list) {}
    std::int32_t count() const override;
    quantity_spectrum* at(std::int32_t index) const override;

  private:
    layers::Tspectra_list* const& list_;
    mutable std::map<const layers::TSpectrum_simulation*, std::unique_ptr<spectrum_adapter>> adapters_;
};

} // namespace quantities
