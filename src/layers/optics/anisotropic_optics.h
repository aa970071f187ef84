// Optics of stacks of uniaxial layers whose optical axis is the layer normal (DF [x, y] in the plane,
// DF [z] along the normal): Yeh's transfer matrices of the eigenmodes, s and p apart by symmetry.
#pragma once
#include <complex>
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

/// The amplitude coefficients of one point.
struct anisotropic_amplitudes
{
    std::complex<double> rs, ts, rp, tp;
    double Rs = 0, Ts = 0, Rp = 0, Tp = 0; ///< intensities, T as the ratio of the normal energy flows
};

/// R and T of points first..last-1 (out index i - first), entries from the exit medium (0) up.
void anisotropic_rt(const grid_stack& stack, double angle, std::int32_t first, std::int32_t last,
                    std::uint8_t code, const rt_arrays& out);

/// One point, coherent throughout, with the thickness of entry `changed` replaced by d (-1: none).
anisotropic_amplitudes anisotropic_point(const grid_stack& stack, double angle, std::int32_t i,
                                         std::int32_t changed = -1, double d = 0);

/// Calls visit(s, p) for every thickness sample of the incoherent row (once without one): s from the
/// sample of the s period, p from that of the p period. Answers the number of samples.
template <class Visit>
int for_each_sample(const grid_stack& stack, double angle, std::int32_t i, Visit&& visit);

} // namespace layers::optics

#include "layers/optics/incoherent_samples.h"

template <class Visit>
int layers::optics::for_each_sample(const grid_stack& st, double angle, std::int32_t i, Visit&& visit)
{
    const incoherent_samples samples(st, angle, i);
    for (int k = 0; k < samples.count(); ++k) {
        const anisotropic_amplitudes s = anisotropic_point(st, angle, i, samples.row(), samples.d_s(k));
        if (samples.row() < 0)
            visit(s, s);
        else
            visit(s, anisotropic_point(st, angle, i, samples.row(), samples.d_p(k)));
    }
    return samples.count();
}
