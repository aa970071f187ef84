// Small stacks of constant media for the optics tests: entries listed from the exit medium upwards.
#pragma once
#include <complex>
#include <vector>

#include "layers/optics/anisotropic_optics.h"
#include "layers/optics/ellipsometry_optics.h"
#include "layers/optics/grid_stack.h"
#include "layers/optics/plain_kernel.h"
#include "layers/optics/var_thick_optics.h"

namespace optics_test {

using cplx = std::complex<double>;

// Tests brace-initialise this by position, so the member order matters: {2.25} is a medium of zero
// thickness, {2.25, 0.1, false} an incoherent slab of 1 mm. A single number for eps becomes a real
// permittivity, and an absorbing one needs cplx(re, im).
struct film
{
    cplx eps;
    double d = 0; // cm
    bool coherent = true;
    cplx eps_z = 0;        // DF [z]; 0: isotropic
    bool variable = false; // the variable-thickness layer
    double w = 0;          // its distribution width, cm
    int kind = 1;
};

/// Entry 0 the exit medium, the last one the incidence medium; one medium per entry.
inline void fill(layers::optics::grid_stack& st, const std::vector<double>& x,
                 const std::vector<film>& entries)
{
    // Sizes the grid first, since the wavenumbers and the values of each medium are written per
    // point below.
    st.reset(std::int32_t(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
        st.wavenumbers()[i] = x[i];
    for (const film& f : entries) {
        const std::int32_t k = st.add_medium();
        for (std::size_t i = 0; i < x.size(); ++i) {
            st.eps_re(k)[i] = f.eps.real();
            st.eps_im(k)[i] = f.eps.imag();
        }
        layers::optics::grid_layer l;
        // Both directions share one medium unless eps_z is set. An eps_z of exactly 0 means
        // isotropic, so a vanishing DF [z] can't be expressed here.
        l.medium = l.medium_z = k;
        if (f.eps_z != cplx(0)) {
            l.medium_z = st.add_medium();
            for (std::size_t i = 0; i < x.size(); ++i) {
                st.eps_re(l.medium_z)[i] = f.eps_z.real();
                st.eps_im(l.medium_z)[i] = f.eps_z.imag();
            }
        }
        l.thickness = f.d;
        l.coherent = f.coherent;
        l.variable = f.variable;
        l.variation = f.w;
        l.distribution_kind = f.kind;
        st.add_layer(l);
    }
    // Closes the stack once its media and layers are in, before the helpers below calculate with
    // it.
    st.finish();
}

struct rt
{
    double rs = 0, ts = 0, rp = 0, tp = 0;
};

/// R and T of one point through a calculation over grid points (first, last, code, out).
template <class Calculation> rt one_point(const std::vector<film>& entries, double x, Calculation&& calculate)
{
    // The grid is built anew per call, so nothing carries over between points. The outputs point
    // into r, which starts at zero: a value the calculation doesn't write reads 0.
    layers::optics::grid_stack st;
    fill(st, {x}, entries);
    rt r;
    calculate(st, layers::optics::rt_arrays{&r.rs, &r.ts, &r.rp, &r.tp});
    return r;
}

inline rt plain_point(const std::vector<film>& entries, double angle, double x)
{
    // A new workspace per call keeps nothing from an earlier stack. The range 0 to 1 is the single
    // point, and code 2 fills both the s and the p pair.
    layers::optics::optics_workspace ws;
    return one_point(entries, x,
                     [&](auto& st, auto out) { layers::optics::plain_rt(st, angle, 0, 1, 2, out, ws); });
}

inline rt var_thick_point(const std::vector<film>& entries, double angle, double x)
{
    return one_point(entries, x,
                     [&](auto& st, auto out) { layers::optics::var_thick_rt(st, angle, 0, 1, 2, out); });
}

inline rt anisotropic_point(const std::vector<film>& entries, double angle, double x)
{
    return one_point(entries, x,
                     [&](auto& st, auto out) { layers::optics::anisotropic_rt(st, angle, 0, 1, 2, out); });
}

inline layers::optics::ellipse ellipse_point(const std::vector<film>& entries, double angle, double x,
                                             bool anisotropic = false)
{
    // Same one-point grid as for R and T; the flag picks which of the two ellipsometry
    // calculations reads it.
    layers::optics::grid_stack st;
    fill(st, {x}, entries);
    return anisotropic ? layers::optics::anisotropic_ellipse(st, angle, 0)
                       : layers::optics::stack_ellipse(st, angle, 0);
}

} // namespace optics_test
