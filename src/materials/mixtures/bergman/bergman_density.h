// The Bergman spectral representation of a two-component composite,
// eps = eps_m (1 - f F(t)), F(t) = g0 / t + integral over [0, 1] of g(n) / (t - n) dn
// (Bergman 1978): the normalisation of a spline density g by the two sum rules
// g0 + integral g = 1 and integral n g = (1 - f)/3, with a smooth correction bump, and F in closed form.
#pragma once
#include <cstdint>
#include <span>

namespace materials {

/// The spline pieces of a density: knots x, values a and coefficients b, c, d (natural_spline.h).
struct density_spline
{
    std::int32_t n = 0; ///< number of knots
    std::span<const float> x, a, b, c, d;
};

struct spline_moments
{
    double i0 = 0; ///< integral of the spline
    double i1 = 0; ///< its first moment
};
spline_moments moments_of(const density_spline& s);

/// The correction bump: a smooth piecewise quadratic of weight S on [left, left + width], symmetric
/// about its centre, 2S/width high there.
struct density_bump
{
    double weight = 0;   ///< S
    double left = 0;     ///< 0 on [0, p], p on [p, 1]
    double width = 0;    ///< p or 1 - p
    double value(double n) const;
};

enum class normalisation_outcome {
    done,         ///< scale > 0: the sum rules hold with the scaled spline and the bump
    not_positive, ///< the scale the sum rules demand is not positive
    singular,     ///< the 2 x 2 system has no solution
    undefined     ///< I0 + g0 = 0 or a bump of width 0 (f = 1): the construction has no solution
};

struct density_normalisation
{
    normalisation_outcome outcome = normalisation_outcome::undefined;
    double scale = 1;       ///< s, for the user's spline
    double edge = 0;        ///< p = (1 - f)/3
    bool at_low_n = true;   ///< the bump on [0, p]
    density_bump bump;
};

/// Solves s I0 + S = 1 - g0 and s I1 + c S = (1 - f)/3 for the spline's moments.
density_normalisation normalise_density(spline_moments m, double f, double g0);

/// F(t) for t = x + iy from the (already scaled) spline, the percolation strength and the bump.
void bergman_f(double x, double y, const density_spline& s, double g0, const density_bump& bump, double& f_re,
               double& f_im);

/// eps = eps_m (1 - f F(t)), eps_m when the components are equal; as 32-bit floats.
void bergman_eps(float em_re, float em_im, float t_re, float t_im, bool components_equal, float f,
                 const density_spline& s, double g0, const density_bump& bump, float& re, float& im);

} // namespace materials
