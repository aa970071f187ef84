// The recalculation as the fit runs it: no allocation that grows with the grid, sub-ranges that give the
// whole spectrum bit for bit, formula constants of their own per thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "layers/spectra/spectrum_fixture.h"
#include "support/allocation_count.h"

namespace {

using namespace layers::spectrum_types;

class spectrum_threads : public zento_test::spectrum_test
{
  protected:
    // A film on glass with measured data, a manipulation and a weight formula, two angle entries.
    layers::TSpectrum_simulation& busy_spectrum(layers::Tlayer_controller& stack, std::int32_t n,
                                                std::uint8_t type)
    {
        auto& s = spectrum_on(stack, type, 2, 30, n);
        measure(s, 400, 6000, {0.1f, 0.3f, 0.2f});
        s.manipulation_text = "Y*C1-X/1E6";
        s.weight_text = "1+X/1E4";
        s.parameters[0] = 0.9f;
        for (float a : {20.0f, 40.0f}) {
            s.angle_list->new_item("");
            s.angle_list->entry(s.angle_list->item_count())->angle = a;
        }
        return s;
    }
    layers::Tlayer_controller& film()
    {
        return stack_of(
            {{"Halfspace", 1}, {"Simple layer", std::complex<float>(4, 0.1f), 2e-5}, {"Halfspace", 2.25f}});
    }
};

TEST_F(spectrum_threads, a_recalculation_allocates_the_same_for_any_number_of_points)
{
    auto& stack = film();
    auto& small = busy_spectrum(stack, 100, reflectance);
    auto& large = busy_spectrum(stack, 10000, reflectance);
    for (auto* s : {&small, &large})
        s->recalc(); // the arrays reach their size
    const long a = zento_test::allocations_during([&] { small.recalc(); });
    const long b = zento_test::allocations_during([&] { large.recalc(); });
    EXPECT_EQ(a, b);
    EXPECT_TRUE(large.deviation_valid);
    // The whole list as the fit runs it, with the total.
    list.update_data();
    const long c = zento_test::allocations_during([&] {
        list.update_data();
        (void)list.deviation();
    });
    EXPECT_EQ(c, 2 * a);
}

TEST_F(spectrum_threads, sub_ranges_give_the_whole_recalculation_bit_for_bit)
{
    auto& shared = film();
    auto& own =
        stack_of({{"Halfspace", 1}, {"Rough interface"}, {"Halfspace", std::complex<float>(2.25f, 0.01f)}});
    layers::TSpectrum_simulation* spectra[] = {
        &busy_spectrum(shared, 97, reflectance), &busy_spectrum(shared, 64, transmittance),
        &busy_spectrum(own, 50, atr), &busy_spectrum(own, 33, absorptance)};
    struct result
    {
        std::vector<float> values;
        float deviation;
    };
    std::vector<result> whole;
    for (auto* s : spectra) {
        s->recalc();
        whole.push_back({s->y_values, s->spectrum_deviation});
    }
    for (std::int32_t parts : {2, 3, 7}) {
        for (std::size_t k = 0; k < 4; ++k)
            std::fill(spectra[k]->y_values.begin(), spectra[k]->y_values.end(), -1.0f);
        // Ranges of the spectra interleaved, as a pool would run them.
        for (auto* s : spectra)
            ASSERT_TRUE(s->begin_recalc());
        for (std::int32_t p = 0; p < parts; ++p)
            for (auto* s : spectra)
                s->compute_points(s->no_points * p / parts, s->no_points * (p + 1) / parts);
        // The terms in ranges that start on blocks of the deviation's sum, the last ones first.
        for (auto* s : spectra) {
            s->commit_values();
            const std::int32_t block = layers::spectrum_work::term_block;
            const auto cut = [&](std::int32_t p) {
                return p == parts ? s->no_points : s->no_points * p / parts / block * block;
            };
            for (std::int32_t p = parts; p-- > 0;)
                s->compute_terms(cut(p), cut(p + 1));
            s->sum_deviation();
        }
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(0, std::memcmp(spectra[k]->y_values.data(), whole[k].values.data(),
                                     whole[k].values.size() * 4))
                << "spectrum " << k << " in " << parts << " parts";
            EXPECT_EQ(spectra[k]->spectrum_deviation, whole[k].deviation) << k;
        }
    }
}

} // namespace
