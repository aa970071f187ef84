/*
 * Binds an r_a to a spectrum of the list, computes it and compares its value and special[1] to
 * special[8] with known figures, its sample coordinates with the Object info sheet, and its answer
 * to a black spectrum with a thrown fault. The helper binds to index 0, so a test that computes
 * twice empties the list before it adds the second spectrum.
 */
#include "quantities/rendering/r_a.h"

#include <gtest/gtest.h>

#include "quantities/tables/color_factors.h"
#include "quantity_fixture.h"

namespace {

using namespace quantities;

class Rendering : public zento_test::quantity_test
{
  protected:
    r_a& computed(r_a& q)
    {
        bound(q).compute();
        return q;
    }
};

TEST_F(Rendering, NeutralFiltersRenderAsDaylight)
{
    for (float c : {1.0f, 0.37f}) {
        SCOPED_TRACE(c);
        list.spectra.clear();
        spectrum_of([c](float) { return c; });
        r_a q;
        computed(q);
        EXPECT_NEAR(q.value, 100, 1e-3);
        for (int k = 1; k <= 8; ++k) EXPECT_NEAR(q.special[k], 100, 1e-3);
    }
}

TEST_F(Rendering, TintedFilters)
{
    spectrum_of([](float nm) { return 0.3f + 0.4f * (nm - 380) / 400; });
    r_a q;
    EXPECT_NEAR(computed(q).value, 88.056, 1e-3);

    // Illuminant A behind a filter A / D65: the source is A.
    list.spectra.clear();
    auto& s = list.add("A/D65");
    const auto& t = the_color_factors();
    zento_test::fill_nm(s.simulated, 81, 380, 780, [&](float nm) {
        // The 81 points lie 5 nm apart, so 385 nm gives 1.5, cut to index 1; the added half keeps
        // a wavelength a hair below its step from falling to the entry before.
        const int i = int((nm - 380) / 5 + 0.5f);
        return t.illuminant[0][i] / t.illuminant[1][i];
    });
    r_a a;
    EXPECT_NEAR(computed(a).value, 49.354, 1e-3);
}

TEST_F(Rendering, SamplesGoToTheObjectInfoSheet)
{
    spectrum_of([](float nm) { return nm < 550 ? 0.6f : 0.9f; });
    r_a q;
    computed(q).show_results();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(workbook_window.read_cell_number("Object info", 1, k), q.last.u[k]);
        EXPECT_EQ(workbook_window.read_cell_number("Object info", 2, k), q.last.v[k]);
        EXPECT_EQ(workbook_window.read_cell_number("Object info", 3, k), q.last.w[k]);
    }
}

TEST_F(Rendering, ADarkSpectrumIsAFault)
{
    spectrum_of([](float) { return 0.0f; });
    r_a q;
    bound(q);
    EXPECT_THROW(q.compute(), platform::computation_error);
}

} // namespace
