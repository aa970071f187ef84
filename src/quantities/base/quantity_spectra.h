// The spectra list as the integral quantities see it: its spectra by index, each with its caption, its
// simulated values, its measured data, its layer stack and a recalculation at another angle.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/spectrum/generic_y_field.h"

namespace layers {
class Tlayer_controller;
}

namespace quantities {

class quantity_spectrum
{
  public:
    virtual ~quantity_spectrum() = default;
    virtual std::string caption() const = 0;
    virtual std::uint32_t object_color() const = 0;
    /// The simulated spectrum itself (false) or its measured data (true).
    virtual framework::Tgeneric_y_field& values(bool measured) = 0;
    /// The assigned layer stack, or nullptr.
    virtual layers::Tlayer_controller* layer_stack() = 0;
    /// The simulated spectrum at `angle` degrees on the grid of values(false), written into `out`
    /// (no_points values); the spectrum's angle, its editor and its values stay as they are. False when
    /// it cannot compute (no stack, `out` of another length).
    virtual bool simulate_at_angle(float angle, std::span<float> out) = 0;
};

class quantity_spectra
{
  public:
    virtual ~quantity_spectra() = default;
    virtual std::int32_t count() const = 0;
    /// Spectrum `index` (0-based), or nullptr outside the list.
    virtual quantity_spectrum* at(std::int32_t index) const = 0;
};

} // namespace quantities
