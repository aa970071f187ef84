// The variable-thickness, anisotropic and ellipsometric calculations against closed forms, numeric
// averages and the isotropic calculation.
#include <gtest/gtest.h>

#include <cmath>

#include "layers/optics/optics_fixture.h"

namespace {

using namespace optics_test;
const double pi = 3.14159265358979323846;

void expect_rt_near(const rt& a, const rt& b, double tol, const char* what)
{
    EXPECT_NEAR(a.rs, b.rs, tol) << what;
    EXPECT_NEAR(a.ts, b.ts, tol) << what;
    EXPECT_NEAR(a.rp, b.rp, tol) << what;
    EXPECT_NEAR(a.tp, b.tp, tol) << what;
}

// ---- variable thickness ----

TEST(VariableThickness, WithoutSpreadItIsTheCoherentFilm)
{
    for (double angle : {0.0, 40.0}) {
        const rt v =
            var_thick_point({{2.25}, {cplx(4.0, 0.02), 1e-4, true, 0, true, 0, 1}, {1.0}}, angle, 6000);
        const rt c = plain_point({{2.25}, {cplx(4.0, 0.02), 1e-4}, {1.0}}, angle, 6000);
        expect_rt_near(v, c, 1e-5, "w = 0");
    }
}

TEST(VariableThickness, AWideSpreadOrNoInterferenceGivesTheSlab)
{
    const rt slab = plain_point({{1.0}, {2.25, 1e-4, false}, {1.0}}, 30, 10000);
    for (int kind : {1, 2, 3}) {
        const double w = kind == 3 ? 0.0 : 10.0; // the rectangular damping falls only as 1 / (x w)
        const rt v = var_thick_point({{1.0}, {2.25, 1e-4, true, 0, true, w, kind}, {1.0}}, 30, 10000);
        expect_rt_near(v, slab, 1e-6, "slab");
        EXPECT_NEAR(v.rs + v.ts, 1.0, 1e-9);
        EXPECT_NEAR(v.rp + v.tp, 1.0, 1e-9);
    }
}

TEST(VariableThickness, TheDampingIsTheAverageOverTheThickness)
{
    // Films on glass: the partially coherent result against a numeric average of coherent films over
    // a rectangular distribution of width w and a Gaussian one of sigma = w / (2 sqrt 2).
    const double d = 2e-4, w = 0.3e-5, x = 9000;
    for (int kind : {1, 2}) {
        const rt v = var_thick_point({{2.25}, {2.0, d, true, 0, true, w, kind}, {1.0}}, 25, x);
        rt mean;
        double weight = 0;
        const int n = 4001;
        for (int k = 0; k < n; ++k) {
            const double u = kind == 1 ? -0.5 + double(k) / (n - 1) : -5.0 + 10.0 * k / (n - 1);
            const double dk = kind == 1 ? d + u * w : d + u * w / (2 * std::sqrt(2.0));
            const double g = kind == 1 ? 1.0 : std::exp(-u * u / 2);
            const rt c = plain_point({{2.25}, {2.0, dk}, {1.0}}, 25, x);
            mean.rs += g * c.rs;
            mean.ts += g * c.ts;
            mean.rp += g * c.rp;
            mean.tp += g * c.tp;
            weight += g;
        }
        mean = {mean.rs / weight, mean.ts / weight, mean.rp / weight, mean.tp / weight};
        // Orders above the fourth are left out: r^10 of this film is far below the tolerance.
        expect_rt_near(v, mean, 2e-5, kind == 1 ? "rectangular" : "gaussian");
    }
}

TEST(VariableThickness, AWideSpreadFilmOnAnIncoherentPlateIsTheIncoherentSum)
{
    // Air | film 2.0 (wide spread) | 1 mm glass, incoherent | air: three interfaces added in intensity.
    const double x = 10000;
    const rt v =
        var_thick_point({{1.0}, {2.25, 0.1, false}, {4.0, 1e-4, true, 0, true, 10.0, 1}, {1.0}}, 0, x);
    const double r1 = std::pow((1 - 2.0) / (1 + 2.0), 2), r2 = std::pow((2.0 - 1.5) / (2.0 + 1.5), 2),
                 r3 = 0.04;
    // Two incoherent interfaces, then a third.
    const double r12 = r1 + (1 - r1) * (1 - r1) * r2 / (1 - r1 * r2);
    const double t12 = (1 - r1) * (1 - r2) / (1 - r1 * r2);
    const double r21 = r2 + (1 - r2) * (1 - r2) * r1 / (1 - r1 * r2);
    const double R = r12 + t12 * t12 * r3 / (1 - r21 * r3);
    const double T = t12 * (1 - r3) / (1 - r21 * r3);
    EXPECT_NEAR(v.rs, R, 1e-6);
    EXPECT_NEAR(v.ts, T, 1e-6);
    EXPECT_NEAR(v.rp, R, 1e-6);
    EXPECT_NEAR(v.rs + v.ts, 1.0, 1e-9);
}

// ---- anisotropic ----

TEST(Anisotropic, EqualDielectricFunctionsGiveTheIsotropicResult)
{
    const std::vector<std::vector<film>> stacks{
        {{2.25}, {cplx(4.0, 0.05), 1.2e-5}, {2.1, 0.7e-5}, {1.0}},
        {{1.0}, {2.1, 0.5e-5}, {2.25}},                      // total internal reflection beyond 41.8°
        {{1.0}, {cplx(3.0, 2.0), 0.02}, {2.0, 1e-5}, {1.0}}, // a thick absorbing row
    };
    for (const auto& s : stacks)
        for (double angle : {0.0, 20.0, 50.0, 70.0}) {
            const rt a = anisotropic_point(s, angle, 14000), p = plain_point(s, angle, 14000);
            expect_rt_near(a, p, 1e-10, "isotropic rows");
        }
    const rt thick = anisotropic_point(stacks[2], 30, 14000);
    EXPECT_EQ(thick.ts, 0.0);
}

TEST(Anisotropic, AUniaxialFilmAgainstATwoByTwoReference)
{
    const rt a = anisotropic_point({{2.25}, {2.89, 200e-7, true, 2.25}, {1.0}}, 60, 1e7 / 500);
    EXPECT_NEAR(a.rs, 0.2153286, 1e-7);
    EXPECT_NEAR(a.ts, 0.7846714, 1e-7);
    EXPECT_NEAR(a.rp, 0.0023831, 1e-7);
    EXPECT_NEAR(a.tp, 0.9976169, 1e-7);
}

TEST(Anisotropic, AnIncoherentRowGivesTheSlab)
{
    for (double n : {1.5, 2.0}) {
        const double x = n == 1.5 ? 1000 : 5000;
        const rt a = anisotropic_point({{1.0}, {n * n, 0.1, false}, {1.0}}, 0, x);
        const double r1 = std::pow((n - 1) / (n + 1), 2);
        EXPECT_NEAR(a.rs, 2 * r1 / (1 + r1), 1e-9) << n;
        EXPECT_NEAR(a.ts, (1 - r1) / (1 + r1), 1e-9) << n;
    }
}

TEST(Anisotropic, FortyFiveDegreesComputesAt45_05)
{
    const std::vector<film> s{{2.25}, {2.89, 200e-7, true, 2.25}, {1.0}};
    const rt a = anisotropic_point(s, 45, 20000), b = anisotropic_point(s, 45.05, 20000);
    expect_rt_near(a, b, 0, "45");
}

// ---- ellipsometry ----

TEST(Ellipsometry, BareGlass)
{
    const auto e70 = ellipse_point({{2.25}, {1.0}}, 70, 10000);
    EXPECT_NEAR(e70.tan_psi, 0.3766, 1e-4);
    EXPECT_NEAR(e70.cos_delta, 1, 1e-12);
    EXPECT_NEAR(e70.sin_delta, 0, 1e-12);
    const auto e45 = ellipse_point({{2.25}, {1.0}}, 45, 10000);
    EXPECT_NEAR(e45.tan_psi, 0.3033, 1e-4);
    EXPECT_NEAR(e45.cos_delta, -1, 1e-12);
}

TEST(Ellipsometry, AnAbsorbingSubstrateAlsoThroughTheAnisotropicCalculation)
{
    for (bool anisotropic : {false, true}) {
        const auto e = ellipse_point({{cplx(-20, 1)}, {1.0}}, 70, 10000, anisotropic);
        EXPECT_NEAR(e.tan_psi, 0.979721, 1e-6);
        EXPECT_NEAR(std::atan2(e.sin_delta, e.cos_delta) * 180 / pi, 121.105, 1e-3);
    }
}

TEST(Ellipsometry, NoSReflectionStaysFinite)
{
    // Matched media: nothing reflects; then an s-free case is not possible for a real interface, so
    // R_s = 0 is forced by equal s admittances with a different p admittance.
    const auto none = ellipse_point({{1.0}, {1.0}}, 50, 10000);
    EXPECT_EQ(none.tan_psi, 0);
    EXPECT_EQ(none.cos_delta, 1);
    const auto e = ellipse_point({{1.0}, {cplx(1.0, 0.0), 1e-5, true, cplx(2.0)}, {1.0}}, 50, 10000, true);
    EXPECT_TRUE(std::isfinite(e.tan_psi));
    EXPECT_LE(e.tan_psi, 1e10);
}

TEST(Ellipsometry, LosslessFilmsHaveNoSinDeltaAtNormalIncidence)
{
    const auto e0 = ellipse_point({{2.25}, {4.0, 1e-5}, {1.0}}, 0, 13000);
    EXPECT_NEAR(e0.sin_delta, 0, 1e-12);
    const auto a = ellipse_point({{cplx(4.0, 3.0)}, {1.0}}, 60, 13000);
    EXPECT_GT(std::fabs(a.sin_delta), 0.01);
}

} // namespace
