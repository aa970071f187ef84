// Test support of the distributions: stacks of constant media, distributions bound to them with their
// controls set, the curves they computed, and closed forms of thin-film optics.
#pragma once
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/collector/spectrum_object.h"
#include "layers/distributions/electric_field_distribution.h"
#include "layers/layer_fixture.h"
#include "layers/rows/simple_layer.h"
#include "platform/basic_controls.h"

namespace zento_test {

using cplx = std::complex<double>;
inline constexpr double pi = 3.14159265358979323846;

struct medium
{
    cplx eps;
    double d = 0; ///< cm
    const char* type = "Simple layer";
};

/// The setting of a distribution.
struct setting
{
    float angle = 0;
    std::int32_t polarization = 0;
    double zmin = 0; ///< as typed: µm or s
    double zmax = 1;
    std::int32_t points = 11;
    float first = 500; ///< nm
    float last = 500;
    std::int32_t count = 1;
};

inline std::string exact_text(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return buffer;
}

class distribution_test : public layer_test
{
  protected:
    /// A stack of halfspace, inner layers and halfspace, from the incidence medium down.
    layers::Tlayer_controller& stack_of(const std::vector<medium>& media)
    {
        auto& s = new_stack();
        for (std::size_t k = 0; k < media.size(); ++k) {
            const bool outer = k == 0 || k + 1 == media.size();
            auto& l = append_row<layers::simple_layer>(s, outer ? "Halfspace" : media[k].type);
            l.df = &add_material("M" + std::to_string(materials_++), float(media[k].eps.real()),
                                 float(media[k].eps.imag()));
            l.thickness = float(media[k].d);
        }
        return s;
    }

    /// A distribution of the class bound to the stack, its controls showing the setting exactly.
    template <class D> std::unique_ptr<D> bound(layers::Tlayer_controller* s, const setting& c)
    {
        auto d = std::make_unique<D>();
        d->stack_list = &stack_list;
        d->set_stack(s);
        apply(*d, c);
        return d;
    }
    static void apply(layers::TElectric_field_distribution& d, const setting& c)
    {
        d.angle = c.angle;
        d.polarization = c.polarization;
        d.first_position = c.first;
        d.last_position = c.last;
        d.position_count = c.count;
        d.position_unit = 1;
        d.parameters_to_controls();
        d.angle_edit->set_text(exact_text(c.angle));
        d.zmin_edit->set_text(exact_text(c.zmin));
        d.zmax_edit->set_text(exact_text(c.zmax));
        d.points_edit->set_text(std::to_string(c.points));
    }

    /// The values of curve k of the collector (in the order of the sorted parameters).
    static std::vector<float> curve(const layers::TElectric_field_distribution& d, int k = 0)
    {
        const framework::Tspectrum_object* s = d.spectra_list->spectrum(k);
        return s ? s->values : std::vector<float>{};
    }
    static int curve_count(const layers::TElectric_field_distribution& d)
    {
        return d.spectra_list->item_count();
    }

    int materials_ = 0;
};

/// Reflection amplitude of a single interface for the admittances of both sides.
inline cplx fresnel(cplx a1, cplx a2)
{
    return (a1 - a2) / (a1 + a2);
}

/// R of air | film (ε, d cm) | substrate at normal incidence and wavenumber x (1/cm).
inline double film_reflectance(cplx eps_film, double d, cplx eps_sub, double x)
{
    const cplx n1 = std::sqrt(eps_film), n2 = std::sqrt(eps_sub);
    const cplx r01 = fresnel(1.0, n1), r12 = fresnel(n1, n2);
    const cplx ph = std::exp(cplx(0, 2) * (2 * pi * x * d) * n1);
    return std::norm((r01 + r12 * ph) / (1.0 + r01 * r12 * ph));
}

/// R at normal incidence from air through films (ε, d cm; the top one first) into the substrate, by
/// the characteristic matrices of the films.
inline double films_reflectance(const std::vector<std::pair<cplx, double>>& films, cplx eps_sub, double x)
{
    cplx m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    for (const auto& [eps, d] : films) {
        const cplx n = std::sqrt(eps);
        const cplx phi = 2 * pi * x * d * n;
        const cplx a = std::cos(phi), b = cplx(0, 1) * std::sin(phi) / n, c = cplx(0, 1) * n * std::sin(phi);
        const cplx t11 = m11 * a + m12 * c, t12 = m11 * b + m12 * a;
        const cplx t21 = m21 * a + m22 * c, t22 = m21 * b + m22 * a;
        m11 = t11, m12 = t12, m21 = t21, m22 = t22;
    }
    const cplx ns = std::sqrt(eps_sub);
    const cplx B = m11 + m12 * ns, C = m21 + m22 * ns;
    return std::norm((B - C) / (B + C));
}

} // namespace zento_test
