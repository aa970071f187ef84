// The per-point work of a recalculation and of a repaint allocates nothing: formula evaluation, the
// complex arithmetic and the curve of a diagram. Counted through the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/complex/complex_matrices.h"
#include "framework/complex/complex_parts.h"
#include "framework/complex/dcomplex.h"
#include "framework/complex/vector3.h"
#include "framework/complex_field/complex_field_data.h"
#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_tree.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_record_helpers.h"
#include "framework/spectrum/spectral_lookups.h"
#include "framework/text/spectral_units.h"
#include "framework/xy_table/xy_table.h"
#include "platform/canvas.h"

#include "support/allocation_counter.h"

namespace {

using zento_test::allocations_of;

// Both trees are compiled before the counting starts, so a count above zero can come only from the
// evaluation calls inside the loop.
TEST(HotPathAllocation, FormulaEvaluationAllocatesNothing)
{
    framework::formula_tree tree =
        framework::parse_formula("SIN(X)^2+ABS(Y-Z)/(1+X)*EXP(-X/1E3)+SQRT(REA*IMA)");
    ASSERT_FALSE(tree.empty());
    framework::formula_tree constants = framework::parse_formula("C1+C2*X+LOG(X+1)");
    ASSERT_FALSE(constants.empty());
    // The counter sees what allocates: compiling does.
    EXPECT_GT(allocations_of([] { (void)framework::parse_formula("X+1"); }), 0);
    long double sum = 0;
    const long count = allocations_of([&] {
        for (int i = 0; i < 1000; ++i) {
            // The first value runs from 0 to 9.99 in steps of 0.01 while the other four stay
            // fixed, so 1000 different points go through one tree that was compiled once.
            sum += framework::evaluate_formula(tree, i * 0.01L, 2, 1, 3, 4);
            sum += framework::evaluate_formula_with_constants(constants, i, 1, 2, 0, 0, 0, 0);
        }
    });
    EXPECT_EQ(count, 0);
    // A NaN or an infinity from one of the 2000 evaluations stays in the sum, so one check after
    // the loop covers them together.
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(HotPathAllocation, ComplexArithmeticAndConversionsAllocateNothing)
{
    float re = 0, im = 0;
    double dre = 0, dim = 0;
    framework::dcomplex z = framework::dc_make(1, 0.5);
    framework::vector3 v{1, 2, 3};
    framework::cmatrix4 m{};
    // In a 4 by 4 matrix held as 16 elements the indices 0, 5, 10 and 15 are the diagonal. The
    // result is a unit matrix with small second parts, from 0 up to 0.015.
    for (std::size_t k = 0; k < m.size(); ++k)
        m[k] = framework::dc_make(k % 5 == 0 ? 1 : 0, 0.001 * static_cast<double>(k));
    framework::cmatrix2 m2{framework::dc_make(1, 0), framework::dc_make(0, 0.1), framework::dc_make(0, -0.1),
                           framework::dc_make(1, 0)};
    framework::cvector2 q{framework::dc_make(1, 0), framework::dc_make(0, 1)};
    framework::cvector3 c3{framework::dc_make(1, 0), framework::dc_make(0, 1), framework::dc_make(2, 2)};
    float w = 0;
    const long count = allocations_of([&] {
        for (int i = 1; i <= 1000; ++i) {
            framework::complex_mul(1.5f, 0.5f, static_cast<float>(i), 2, re, im);
            // re and im are operands and results of the same call, here and in the next two, so
            // the routines also have to cope with results written over their inputs.
            framework::complex_div(re, im, 3, 4, re, im);
            // A divisor of 0 + 0i takes the division by zero into the count. Its result does not
            // reach the next round, because complex_mul starts again from constants and i. Nor
            // does it reach w, so the finite check below says nothing about it.
            framework::complex_div(re, im, 0, 0, re, im);
            framework::complex_sqrt(-re, im, re, im);
            framework::complex_div_double(1, 2, i, 1, dre, dim);
            framework::complex_sqrt_double(dre, -dim, dre, dim);
            // z is carried from round to round. The divisor i + 1i is never zero, and the real
            // part of the exponent ends at 0.001 * 1000 = 1, so the added term is at most e in
            // size.
            z = framework::dc_add(framework::dc_sqrt(framework::dc_div(z, framework::dc_make(i, 1))),
                                  framework::dc_exp(framework::dc_make(0.001 * i, 1)));
            // v starts as (1, 2, 3), which has a length to scale; from the second round on it
            // already has the length 2.
            framework::v3_set_length(v, 2);
            const framework::cmatrix4 product = framework::cm4_mul(m, m);
            const framework::cmatrix2 product2 = framework::cm2_mul(m2, m2);
            q = framework::cm2_apply(product2, framework::cvector2{product[0], product[5]});
            framework::cv3_normalize(c3);
            // i starts at 1, so the converted values run from 401 to 1400 here and from 1 to 1000
            // in the next call, and neither conversion is given a zero.
            w += framework::to_wavenumber(1, static_cast<float>(400 + i));
            w += framework::to_wavenumber_safe(3, static_cast<float>(i));
        }
    });
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(std::isfinite(w));
}

TEST(HotPathAllocation, InterpolationAllocatesNothing)
{
    std::vector<float> ys(1000);
    for (std::size_t i = 0; i < ys.size(); ++i)
        ys[i] = static_cast<float>(i) * 0.5f;
    const framework::grid_view grid{400, 800, ys};
    // No points are added to the table and the field below is left as constructed, so the lookups
    // in these two count the cases without data.
    framework::xy_table table;
    table.sort();
    const framework::complex_field_data field;
    float sum = 0, re = 0, im = 0;
    const long count = allocations_of([&] {
        for (int i = 0; i < 1000; ++i) {
            // The last argument is a wavenumber although the grid is in nanometres: 12500/cm is
            // 800 nm and the final 22490/cm is about 445 nm, so the lookups stay inside the grid
            // from 400 to 800.
            sum += framework::interpol(grid, framework::spectral_units::nanometre, 12500.0f + 10 * i);
            sum += table.interpol_x(-1 + 0.002f * static_cast<float>(i));
            field.interpol(framework::spectral_units::wavenumber, re, im, 0.001f * static_cast<float>(i));
            sum += re + im;
        }
    });
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(std::isfinite(sum));
}

/// A drawing surface that keeps nothing, so that only the plot engine's own allocations count.
class null_canvas : public platform::canvas
{
  public:
    void polyline(const std::vector<platform::point>&) override {}
    void polygon(const std::vector<platform::point>&) override {}
    void rectangle(const platform::rect&) override {}
    void ellipse(const platform::rect&) override {}
    void fill_rect(const platform::rect&, platform::color) override {}
    void invert_rect(const platform::rect&) override {}
    void text_out(int, int, std::string_view) override {}
    platform::size text_extent(std::string_view text) override
    {
        // The size depends on the number of characters alone: a text of five is 30 wide and 10
        // high. The layout of the frame is therefore the same for the short and the long curve.
        return {static_cast<int>(text.size()) * 6, 10};
    }
    // The same 2970 by 2100 are passed to set_drawing_device in the curve test; the two should be
    // changed together.
    platform::size device_size() const override { return {2970, 2100}; }
    platform::size resolution() const override { return {254, 254}; }

  protected:
    void draw_line(platform::point, platform::point) override { ++lines; }

  public:
    // Shows that something was drawn. Without this check two diagrams that drew nothing would also
    // allocate alike and the comparison would pass.
    long lines = 0;
};

/// The sample diagram with limits 0 to 1 on both axes.
framework::plot_parameters record(std::int16_t line_mode)
{
    // Only the maxima are set below, so the lower limits of 0 rest on what sample_record gives.
    framework::plot_parameters p = plot_test::sample_record();
    p.line_mode = line_mode;
    p.x.maximum = 1;
    p.y.maximum = 1;
    return p;
}

/// A diagram of 10 points and one of 1000 (a sine that leaves the box at both ends) allocate alike:
/// the frame and its texts may allocate, the points may not.
TEST(HotPathAllocation, CurveDrawingAllocatesNothingPerPoint)
{
    struct mode_case
    {
        std::int16_t line_mode;
        bool equidistant;
    };
    for (const mode_case m : {mode_case{1, true}, mode_case{1, false}, mode_case{3, true},
                              mode_case{9, false}, mode_case{12, true}}) {
        SCOPED_TRACE(testing::Message() << "line mode " << m.line_mode << " equidistant " << m.equidistant);
        // Builds the curve, sets up the device and returns the allocations of the plot_2d call
        // alone; the vectors are filled before the counting starts. n must be at least 2, because
        // the x values divide by n - 1.
        auto curve_allocations = [&](int n) {
            std::vector<float> xs(static_cast<std::size_t>(n)), ys(xs.size());
            for (int i = 0; i < n; ++i) {
                xs[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(n - 1);
                // The values reach from -0.2 to 1.2 and so cross both limits of the y axis. With n
                // = 10, point 1 has sin 2 = 0.909 and y = 1.14, point 2 has sin 4 = -0.757 and y =
                // -0.03.
                ys[static_cast<std::size_t>(i)] = 0.5f + 0.7f * std::sin(static_cast<float>(i) * 20.0f / n);
            }
            framework::reset_drawing_state();
            null_canvas c;
            framework::set_drawing_device(&c, &c, 0, 0, 2970, 2100);
            framework::plot_parameters p = record(m.line_mode);
            const long count = allocations_of([&] { framework::plot_2d(xs, ys, m.equidistant, 0, 1, n, p); });
            EXPECT_GT(c.lines, 0);
            // The drawing state was given the address of c, which is destroyed when the lambda
            // returns, so the state has to be reset first.
            framework::reset_drawing_state();
            return count;
        };
        // The fixed cost of frame and texts cancels out in the comparison. A single allocation per
        // point, or a buffer that grows with the curve, would make the longer diagram count more.
        EXPECT_EQ(curve_allocations(1000), curve_allocations(10));
    }
}

} // namespace
