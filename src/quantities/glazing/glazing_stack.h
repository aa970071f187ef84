// A glazing's layer stack as the thermal and solar quantities work on it: a front-side preparation of
// their own (the stack's back_side and prepared list are given back unchanged), the panes isolated by
// deleting entries, R and T at normal incidence over a table of wavenumbers, the surface emissivities
// and the conductance of a gas gap after EN 673.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "layers/stack/prepared_layer.h"

namespace layers {
class Tlayer_controller;
class simple_layer;
} // namespace layers

namespace quantities {

/// The most points of a solar table.
inline constexpr int max_table_points = 56;
using table_values = std::array<double, max_table_points>;

/// The 30 EN 673 wavenumbers (1/cm) of the emissivity.
extern const float en673_wavenumbers[30];
/// The EN 673 ratio of corrected to normal emissivity, piecewise linear, continued beyond its ends.
float en673_emissivity_ratio(float e);

/// One gas gap: width (m) and the gas data of its material (SI).
struct gas_gap
{
    double width = 0;
    double conductivity = 0, specific_heat = 0, density = 0, viscosity = 0;
};

/// hs = hg + hr of a gap with the temperature difference dT across it and the surfaces' emissivities;
/// Tm is the mean of the inside and outside temperatures. Zero gas data, width or ε raise
/// platform::computation_error.
double gap_conductance(const gas_gap& gap, double dT, double e1, double e2, double t_inside, double t_outside);

/// What the walk from the outside inwards found.
struct glazing_structure
{
    std::int32_t incoherent = 0;              ///< incoherent layers between the media
    std::array<double, 3> pane_thickness{};  ///< m
    std::array<gas_gap, 2> gaps{};
    bool complete = true;                      ///< every pane and gap has a material
};

/// Keeps the stack's prepared list and back side for its lifetime and works on a list of its own.
class glazing_stack
{
  public:
    /// `own` is the quantity's list, whose storage is reused from one computation to the next.
    glazing_stack(layers::Tlayer_controller& stack, layers::prepared_layer_list& own);
    ~glazing_stack();
    glazing_stack(const glazing_stack&) = delete;
    glazing_stack& operator=(const glazing_stack&) = delete;

    /// A fresh front-side preparation without messages; false when the stack cannot be prepared.
    bool prepare();
    void flip();
    /// Deletes the first entry after element 0 until `target` incoherent layers are deleted in all,
    /// counting from `already`; every entry on the way is deleted. Stops when only the media are left.
    void remove_after_first(std::int32_t target, std::int32_t already = 0);
    /// From the room side (the exit medium's end) and from the outside (the incidence medium's end).
    void remove_from_room_side(std::int32_t target, std::int32_t already = 0) { remove_after_first(target, already); }
    void remove_from_outside(std::int32_t target, std::int32_t already = 0);
    /// Incoherent layers between the two media, and over the whole list.
    std::int32_t incoherent_between_media() const;
    std::int32_t incoherent_in_list() const;

    /// R and T at normal incidence (s) at n wavenumbers, from the outside; false when it cannot compute.
    bool rt(const float* wavenumbers, std::int32_t n, double* r, double* t);
    /// R from the room side: flipped, computed, flipped back.
    bool r_room(const float* wavenumbers, std::int32_t n, double* r);
    /// 1 - the mean R over the EN 673 wavenumbers, times the EN 673 ratio, of the list as it stands.
    float surface_emissivity();

    /// The walk from the outside inwards (flip, walk, flip back); layer texts of the first five
    /// incoherent layers into `texts` when given.
    glazing_structure scan(std::array<std::string, 5>* texts);

  private:
    layers::Tlayer_controller& stack_;
    layers::prepared_layer_list& own_;
    std::uint8_t back_side_;
    std::int32_t calc_mode_, var_thick_count_;
    table_values t_scratch_{}, p_scratch_{}, q_scratch_{};
    std::array<double, 30> ir_r_{}, ir_t_{};
};

} // namespace quantities
