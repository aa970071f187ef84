// A layer stack's optics through its operations: per point and in the grid form, the dispatch on the
// preparation, ATR, the work per wavenumber, and tabulated materials on a grid.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "layers/layer_fixture.h"
#include "layers/optics/material_on_grid.h"
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/simple_layer.h"
#include "layers/rows/var_thick_layer.h"
#include "platform/errors.h"

namespace zento_test {
// The counter of the test program (its operator new lives in one other file of it).
inline std::atomic<long> allocations{0};
} // namespace zento_test

namespace {

using layers::Tlayer_controller;
const double pi = 3.14159265358979323846;

long allocations_during(const std::function<void()>& f)
{
    // Read after the function object has been built, so building it isn't counted. The counter is
    // shared by the whole program, so allocations made by other threads while f runs would count
    // too.
    const long before = zento_test::allocations.load();
    f();
    return zento_test::allocations.load() - before;
}

// Listed from the incidence medium down, opposite to the entries of the optics fixture. For a
// "Rough interface" only the type is used; its eps is a placeholder.
struct row
{
    const char* type;
    std::complex<float> eps;
    double d = 0;      // cm
    int coherent = -1; // -1 the class default
};

/// Rough, incoherent and absorbing rows of constant test materials: the grid form brings the rows to
/// each point.
const std::vector<row> mixed_rows{{"Halfspace", 1.0f},         {"Thin film", {5.29f, 0.046f}, 0.6e-5},
                                  {"Rough interface", 0},      {"Thick layer", 2.1f, 0.04},
                                  {"Thin film", 2.1f, 0.9e-5}, {"Halfspace", 2.3f}};

// Builds real layer stacks and evaluates them in two ways: per point through calculate_rt, and
// through basic_multilayer_grid. Most R and T tests go through both(), which demands equal results
// and hands one of them on for comparison with closed forms.
class stack_optics : public zento_test::layer_test
{
  protected:
    /// Rows from the incidence medium down.
    Tlayer_controller& stack_of(const std::vector<row>& rows, bool usable = true)
    {
        auto& s = new_stack();
        for (const row& r : rows) {
            // Takes the formula held in rough_formula at this moment, so a test that wants another
            // factor must set it before it builds the stack.
            if (std::string(r.type) == "Rough interface") {
                auto& g = append_row<layers::roughness_layer>(s, r.type);
                g.set_formula(rough_formula);
                continue;
            }
            auto& l = append_row<layers::simple_layer>(s, r.type);
            // A material of its own for each row. The number in the name runs on through all
            // stacks of a test, so two stacks never use the same name.
            l.df = &add_material("m" + std::to_string(count_++), r.eps.real(), r.eps.imag());
            l.thickness = float(r.d);
            if (r.coherent >= 0) l.coherent = std::uint8_t(r.coherent);
        }
        // A test that expects an unusable list passes false; the stack is returned either way so
        // that its refusals can be examined.
        EXPECT_EQ(s.prepare_layer_list(0), usable);
        return s;
    }
    struct rt
    {
        float rs, ts, rp, tp;
    };
    /// Per point, through calculate_rt.
    rt point(Tlayer_controller& s, float angle, float x)
    {
        rt r{};
        // Polarization 0 is s and 1 is p, each with a call of its own.
        EXPECT_TRUE(s.calculate_rt(0, r.rs, r.ts, angle, x));
        EXPECT_TRUE(s.calculate_rt(1, r.rp, r.tp, angle, x));
        return r;
    }
    /// The grid form at one wavenumber.
    rt grid(Tlayer_controller& s, float angle, float x)
    {
        // The grid form writes doubles. They are narrowed to float on return so that they can be
        // compared with the per-point results.
        double v[4];
        layers::optics::grid_request q;
        q.wavenumbers = &x;
        q.first = 0;
        q.last = 1;
        q.angle = angle;
        EXPECT_TRUE(s.basic_multilayer_grid(q, {&v[0], &v[1], &v[2], &v[3]}));
        return {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
    }
    /// Both paths agree; the per-point result.
    rt both(Tlayer_controller& s, float angle, float x)
    {
        // Equality is exact after the narrowing to float, so the two paths may not differ by even
        // one float step.
        const rt a = point(s, angle, x), b = grid(s, angle, x);
        EXPECT_EQ(a.rs, b.rs);
        EXPECT_EQ(a.ts, b.ts);
        EXPECT_EQ(a.rp, b.rp);
        EXPECT_EQ(a.tp, b.tp);
        return a;
    }
    int count_ = 0;
    std::string rough_formula = "0.8+X/1E6";
};

TEST_F(stack_optics, ClosedFormsPerPointAndOnTheGrid)
{
    auto& glass = stack_of({{"Halfspace", 1.0f}, {"Halfspace", 2.25f}});
    // The angle passes through float, so it misses Brewster's angle slightly and rp is only
    // required to be below 1e-7.
    const rt b = both(glass, float(std::atan(1.5) * 180 / pi), 10000);
    EXPECT_LT(b.rp, 1e-7);
    EXPECT_NEAR(b.rs, 0.147929, 1e-6);
    // (HL)^4 H at normal incidence on 1.52.
    const double x = 1e7 / 550;
    // Air comes first and the glass last, the reverse of the film order used with the plain
    // kernel. Since H stands at both ends of the nine films, the alternation reads the same either
    // way.
    std::vector<row> rows{{"Halfspace", 1.0f}};
    for (int k = 0; k < 9; ++k) {
        const double n = k % 2 == 0 ? 2.3 : 1.45;
        rows.push_back({"Thin film", float(n * n), 1.0 / (4 * n * x)});
    }
    rows.push_back({"Halfspace", float(1.52 * 1.52)});
    const rt m = both(stack_of(rows), 0, float(x));
    // ε, thickness and wavenumber are stored as float here, hence 1e-6 where the double kernel is
    // held to 1e-12.
    EXPECT_NEAR(m.rs, 0.971727525850, 1e-6);
    EXPECT_NEAR(m.rs + m.ts, 1.0, 1e-6);
    // An incoherent glass plate: 2 R1 / (1 + R1).
    const rt p =
        both(stack_of({{"Halfspace", 1.0f}, {"Thick layer", 2.25f, 0.1}, {"Halfspace", 1.0f}}), 0, 10000);
    EXPECT_NEAR(p.rs, 2 * 0.04 / 1.04, 1e-7);
    EXPECT_NEAR(p.ts, 0.96 / 1.04, 1e-7);
}

TEST_F(stack_optics, TheMeanOfSAndPAndUnknownCodes)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", {4.0f, 0.3f}, 1e-5}, {"Halfspace", 2.25f}});
    float R = -1, T = -1, Rs, Ts, Rp, Tp;
    ASSERT_TRUE(s.calculate_rt(0, Rs, Ts, 50, 12000));
    ASSERT_TRUE(s.calculate_rt(1, Rp, Tp, 50, 12000));
    // Code 2 yields the mean of s and p in one pair, unlike code 2 of plain_rt, which fills both
    // pairs.
    ASSERT_TRUE(s.calculate_rt(2, R, T, 50, 12000));
    EXPECT_FLOAT_EQ(R, (Rs + Rp) / 2);
    EXPECT_FLOAT_EQ(T, (Ts + Tp) / 2);
    // No reflectance is negative, so -1 shows whether a refused calculation left the outputs
    // alone.
    R = T = -1;
    EXPECT_FALSE(s.basic_multilayer_calculation(3, R, T, 50, 12000));
    EXPECT_EQ(R, -1);
    EXPECT_EQ(T, -1);
}

TEST_F(stack_optics, AListThatCannotBeUsedComputesNothing)
{
    // Two variable-thickness layers in one stack can't be used, so the preparation is expected to
    // return false.
    auto& s = stack_of({{"Halfspace", 1.0f},
                        {"Variable thickness", 2.0f, 1e-4},
                        {"Variable thickness", 3.0f, 1e-4},
                        {"Halfspace", 2.25f}},
                       false);
    float R = -1, T = -1;
    EXPECT_FALSE(s.basic_multilayer_calculation(0, R, T, 0, 10000));
    EXPECT_EQ(R, -1);
    // Cleared so that the last message can only come from calculate_rt. The basic calculation
    // above merely returns false; calculate_rt refuses as well and also tells the user.
    host().clear_messages();
    EXPECT_FALSE(s.calculate_rt(0, R, T, 0, 10000));
    EXPECT_EQ(R, -1);
    EXPECT_EQ(message_texts().back(), "Check layer parameters");
    layers::optics::grid_request q;
    float x = 10000;
    double v[4] = {-1, -1, -1, -1};
    q.wavenumbers = &x;
    q.last = 1;
    // The grid form refuses too and leaves its output arrays untouched.
    EXPECT_FALSE(s.basic_multilayer_grid(q, {&v[0], &v[1], &v[2], &v[3]}));
    EXPECT_EQ(v[0], -1);
}

TEST_F(stack_optics, AVariableThicknessAsHalfspaceCannotBeUsed)
{
    // The variable layer stands once at the incidence side and once at the exit side.
    for (int top = 0; top < 2; ++top) {
        auto& s =
            top ? stack_of(
                      {{"Variable thickness", 1.0f, 1e-4}, {"Thin film", 2.0f, 1e-5}, {"Halfspace", 2.25f}},
                      false)
                : stack_of(
                      {{"Halfspace", 1.0f}, {"Thin film", 2.0f, 1e-5}, {"Variable thickness", 2.25f, 1e-4}},
                      false);
        // Building the stack has already run a preparation, so its messages are dropped first; the
        // one counted below belongs to the call under test.
        host().clear_messages();
        EXPECT_FALSE(s.prepare_layer_list(1));
        EXPECT_EQ(message_texts().size(), 1u);
    }
}

TEST_F(stack_optics, VanishingPermittivityFailsForPAndTheMean)
{
    // The film's ε is exactly 0. The s calculation doesn't divide by it, while p does, and the
    // mean needs p, so both of these throw.
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", {0.0f, 0.0f}, 1e-5}, {"Halfspace", 2.25f}});
    float R, T;
    EXPECT_TRUE(s.calculate_rt(0, R, T, 30, 10000));
    EXPECT_TRUE(std::isfinite(R));
    EXPECT_THROW(s.calculate_rt(1, R, T, 30, 10000), platform::computation_error);
    EXPECT_THROW(s.calculate_rt(2, R, T, 30, 10000), platform::computation_error);
}

TEST_F(stack_optics, TheGridFormComputesAnySubRangeAsThePointsAlone)
{
    auto& s = stack_of(mixed_rows);
    std::vector<float> x;
    // Wavelengths from 400 to 996 nm in steps of 4, so the wavenumbers descend and are unevenly
    // spaced.
    for (int i = 0; i < 150; ++i)
        x.push_back(float(1e7 / (400 + 4.0 * i)));
    const std::int32_t n = std::int32_t(x.size());
    for (std::int32_t first : {0, 3, 70})
        for (std::int32_t last : {first + 1, first + 66, n}) {
            std::vector<double> v(4 * std::size_t(last - first));
            const std::int32_t k = last - first;
            layers::optics::grid_request q;
            q.wavenumbers = x.data();
            q.first = first;
            q.last = last;
            q.angle = 35;
            // The outputs are indexed from the start of the range, not of the grid: v[i] belongs
            // to x[first + i], and the four blocks are k long.
            ASSERT_TRUE(s.basic_multilayer_grid(q, {&v[0], &v[k], &v[2 * k], &v[3 * k]}));
            // Every seventh point is enough here and keeps the number of per-point calculations
            // down.
            for (std::int32_t i = 0; i < k; i += 7) {
                float R, T;
                ASSERT_TRUE(s.calculate_rt(0, R, T, 35, x[std::size_t(first + i)]));
                EXPECT_EQ(R, float(v[i]));
                EXPECT_EQ(T, float(v[k + i]));
                ASSERT_TRUE(s.calculate_rt(1, R, T, 35, x[std::size_t(first + i)]));
                EXPECT_EQ(R, float(v[2 * k + i]));
                EXPECT_EQ(T, float(v[3 * k + i]));
            }
        }
}

TEST_F(stack_optics, ATheIncidenceMediumReplacedForATR)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", 2.1f, 1e-5}, {"Halfspace", 1.0f}});
    const float x = 15000;
    // Per point: the caller overwrites the incidence medium after prepare_wavenumber.
    s.prepare_wavenumber(x);
    // The prepared list runs from the exit medium up, so its last element is the incidence medium.
    auto* inc = s.prepared_list.back().layer;
    inc->eps_re = 5.8f;
    inc->eps_im = 0;
    float R, T;
    // basic_multilayer_calculation takes the media as they stand, so the value just written is
    // used.
    ASSERT_TRUE(s.basic_multilayer_calculation(0, R, T, 45, x));
    // The grid form gets the replacement as arrays beside the wavenumbers, here one element long,
    // and must reach the same R as the overwritten row.
    const float eps_re = 5.8f, eps_im = 0;
    layers::optics::grid_request q;
    q.wavenumbers = &x;
    q.last = 1;
    q.angle = 45;
    q.incidence_eps_re = &eps_re;
    q.incidence_eps_im = &eps_im;
    double v[4];
    ASSERT_TRUE(s.basic_multilayer_grid(q, {&v[0], &v[1], &v[2], &v[3]}));
    EXPECT_EQ(R, float(v[0]));
    // With n = 2.41 the angle of 45 degrees exceeds the critical angle on air of about 24.5
    // degrees. n sin 45° = 1.70 also exceeds the film's 1.45, so the wave decays in the film as
    // well.
    EXPECT_GT(R, 0.9f); // beyond the critical angle of 2.41 on air
}

TEST_F(stack_optics, ThePerPointOperationsAndTheGridFormAllocateNothingOnceRunning)
{
    auto& s = stack_of(mixed_rows);
    std::vector<float> x(300, 12345.0f);
    std::vector<double> v(4 * x.size());
    const std::int32_t n = std::int32_t(x.size());
    layers::optics::grid_request q;
    q.wavenumbers = x.data();
    q.last = n;
    const layers::optics::rt_arrays out{&v[0], &v[n], &v[2 * n], &v[3 * n]};
    float R, T, a, b, c;
    // One full grid calculation, then 50 wavenumbers with R, T and ellipsometry each. The
    // wavenumber is prepared before the two per-point calls that use the row values.
    auto run = [&] {
        ASSERT_TRUE(s.basic_multilayer_grid(q, out));
        for (int i = 0; i < 50; ++i) {
            s.prepare_wavenumber(10000.0f + i);
            ASSERT_TRUE(s.basic_multilayer_calculation(2, R, T, 20, 10000.0f + i));
            s.calculate_ellipse(a, b, c, 20, 10000.0f + i);
        }
    };
    // The first run may allocate while buffers grow to their size; only the second one is counted.
    run();
    EXPECT_EQ(allocations_during(run), 0);
}

TEST_F(stack_optics, ARoughFilmTopInBothRoughnessModels)
{
    // Air | rough interface f = 0.7 | film n = 2, 70 nm | glass 1.5 at normal incidence, 15000 1/cm.
    rough_formula = "0.7";
    auto& s = stack_of(
        {{"Halfspace", 1.0f}, {"Rough interface", 0}, {"Thin film", 4.0f, 70e-7}, {"Halfspace", 2.25f}});
    const double f = 0.7, x = 15000;
    // Phase of one round trip in the film: 4 pi * 15000 * 70e-7 * 2 = 4 pi * 0.21, about 2.64 rad.
    const std::complex<double> P2 = std::exp(std::complex<double>(0, 4 * pi * x * 70e-7 * 2.0));
    for (int p = 0; p < 2; ++p) {
        // s: r = (Y_up - Y_lo) / (Y_up + Y_lo) with Y = n; p: Y = 1 / n, so r_p = -r_s at 0 degrees.
        const double sign = p ? -1 : 1;
        // For s this gives r1 = -1/3 at the rough top and r2 = 1/7 at the smooth film-glass
        // interface; p has both signs turned.
        const double r1 = sign * (1.0 - 2.0) / 3.0, r2 = sign * (2.0 - 1.5) / 3.5;
        // Both interfaces' amplitudes scaled by f (f (1 +- r) for the transmissions).
        const std::complex<double> r_rt = f * r1 + f * f * (1 - r1 * r1) * r2 * P2 / (1.0 + f * r1 * r2 * P2);
        float R, T;
        ASSERT_TRUE(s.calculate_rt(std::uint8_t(p), R, T, 0, float(x)));
        EXPECT_NEAR(R, std::norm(r_rt), 1e-6) << p;
    }
    // Ellipsometry scales r only: transmissions 1 +- f r.
    auto r_el = [&](double sign) {
        const double r1 = sign * (1.0 - 2.0) / 3.0, r2 = sign * (2.0 - 1.5) / 3.5;
        // The transmission product is (1 + f r1)(1 - f r1) = 1 - f² r1² = 0.946 here, against
        // 0.436 in the R and T model, so mixing up the two models shows clearly.
        return f * r1 + (1 - f * f * r1 * r1) * r2 * P2 / (1.0 + f * r1 * r2 * P2);
    };
    // Turning both signs turns the result, so rp = -rs at normal incidence: tan_psi is 1,
    // cos_delta -1 and sin_delta 0.
    const std::complex<double> rs = r_el(1), rp = r_el(-1);
    float tan_psi, cos_delta, sin_delta;
    s.calculate_ellipse(tan_psi, cos_delta, sin_delta, 0, float(x));
    EXPECT_NEAR(tan_psi, std::abs(rp) / std::abs(rs), 1e-6);
    // Dividing by both magnitudes leaves a number of length 1 whose real and imaginary parts are
    // the cosine and sine of the phase difference. The conjugate stands on rp, which fixes the
    // sign of sin_delta.
    const std::complex<double> X = std::conj(rp) * rs / (std::abs(rp) * std::abs(rs));
    EXPECT_NEAR(cos_delta, X.real(), 1e-6);
    EXPECT_NEAR(sin_delta, X.imag(), 1e-6);
}

TEST_F(stack_optics, EllipsometryBeyondNinetyDegreesLooksFromTheOtherSide)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", {4.0f, 0.2f}, 80e-7}, {"Halfspace", 2.25f}});
    // The same three media in reverse order, which is what s looks like from its back.
    auto& t = stack_of({{"Halfspace", 2.25f}, {"Thin film", {4.0f, 0.2f}, 80e-7}, {"Halfspace", 1.0f}});
    float a[3], b[3];
    // The list prepared from the back is turned once: 125 degrees there is the turned stack at 55.
    s.back_side = 1;
    // back_side takes effect through the preparation, so the list has to be prepared again after
    // each change of it.
    ASSERT_TRUE(s.prepare_layer_list(1));
    s.calculate_ellipse(a[0], a[1], a[2], 125, 16000);
    t.calculate_ellipse(b[0], b[1], b[2], 55, 16000);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], b[k]) << k;
    // A list prepared from the front stays the front: the angle is taken from the other normal.
    s.back_side = 0;
    // Now 125 and 55 degrees are compared on the same stack and list: 180 - 125 = 55 from the
    // other normal, with no second turn of the layers.
    ASSERT_TRUE(s.prepare_layer_list(1));
    s.calculate_ellipse(a[0], a[1], a[2], 125, 16000);
    s.calculate_ellipse(b[0], b[1], b[2], 55, 16000);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], b[k]) << k;
    // 90 degrees computes at 89.9.
    s.calculate_ellipse(a[0], a[1], a[2], 90, 16000);
    s.calculate_ellipse(b[0], b[1], b[2], 89.9f, 16000);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a[k], b[k]) << k;
}

TEST_F(stack_optics, TheIncidenceMediumIsSetThroughTheStack)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", 2.1f, 1e-5}, {"Halfspace", 1.0f}});
    s.prepare_wavenumber(15000);
    s.set_incidence_eps(5.8f, 0.0f);
    // Both half-spaces start with ε = 1, so the check on the front element proves that the exit
    // medium wasn't written by mistake.
    EXPECT_EQ(s.prepared_list.back().layer->eps_re, 5.8f);
    EXPECT_EQ(s.prepared_list.front().layer->eps_re, 1.0f);
}

TEST_F(stack_optics, AnAnisotropicRowWithEqualFunctionsIsTheIsotropicStack)
{
    const std::vector<row> rows{{"Halfspace", 1.0f},
                                {"Thin film", {4.0f, 0.1f}, 1.1e-5},
                                {"Rough interface", 0},
                                {"Thin film", 2.1f, 0.8e-5},
                                {"Halfspace", 2.25f}};
    // A factor of 1 leaves the amplitudes as they are, but the rough row still takes part in both
    // calculations.
    rough_formula = "1";
    auto& iso = stack_of(rows);
    auto& an = stack_of(rows);
    // The upper film becomes anisotropic with DF [x, y] = DF [z].
    an.grid->set_row(2);
    an.new_item("Anisotropic layer");
    auto& a = *dynamic_cast<layers::anisotropic_layer*>(an.last_new_layer);
    auto& film = static_cast<layers::simple_layer&>(*an.row(2));
    // The film's material and thickness are read before delete_item removes that row below.
    a.set_df_xy(film.df);
    a.set_df_z(film.df);
    a.thickness = film.thickness;
    // The old film now sits in grid row 3. Deleting it leaves the anisotropic layer in its place,
    // so the order of the stack is the same as in iso.
    an.grid->set_row(3);
    an.delete_item();
    ASSERT_TRUE(an.prepare_layer_list(1));
    // Makes sure the comparison below really runs the anisotropic calculation.
    ASSERT_EQ(an.calc_mode, layers::calc_modes::anisotropic);
    for (float angle : {0.0f, 30.0f, 65.0f})
        for (float x : {9000.0f, 21000.0f}) {
            // The isotropic stack serves as the reference; the anisotropic one goes through both
            // of its paths. They are different calculations, so they agree within a tolerance and
            // not exactly.
            const rt i = point(iso, angle, x), g = both(an, angle, x);
            EXPECT_NEAR(g.rs, i.rs, 1e-6);
            EXPECT_NEAR(g.ts, i.ts, 1e-6);
            EXPECT_NEAR(g.rp, i.rp, 1e-6);
            EXPECT_NEAR(g.tp, i.tp, 1e-6);
            float e[3], f[3];
            iso.calculate_ellipse(e[0], e[1], e[2], angle, x);
            an.calculate_ellipse(f[0], f[1], f[2], angle, x);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(f[k], e[k], 1e-5) << k;
        }
    // From the back: the rows walked from the exit side, as the isotropic stack flips its list.
    iso.back_side = an.back_side = 1;
    // Both stacks are prepared again, since the side just changed is applied there.
    ASSERT_TRUE(iso.prepare_layer_list(1));
    ASSERT_TRUE(an.prepare_layer_list(1));
    const rt i = point(iso, 20, 12000), g = both(an, 20, 12000);
    EXPECT_NEAR(g.rs, i.rs, 1e-6);
    EXPECT_NEAR(g.tp, i.tp, 1e-6);
    // ATR through the stack: the incidence medium, not the exit medium.
    an.back_side = 0;
    ASSERT_TRUE(an.prepare_layer_list(1));
    an.prepare_wavenumber(12000);
    // Follows prepare_wavenumber, which brings the rows to the wavenumber. The first row must then
    // hold 4.0 while the last keeps the 2.25 of its material.
    an.set_incidence_eps(4.0f, 0.0f);
    EXPECT_EQ(static_cast<layers::simple_layer*>(an.row(0))->eps_re, 4.0f);
    EXPECT_EQ(static_cast<layers::simple_layer*>(an.row(an.row_count() - 1))->eps_re, 2.25f);
}

TEST_F(stack_optics, AnisotropicRowsRefuseGradients)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", 2.1f, 1e-5}, {"Halfspace", 2.25f}});
    s.grid->set_row(2);
    s.new_item("Anisotropic layer");
    // The second insertion goes to the same grid row, so the gradient ends up directly above the
    // anisotropic layer.
    s.grid->set_row(2);
    s.new_item("Concentration gradient");
    // Messages from before are dropped, so the refusal must produce exactly one of its own.
    host().clear_messages();
    EXPECT_FALSE(s.prepare_layer_list(1));
    EXPECT_EQ(message_texts().size(), 1u);
}

/// A tabulated material: values on a grid of its own.
std::unique_ptr<materials::TDielectric_function> table(float xmin, float xmax, int n)
{
    // n points over xmin to xmax. The real part swings within 2 ± 0.37 and the imaginary part
    // repeats 0 to 0.06 every seven points, so neighbouring points differ and a value taken from
    // the wrong interval shows.
    auto m = std::make_unique<materials::TDielectric_function>();
    m->xmin = xmin;
    m->xmax = xmax;
    m->data.change_no_points(n);
    for (int i = 0; i < n; ++i) {
        m->data.re_values()[std::size_t(i)] = 2.0f + 0.37f * std::sin(0.3f * float(i));
        m->data.im_values()[std::size_t(i)] = 0.01f * float(i % 7);
    }
    return m;
}

TEST_F(stack_optics, TabulatedMaterialsOnAGridGiveTheirOwnInterpolation)
{
    auto m = table(5000, 20000, 37);
    layers::optics::material_on_grid g;
    ASSERT_TRUE(layers::optics::material_on_grid::tabulated(*m));
    std::vector<double> w;
    // Rounded to float before widening, so the double given to evaluate and the float given to
    // interpol are the same number. The range runs from 3000 to about 23609, around a table of
    // 5000 to 20000.
    for (int i = 0; i < 500; ++i)
        w.push_back(double(float(3000 + 41.3 * i))); // beyond both ends too
    std::vector<double> re(w.size()), im(w.size());
    // The second pass meets changed values on an unchanged grid: positions may be reused, values
    // may not.
    for (int pass = 0; pass < 2; ++pass) {
        g.evaluate(*m, w.data(), std::int32_t(w.size()), re.data(), im.data());
        for (std::size_t i = 0; i < w.size(); ++i) {
            float a, b;
            m->interpol(a, b, float(w[i]));
            ASSERT_EQ(float(re[i]), a) << i;
            ASSERT_EQ(float(im[i]), b) << i;
        }
        // New values on the same grid: the kept positions still serve.
        for (float& v : m->data.re_values())
            v += 0.5f;
    }
    // A changed grid is noticed.
    m->xmax = 15000;
    // w[300] is 15390, inside the old table but beyond the new end at 15000, so positions kept
    // from before would give another value.
    g.evaluate(*m, w.data(), std::int32_t(w.size()), re.data(), im.data());
    float a, b;
    m->interpol(a, b, float(w[300]));
    EXPECT_EQ(float(re[300]), a);
    // The counterpart to the check at the top: a constant material isn't taken for a table.
    EXPECT_FALSE(layers::optics::material_on_grid::tabulated(add_material("c", 1, 0)));
}

TEST_F(stack_optics, KeptMaterialValuesFollowEveryChangeOfTheirInputs)
{
    // The grid reaches beyond both ends of the table and into the step before its first point, where
    // the first interval is extrapolated.
    std::vector<double> w;
    // With 37 points the step is 15000 / 36 = 416.7, so the step before the table starts at
    // 4583.3. 4500 and 4553.7 lie below it, and 4607.4 to 4983.3 fall into it.
    for (int i = 0; i < 300; ++i)
        w.push_back(double(float(4500 + 53.7 * i)));
    // Same grid and same real values as the table it replaces, with only the imaginary part
    // raised, so the exchange isn't visible from the grid.
    auto other = table(5000, 20000, 37);
    other->spectral_unit = framework::spectral_units::wavenumber;
    for (float& v : other->data.im_values())
        v += 0.25f;
    struct change
    {
        const char* name;
        // The material comes as a reference to a pointer so that a change can swap it, and the
        // wavenumbers can be edited in place.
        std::function<void(materials::TDielectric_function*&, std::vector<double>&)> apply;
    };
    const change changes[] = {
        {"one real table value", [](auto*& m, auto&) { m->data.re_values()[0] += 0.125f; }},
        {"one imaginary table value", [](auto*& m, auto&) { m->data.im_values()[36] += 0.125f; }},
        {"the first grid point", [](auto*& m, auto&) { m->xmin = 5200; }},
        {"the last grid point", [](auto*& m, auto&) { m->xmax = 15000; }},
        {"the number of points",
         [](auto*& m, auto&) {
             m->data.change_no_points(40);
             for (std::size_t i = 0; i < 40; ++i)
                 m->data.re_values()[i] = m->data.im_values()[i] = 1.0f + 0.1f * float(i);
         }},
        {"the spectral unit", [](auto*& m, auto&) { m->spectral_unit = framework::spectral_units::electronvolt; }},
        {"one wavenumber", [](auto*&, auto& x) { x[150] += 20; }},
        {"another material", [&](auto*& m, auto&) { m = other.get(); }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        // The changes write into the table, so every case starts from one of its own.
        auto own = table(5000, 20000, 37);
        own->spectral_unit = framework::spectral_units::wavenumber;
        materials::TDielectric_function* m = own.get();
        std::vector<double> x = w;
        const auto n = std::int32_t(x.size());
        std::vector<double> re(x.size()), im(x.size());
        layers::optics::material_on_grid kept;
        for (int pass = 0; pass < 2; ++pass) // the second pass is served from what was kept
            kept.evaluate(*m, x.data(), n, re.data(), im.data());
        const std::vector<double> before_re = re, before_im = im;
        c.apply(m, x);
        kept.evaluate(*m, x.data(), n, re.data(), im.data());
        std::vector<double> fresh_re(x.size()), fresh_im(x.size());
        layers::optics::material_on_grid fresh;
        fresh.evaluate(*m, x.data(), n, fresh_re.data(), fresh_im.data());
        // The change must show in the result, or stale values would pass the comparison below.
        EXPECT_TRUE(re != before_re || im != before_im);
        for (std::size_t i = 0; i < x.size(); ++i) {
            float a, b;
            // Two references: a fresh object in double, which shows that keeping values changes no
            // bit, and the material's own interpolation in float, which shows that the fresh
            // object is right.
            m->interpol(a, b, float(x[i]));
            ASSERT_EQ(re[i], fresh_re[i]) << i;
            ASSERT_EQ(im[i], fresh_im[i]) << i;
            ASSERT_EQ(float(re[i]), a) << i;
            ASSERT_EQ(float(im[i]), b) << i;
        }
    }
}

TEST_F(stack_optics, TheGridFormFollowsEveryChangeAfterKeptCalculations)
{
    // What a stack keeps from one grid calculation to the next (its materials on the grid, the values
    // derived from ε and the angle) must follow each change: after two calculations, one change, then
    // the result against a fresh stack of the same rows.
    const char* types[] = {"Halfspace", "Thin film", "Thin film", "Halfspace"};
    const float eps[] = {1.0f, 4.4f, 2.1f, 2.25f};
    auto material = [&](int j) -> materials::TDielectric_function& {
        auto& m = adopt(table(5000, 20000, 37), "t" + std::to_string(count_++));
        m.spectral_unit = framework::spectral_units::wavenumber;
        // The table's real part lies around 2, so adding eps[j] - 2 centres it on the wanted ε:
        // 4.4 for j = 1.
        for (float& v : m.data.re_values())
            v += eps[j] - 2.0f;
        return m;
    };
    auto build = [&](const std::vector<materials::TDielectric_function*>& dfs, const std::vector<float>& d)
        -> Tlayer_controller& {
        auto& s = new_stack();
        for (std::size_t j = 0; j < dfs.size(); ++j) {
            auto& l = append_row<layers::simple_layer>(s, types[j]);
            l.df = dfs[j];
            l.thickness = d[j];
        }
        EXPECT_TRUE(s.prepare_layer_list(1));
        return s;
    };
    // Holds everything a result depends on. dfs and d repeat what the rows hold, so a change has
    // to alter both, or the fresh stack built from them would compute something else. q points
    // into x and atr, which must outlive the calculations.
    struct inputs
    {
        Tlayer_controller* stack;
        std::vector<materials::TDielectric_function*> dfs;
        std::vector<float> d;
        std::vector<float> x, atr;
        layers::optics::grid_request q;
    };
    struct change
    {
        const char* name;
        std::function<void(inputs&)> apply;
    };
    auto film = [](inputs& in, std::size_t j) -> layers::simple_layer& {
        return static_cast<layers::simple_layer&>(*in.stack->row(j));
    };
    // The changes to tables, angle and wavenumbers are made without another preparation. Those to
    // a row's material or thickness prepare the list again, apart from the case that names the
    // omission.
    const change changes[] = {
        {"nothing", [](inputs&) {}},
        {"a real table value of a film", [](inputs& in) { in.dfs[1]->data.re_values()[12] += 0.5f; }},
        {"an imaginary table value of a film", [](inputs& in) { in.dfs[2]->data.im_values()[20] += 0.05f; }},
        {"a table value of the exit medium", [](inputs& in) { in.dfs[3]->data.re_values()[15] += 0.3f; }},
        {"the grid of a film's table", [](inputs& in) { in.dfs[1]->xmax = 18000; }},
        {"the angle", [](inputs& in) { in.q.angle = 55; }},
        {"one wavenumber", [](inputs& in) { in.x[40] += 61; }},
        {"the range", [](inputs& in) { in.q.first = 7; in.q.last = 70; }},
        {"a film's material",
         [&](inputs& in) {
             in.dfs[2] = in.dfs[1];
             film(in, 2).df = in.dfs[1];
             EXPECT_TRUE(in.stack->prepare_layer_list(1));
         }},
        {"a film's thickness",
         [&](inputs& in) {
             in.d[1] *= 1.25f;
             film(in, 1).thickness = in.d[1];
             EXPECT_TRUE(in.stack->prepare_layer_list(1));
         }},
        {"a film's thickness, the list not prepared again",
         [&](inputs& in) {
             // The next grid calculation must pick up the new thickness from the row by itself.
             in.d[2] *= 0.8f;
             film(in, 2).thickness = in.d[2];
         }},
        {"a calculation per point in between",
         [](inputs& in) {
             // The per-point calculation works at another wavenumber and angle and may leave its
             // values in the rows; none of that may reach the next grid result.
             float R, T;
             EXPECT_TRUE(in.stack->calculate_rt(2, R, T, 10, 9000));
             EXPECT_TRUE(in.stack->prepare_layer_list(1));
         }},
        {"the incidence medium of ATR",
         [](inputs& in) {
             // One value per wavenumber. The array lives in the inputs, so the pointer in q stays
             // valid for both the kept and the fresh stack.
             in.atr.assign(in.x.size(), 2.4f);
             in.q.incidence_eps_re = in.atr.data();
         }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        inputs in;
        for (int j = 0; j < 4; ++j)
            in.dfs.push_back(&material(j));
        in.d = {0, 1.1e-5f, 0.7e-5f, 0};
        in.stack = &build(in.dfs, in.d);
        for (int i = 0; i < 90; ++i)
            in.x.push_back(6000.0f + 137.0f * float(i));
        in.q.wavenumbers = in.x.data();
        in.q.last = std::int32_t(in.x.size());
        in.q.angle = 20;
        std::vector<double> kept(4 * in.x.size()), fresh(4 * in.x.size());
        auto run = [&](Tlayer_controller& s, std::vector<double>& v) {
            // Taken from the current request, since one change narrows the range to 7 up to 70:
            // the blocks are then 63 long, and the buffers made for 90 points still hold them.
            const std::int32_t n = in.q.last - in.q.first;
            ASSERT_TRUE(s.basic_multilayer_grid(in.q, {&v[0], &v[std::size_t(n)], &v[2 * std::size_t(n)],
                                                       &v[3 * std::size_t(n)]}));
        };
        // The first calculation fills what the stack keeps, and the second one already uses it.
        run(*in.stack, kept);
        run(*in.stack, kept);
        c.apply(in);
        run(*in.stack, kept);
        // Built from the changed inputs and run with the same request, so it differs from the
        // first stack only in having no past.
        run(build(in.dfs, in.d), fresh);
        // Only the part written for the current range is compared; after a narrower range the rest
        // of kept still holds older results.
        for (std::size_t i = 0; i < 4 * std::size_t(in.q.last - in.q.first); ++i)
            ASSERT_EQ(kept[i], fresh[i]) << i;
    }
}

TEST_F(stack_optics, AStackOfTabulatedMaterialsGivesThePointResultsOnTheGrid)
{
    auto& s = stack_of({{"Halfspace", 1.0f}, {"Thin film", 2.0f, 1.1e-5}, {"Halfspace", 2.25f}});
    auto& film = adopt(table(5000, 20000, 37), "film");
    // The constant material is exchanged for a table, so a film with a table stands between
    // constant half-spaces. The list is prepared again afterwards.
    static_cast<layers::simple_layer*>(s.row(1))->df = &film;
    ASSERT_TRUE(s.prepare_layer_list(1));
    std::vector<float> x;
    for (int i = 0; i < 90; ++i)
        x.push_back(6000.0f + 137.0f * float(i));
    std::vector<double> v(4 * x.size());
    const std::int32_t n = std::int32_t(x.size());
    layers::optics::grid_request q;
    q.wavenumbers = x.data();
    q.last = n;
    q.angle = 20;
    ASSERT_TRUE(s.basic_multilayer_grid(q, {&v[0], &v[n], &v[2 * n], &v[3 * n]}));
    for (std::int32_t i = 0; i < n; ++i) {
        float R, T;
        // Code 1 is p, which matches the third and fourth blocks of the grid result.
        ASSERT_TRUE(s.calculate_rt(1, R, T, 20, x[std::size_t(i)]));
        ASSERT_EQ(R, float(v[2 * n + i])) << i;
        ASSERT_EQ(T, float(v[3 * n + i])) << i;
    }
}

} // namespace
