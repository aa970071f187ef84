// The downhill simplex: rankings, the limits of evaluate_vertex, the stop reasons, the rebuild counter
// and a known minimum through the thread.
#include <gtest/gtest.h>

#include <cmath>

#include "application/fit_thread/fit_routine.h"
#include "application/fit_thread/fit_host_double.h"
#include "application/headless_test.h"

namespace {

using application::fit_routine;

// With best deviation b and worst w, the expected spreads follow 2 * (w - b) / (|w| + |b|): 2 and
// 5 give 6/7, and -1 and 1 give 2 * 2 / 2 = 2, where a signed sum would divide by zero.
TEST(simplex_ranking, best_worst_next_worst_and_spread)
{
    struct row
    {
        std::vector<float> d; ///< deviations of vertices 1..
        // Numbered from 1. Worst and next worst stay different vertices even when all deviations
        // are equal, but the next worst may then be the best one, as it must be with two vertices.
        std::int32_t best, worst, next_worst;
        float spread;
    };
    const row rows[] = {
        {{3, 1, 2}, 2, 1, 3, 1.0f},
        {{1, 1, 1}, 1, 2, 1, 0.0f},          // ties: the first vertex stays best
        {{0, 0, 0}, 1, 2, 1, 0.0f},          // both zero: no spread
        {{2, 5, 5}, 1, 2, 3, 6.0f / 7.0f},   // an equal worst does not replace the worst
        {{5, 2, 5, 1}, 4, 1, 3, 8.0f / 6.0f},
        {{-1, 1}, 1, 2, 1, 2.0f},
    };
    for (const row& r : rows) {
        // Slot 0 is a filler because vertices count from 1; the count passed to rank_vertices
        // leaves it out.
        std::vector<float> d{0};
        d.insert(d.end(), r.d.begin(), r.d.end());
        const auto k = application::rank_vertices(d.data(), std::int32_t(r.d.size()));
        EXPECT_EQ(k.best, r.best) << ::testing::PrintToString(r.d);
        EXPECT_EQ(k.worst, r.worst) << ::testing::PrintToString(r.d);
        EXPECT_EQ(k.next_worst, r.next_worst) << ::testing::PrintToString(r.d);
        EXPECT_FLOAT_EQ(k.spread, r.spread) << ::testing::PrintToString(r.d);
    }
}

TEST(simplex_stop, reasons_and_their_conditions)
{
    using application::final_stop_reason;
    EXPECT_STREQ(final_stop_reason(true, false, false, false), "User");
    EXPECT_STREQ(final_stop_reason(false, true, false, false), "ZENTO");
    // With two flags set, the third wins over the first here, and the fourth wins over the third
    // in the next line.
    EXPECT_STREQ(final_stop_reason(true, false, true, false), "Timeout");
    EXPECT_STREQ(final_stop_reason(false, false, true, true), "Deviation");
    EXPECT_STREQ(final_stop_reason(false, false, false, false), "");
    struct timing
    {
        float limit, seconds;
        bool out;
    };
    // The comparison is strict, so 10 seconds at a limit of 10 do not time out. Limits of 0 and
    // 0.001 switch the timeout off even after 1e6 seconds, while 0.002 already counts.
    for (const timing& t : {timing{0.001f, 1e6f, false}, timing{0.0f, 1e6f, false}, timing{0.002f, 0.003f, true},
                            timing{10, 10, false}, timing{10, 10.5f, true}})
        EXPECT_EQ(application::fit_timed_out(t.limit, t.seconds), t.out) << t.limit << " " << t.seconds;
    EXPECT_FALSE(application::fit_below_target(0.0f, 0.0f)); // a target of 0 never stops
    EXPECT_FALSE(application::fit_below_target(1e-30f, 0.0f));
    EXPECT_TRUE(application::fit_below_target(0.5f, 1.0f));
}

// Gives each test its own model double and status, so counters and recorded reasons start afresh.
class simplex : public zento_test::headless_test
{
  protected:
    zento_test::fit_host_double model;
    application::fit_status status;
};

TEST_F(simplex, evaluate_vertex_sends_the_limited_copy_and_keeps_the_vertex)
{
    struct row
    {
        // The limits, the model's value before the call, the vertex coordinate and the value that
        // must reach the model.
        float low, high, before, coordinate, sent;
    };
    // Limits apply when low is below high. Equal limits count as none, so with 3 and 3 the value 3
    // is not sent; the negative -0.1 then falls back to the earlier 0.7, whereas 0 itself is
    // accepted.
    const row rows[] = {
        {1, 2, 1.5f, 2.5f, 2.0f},   // above the high limit
        {1, 2, 1.5f, 0.5f, 1.0f},   // below the low limit
        {1, 2, 1.5f, 1.25f, 1.25f}, // inside
        {0, 0, 0.7f, -0.1f, 0.7f},  // no limits, negative: the value is sent again
        {3, 3, 0.7f, -0.1f, 0.7f},
        {0, 0, 0.7f, 0.0f, 0.0f},
        {0, 0, 0.7f, 0.3f, 0.3f},
    };
    for (const row& r : rows) {
        // A new double for each row keeps this row's master at index 0.
        zento_test::fit_host_double m;
        auto& p = m.add_master(r.before, r.low, r.high);
        fit_routine f(m, status);
        ASSERT_TRUE(f.prepare_simplex());
        // The preparation evaluates the start vertices and can leave a perturbed value behind, so
        // the value is put back; the rows that fall back to it depend on this.
        p.value = r.before;
        fit_routine::vertex v{};
        v[1] = r.coordinate;
        // The preparation sends values too, so the flag is cleared to show the sending of this one
        // call.
        m.masters[0]->changed = 0;
        f.evaluate_vertex(v);
        EXPECT_EQ(m.sent(0), r.sent) << r.low << " " << r.high << " " << r.coordinate;
        EXPECT_EQ(p.value, r.sent);
        EXPECT_EQ(m.masters[0]->changed, 1); // sent, also when unchanged
        // The limit acts on the sent copy: a coordinate of 2.5 goes out as 2.0 but stays 2.5 in
        // the vertex.
        EXPECT_EQ(v[1], r.coordinate);
    }
}

TEST_F(simplex, the_start_simplex_puts_master_parameters_first_and_never_perturbs_zero)
{
    model.add_master(0.0f);
    model.add_parameter(2.0f).variation = framework::variation_modes::frozen;
    model.add_parameter(3.0f).variation = framework::variation_modes::grid_20;
    model.add_parameter(5.0f).variation = framework::variation_modes::formula;
    model.add_master(4.0f);
    fit_routine f(model, status);
    ASSERT_TRUE(f.prepare_simplex());
    EXPECT_EQ(f.dimension, 3);
    // Positions count from 1: the masters 1 and 5 come first, then the grid parameter 3. The
    // frozen 2 and the formula parameter 4 are left out.
    EXPECT_EQ(f.lookup, (std::vector<std::int32_t>{1, 5, 3}));
    EXPECT_EQ(f.vertex_count, 4);
    // One model update for each of the dimension + 1 vertices.
    EXPECT_EQ(model.updates.load(), 4);
    // Vertex 1 is the start point, and vertex j + 1 has coordinate j multiplied by 1.01. The first
    // coordinate is 0 and stays 0, so vertex 2 equals vertex 1.
    const float expected[4][3] = {{0, 4, 3}, {0, 4, 3}, {0, 4 * 1.01f, 3}, {0, 4, 3 * 1.01f}};
    for (std::int32_t j = 1; j <= 4; ++j)
        for (std::int32_t i = 1; i <= 3; ++i)
            EXPECT_EQ(f.vertex_at(j)[std::size_t(i)], expected[j - 1][i - 1]) << j << " " << i;
}

TEST_F(simplex, no_eligible_parameter_or_too_many_fail_the_preparation)
{
    fit_routine none(model, status);
    EXPECT_FALSE(none.prepare_simplex());
    model.add_parameter(1).variation = framework::variation_modes::frozen;
    fit_routine frozen(model, status);
    EXPECT_FALSE(frozen.prepare_simplex());
    // The frozen parameter from above does not count towards the limit, so exactly
    // max_fit_dimension eligible ones still pass and one more fails.
    for (int k = 0; k < application::max_fit_dimension; ++k)
        model.add_parameter(1);
    fit_routine enough(model, status);
    EXPECT_TRUE(enough.prepare_simplex());
    model.add_parameter(1);
    fit_routine too_many(model, status);
    EXPECT_FALSE(too_many.prepare_simplex());
}

TEST_F(simplex, a_failed_evaluation_counts_as_1e30_with_one_message)
{
    model.add_master(1.0f);
    // One master makes two vertices, so the preparation uses calls 1 and 2 and the three
    // evaluations below use calls 3 to 5.
    int calls = 0;
    model.deviation = [&] {
        ++calls;
        if (calls == 2) return std::numeric_limits<float>::max(); // the spectra list's not valid
        if (calls == 3) return std::numeric_limits<float>::quiet_NaN();
        if (calls >= 4) throw std::runtime_error("failed");
        return 1.0f;
    };
    fit_routine f(model, status);
    // The preparation succeeds although its second vertex fails; the failure is kept as that
    // vertex's deviation.
    ASSERT_TRUE(f.prepare_simplex());
    EXPECT_EQ(f.deviation_at(1), 1.0f);
    EXPECT_EQ(f.deviation_at(2), application::failed_deviation);
    fit_routine::vertex v{};
    EXPECT_EQ(f.evaluate_vertex(v), application::failed_deviation);
    EXPECT_EQ(f.evaluate_vertex(v), application::failed_deviation);
    EXPECT_EQ(f.evaluate_vertex(v), application::failed_deviation);
    host().process_messages();
    // Four evaluations failed, by a huge value, a NaN and two exceptions, yet one message appears.
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>{application::fit_computation_error_text}));
}

/// Runs a fit on the thread and serves its display steps until it has ended.
void run_fit(fit_routine& f, application::fit_status& status, zento_test::headless_test& t)
{
    // Reset for every run, since a caller may reuse the status: the 5 left by one run would
    // otherwise beat the 7 that the next one reaches.
    status.best_deviation = 1e30f;
    ASSERT_TRUE(f.prepare_simplex());
    // Set before the start. Set afterwards, it could overwrite the end of a quick fit, and the
    // wait below would never see it.
    status.fitting = true;
    f.start();
    ASSERT_TRUE(t.wait_for([&] { return !status.fitting.load(); }));
    f.wait();
}

TEST_F(simplex, stalled_steps_rebuild_twice_and_end_when_the_best_did_not_improve)
{
    // Every vertex of a build has the same deviation (no move); the table gives each build's value.
    struct row
    {
        std::vector<float> per_build; ///< the last value holds for every later build
        std::int32_t iterations, builds;
    };
    const row rows[] = {
        {{5}, 3, 3},             // build, rebuild, rebuild, no improvement since: "ZENTO"
        {{10, 9, 8, 7}, 6, 5},   // improved at the third stall: the counter starts again
    };
    for (const row& r : rows) {
        zento_test::fit_host_double m;
        m.add_master(1.0f);
        m.add_master(2.0f);
        m.deviation = [&] {
            // Two masters make three vertices, so updates 1 to 3 belong to build 0, 4 to 6 to
            // build 1, and so on. The update is already counted when the deviation is asked for.
            const long build = (m.updates.load() - 1) / 3;
            return r.per_build[std::min<std::size_t>(std::size_t(build), r.per_build.size() - 1)];
        };
        fit_routine f(m, status);
        run_fit(f, status, *this);
        EXPECT_EQ(f.iterations, r.iterations);
        // The second row has 5 builds of 3 updates and the final one, 16 in all.
        EXPECT_EQ(m.updates.load(), 3 * r.builds + 1); // and the best vertex sent at the end
        EXPECT_EQ(m.reasons, (std::vector<std::string>{"ZENTO"}));
        EXPECT_EQ(status.best_deviation.load(), r.per_build.back());
    }
}

TEST_F(simplex, rosenbrock_from_minus_1_2_and_1_ends_at_its_minimum_with_zento)
{
    model.add_master(-1.2f, -5, 5);
    model.add_master(1.0f, -5, 5);
    model.deviation = [&] {
        // Reads the values that reached the model, after the limits, not the simplex coordinates.
        const double x = model.sent(0), y = model.sent(1);
        return float((1 - x) * (1 - x) + 100 * (y - x * x) * (y - x * x));
    };
    fit_routine f(model, status);
    run_fit(f, status, *this);
    EXPECT_EQ(model.reasons, (std::vector<std::string>{"ZENTO"}));
    EXPECT_NEAR(model.sent(0), 1.0f, 1e-3f);
    // The tolerance is twice that of x because the valley follows y = x * x: at x = 1.001, y is
    // about 1.002.
    EXPECT_NEAR(model.sent(1), 1.0f, 2e-3f);
    EXPECT_LT(status.best_deviation.load(), 1e-6f);
    EXPECT_EQ(model.last, status.best_deviation.load()); // the model is left at the best point found
    EXPECT_GT(model.plots, 0);
    EXPECT_EQ(f.failure(), nullptr);
}

} // namespace
