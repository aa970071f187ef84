/*
 * Checks the data behind a complex field: pairs of real and imaginary values on an evenly spaced
 * grid from xmin to xmax, whose positions are read in a spectral unit chosen by the caller.
 * Lookups take a wavenumber, convert it to that unit and interpolate between the neighbouring
 * points. The tests build fields with a linear ramp, where the expected value follows directly
 * from the position in the grid. Others fix the behaviour at the borders, for faulty grids, when
 * the number of points changes, and for conversions in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/complex_field/complex_field_data.h"
#include "support/numeric_compare.h"

namespace {

using framework::complex_field_data;
namespace su = framework::spectral_units;

/// A field over xmin .. xmax with re = 1, 2, 3, ... and im = -10 re.
complex_field_data ramp(float xmin, float xmax, int n)
{
    complex_field_data d;
    d.xmin = xmin;
    d.xmax = xmax;
    // The count must be set first, since it sizes the two value arrays that the loop writes to.
    d.change_no_points(n);
    for (int i = 0; i < n; ++i) {
        d.re_values()[i] = static_cast<float>(i + 1);
        d.im_values()[i] = -10.0f * static_cast<float>(i + 1);
    }
    return d;
}

TEST(complex_field_data, new_field_is_one_everywhere)
{
    const complex_field_data d;
    EXPECT_EQ(d.no_points(), 20);
    EXPECT_EQ(d.xmin, 0.0f);
    EXPECT_EQ(d.xmax, 1.0f);
    EXPECT_EQ(d.formats, framework::complex_column_formats{});
    for (float w : {-100.0f, 0.0f, 0.37f, 1.0f, 5.0f}) {
        // The imaginary part starts at 7 so that the check for 0 proves it was written.
        float re = 0, im = 7;
        d.interpol(su::none, re, im, w);
        EXPECT_EQ(re, 1.0f) << w;
        EXPECT_EQ(im, 0.0f) << w;
    }
}

// One lookup on a ramp. The limits are in the unit of the row, while the position asked for is a
// wavenumber in 1/cm.
struct lookup_case
{
    const char* what;
    framework::spectral_unit unit;
    float xmin, xmax;
    int n;
    float wavenumber;
    float expected_re; // the ramp's value: 1 at point 0, 1 more per point
};

// Ten points, re = 1 .. 10: grid points, between them, before and beyond the grid, in every unit.
const lookup_case lookup_cases[] = {
    {"grid point 4", su::wavenumber, 0, 9, 10, 4.0f, 5.0f},
    {"half way 4..5", su::wavenumber, 0, 9, 10, 4.5f, 5.5f},
    {"last point", su::wavenumber, 0, 9, 10, 9.0f, 10.0f},
    {"beyond the last point", su::wavenumber, 0, 9, 10, 12.0f, 10.0f},
    {"far beyond", su::wavenumber, 0, 9, 10, 3e38f, 10.0f},
    {"half a step before: first interval extrapolated", su::wavenumber, 0, 9, 10, -0.5f, 0.5f},
    {"a step and a half before: first value", su::wavenumber, 0, 9, 10, -1.5f, 1.0f},
    {"three before", su::wavenumber, 0, 9, 10, -3.0f, 1.0f},
    {"far before", su::wavenumber, 0, 9, 10, -3e38f, 1.0f},
    {"descending grid", su::wavenumber, 5000, 1000, 5, 4000.0f, 2.0f},
    {"descending: half a step before the first point", su::wavenumber, 5000, 1000, 5, 5500.0f, 0.5f},
    {"descending: beyond the last point", su::wavenumber, 5000, 1000, 5, 500.0f, 5.0f},
    {"no unit", su::none, 0, 9, 10, 2.25f, 3.25f},
    {"nm on a point", su::nanometre, 400, 900, 6, 20000.0f, 2.0f},
    {"nm between", su::nanometre, 400, 900, 6, 1e7f / 450.0f, 1.5f},
    {"eV on a point", su::electronvolt, 0, 2, 5, 8065.452f, 3.0f},
    {"eV between", su::electronvolt, 0, 2, 5, 8065.452f * 1.25f, 3.5f},
    {"micron on a point", su::micron, 1, 3, 5, 4000.0f, 4.0f},
    {"micron beyond", su::micron, 1, 3, 5, 1000.0f, 5.0f},
    {"THz on a point", su::terahertz, 0, 200, 5, 100.0f / 0.02997925f, 3.0f},
};

TEST(complex_field_data, interpol_table)
{
    // The wavenumber is converted before the lookup. 20000 1/cm is 1e7 / 20000 = 500 nm, which is
    // point 1 of a grid from 400 to 900 in steps of 100, so the ramp gives 2. Likewise 4000 1/cm
    // is 10000 / 4000 = 2.5 micron, point 3 of 1 to 3 in steps of 0.5, which gives 4. On the
    // descending grid 5500 lies at (5500 - 5000) / -1000 = -0.5 steps and gives 0.5.
    for (const auto& c : lookup_cases) {
        const auto d = ramp(c.xmin, c.xmax, c.n);
        float re = 0, im = 0;
        d.interpol(c.unit, re, im, c.wavenumber);
        EXPECT_NEAR(re, c.expected_re, 2e-4) << c.what;
        // The imaginary part is ten times as large, and so is its tolerance.
        EXPECT_NEAR(im, -10.0f * c.expected_re, 2e-3) << c.what;
    }
}

TEST(complex_field_data, interpol_gives_the_stored_values_at_grid_points)
{
    // Irregular values on a grid of integral positions: each grid point returns its pair bit for bit,
    // and the midpoints the exact mean of their neighbours (all representable).
    complex_field_data d;
    d.xmin = 0;
    d.xmax = 7;
    d.change_no_points(8);
    const float re[] = {3.25f, -1.5f, 1e6f, 0.125f, -7.0f, 2.0f, 0.0f, 40000.5f};
    for (int i = 0; i < 8; ++i) {
        d.re_values()[i] = re[i];
        // Dividing by 4 changes only the binary exponent, so the imaginary values are exact as
        // well.
        d.im_values()[i] = -re[i] / 4;
    }
    for (int i = 0; i < 8; ++i) {
        float r = 0, m = 0;
        d.interpol(su::wavenumber, r, m, static_cast<float>(i));
        EXPECT_EQ(r, re[i]) << i;
        EXPECT_EQ(m, -re[i] / 4) << i;
        // The last point has no right neighbour, so there is no midpoint to test and re[i + 1]
        // would lie outside the array.
        if (i == 7) break;
        d.interpol(su::wavenumber, r, m, i + 0.5f);
        EXPECT_EQ(r, (static_cast<double>(re[i]) + re[i + 1]) / 2) << i;
    }
}

TEST(complex_field_data, faults_of_the_grid_are_computation_errors)
{
    // With equal limits the step between points is zero, and no position can be turned into an
    // index. This must surface as an error even for x = 3, which is on the grid.
    auto flat = ramp(3, 3, 5);
    float re = 0, im = 0;
    EXPECT_THROW(flat.interpol(su::wavenumber, re, im, 3.0f), platform::computation_error);
    EXPECT_THROW(flat.interpol(su::wavenumber, re, im, 4.0f), platform::computation_error);

    auto empty = ramp(0, 1, 2);
    empty.change_no_points(0);
    EXPECT_THROW(empty.interpol(su::wavenumber, re, im, 0.5f), platform::computation_error);

    const auto nm = ramp(400, 900, 6);
    // A wavenumber of 0 would be 1e7 / 0 nm, so the fault arises in the conversion, before the
    // grid is looked at.
    EXPECT_THROW(nm.interpol(su::nanometre, re, im, 0.0f), platform::computation_error);
    EXPECT_THROW(nm.interpol(su::nanometre, re, im, NAN), platform::computation_error);

    // A single point leaves n - 1 = 0 intervals to divide the range by, so not even the position
    // of point 0 is defined.
    const auto one = ramp(0, 1, 1);
    EXPECT_THROW((void)one.xval(0), platform::computation_error);
    // A bad index is a different kind of error from a bad grid: valid indices here are 0 to 5.
    EXPECT_THROW((void)nm.xval(6), std::out_of_range);
    EXPECT_THROW((void)nm.real_val(-1), std::out_of_range);
}

TEST(complex_field_data, change_no_points_keeps_values_at_their_indices)
{
    // Growing keeps the old pairs and fills the new places with 0, not with the 1 of a new field;
    // shrinking cuts off the end.
    auto d = ramp(0, 1, 4);
    d.change_no_points(6);
    EXPECT_TRUE(zento_test::values_near(d.re_values(), std::vector<float>{1, 2, 3, 4, 0, 0}, 0));
    EXPECT_TRUE(zento_test::values_near(d.im_values(), std::vector<float>{-10, -20, -30, -40, 0, 0}, 0));
    d.change_no_points(2);
    EXPECT_TRUE(zento_test::values_near(d.re_values(), std::vector<float>{1, 2}, 0));
    EXPECT_EQ(d.im_values().size(), 2u);
    EXPECT_THROW(d.change_no_points(-1), std::invalid_argument);
}

TEST(complex_field_data, rewriting_values_keeps_the_storage)
{
    auto d = ramp(0, 1, 100);
    // These addresses must survive both writing the values and setting the count to what it
    // already is, so that code holding a pointer or span across such calls keeps working.
    const float* re = d.re_values().data();
    const float* im = d.im_values().data();
    for (auto& v : d.re_values())
        v = 2;
    d.change_no_points(100);
    EXPECT_EQ(d.re_values().data(), re);
    EXPECT_EQ(d.im_values().data(), im);
}

TEST(complex_field_data, grid_positions_and_wavenumbers)
{
    // Point to wavenumber uses rounder constants than the lookups: 8065 per eV and 0.02998 for
    // THz, against 8065.452 and 0.02997925. EXPECT_FLOAT_EQ tells them apart, so merging the two
    // sets would fail either here or in the tests of the other direction.
    struct
    {
        framework::spectral_unit unit;
        float xmin, xmax;
        int n, i;
        float x, wavenumber;
    } const cases[] = {
        {su::wavenumber, 1000, 5000, 20, 1, 1000 + 4000.0f / 19, 1000 + 4000.0f / 19},
        {su::nanometre, 400, 900, 6, 1, 500, 20000},
        {su::electronvolt, 0, 2, 5, 2, 1, 8065},
        {su::micron, 1, 3, 5, 3, 2.5, 4000},
        {su::terahertz, 0, 200, 5, 2, 100, 100 / 0.02998f},
        {su::none, 5000, 1000, 20, 19, 1000, 1000},
    };
    for (const auto& c : cases) {
        const auto d = ramp(c.xmin, c.xmax, c.n);
        EXPECT_FLOAT_EQ(d.xval(c.i), c.x) << int(c.unit);
        EXPECT_FLOAT_EQ(d.wavenumber_from_point(c.unit, c.i), c.wavenumber) << int(c.unit);
    }
}

TEST(complex_field_data, x_from_wavenumber_uses_the_field_constants)
{
    // The opposite direction, from a wavenumber to a grid position, needs no field. For 20000 1/cm
    // it gives 1e7 / 20000 = 500 nm, 10000 / 20000 = 0.5 micron and 20000 · 0.02997925 = 599.585
    // THz.
    struct
    {
        framework::spectral_unit unit;
        float x;
    } const cases[] = {
        {su::wavenumber, 20000}, {su::nanometre, 500},     {su::electronvolt, 20000 / 8065.452f},
        {su::micron, 0.5},       {su::terahertz, 599.585}, {su::none, 20000}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(complex_field_data::x_from_wavenumber(c.unit, 20000), c.x) << int(c.unit);
    }
}

} // namespace
