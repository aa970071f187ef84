// Test support of the ellipsometry spectra: spectra of the list on a stack, and tan Ψ and Δ of a single
// interface from the Fresnel formulas, in the n - ik convention of ellipsometry tables.
#pragma once
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

#include "layers/ellipsometry/ellipsometry_average.h"
#include "layers/spectra/spectrum_fixture.h"

namespace zento_test {

struct fresnel_ellipse
{
    double tan_psi;
    double delta; ///< degrees, 0 .. 360
};

/// ρ = r_p / r_s of ambient (ε 1) over a medium of ε (ε'' > 0 absorbs) at the angle in degrees.
inline fresnel_ellipse fresnel(std::complex<double> eps, double degrees)
{
    const double t = degrees * std::numbers::pi / 180;
    const double c = std::cos(t), s = std::sin(t);
    const std::complex<double> e = std::conj(eps); // n - ik
    std::complex<double> k = std::sqrt(e - s * s);
    if (k.imag() > 0) k = -k; // the decaying wave
    const std::complex<double> rs = (c - k) / (c + k);
    const std::complex<double> rp = (e * c - k) / (e * c + k);
    const std::complex<double> rho = rp / rs;
    double delta = std::arg(rho) * 180 / std::numbers::pi;
    if (delta < 0) delta += 360;
    return {std::abs(rho), delta};
}

class ellipsometry_test : public spectrum_test
{
  protected:
    /// A new ellipsometry spectrum (or stack average) of the list: n points over 500 .. 5000 1/cm.
    template <class Spectrum = layers::TEllipsometry>
    Spectrum& ellipsometry_on(layers::Tlayer_controller* stack, std::uint8_t type, float angle,
                              std::int32_t n = 5)
    {
        list.new_item(std::is_same_v<Spectrum, layers::TEllipsometry> ? layers::ellipsometry_type
                                                                      : layers::ellipsometry_average_type);
        auto* s = dynamic_cast<Spectrum*>(list.spectrum(list.item_count() - 1));
        if (!s) throw std::logic_error("the list made no ellipsometry spectrum");
        if (stack) s->assign_stack(stack);
        s->spectrum_type = type;
        s->angle = angle;
        s->back_side = angle > 90 && angle <= 180;
        s->change_no_points(n);
        s->xmin = 500;
        s->xmax = 5000;
        return *s;
    }
    layers::Tlayer_controller& air_over(std::complex<float> eps)
    {
        return stack_of({{"Halfspace", 1}, {"Halfspace", eps}});
    }
    static void add_angle(layers::TSpectrum_simulation& s, float angle, float weight)
    {
        s.angle_list->new_item("");
        auto* e = s.angle_list->entry(s.angle_list->item_count());
        e->angle = angle;
        e->weight = weight;
    }
    static void add_entry(layers::TEllipsometry_layer_average& a, layers::Tlayer_controller* stack,
                          float weight)
    {
        a.layer_list->new_item({});
        auto* e = a.layer_list->entry(std::size_t(a.layer_list->item_count() - 1));
        e->stack = stack;
        e->weight = weight;
    }
};

} // namespace zento_test
