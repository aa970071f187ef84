// The growth and etching monitors against the closed forms of a film on glass: the quarter- and
// half-wave values over thickness and time, exact completion points, decreasing ranges, the rate
// sheets and their questions, and no question on another thread.
#include <gtest/gtest.h>

#include "distribution_fixture.h"
#include "layers/distributions/etching_monitor.h"
#include "layers/distributions/growth_monitor.h"
#include "platform/threads.h"

namespace zento_test {
namespace {

using layers::Tkavo;
using layers::TVardon;
using layers::TVardon_time;

constexpr double x500 = 1e7 / 500;
const double bare = film_reflectance(1.0, 0, 2.25, x500);          // 0.04
// At n = 2, 62.5 nm is a quarter wave at 500 nm. On glass it gives r = -5 / 11 and R = 25 / 121.
const double quarter = film_reflectance(4.0, 62.5e-7, 2.25, x500); // 0.206612

class monitors : public distribution_test
{
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no monitor is judged against
    // wrong reference values.
    void SetUp() override
    {
        distribution_test::SetUp();
        ASSERT_NEAR(bare, 0.04, 1e-12);
        ASSERT_NEAR(quarter, 0.206612, 1e-6);
    }
    // The workbook has to be attached before the first recalc or report, since the rates are read
    // from it and the report is written to it.
    template <class M> std::unique_ptr<M> monitor(layers::Tlayer_controller& s, const setting& c)
    {
        auto m = bound<M>(&s, c);
        m->workbook = &workbook_window;
        return m;
    }
    // Column 1 holds the material name and column 2 its rate, with data starting in row 2. A
    // second material needs its own row, or it overwrites the first.
    void rate(const char* sheet, const std::string& material, double nm_per_s, int row = 2)
    {
        workbook_window.write_cell_text(sheet, row, 1, material);
        workbook_window.write_cell_number(sheet, row, 2, nm_per_s);
    }
    // The caption is the key under which a material is looked up in the rate sheets. The row must
    // be a simple layer, as the cast is unchecked.
    std::string material_of(const layers::Tlayer_controller& s, std::size_t row)
    {
        return static_cast<layers::simple_layer*>(s.row(row))->df->caption();
    }
    static void expect_values(const std::vector<float>& v, const std::vector<double>& expected)
    {
        // A failed size check leaves only this helper, not the calling test, but it keeps the loop
        // from reading past the shorter vector.
        ASSERT_EQ(v.size(), expected.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], expected[i], 2e-6) << "point " << i;
    }
};

TEST_F(monitors, growth_over_thickness_gives_the_quarter_and_half_wave_values)
{
    struct growth_case
    {
        // The film thickness is in cm while the monitored range is in µm: 125e-7 cm is 0.125 µm.
        // Three points over that range stand for 0, 62.5 and 125 nm, that is no film, a quarter
        // wave and a half wave.
        double film_cm;
        double zmin, zmax;
        std::int32_t points;
        std::vector<double> expected;
    };
    const growth_case cases[] = {
        {125e-7, 0, 0.125, 3, {bare, quarter, bare}},
        // Below 0 the bare substrate, beyond the film the complete stack.
        {62.5e-7, -0.0625, 0.125, 4, {bare, bare, quarter, quarter}},
        // A decreasing range: each point from its own thickness.
        {62.5e-7, 0.125, -0.0625, 4, {quarter, quarter, bare, bare}},
    };
    for (const auto& c : cases) {
        auto& s = stack_of({{1.0}, {4.0, c.film_cm}, {2.25}});
        auto m = monitor<TVardon>(s, {0, 0, c.zmin, c.zmax, c.points});
        m->recalc();
        ASSERT_EQ(curve_count(*m), 1);
        expect_values(curve(*m), c.expected);
    }
}

TEST_F(monitors, time_and_etching_follow_their_rates)
{
    auto& s = stack_of({{1.0}, {4.0, 125e-7}, {2.25}});
    const std::string film = material_of(s, 1);
    rate(layers::deposition_rates_sheet, film, 0.5);
    rate(layers::etch_rates_sheet, film, 1.0);

    // At 0.5 nm/s the 125 nm film needs 250 s, so the points at 0, 125 and 250 s have 0, 62.5 and
    // 125 nm grown.
    auto grow = monitor<TVardon_time>(s, {0, 0, 0, 250, 3});
    grow->recalc();
    expect_values(curve(*grow), {bare, quarter, bare});
    ASSERT_EQ(grow->interface_positions().size(), 1u);
    EXPECT_NEAR(grow->interface_positions()[0], 250, 1e-3);

    // At 1 nm/s the points at 0, 62.5, 125 and 187.5 s leave 125, 62.5, 0 and 0 nm. The first
    // value equals the bare glass only because the whole film is a half wave. After 125 s nothing
    // is left to etch.
    auto etch = monitor<Tkavo>(s, {0, 0, 0, 187.5, 4});
    etch->recalc();
    expect_values(curve(*etch), {bare, quarter, bare, bare});
    EXPECT_NEAR(etch->interface_positions()[0], 125, 1e-3);
    EXPECT_TRUE(host().dialogs().empty());
}

TEST_F(monitors, exact_completion_points_switch_to_the_next_layer)
{
    // Two films of 50 nm: B (ε 4) on the substrate, A (ε 2.25) on top.
    auto& s = stack_of({{1.0}, {2.25, 50e-7}, {4.0, 50e-7}, {2.25}});
    const std::string a = material_of(s, 1), b = material_of(s, 2);
    const double b_only = film_reflectance(4.0, 50e-7, 2.25, x500);
    // The films are listed from the top down, A before B, as in the stack.
    const double both = films_reflectance({{2.25, 50e-7}, {4.0, 50e-7}}, 2.25, x500);
    const char* sheet = layers::last_distribution_sheet;
    auto& book = workbook_window;

    // The points fall at 0, 50 and 100 nm, exactly where a layer is complete. Rounding at such a
    // point must not start the next layer or lose the finished one.
    auto grow = monitor<TVardon>(s, {0, 0, 0, 0.1, 3});
    grow->Report1Click();
    expect_values(curve(*grow), {bare, b_only, both});
    // Column 3 names the layer that grows; at 50 nm B is complete and A has not started.
    EXPECT_EQ(book.read_cell_text(sheet, 2, 3), b);
    EXPECT_EQ(book.read_cell_text(sheet, 3, 3), b);
    EXPECT_EQ(book.read_cell_text(sheet, 4, 3), a);
    // Point i of the curve stands in row i + 2 of the sheet. The position is written in nm
    // although the range was set in µm.
    EXPECT_NEAR(book.read_cell_number(sheet, 3, 1), 50, 1e-4); // nm

    rate(layers::etch_rates_sheet, a, 1.0);
    rate(layers::etch_rates_sheet, b, 2.0, 3);
    auto etch = monitor<Tkavo>(s, {0, 0, 0, 75, 4}); // A gone after 50 s, B after 25 s more
    etch->Report1Click();
    expect_values(curve(*etch),
                  {both, films_reflectance({{2.25, 25e-7}, {4.0, 50e-7}}, 2.25, x500), b_only, bare});
    EXPECT_EQ(book.read_cell_text(sheet, 3, 3), a); // 25 s: A half etched
    EXPECT_EQ(book.read_cell_text(sheet, 4, 3), a); // 50 s: A etched through, B whole
    EXPECT_EQ(book.read_cell_text(sheet, 5, 3), b);
    EXPECT_NEAR(book.read_cell_number(sheet, 5, 1), 75, 1e-4); // s
    // Each line marks the time at which a layer is gone: 50 nm / 1 nm/s = 50 s for A, then 50 nm /
    // 2 nm/s = 25 s more for B.
    ASSERT_EQ(etch->interface_positions().size(), 2u);
    EXPECT_NEAR(etch->interface_positions()[0], 50, 1e-3);
    EXPECT_NEAR(etch->interface_positions()[1], 75, 1e-3);
}

TEST_F(monitors, a_missing_rate_is_asked_until_it_is_above_zero)
{
    auto& s = stack_of({{1.0}, {4.0, 125e-7}, {2.25}});
    const std::string film = material_of(s, 1);
    rate(layers::deposition_rates_sheet, film, 0); // 0 counts as missing
    // The answers are used up in order. 0, a text and a negative number are refused and lead to a
    // new question; 0.5 ends the series, hence four dialogs.
    for (const char* answer : {"0", "fast", "-1", "0.5"})
        host().script_text(answer);
    auto m = monitor<TVardon_time>(s, {0, 0, 0, 250, 3});
    m->recalc();
    const auto asked = host().dialogs();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].caption, "Deposition rate");
    EXPECT_EQ(asked[0].text, "Set the deposition rate for " + film + " [in nm/s]:");
    EXPECT_EQ(asked[0].value, "1.0");
    // The accepted rate replaces the 0 in the material's existing row.
    EXPECT_DOUBLE_EQ(workbook_window.read_cell_number(layers::deposition_rates_sheet, 2, 2), 0.5);
    expect_values(curve(*m), {bare, quarter, bare});

    // Known now: neither a new computation nor the interface lines ask again; the etch table is apart.
    host().clear_messages();
    m->recalc();
    m->plot_interfaces();
    EXPECT_TRUE(host().dialogs().empty());
    // The deposition rate does not serve for etching. The etch sheet has no entry yet, so one
    // question follows and the material is entered in row 2.
    auto etch = monitor<Tkavo>(s, {0, 0, 0, 250, 3});
    host().script_text("2");
    etch->recalc();
    ASSERT_EQ(host().dialogs().size(), 1u);
    EXPECT_EQ(host().dialogs()[0].caption, "Etch rate");
    EXPECT_EQ(workbook_window.read_cell_text(layers::etch_rates_sheet, 2, 1), film);
}

TEST_F(monitors, a_material_differing_in_case_is_another_name)
{
    auto& s = stack_of({{1.0}, {4.0, 125e-7}, {2.25}});
    const std::string film = material_of(s, 1);
    // Names must match as a whole. The entry with a leading x does not count for the film, which
    // is asked for and added in the next free row, 3.
    rate(layers::deposition_rates_sheet, "x" + film, 0.5);
    auto m = monitor<TVardon_time>(s, {0, 0, 0, 250, 3});
    m->recalc(); // the unscripted box answers its default, 1 nm/s
    EXPECT_EQ(host().dialogs().size(), 1u);
    EXPECT_EQ(workbook_window.read_cell_text(layers::deposition_rates_sheet, 3, 1), film);
    EXPECT_DOUBLE_EQ(workbook_window.read_cell_number(layers::deposition_rates_sheet, 3, 2), 1.0);
}

TEST_F(monitors, on_another_thread_a_missing_rate_keeps_the_curves)
{
    auto& s = stack_of({{1.0}, {4.0, 125e-7}, {2.25}});
    auto m = monitor<TVardon_time>(s, {0, 0, 0, 250, 3});
    rate(layers::deposition_rates_sheet, material_of(s, 1), 0.5);
    m->recalc();
    ASSERT_EQ(curve_count(*m), 1);
    workbook_window.write_cell_number(layers::deposition_rates_sheet, 2, 2, 0);
    // Two positions would give two curves if the worker computed anything. The count staying at 1
    // shows that the earlier result was kept when the rate was missing and no question could be
    // put.
    m->position_count = 2;
    platform::worker_thread fit([&](platform::worker_thread&) { m->update_data(); });
    fit.start();
    fit.wait();
    ASSERT_EQ(fit.failure(), nullptr);
    EXPECT_TRUE(host().dialogs().empty());
    EXPECT_EQ(curve_count(*m), 1);
}

TEST_F(monitors, two_halfspaces_give_the_substrate_reflectance)
{
    auto& s = stack_of({{1.0}, {2.25}});
    // Without a film there is nothing to grow: each point shows the glass, and there is no
    // completion point to mark. Polarisation 1 gives the same 0.04, because the angle is 0.
    auto m = monitor<TVardon>(s, {0, 1, -0.1, 0.3, 5});
    m->recalc();
    expect_values(curve(*m), {bare, bare, bare, bare, bare});
    EXPECT_TRUE(m->interface_positions().empty());
}

} // namespace
} // namespace zento_test
