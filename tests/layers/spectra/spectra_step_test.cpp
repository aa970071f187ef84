// The spectra list recalculated on a thread pool: the values and deviations of the one-thread
// recalculation bit for bit for any pool size, its errors in the same order, no allocation that grows
// with the points.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <span>

#include "layers/spectra/spectrum_fixture.h"
#include "layers/spectra/table_material.h"
#include "platform/errors.h"
#include "platform/thread_pool.h"
#include "support/allocation_count.h"

namespace {

using namespace layers::spectrum_types;

class spectra_step : public zento_test::spectrum_test
{
  protected:
    materials::TDielectric_function& table(double n, double k)
    {
        return adopt(zento_test::table_material(n, k), "t" + std::to_string(materials_++));
    }
    /// Incidence medium first; each row a table material.
    layers::Tlayer_controller&
    table_stack(std::initializer_list<std::pair<std::complex<double>, double>> rows)
    {
        auto& s = new_stack();
        std::size_t k = 0;
        for (const auto& [n, d] : rows) {
            const bool edge = k == 0 || k + 1 == rows.size();
            auto& l = append_row<layers::simple_layer>(s, edge ? "Halfspace" : "Simple layer");
            l.df = &table(n.real(), n.imag());
            l.thickness = float(d);
            ++k;
        }
        return s;
    }
    layers::TSpectrum_simulation& add(layers::Tlayer_controller& stack, std::uint8_t type, std::uint8_t pol,
                                      float angle, std::int32_t n)
    {
        auto& s = spectrum_on(stack, type, pol, angle, n);
        measure(s, 400, 6000, {0.1f, 0.3f, 0.2f});
        return s;
    }

    struct result
    {
        std::vector<std::vector<float>> values;
        std::vector<float> deviations;
        std::vector<bool> valid;
        float total;
        std::string error;
    };
    result recalculate(platform::thread_pool* pool)
    {
        for (std::int32_t k = 0; k < list.item_count(); ++k)
            std::fill(list.spectrum(k)->y_values.begin(), list.spectrum(k)->y_values.end(), -1.0f);
        result r;
        platform::pool_scope scope(pool);
        try {
            list.update_data();
        } catch (const platform::computation_error& e) {
            r.error = e.what();
        }
        for (std::int32_t k = 0; k < list.item_count(); ++k) {
            r.values.push_back(list.spectrum(k)->y_values);
            r.deviations.push_back(list.spectrum(k)->spectrum_deviation);
            r.valid.push_back(list.spectrum(k)->deviation_valid);
        }
        r.total = list.deviation();
        return r;
    }
    void expect_same(const result& a, const result& b, const std::string& what)
    {
        ASSERT_EQ(a.values.size(), b.values.size());
        for (std::size_t k = 0; k < a.values.size(); ++k) {
            ASSERT_EQ(a.values[k].size(), b.values[k].size());
            EXPECT_EQ(0, std::memcmp(a.values[k].data(), b.values[k].data(), a.values[k].size() * 4))
                << what << ", spectrum " << k;
            EXPECT_EQ(0, std::memcmp(&a.deviations[k], &b.deviations[k], 4)) << what << ", spectrum " << k;
            EXPECT_EQ(a.valid[k], b.valid[k]) << what << ", spectrum " << k;
        }
        EXPECT_EQ(0, std::memcmp(&a.total, &b.total, 4)) << what;
        EXPECT_EQ(a.error, b.error) << what;
    }
};

TEST_F(spectra_step, any_pool_gives_the_one_thread_recalculation_bit_for_bit)
{
    auto& film = table_stack({{1.0, 0}, {{2.1, 0.02}, 1.2e-5}, {1.6, 3e-6}, {1.5, 0}});
    auto& prism = table_stack({{3.4, 0}, {1.45, 5e-6}, {1.0, 0}});
    auto& rough = stack_of({{"Halfspace", 1}, {"Rough interface"}, {"Halfspace", 2.25f}});
    auto& a = add(film, reflectance, 2, 30, 997);
    a.manipulation_text = "Y*C1-X/1E6";
    a.weight_text = "1+X/1E4";
    a.parameters[0] = 0.9f;
    for (float angle : {20.0f, 40.0f}) {
        a.angle_list->new_item("");
        a.angle_list->entry(a.angle_list->item_count())->angle = angle;
    }
    add(film, transmittance, 0, 0, 64);
    add(film, reflectance, 1, 45, 100); // the stack stands prepared for the front from the one before
    add(rough, reflectance, 1, 10, 50); // rows with per-point state: whole, in its place
    add(prism, atr, 1, 50, 130);
    add(film, absorptance, 2, 160, 77);   // from the back
    add(film, transmittance, 0, 150, 40); // the back again
    add(film, reflectance, 0, 0, 2);      // the front: prepared again
    // The pool splits the plain spectra; the one on the rough interface recalculates whole.
    for (std::int32_t k = 0; k < list.item_count(); ++k) {
        ASSERT_TRUE(list.spectrum(k)->begin_recalc());
        EXPECT_EQ(list.spectrum(k)->points_on_areas(), k != 3) << k;
    }
    const result serial = recalculate(nullptr);
    EXPECT_EQ(serial.error, "");
    for (bool v : serial.valid)
        EXPECT_TRUE(v);
    for (std::int32_t threads : {1, 2, 3, 8}) {
        platform::thread_pool pool(threads);
        for (int step = 0; step < 2; ++step)
            expect_same(serial, recalculate(&pool), std::to_string(threads) + " threads");
    }
}

TEST_F(spectra_step, a_failing_spectrum_fails_as_on_one_thread_and_the_others_recalculate)
{
    auto& good = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    auto& bad = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    add(good, reflectance, 0, 0, 300);
    add(bad, reflectance, 0, 0, 300);
    add(good, transmittance, 0, 0, 300);
    // A table value that is no number: the first point reading it raises the computation error.
    auto& film = dynamic_cast<layers::simple_layer&>(*bad.row(1));
    for (std::size_t i = 10; i < 12; ++i)
        film.df->data.re_values()[i] = std::numeric_limits<float>::infinity();
    const result serial = recalculate(nullptr);
    ASSERT_NE(serial.error, "");
    EXPECT_EQ(serial.valid, (std::vector<bool>{true, false, true}));
    platform::thread_pool pool(4);
    expect_same(serial, recalculate(&pool), "4 threads");
}

TEST_F(spectra_step, the_steps_after_a_failure_or_a_change_of_the_spectra_match_one_thread)
{
    // A pool keeps its cut from step to step while the same spectra come again: each change below
    // comes between two steps on the same pool, and the next steps must match one thread.
    auto& good = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    auto& bad = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    layers::TSpectrum_simulation* s[3] = {&add(good, reflectance, 0, 0, 300),
                                          &add(bad, reflectance, 2, 30, 301),
                                          &add(good, transmittance, 0, 0, 299)};
    const std::span<float> table_values =
        dynamic_cast<layers::simple_layer&>(*bad.row(1)).df->data.re_values();
    const float kept = table_values[10];
    auto& film = dynamic_cast<layers::simple_layer&>(*good.row(1));
    struct change
    {
        const char* what;
        std::function<void()> apply;
        bool fails;
    };
    const change changes[] = {
        {"a table value that is no number",
         [&] { table_values[10] = std::numeric_limits<float>::infinity(); }, true},
        {"the table mended", [&] { table_values[10] = kept; }, false},
        {"more points", [&] { s[1]->set_range(700, framework::spectral_units::wavenumber, 400, 6000); },
         false},
        {"fewer points", [&] { s[0]->set_range(90, framework::spectral_units::wavenumber, 400, 6000); },
         false},
        {"an ATR spectrum", [&] { s[2]->spectrum_type = atr; }, false},
        {"a weight that overflows", [&] { s[0]->weight_text = "1E300*X"; }, true},
        {"the weight mended", [&] { s[0]->weight_text = "1"; }, false},
        // The areas of the ranges are built for the rows' settings: each of these needs them again.
        {"a thicker layer", [&] { film.thickness = 2.5e-5f; }, false},
        {"a layer without coherence", [&] { film.coherent = 0; }, false},
        {"the layer as it was", [&] { film.thickness = 1e-5f, film.coherent = 1; }, false},
        // The spectra after it move up in the list of the pending ones, and back.
        {"the middle spectrum without a stack", [&] { s[1]->layer_stack = nullptr; }, false},
        {"its stack given back", [&] { s[1]->layer_stack = &bad; }, false},
    };
    for (std::int32_t threads : {2, 8}) {
        platform::thread_pool pool(threads);
        recalculate(&pool);
        for (const change& c : changes) {
            c.apply();
            const result serial = recalculate(nullptr);
            EXPECT_EQ(serial.error != "", c.fails) << c.what;
            for (int step = 0; step < 2; ++step)
                expect_same(serial, recalculate(&pool),
                            std::string(c.what) + ", " + std::to_string(threads) + " threads");
        }
        // Back to the start for the next pool.
        s[0]->set_range(300, framework::spectral_units::wavenumber, 400, 6000);
        s[1]->set_range(301, framework::spectral_units::wavenumber, 400, 6000);
        s[2]->spectrum_type = transmittance;
    }
}

TEST_F(spectra_step, a_failing_weight_keeps_the_values_taken_over_as_on_one_thread)
{
    auto& film = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    add(film, reflectance, 0, 0, 300);
    // The terms of the second spectrum overflow once its values are taken over.
    add(film, transmittance, 2, 20, 300).weight_text = "1E300*X";
    add(film, reflectance, 1, 45, 300);
    const result serial = recalculate(nullptr);
    ASSERT_NE(serial.error, "");
    EXPECT_EQ(serial.valid, (std::vector<bool>{true, false, true}));
    EXPECT_NE(serial.values[1].front(), -1.0f);
    for (std::int32_t threads : {2, 8}) {
        platform::thread_pool pool(threads);
        expect_same(serial, recalculate(&pool), std::to_string(threads) + " threads");
    }
}

TEST_F(spectra_step, smoothed_spectra_among_unsmoothed_ones_give_the_one_thread_recalculation)
{
    // A smoothed spectrum's terms wait for all its values; an unsmoothed one computes them with its
    // values and sums its deviation when its last range ends. Both kinds in one step, on pools whose
    // cuts put ranges of several spectra at one thread.
    auto& film = table_stack({{1.0, 0}, {{2.1, 0.02}, 1.2e-5}, {1.6, 3e-6}, {1.5, 0}});
    layers::TSpectrum_simulation* s[3] = {&add(film, reflectance, 2, 30, 300),
                                          &add(film, transmittance, 0, 0, 517),
                                          &add(film, reflectance, 1, 60, 41)};
    struct setting
    {
        const char* what;
        float resolution[3];
        const char* weight[3];
        bool valid[3];
    };
    const setting cases[] = {
        {"none smoothed", {0, 0, 0}, {"1", "1", "1"}, {true, true, true}},
        {"below a point", {10, 0, 0}, {"1", "1", "1"}, {true, true, true}},
        {"first smoothed", {60, 0, 0}, {"1+X/1E4", "1", "1"}, {true, true, true}},
        {"middle smoothed", {0, 90, 0}, {"1", "1", "1"}, {true, true, true}},
        {"all smoothed", {60, 90, 600}, {"1", "2", "1+X/1E4"}, {true, true, true}},
        {"smoothed weight fails", {60, 0, 0}, {"1E300*X", "1", "1"}, {false, true, true}},
        {"unsmoothed weight fails", {60, 0, 0}, {"1", "1E300*X", "1"}, {true, false, true}},
    };
    for (const setting& c : cases) {
        for (int k = 0; k < 3; ++k) {
            s[k]->resolution = c.resolution[k];
            s[k]->weight_text = c.weight[k];
        }
        EXPECT_EQ(s[0]->values_taken_unchanged(), c.resolution[0] < 20) << c.what;
        const result serial = recalculate(nullptr);
        EXPECT_EQ(serial.valid, std::vector<bool>(c.valid, c.valid + 3)) << c.what;
        for (std::int32_t threads : {1, 3, 8}) {
            platform::thread_pool pool(threads);
            for (int step = 0; step < 2; ++step)
                expect_same(serial, recalculate(&pool),
                            std::string(c.what) + ", " + std::to_string(threads) + " threads");
        }
    }
}

TEST_F(spectra_step, a_step_allocates_the_same_for_any_number_of_points)
{
    auto& film = table_stack({{1.0, 0}, {2.0, 1e-5}, {1.5, 0}});
    auto& small = add(film, reflectance, 2, 30, 10);
    platform::thread_pool pool(4);
    platform::pool_scope scope(&pool);
    list.update_data(); // the ranges and arrays reach their size
    const long few = zento_test::allocations_during([&] { list.update_data(); });
    small.set_range(3000, framework::spectral_units::wavenumber, 500, 5000);
    list.update_data();
    const long many = zento_test::allocations_during([&] { list.update_data(); });
    EXPECT_EQ(few, many);
}

} // namespace
