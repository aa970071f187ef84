/*
 * Computes where the exciting light is absorbed along z and how much of the light emitted in the
 * active layer leaves the stack. prepare must succeed first; it serves two separate paths that
 * both refill profile_ from the prepared list. excite samples the absorption curve that
 * calc_absorbance later interpolates, while calc_lists turns the elements into matrices and four
 * coefficients for calc_T. excite reads angle, polarization and first_position, which calc_lists
 * overwrites with the emission's values, so a caller sets them again before another excite.
 */
#include "layers/distributions/pl_absorption_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layers/distributions/computation_messages.h"
#include "layers/distributions/front_preparation.h"
#include "layers/distributions/transfer_math_impl.h"
#include "layers/stack/layer_controller.h"

namespace layers {

using namespace detail;

TPL_Absorption_distribution::TPL_Absorption_distribution(platform::form* owner)
    : TAbsorption_distribution(owner)
{
    type_name = pl_absorption_type_name;
    set_caption("Absorption distribution (PL)");
    plotpara.title.set("PL Absorption distribution");
    plotpara_backup = plotpara;
    // The recalculation reads no controls (the spectrum sets the fields): "Update" takes the typed
    // angle, polarisation, z range and point count first.
    Update1->on_click = [this] {
        controls_to_parameters();
        parameters_to_controls();
        Update1Click();
    };
}

void TPL_Absorption_distribution::clearlist()
{
    spectra_list->clear();
    change_no_points(0);
}

void TPL_Absorption_distribution::recalc()
{
    if (prepare()) excite();
}

bool TPL_Absorption_distribution::prepare()
{
    prepared_ = prepare_computation();
    // The elements may differ after a new preparation, so the matrices count as stale and calc_T
    // returns 0 until calc_lists has run again.
    lists_ = false;
    return prepared_;
}

void TPL_Absorption_distribution::excite()
{
    if (!prepared_ || !stack) return;
    messages_.clear();
    pending_.clear();
    const std::int32_t n = point_count();
    const float x = framework::to_wavenumber_safe(position_unit, first_position);
    stack->prepare_wavenumber(x);
    fill_elements(front_, profile_);
    profile_.build(x, angle, polarization);
    // add_pending is to see a single position whatever position_count holds; the user's value is
    // put back right after.
    const std::int32_t count = position_count;
    position_count = 1;
    curve& c = add_pending(0, n);
    position_count = count;
    if (profile_.usable()) {
        for (std::int32_t i = 0; i < n; ++i) {
            // The limits are in µm, the profile works in cm: with xmin 0, xmax 1 and n 11, point 5
            // lies at 0.5 / 10000 = 5e-5 cm. A single point would divide by zero.
            const double z = (xmin + double(xmax - xmin) * i / (n - 1)) / 10000;
            std::int32_t j = 0;
            c.grid.y_values[std::size_t(i)] = recompute(float(std::sqrt(profile_.field_squared(z, j))), x, z);
        }
    } else {
        note(transmittance_too_low);
    }
    // calc_absorbance reads this copy of the curve and its range, so it still answers after
    // clearlist has emptied the spectra.
    last_curve_ = c.grid.y_values;
    last_curve_count_ = 1;
    last_zmin_ = c.grid.xmin;
    last_zmax_ = c.grid.xmax;
    find_layer_tops();
    publish();
}

bool TPL_Absorption_distribution::calc_lists(std::int32_t pol, float wavenumber, float observation_angle,
                                             std::int32_t direction)
{
    polarization = pol;
    angle = observation_angle;
    first_position = wavenumber;
    position_unit = framework::spectral_units::wavenumber;
    lists_ = false;
    if (!prepared_ || !stack) return false;
    // There is no prepare_wavenumber here, unlike in excite: the caller brings the stack's ε to
    // this wavenumber beforehand.
    fill_elements(front_, profile_);
    const auto& e = profile_.elements;
    const std::size_t n = e.size();
    // Inner elements run from 1 to n - 2, so a list of three leaves 1 as the sole choice.
    if (n < 3 || active_layer <= 0 || std::size_t(active_layer) >= n - 1) return false;
    const double x = wavenumber == 0 ? 1e-5 : wavenumber;
    sin_theta_ = std::sin(observation_angle * std::numbers::pi / 180);
    // One in-plane wave vector for the whole emission: that of the light in the outer medium.
    const std::size_t outer = direction == 0 ? n - 1 : 0;
    // Snell's law in squared form; q_ holds the normal component left in each element. With air
    // outside at 45 degrees kappa2_ is 0.5, and a layer of ε 4 gets q = sqrt(3.5), about 1.87.
    kappa2_ = e[outer].eps.re * sin_theta_ * sin_theta_;
    q_.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        q_[k] = framework::dc_sqrt(e[k].eps - real(kappa2_));
    const auto admittance = [&](std::size_t k) { return pol == 1 ? q_[k] / e[k].eps : q_[k]; };
    propagation_list_.resize(n - 1);
    interface_list_.resize(n - 1);
    reverse_interface_list_.resize(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // The incidence medium adds no phase. The exit medium gets no entry at all, since
        // partial_product never crosses it.
        if (k == 0) {
            propagation_list_[k] = {real(1), {}, {}, real(1)};
        } else {
            const double kd = 2 * std::numbers::pi * x * e[k].thickness;
            propagation_list_[k] = {phase(-kd, q_[k]), {}, {}, phase(kd, q_[k])};
        }
        interface_list_[k] = interface_matrix(admittance(k), admittance(k + 1));
        reverse_interface_list_[k] = interface_matrix(admittance(k + 1), admittance(k));
    }
    const auto coefficients = [](const Tm2& m, dcomplex& tau, dcomplex& rho) {
        // A vanishing m[0] would make both quotients blow up; full transmission without reflection
        // stands in for them.
        if (framework::dc_abs(m[0]) <= 1e-8) {
            tau = real(1);
            rho = {};
        } else {
            tau = real(1) / m[0];
            rho = m[2] / m[0];
        }
    };
    coefficients(partial_product(active_layer, 0), tau_top, rho_top);
    coefficients(partial_product(active_layer, std::int32_t(n) - 1), tau_bottom, rho_bottom);
    lists_ = true;
    return true;
}

// Multiplies outwards from `from`, whose own phase is left out because calc_T adds it for each
// source position. From 2 to 4 the factors are interface 2, propagation 3, interface 3; from 2 to
// 0 they are reverse 1, propagation 1, reverse 0. Equal ends give the identity.
Tm2 TPL_Absorption_distribution::partial_product(std::int32_t from, std::int32_t to) const
{
    const auto last = std::int32_t(profile_.elements.size()) - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    Tm2 m{real(1), {}, {}, real(1)};
    if (from < to) {
        for (std::int32_t k = from; k < to; ++k) {
            if (k > from) m = framework::cm2_mul(m, propagation_list_[std::size_t(k)]);
            m = framework::cm2_mul(m, interface_list_[std::size_t(k)]);
        }
    } else {
        for (std::int32_t k = from - 1; k >= to; --k) {
            if (k < from - 1) m = framework::cm2_mul(m, propagation_list_[std::size_t(k + 1)]);
            m = framework::cm2_mul(m, reverse_interface_list_[std::size_t(k)]);
        }
    }
    return m;
}

// pol, direction and wavenumber must repeat those of the last calc_lists, because q_, sin_theta_
// and the coefficients were built for them.
float TPL_Absorption_distribution::calc_T(std::int32_t pol, std::int32_t direction, double a,
                                          float wavenumber)
{
    if (!lists_) return 0;
    const auto& e = profile_.elements;
    const std::size_t n = e.size();
    const auto c = std::size_t(active_layer);
    const std::size_t o = direction == 0 ? n - 1 : 0;
    const dcomplex rho_in = direction == 0 ? rho_top : rho_bottom;
    const dcomplex tau_out = direction == 0 ? tau_bottom : tau_top;
    const double k = 2 * std::numbers::pi * (wavenumber == 0 ? 1e-5 : wavenumber);
    const double d = e[c].thickness;
    const dcomplex qc = q_[c];
    // The phase of one crossing of the layer. The denominator below sums the repeated round trips
    // as a geometric series, each trip contributing both reflections and two crossings.
    const dcomplex round = phase(k * d, qc);
    const dcomplex s = phase(k * a, qc) + rho_in * phase(k * (d - a), qc) * round;
    const dcomplex amplitude = tau_out * s / (real(1) - rho_top * rho_bottom * round * round);
    const dcomplex n_o = framework::dc_sqrt(e[o].eps), n_c = framework::dc_sqrt(e[c].eps);
    // The sine of the angle inside the layer: outer index 1, layer index 2 and 45 degrees give
    // 0.354. Outer index 1.5 and layer index 1 give 1.06, a direction no propagating wave in the
    // layer has, so the result is 0. The 2 chosen for a zero index ends the same way.
    const double w = n_c.re == 0 ? 2 : sin_theta_ * n_o.re / n_c.re;
    if (w >= 1) return 0;
    const dcomplex q_o = framework::dc_sqrt(e[o].eps - real(n_c.re * n_c.re * w * w));
    const double cos_c = std::sqrt(1 - w * w) * n_c.re;
    if (cos_c <= 1e-10) return 0;
    const double flux =
        pol == 1 ? n_c.re * n_c.re * norm(amplitude) * (q_o / e[o].eps).re : norm(amplitude) * q_o.re;
    return static_cast<float>(flux / cos_c);
}

float TPL_Absorption_distribution::calc_absorbance(float z)
{
    if (last_curve_count_ != 1 || last_curve_.size() < 2) {
        tell("Something wrong in calc_absorbance");
        return 0;
    }
    const std::size_t n = last_curve_.size();
    const double p = (z - last_zmin_) / double(last_zmax_ - last_zmin_) * double(n - 1);
    // Written as a negation so that a NaN, as from a z range of zero width, also takes the first
    // sample.
    if (!(p > 0)) return last_curve_.front();
    if (p >= double(n - 1)) return last_curve_.back();
    // Linear between neighbours: over a range of 0 to 2 with 5 samples, z = 0.75 gives p = 1.5,
    // halfway between samples 1 and 2. The end checks above keep i + 1 inside the curve.
    const auto i = std::size_t(p);
    const double f = p - double(i);
    return static_cast<float>(last_curve_[i] + f * (last_curve_[i + 1] - last_curve_[i]));
}

void TPL_Absorption_distribution::cleanup()
{
    // prepared_ is kept, so calc_lists can rebuild the matrices without another prepare.
    lists_ = false;
    propagation_list_.clear();
    interface_list_.clear();
    reverse_interface_list_.clear();
}

} // namespace layers
