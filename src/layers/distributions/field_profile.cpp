// Transfer matrices and fields of a stratified medium.
#include "layers/distributions/field_profile.h"

#include <cmath>
#include <numbers>

#include "layers/distributions/transfer_math_impl.h"

namespace layers {

namespace {

using namespace detail;

/// diag(e^{-iδ}, e^{iδ}) applied from the left.
Tm2 propagate(const dcomplex& delta, const Tm2& m)
{
    const dcomplex down = phase(-1, delta), up = phase(1, delta);
    return {down * m[0], down * m[1], up * m[2], up * m[3]};
}

} // namespace

void field_profile::build(double x, double angle, std::int32_t polarization)
{
    const std::size_t n = elements.size();
    x_ = x == 0 ? 1e-5 : x;
    p_ = polarization == 1;
    const double s = std::sin(angle * std::numbers::pi / 180);
    // This quantity is the same in every element (Snell's law), so each q follows from its own
    // permittivity alone.
    kappa2_ = elements.empty() ? 0 : elements[0].eps.re * s * s;
    q_.resize(n);
    amplitudes_.resize(n);
    bottom_.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        q_[k] = framework::dc_sqrt(elements[k].eps - real(kappa2_));
    // Cleared before the early return, so that a list that is too short is reported as unusable.
    t_ = {};
    if (n < 2) return;
    const auto admittance = [&](std::size_t k) { return p_ ? elements[k].eps / q_[k] : q_[k]; };

    // M_j = D_j P_{j+1} M_{j+1} from the exit medium up; only M_j (1, 0) is needed later.
    Tm2 m{real(1), {}, {}, real(1)};
    amplitudes_[n - 1] = {m[0], m[2]};
    bottom_[n - 1] = 0;
    bottom_[n - 2] = 0;
    for (std::size_t j = n - 1; j-- > 0;) {
        // The first pass has the exit medium below it, which has no thickness to cross. For inner
        // thicknesses of 2e-5 and 1e-5 cm from the top, bottom_ becomes 3e-5, 1e-5, 0, 0.
        if (j + 1 < n - 1) {
            const double k0d = 2 * std::numbers::pi * x_ * elements[j + 1].thickness;
            m = propagate(real(k0d) * q_[j + 1], m);
            bottom_[j] = bottom_[j + 1] + elements[j + 1].thickness;
        }
        m = framework::cm2_mul(detail::interface_matrix(admittance(j), admittance(j + 1)), m);
        amplitudes_[j] = {m[0], m[2]};
    }
    if (m[0].re != 0 || m[0].im != 0) t_ = real(1) / m[0];
    // Multiplying by t_ makes the incident amplitude in element 0 equal to 1.
    for (auto& a : amplitudes_)
        a = {a[0] * t_, a[1] * t_};

    re_q0_ = q_[0].re;
    const double re_eps0 = elements[0].eps.re;
    // For p light the normal component adds to the incident field. With permittivity 1 at 60°, q²
    // is 0.25 and the unscaled square is 4, so the factor 0.25 brings it back to 1.
    incident_scale_ = p_ && re_eps0 > 0 ? re_q0_ * re_q0_ / re_eps0 : 1;
}

bool field_profile::usable() const
{
    return elements.size() >= 2 && framework::dc_abs(t_) > 1e-8 && re_q0_ > 0 && elements[0].eps.re > 0;
}

std::int32_t field_profile::index_of_layer(double z) const
{
    auto j = static_cast<std::int32_t>(elements.size()) - 1;
    if (z < 0) return j;
    double top = 0;
    // With those thicknesses, z = 2e-5 passes the top at 1e-5 and stops in element 1, whose top is
    // 3e-5.
    while (z > top && j > 0) {
        --j;
        if (elements[std::size_t(j)].halfspace) break;
        top += elements[std::size_t(j)].thickness;
    }
    return j;
}

double field_profile::field_squared(double z, std::int32_t& index) const
{
    index = index_of_layer(z);
    const auto j = std::size_t(index);
    // The phase is counted from the bottom of the element, where its amplitudes are defined.
    const dcomplex delta = real(2 * std::numbers::pi * x_ * (z - bottom_[j])) * q_[j];
    const dcomplex e_plus = amplitudes_[j][0] * phase(-1, delta);
    const dcomplex e_minus = amplitudes_[j][1] * phase(1, delta);
    double sq = norm(e_plus + e_minus);
    if (p_) {
        const double qq = norm(q_[j]);
        // A vanishing q would divide by zero, so the normal component is then left out.
        if (qq > 0) sq += kappa2_ / qq * norm(e_plus - e_minus);
    }
    return sq * incident_scale_;
}

double field_profile::absorption_density(std::int32_t index, double field_sq) const
{
    if (re_q0_ <= 0) return 0;
    // The factor 1e4 converts from per cm to per µm.
    return 2 * std::numbers::pi * x_ * elements[std::size_t(index)].eps.im * field_sq / re_q0_ / 1e4;
}

} // namespace layers
