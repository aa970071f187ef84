// The natural cubic spline and the spline field: the curve through its knots with zero curvature at
// both ends, the knots shaped with the mouse, and the refusals that keep 3 to 200 knots at distinct x.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/objects/object_fixture.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/plot_2d.h"
#include "materials/spline/natural_spline.h"
#include "materials/spline/spline_field.h"
#include "platform/errors.h"

namespace {

using materials::knot_array;

TEST(natural_spline, passes_through_its_knots_smoothly_with_zero_curvature_at_both_ends)
{
    // The intervals are 0.1, 0.25, 0.15, 0.3 and 0.2 wide, so coefficients worked out as if the
    // knots were evenly spaced would fail the checks below.
    const std::vector<float> x{0, 0.1f, 0.35f, 0.5f, 0.8f, 1};
    const std::vector<float> y{0, 0.4f, -0.2f, 0.7f, 0.1f, 0.3f};
    const auto n = static_cast<std::int32_t>(x.size());
    knot_array b{}, c{}, d{};
    // Starts at a value other than 0, so the assertion shows that the call itself reports success.
    std::int32_t error = 9;
    materials::spline_coefficients(x, y, n, b, c, d, error);
    ASSERT_EQ(error, 0);
    const auto value = [&](float v) { return materials::spline_value(n, x, y, b, c, d, v); };
    for (std::int32_t k = 0; k < n; ++k)
        EXPECT_NEAR(value(x[k]), y[k], 1e-6) << k;
    // On interval k the curve is y[k] + b[k]·t + c[k]·t² + d[k]·t³ with t counted from knot k, and
    // its second derivative is 2c[k] + 6d[k]·t. At the first knot t is 0 and c[0] alone decides;
    // the last knot is the right end of interval n - 2, so t is that interval's full width h.
    EXPECT_EQ(c[0], 0.0f);
    const double h = x[n - 1] - x[n - 2];
    EXPECT_NEAR(2 * c[n - 2] + 6 * d[n - 2] * h, 0, 1e-4) << "second derivative at the last knot";
    // At each inner knot the left polynomial, taken at its right end, must hand over slope and
    // curvature to the next one, whose values at t = 0 are b[k] and 2c[k].
    for (std::int32_t k = 1; k + 1 < n; ++k) {
        const double hk = x[k] - x[k - 1];
        const double slope_left = b[k - 1] + 2 * c[k - 1] * hk + 3 * d[k - 1] * hk * hk;
        const double curvature_left = 2 * c[k - 1] + 6 * d[k - 1] * hk;
        EXPECT_NEAR(slope_left, b[k], 1e-4) << k;
        EXPECT_NEAR(curvature_left, 2 * c[k], 1e-3) << k;
    }
}

TEST(natural_spline, refuses_knots_it_cannot_join_and_keeps_the_coefficients)
{
    const std::vector<float> x{0, 0.5f, 0.5f, 1}, y{0, 1, 2, 0};
    knot_array b{}, c{}, d{};
    // A marker value: a refusal that had already begun to write coefficients would show in b[0].
    b.fill(7);
    std::int32_t error = 0;
    materials::spline_coefficients(x, y, 4, b, c, d, error);
    EXPECT_EQ(error, -3) << "the second interval has no width";
    EXPECT_EQ(b[0], 7.0f);
    // The first two knots, 0 and 0.5, are distinct, so only their number can be the reason for
    // this refusal.
    materials::spline_coefficients(x, y, 2, b, c, d, error);
    EXPECT_EQ(error, materials::spline_knot_count_error);
    // Lower diagonal, main diagonal, upper diagonal and right-hand side of 2·r0 + r1 = 1 and r0 +
    // r1 = 1; s[0] and p[1] lie outside the matrix. The solution 0, 1 replaces the right-hand side
    // in r.
    std::vector<double> s{0, 1}, m{2, 1}, p{1, 0}, r{1, 1};
    // The rows are counted from 1, so 4 to 2 is an empty range and gives error 1.
    materials::solve_tridiagonal(s, m, p, r, 4, 2, error);
    EXPECT_EQ(error, 1);
    // The matrix with rows 0 1 and 1 1 has an inverse; error 2 therefore reports the zero on the
    // diagonal, not a system without a solution.
    std::vector<double> zero{0, 1};
    materials::solve_tridiagonal(s, zero, p, r, 1, 2, error);
    EXPECT_EQ(error, 2);
    // Reuses the arrays of the two refused calls, so the solution comes out right only if those
    // calls left them as they were.
    materials::solve_tridiagonal(s, m, p, r, 1, 2, error);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(2 * r[0] + r[1], 1, 1e-12);
    EXPECT_NEAR(r[0] + r[1], 1, 1e-12);
}

// Drives the field as the mouse would: positions are given in axis units and turned into page
// coordinates, which is what the mouse handlers take.
class spline_field : public zento_test::object_test
{
  protected:
    framework::page_vector page_of(double x, double y) const
    {
        return {framework::axis_to_page(field.plotpara.x, x), framework::axis_to_page(field.plotpara.y, y)};
    }
    // The knot arrays have a fixed size; only the first knot_count() entries are in use and worth
    // comparing.
    std::vector<float> knots_x() const
    {
        return {field.knot_x.begin(), field.knot_x.begin() + field.knot_count()};
    }
    // What a mouse press does depends on the selected mode, so add mode is chosen before each
    // press. A test that wants to delete or move afterwards has to select that mode again.
    void add_at(double x, double y)
    {
        field.AddPoint1Click();
        field.points_mouse_down(page_of(x, y));
    }
    materials::Tspline_field field{&main};
};

TEST_F(spline_field, a_new_field_is_symmetric_through_three_knots)
{
    EXPECT_EQ(field.type_name, "Spline Field");
    ASSERT_EQ(field.knot_count(), 3);
    ASSERT_EQ(field.y_values.size(), 501u);
    EXPECT_EQ(field.knot_x[1], 0.5f);
    EXPECT_GT(field.knot_y[1], 0);
    EXPECT_NEAR(field.y_values[250], field.knot_y[1], 1e-6);
    // The 501 samples cover x from 0 to 1 in steps of 1/500: sample 250 sits on the middle knot,
    // and i and 500 - i are mirror images about it.
    for (std::size_t i = 0; i < 250; ++i)
        EXPECT_NEAR(field.y_values[i], field.y_values[500 - i], 1e-6) << i;
    EXPECT_TRUE(field.MovePoint1->checked);
    EXPECT_TRUE(field.ContinuusUpdate1->checked);
}

TEST_F(spline_field, knots_added_out_of_order_are_sorted_and_the_curve_passes_through_them)
{
    add_at(0.8, 0.2);
    add_at(0.25, 0.6);
    EXPECT_EQ(knots_x(), (std::vector<float>{0, 0.25f, 0.5f, 0.8f, 1}));
    for (std::int32_t k = 0; k < field.knot_count(); ++k) {
        // Sample index of the knot, for example 0.25 · 500 = 125. Rounding matters because a float
        // such as 0.8 is not exact and truncation could land one sample too low.
        const auto i = static_cast<std::size_t>(std::lround(field.knot_x[k] * 500));
        EXPECT_NEAR(field.y_values[i], field.knot_y[k], 1e-3) << k;
    }
    // Outside the knots the samples are 0.
    field.knot_markers.front().x = static_cast<float>(page_of(0.1, 0).x);
    // recalc takes the knots from the markers, so moving the marker is enough. The first knot is
    // now at 0.1, and sample 10, at x = 10/500 = 0.02, lies to its left.
    field.recalc();
    EXPECT_EQ(field.y_values[10], 0.0f);
}

TEST_F(spline_field, a_knot_at_a_taken_position_and_a_201st_knot_are_refused)
{
    // The middle knot is already at x = 0.5; a different y does not make the position free.
    add_at(0.5, 0.9);
    EXPECT_EQ(field.knot_count(), 3);
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::knot_position_taken_text});
    host().clear_messages();
    // Fills up from 3 to 200 knots with k from 0 to 196, x running from 0.001 to about 0.975. It
    // steps over the knot at 0.5 (0.498, then 0.50297), so no position is taken twice and no
    // message may appear.
    for (int k = 0; field.knot_count() < materials::max_spline_knots; ++k)
        add_at(0.001 + 0.00497 * k, 0.1);
    EXPECT_TRUE(message_texts().empty());
    // This x is still free, which leaves the number of knots as the only ground for refusal.
    add_at(0.9999, 0.1);
    EXPECT_EQ(field.knot_count(), 200);
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::too_many_knots_text});
}

TEST_F(spline_field, three_knots_always_remain)
{
    field.DeletePoint1Click();
    EXPECT_TRUE(field.DeletePoint1->checked);
    EXPECT_FALSE(field.MovePoint1->checked);
    field.points_mouse_down(field.knot_markers[1].vec());
    EXPECT_EQ(field.knot_count(), 3);
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::too_few_knots_text});
    // A fourth knot makes deletion possible again; delete mode has to be chosen anew because
    // add_at switched to add mode.
    add_at(0.3, 0.3);
    field.DeletePoint1Click();
    field.points_mouse_down(page_of(0.3, 0.3));
    EXPECT_EQ(knots_x(), (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(spline_field, a_knot_moves_with_the_mouse_but_not_onto_another_knots_x_nor_out_of_the_frame)
{
    field.points_mouse_down(field.knot_markers[1].vec());
    ASSERT_TRUE(field.dragging);
    field.points_mouse_move(page_of(0.6, 0.4));
    EXPECT_NEAR(field.knot_x[1], 0.6f, 1e-6);
    // The move is refused as a whole: the knot neither takes the x of its neighbour nor replaces
    // it, and the count stays at 3.
    field.points_mouse_move(page_of(1.0, 0.4));
    EXPECT_NEAR(field.knot_x[1], 0.6f, 1e-6) << "x of the last knot is taken";
    EXPECT_EQ(field.knot_count(), 3);
    field.points_mouse_up({field.plotpara.x.offset - 20.0, field.plotpara.y.offset + 5.0});
    EXPECT_FALSE(field.dragging);
    EXPECT_NEAR(field.knot_x[1], 0.6f, 1e-6) << "released outside the frame: the last position stays";

    // Continuous update is on in a new field, so this click turns it off.
    field.ContinuusUpdate1Click();
    field.points_mouse_down(field.knot_markers[1].vec());
    field.points_mouse_move(page_of(0.3, 0.2));
    EXPECT_NEAR(field.knot_x[1], 0.6f, 1e-6) << "without continuous update only the release counts";
    field.points_mouse_up(page_of(0.3, 0.2));
    EXPECT_NEAR(field.knot_x[1], 0.3f, 1e-6);
}

TEST_F(spline_field, the_record_round_trips_and_a_damaged_knot_count_is_refused)
{
    framework::read_version = framework::program_version;
    add_at(0.7, 0.3);
    platform::config_stream out;
    field.store_config(out);
    materials::Tspline_field back(&main);
    platform::config_stream in(out.bytes());
    back.load_config(in);
    // Loading must consume exactly what storing wrote, or whatever follows in a larger stream
    // would be read from the wrong place.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(std::vector<float>(back.knot_y.begin(), back.knot_y.begin() + 4),
              std::vector<float>(field.knot_y.begin(), field.knot_y.begin() + 4));
    EXPECT_EQ(back.y_values, field.y_values);

    platform::config_stream base;
    // The qualified call writes the base class part alone, so that the loop can supply the knot
    // part itself.
    field.framework::Tgeneric_y_field::store_config(base);
    // The stored number is the index of the last knot, not the count: 1 would mean 2 knots and 200
    // would mean 201, both just outside the permitted 3 to 200.
    for (const std::int32_t last : {-2, 1, 200, 100000}) {
        SCOPED_TRACE(last);
        platform::config_stream damaged(base.bytes());
        damaged.write_int32(last);
        for (int k = 0; k < 6; ++k)
            damaged.write_float32(0.1f * static_cast<float>(k));
        damaged.seek(0);
        materials::Tspline_field target(&main);
        EXPECT_THROW(target.load_config(damaged), platform::stream_error);
        // A refused record leaves the three knots the field was created with.
        EXPECT_EQ(target.knot_count(), 3);
    }
}

TEST_F(spline_field, delete_all_points_starts_over)
{
    add_at(0.2, 0.2);
    add_at(0.4, 0.2);
    // Selects add mode first, so the check below shows that deleting all points also returns to
    // move mode.
    field.AddPoint1Click();
    field.DeletePoint2Click();
    EXPECT_EQ(knots_x(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_TRUE(field.MovePoint1->checked);
    EXPECT_EQ(field.knot_markers.size(), 3u);
}

} // namespace
