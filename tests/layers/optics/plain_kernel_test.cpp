// The isotropic calculation on a grid against closed forms and invariances.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "layers/optics/optics_fixture.h"
#include "layers/optics/plain_kernel.h"
#include "layers/optics/plain_kernel_paths.h"
#include "platform/errors.h"

namespace {

using namespace optics_test;

const double pi = 3.14159265358979323846;

TEST(PlainOptics, SingleInterfaceClosedForms)
{
    // Air on glass at normal incidence and at Brewster's angle.
    const rt n = plain_point({{2.25}, {1.0}}, 0, 10000);
    // With n = 1.5 the reflectance is ((1.5 - 1) / (1.5 + 1))² = 0.2² = 0.04, equal for s and p at
    // 0 degrees, and the rest is transmitted.
    EXPECT_NEAR(n.rs, 0.04, 1e-12);
    EXPECT_NEAR(n.ts, 0.96, 1e-12);
    EXPECT_NEAR(n.rp, 0.04, 1e-12);
    EXPECT_NEAR(n.tp, 0.96, 1e-12);
    // About 56.31 degrees. There the p reflection vanishes and rs becomes ((1 - 2.25) / (1 +
    // 2.25))² = 0.147929.
    const double brewster = std::atan(1.5) * 180 / pi;
    const rt b = plain_point({{2.25}, {1.0}}, brewster, 10000);
    EXPECT_LT(b.rp, 1e-12);
    EXPECT_NEAR(b.rs, 0.147929, 1e-6);
    EXPECT_NEAR(b.tp, 1.0, 1e-12);
    EXPECT_NEAR(b.rs + b.ts, 1.0, 1e-12);
}

TEST(PlainOptics, QuarterWaveMirror)
{
    // (HL)^4 H at normal incidence on 1.52, quarter waves at 550 nm.
    const double x = 1e7 / 550;
    // Built from the exit medium up: the glass first, then nine films, then air. Even k gives the
    // high index, so both outer films are H, with five H and four L in all.
    std::vector<film> s{{1.52 * 1.52}};
    for (int k = 0; k < 9; ++k) {
        const double n = k % 2 == 0 ? 2.3 : 1.45;
        // A quarter wave is 1 / (4 n x) in cm: for n = 2.3 at x = 18181.8 this gives 5.98e-6 cm,
        // about 59.8 nm.
        s.push_back({n * n, 1.0 / (4 * n * x)});
    }
    s.push_back({1.0});
    const rt r = plain_point(s, 0, x);
    // Admittance of the whole mirror seen from air. Each of the four HL pairs contributes (2.3 /
    // 1.45)², and the last H on the glass 2.3² / 1.52, so Y is about 139.5 and R about 0.9717.
    const double Y = std::pow(2.3 / 1.45, 8) * 2.3 * 2.3 / 1.52;
    EXPECT_NEAR(r.rs, std::pow((1 - Y) / (1 + Y), 2), 1e-12);
    // Checks the closed form itself against a literal, independently of the kernel.
    EXPECT_NEAR(0.971727525850, std::pow((1 - Y) / (1 + Y), 2), 1e-12);
    EXPECT_NEAR(r.rp, r.rs, 1e-12);
    EXPECT_NEAR(r.rs + r.ts, 1.0, 1e-12);
}

TEST(PlainOptics, IncoherentSlab)
{
    // Without interference the intensities of the inner reflections add up as a geometric series:
    // R = r1 + (1 - r1)² r1 / (1 - r1²) = 2 r1 / (1 + r1). With r1 = 0.04 that is 0.0769, and T is
    // 0.9231.
    const rt r = plain_point({{1.0}, {2.25, 0.1, false}, {1.0}}, 0, 10000);
    const double r1 = 0.04;
    EXPECT_NEAR(r.rs, 2 * r1 / (1 + r1), 1e-12);
    EXPECT_NEAR(r.ts, (1 - r1) / (1 + r1), 1e-12);
}

TEST(PlainOptics, LosslessStacksConserveEnergy)
{
    // A coherent film, an incoherent slab between two films, a film between two slabs and a bare
    // slab, so energy has to balance across both kinds of layer and their transitions. Every
    // permittivity is real.
    const std::vector<std::vector<film>> stacks{
        {{2.25}, {4.0, 1e-5}, {1.0}},
        {{2.25}, {4.0, 1.2e-5}, {2.1, 0.05, false}, {5.3, 0.7e-5}, {1.0}},
        {{1.0}, {2.25, 0.1, false}, {4.0, 1e-5}, {2.25, 0.2, false}, {1.0}},
        {{1.0}, {2.25, 0.1, false}, {1.0}},
    };
    for (const auto& s : stacks)
        for (double angle : {0.0, 50.0})
            for (double x : {5000.0, 12345.0, 25000.0}) {
                // On the glass exit R + T reaches 1 only if T is a power ratio that includes the
                // exit medium's index and angle, not a bare squared amplitude.
                const rt r = plain_point(s, angle, x);
                EXPECT_NEAR(r.rs + r.ts, 1.0, 1e-12) << angle << " " << x;
                EXPECT_NEAR(r.rp + r.tp, 1.0, 1e-12) << angle << " " << x;
            }
}

TEST(PlainOptics, TransmittanceIsReciprocal)
{
    // An absorbing film between air and glass: from the air at 50° and from the glass at the Snell angle.
    const std::vector<film> front{{2.25}, {3.0, 1e-5}, {4.0, 0.8}, {1.0}};
    // The same entries in reverse order, each film keeping its thickness, so light runs the same
    // path the other way.
    const std::vector<film> back{{1.0}, {4.0, 0.8}, {3.0, 1e-5}, {2.25}};
    // sin 50° / 1.5 = 0.5107, so the angle inside the glass is about 30.7 degrees.
    const double inside = std::asin(std::sin(50 * pi / 180) / 1.5) * 180 / pi;
    const rt f = plain_point(front, 50, 15000);
    const rt b = plain_point(back, inside, 15000);
    EXPECT_NEAR(f.ts, b.ts, 1e-12);
    EXPECT_NEAR(f.tp, b.tp, 1e-12);
    // Two zero transmittances would agree as well, so enough light must really get through for the
    // comparison to mean something.
    EXPECT_GT(f.ts, 0.1);
}

TEST(PlainOptics, SplitAndEmptyLayersChangeNothing)
{
    // The split film has 0.3e-5 + 0.7e-5 = 1e-5 cm; the interface between its equal halves
    // reflects nothing and the phases add. The empty layer has ε = 7 but no thickness, so its two
    // interfaces combine to the direct one. Rounding differs between the three, hence a tolerance
    // instead of equality.
    const rt whole = plain_point({{2.25}, {3.0, 0.2, false}, {4.0, 1e-5}, {1.0}}, 30, 17000);
    const rt split = plain_point({{2.25}, {3.0, 0.2, false}, {4.0, 0.3e-5}, {4.0, 0.7e-5}, {1.0}}, 30, 17000);
    const rt empty = plain_point({{2.25}, {3.0, 0.2, false}, {4.0, 1e-5}, {7.0, 0.0}, {1.0}}, 30, 17000);
    for (const rt& r : {split, empty}) {
        EXPECT_NEAR(r.rs, whole.rs, 1e-12);
        EXPECT_NEAR(r.ts, whole.ts, 1e-12);
        EXPECT_NEAR(r.rp, whole.rp, 1e-12);
        EXPECT_NEAR(r.tp, whole.tp, 1e-12);
    }
}

TEST(PlainOptics, ThickAbsorbingIncoherentLayerStopsTheLight)
{
    // 4 pi x d Im q above the cut-off: T = 0 and R that of the film on a semi-infinite absorber.
    const rt r = plain_point({{1.0}, {cplx(2.25, 0.5), 0.01, false}, {4.0, 1e-5}, {1.0}}, 20, 10000);
    // The absorber moves to entry 0 as the exit medium, which makes it semi-infinite.
    const rt top = plain_point({{cplx(2.25, 0.5)}, {4.0, 1e-5}, {1.0}}, 20, 10000);
    EXPECT_EQ(r.ts, 0.0);
    EXPECT_EQ(r.tp, 0.0);
    EXPECT_NEAR(r.rs, top.rs, 1e-12);
    EXPECT_NEAR(r.rp, top.rp, 1e-12);
}

TEST(PlainOptics, VanishingPermittivityFailsOnlyForP)
{
    layers::optics::grid_stack st;
    fill(st, {10000}, {{2.25}, {0.0, 1e-5}, {1.0}});
    layers::optics::optics_workspace ws;
    rt r;
    // Code 0 computes s alone. The s admittance doesn't divide by ε, so a film with ε = 0 still
    // gives a finite result.
    layers::optics::plain_rt(st, 20, 0, 1, 0, {&r.rs, &r.ts, &r.rp, &r.tp}, ws);
    EXPECT_TRUE(std::isfinite(r.rs));
    EXPECT_GT(r.rs, 0.0);
    // Code 1 is p and code 2 both polarizations. Each needs the p admittance, which divides by ε,
    // and so has to throw.
    for (std::uint8_t code : {1, 2})
        EXPECT_THROW(layers::optics::plain_rt(st, 20, 0, 1, code, {&r.rs, &r.ts, &r.rp, &r.tp}, ws),
                     platform::computation_error);
}

TEST(PlainOptics, FrustratedTotalReflectionWithATinyLoss)
{
    // At 45 degrees q² in the gap is 2.25 - 11.7 / 2 = -3.6 plus a tiny imaginary part, so q is
    // almost purely imaginary and the wave decays across the 100 nm. The two expected values add
    // up to 1 because the loss lies below the tolerance.
    const rt r = plain_point({{11.7}, {cplx(2.25, 1.2e-8), 1e-5}, {11.7}}, 45, 20000);
    EXPECT_NEAR(r.rs, 0.968434, 1e-6);
    EXPECT_NEAR(r.ts, 0.031566, 1e-6);
}

TEST(PlainOptics, PointsDoNotDependOnTheRange)
{
    std::vector<double> x;
    for (int i = 0; i < 203; ++i)
        x.push_back(1e7 / (400 + 3.0 * i));
    layers::optics::grid_stack st;
    fill(st, x, {{2.3}, {cplx(5.29, 0.046), 0.6e-5}, {2.1, 0.04, false}, {2.1, 0.9e-5}, {1.0}});
    layers::optics::optics_workspace ws;
    // Four blocks of n values in the order rs, ts, rp, tp. The partial results below use the same
    // layout with blocks of k.
    std::vector<double> all(4 * x.size());
    const std::int32_t n = std::int32_t(x.size());
    layers::optics::plain_rt(st, 33, 0, n, 2, {&all[0], &all[n], &all[2 * n], &all[3 * n]}, ws);
    // Starts and lengths are mostly not multiples of a vector width, so a point is computed at
    // changing positions within a group and in remainders. The workspace is shared by the calls,
    // so what it keeps from the full range must also suit a sub-range.
    for (std::int32_t first : {0, 1, 5, 64, 130})
        for (std::int32_t last : {first + 1, first + 3, first + 67, n}) {
            if (last > n) continue;
            std::vector<double> part(4 * std::size_t(last - first));
            const std::int32_t k = last - first;
            layers::optics::plain_rt(st, 33, first, last, 2, {&part[0], &part[k], &part[2 * k], &part[3 * k]},
                                     ws);
            // Value i of a part belongs to grid point first + i. The comparison is exact: a
            // point's result may not depend on its neighbours, not even in the last bit.
            for (std::int32_t i = 0; i < k; ++i)
                for (int q = 0; q < 4; ++q)
                    ASSERT_EQ(part[q * k + i], all[q * n + first + i]) << first << " " << last << " " << i;
        }
}

} // namespace

namespace {

TEST(PlainOptics, BothInstructionSetPathsAgree)
{
    using namespace optics_test;
    std::vector<double> x;
    // 77 points are 19 groups of four doubles and one left over, so the remainder of the AVX2 path
    // is compared too.
    for (int i = 0; i < 77; ++i)
        x.push_back(3000 + 311.0 * i);
    layers::optics::grid_stack st;
    fill(st, x, {{2.3}, {cplx(5.29, 0.046), 0.6e-5}, {2.1, 0.04, false}, {cplx(4.0, 0.3), 0.9e-5}, {1.0}});
    const std::int32_t k = st.add_roughness();
    // The factors fall with the wavenumber, from 0.897 at the first point to about 0.873 at the
    // last, so a factor taken from the wrong point changes the result.
    for (std::size_t i = 0; i < x.size(); ++i)
        st.factor_r(k)[i] = st.factor_t(k)[i] = 0.9 - 1e-6 * x[i];
    st.layer(1).roughness = k;
    // The view is taken after the roughness is attached to the layer, so both paths work on the
    // same complete stack.
    layers::optics::detail::kernel_view v = layers::optics::detail::view_of(st);
    // Each path fills the values derived from ε itself (the view asks for it).
    std::vector<double> cache(layers::optics::detail::cache_doubles(v));
    v.cache = cache.data();
    const std::int32_t n = st.points();
    std::vector<double> a(4 * x.size()), b(4 * x.size()),
        ws(layers::optics::detail::baseline::workspace_doubles(v));
    const double s2 = 0.3;
    layers::optics::detail::baseline::plain_range(v, s2, 0, n, ws.data(),
                                                  {&a[0], &a[n], &a[2 * n], &a[3 * n]});
    // This check must come before the next call, since AVX2 instructions can't run on a processor
    // without them. The baseline path has run by then in either case.
    if (!layers::optics::wide_path_active()) GTEST_SKIP() << "no AVX2 on this processor";
    layers::optics::detail::avx2::plain_range(v, s2, 0, n, ws.data(), {&b[0], &b[n], &b[2 * n], &b[3 * n]});
    // The two paths need not round alike, so they agree within 1e-13 instead of bit by bit.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-13) << i;
}

} // namespace

namespace {

/// A grid of `points` points whose entries take the given media (from the exit medium up), coherent
/// films of 0.3 µm inside.
void fill_media(layers::optics::grid_stack& st, int points, const std::vector<optics_test::cplx>& media,
                const std::vector<int>& entries)
{
    st.reset(points);
    for (int i = 0; i < points; ++i)
        st.wavenumbers()[i] = 9000 + 157.0 * i;
    // Unlike fill, the media are added once up front and entries refer to them by position, so
    // several films can share a medium. This relies on add_medium handing out 0, 1, 2 and so on
    // after the reset.
    for (const optics_test::cplx& e : media) {
        const std::int32_t k = st.add_medium();
        for (int i = 0; i < points; ++i) {
            // ε drifts slightly along the grid, so values kept for one point don't fit another.
            st.eps_re(k)[i] = e.real() + 1e-5 * i;
            st.eps_im(k)[i] = e.imag();
        }
    }
    for (std::size_t j = 0; j < entries.size(); ++j) {
        layers::optics::grid_layer l;
        l.medium = l.medium_z = entries[j];
        // The half-spaces at both ends get no thickness. The films inside differ, 0.33 µm for j =
        // 1 and 0.36 µm for j = 2, so exchanging two of them matters.
        l.thickness = j == 0 || j + 1 == entries.size() ? 0.0 : 0.3e-4 * (1 + 0.1 * double(j));
        st.add_layer(l);
    }
    st.finish();
}

} // namespace

TEST(PlainOptics, AReusedWorkspaceGivesWhatAFreshOneGives)
{
    // What the workspace keeps from one calculation to the next must follow every change of ε, angle,
    // interfaces and grid size: each case, after a first calculation, against a fresh workspace.
    using optics_test::cplx;
    const std::vector<cplx> media{2.25, cplx(5.29, 0.05), 2.1, 1.0};
    struct change
    {
        const char* what;
        std::vector<cplx> media;
        std::vector<int> entries;
        double angle;
        int points;
    };
    // The first calculation uses entries {0, 1, 2, 1, 3} at 30 degrees on 70 points. Every case
    // after "nothing" departs from it in one respect, so a failure names the dependency that was
    // missed.
    const change cases[] = {
        {"nothing", media, {0, 1, 2, 1, 3}, 30, 70},
        {"one film more", media, {0, 1, 2, 2, 1, 3}, 30, 70},
        {"one medium's ε", {2.25, cplx(5.29, 0.07), 2.1, 1.0}, {0, 1, 2, 1, 3}, 30, 70},
        {"the incidence medium's ε", {2.25, cplx(5.29, 0.05), 2.1, 1.1}, {0, 1, 2, 1, 3}, 30, 70},
        {"the angle", media, {0, 1, 2, 1, 3}, 50, 70},
        {"the interfaces on the same media", media, {0, 2, 1, 2, 3}, 30, 70},
        {"the exit medium", media, {2, 1, 0, 1, 3}, 30, 70},
        {"the number of points", media, {0, 1, 2, 1, 3}, 30, 130},
    };
    for (const change& c : cases) {
        layers::optics::grid_stack first, second;
        fill_media(first, 70, media, {0, 1, 2, 1, 3});
        fill_media(second, c.points, c.media, c.entries);
        const auto n = std::size_t(c.points);
        // The first result only serves to fill the workspace, so it goes to scratch and isn't
        // compared.
        std::vector<double> a(4 * n), b(4 * n), scratch(4 * 70);
        const layers::optics::rt_arrays out_a{&a[0], &a[n], &a[2 * n], &a[3 * n]};
        const layers::optics::rt_arrays out_b{&b[0], &b[n], &b[2 * n], &b[3 * n]};
        layers::optics::optics_workspace reused, fresh;
        layers::optics::plain_rt(first, 30, 0, 70, 2, {&scratch[0], &scratch[70], &scratch[140], &scratch[210]},
                                 reused);
        // The same grid goes through the used and the unused workspace. Equality is exact, so
        // keeping values may save work but may not change a single bit.
        layers::optics::plain_rt(second, c.angle, 0, c.points, 2, out_a, reused);
        layers::optics::plain_rt(second, c.angle, 0, c.points, 2, out_b, fresh);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << c.what << ", value " << i;
    }
}

TEST(PlainOptics, AReusedWorkspaceFollowsAGridWrittenInPlaceAndItsCopies)
{
    // The workspace tells an unchanged grid by the grid's ε write count: a write in place, a copy and
    // an assigned grid must each be compared afresh.
    using optics_test::cplx;
    const std::vector<cplx> media{2.25, cplx(5.29, 0.05), 2.1, 1.0};
    const std::vector<int> entries{0, 1, 2, 1, 3};
    using grid = layers::optics::grid_stack;
    struct change
    {
        const char* what;
        // Gets the grid already calculated and a spare one. The returned reference names one of
        // the two, and both live until the end of the loop pass.
        std::function<const grid&(grid& first, grid& other)> apply; // the grid to compute next
    };
    const change cases[] = {
        {"one ε value written in place",
         [](grid& first, grid&) -> const grid& {
             // Same object, same size, same layers: one value at one point is all that differs
             // from the first calculation.
             first.eps_re(1)[33] += 0.25;
             return first;
         }},
        {"a copy with one ε value changed",
         [](grid& first, grid& other) -> const grid& {
             other = first;
             other.eps_im(1)[10] += 0.03;
             return other;
         }},
        {"a copy made in place of the grid",
         [&](grid& first, grid& other) -> const grid& {
             // The assignment gives first the contents of other while its address, size and layers
             // stay as they were, so none of these can reveal the change.
             fill_media(other, 70, {2.25, cplx(5.29, 0.09), 2.1, 1.0}, entries);
             first = other;
             return first;
         }},
    };
    for (const change& c : cases) {
        grid first, other;
        fill_media(first, 70, media, entries);
        std::vector<double> a(4 * 70), b(4 * 70);
        const layers::optics::rt_arrays out_a{&a[0], &a[70], &a[140], &a[210]};
        const layers::optics::rt_arrays out_b{&b[0], &b[70], &b[140], &b[210]};
        layers::optics::optics_workspace reused, fresh;
        layers::optics::plain_rt(first, 30, 0, 70, 2, out_a, reused);
        // A copy, since out_a still points into a and the next calculation overwrites it.
        const std::vector<double> before = a;
        const grid& next = c.apply(first, other);
        layers::optics::plain_rt(next, 30, 0, 70, 2, out_a, reused);
        layers::optics::plain_rt(next, 30, 0, 70, 2, out_b, fresh);
        // Without this a change with no effect on the result would pass even if the workspace had
        // served stale values.
        EXPECT_NE(a, before) << c.what;
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << c.what << ", value " << i;
    }
}
