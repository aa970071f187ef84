/*
 * Checks solar gain, U-value, front pane absorption and emissivity quantities against fixed
 * numbers for single, double and triple glazing. The fixture builds a layer stack from pane
 * transmittances and gas gaps, hangs it on its one spectrum and binds a quantity to that spectrum
 * before compute() runs. The expected results therefore depend on the stack, the gas data and the
 * emissivity settings of the quantity. Further tests cover stacks a quantity has no formula for,
 * the message shown in that case, and the requirement that a computation leaves stack and spectrum
 * as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/layer_fixture.h"
#include "quantities/base/quantity_factory.h"
#include "quantities/glazing/emissivity.h"
#include "quantities/glazing/g_value.h"
#include "quantities/glazing/u_value.h"
#include "quantity_fixture.h"

namespace {

using namespace quantities;

/// A glass of index n whose internal transmittance through `thickness` cm is `internal` at every
/// wavenumber.
class pane_glass : public materials::TDielectric_function
{
  public:
    // The thickness is kept because the absorption is derived from it. It has to equal the
    // thickness of the layer that uses the glass, otherwise the pane no longer transmits
    // `internal`.
    pane_glass(float n, float internal, float thickness) : n_(n), internal_(internal), d_(thickness) {}
    void interpol(float& re, float& im, float x) override
    {
        // Solves internal = exp(-4 pi k x d) for k, with x in 1/cm and d in cm. Since k falls as
        // 1/x, the product k * x and with it the transmittance stay the same at every wavenumber.
        // An internal transmittance of 1 gives k = 0, a pane without absorption; 0 would make the
        // logarithm infinite.
        const double k = -std::log(double(internal_)) / (4 * 3.14159265358979323846 * x * d_);
        // The dielectric function is the square of the complex index: (n + ik)² = n² - k² + 2nki.
        re = float(n_ * n_ - k * k);
        im = float(2 * n_ * k);
    }
    // Both ways of asking for the dielectric function give the same answer, so it does not matter
    // which one a computation takes.
    void calculate_explicitly(float& re, float& im, float x) override { interpol(re, im, x); }

  private:
    float n_, internal_, d_;
};

// Gas data in SI units, in the order heat conductivity, specific heat, density, dynamic viscosity.
// The order matters because the constants below are filled by position.
struct gas {
    float lambda, c, rho, mu;
};
constexpr gas air{2.496e-2f, 1008, 1.232f, 1.761e-5f};
constexpr gas argon{1.684e-2f, 519, 1.699f, 2.164e-5f};

// Fixture with one spectrum that quantities are bound to and helpers that build stacks for it.
// Building a new glazing redirects the spectrum to the new stack, so a quantity bound earlier sees
// the new structure at its next compute().
class Glazing : public zento_test::layer_test
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the materials and stacks used later come from
        // its helpers.
        layer_test::SetUp();
        spectrum = &spectra.add("Glazing");
        // 41 points from 380 to 780 nm, one every 10 nm. The constant 0.5 gives the spectrum data
        // of its own, which a computation must not overwrite.
        zento_test::fill_nm(spectrum->simulated, 41, 380, 780, [](float) { return 0.5f; });
    }

    materials::TDielectric_function& glass(float internal, float d = 0.4f)
    {
        // The running number gives each glass a name of its own, so panes with different
        // absorption do not share a material name.
        return adopt(std::make_unique<pane_glass>(1.5f, internal, d), "Glass" + std::to_string(count_++));
    }
    materials::TDielectric_function& gas_material(const gas& g)
    {
        // Draws on the same counter as the glasses, so numbers are not repeated between the two
        // kinds of names.
        auto& m = add_material("Gas" + std::to_string(count_++));
        m.thermal_conductivity = g.lambda;
        m.specific_heat = g.c;
        m.density = g.rho;
        m.dynamic_viscosity = g.mu;
        return m;
    }
    layers::simple_layer& row(layers::Tlayer_controller& s, const std::string& type, materials::TDielectric_function* df,
                              float d_cm, int coherent)
    {
        auto& l = append_row<layers::simple_layer>(s, type);
        l.df = df;
        l.thickness = d_cm;
        // 1 marks a coherent layer, as the half-spaces are; 0 marks an incoherent one, as panes
        // and gaps are. The quantities recognise the kind of glazing by the number of incoherent
        // layers.
        l.coherent = std::uint8_t(coherent);
        return l;
    }
    /// Panes (internal transmittances) with gas gaps (mm) between them, from the outside inwards.
    layers::Tlayer_controller& glazing(const std::vector<float>& panes, const std::vector<float>& gaps_mm,
                                       const gas& g = air, float pane_mm = 4)
    {
        auto& s = new_stack();
        row(s, "Halfspace", &material("Air"), 0, 1);
        for (std::size_t i = 0; i < panes.size(); ++i) {
            // Thicknesses arrive in mm and are stored in cm: 4 mm becomes 0.4. The glass gets the
            // same 0.4 cm as its row, which keeps its internal transmittance at panes[i].
            row(s, "Thick layer", &glass(panes[i], pane_mm / 10), pane_mm / 10, 0);
            // A gap follows a pane as long as gaps are left. Two panes and one gap give the items
            // half-space, pane, gap, pane, half-space, with the gap at index 2. As many gaps as
            // panes leave a gas layer last, and too few put two panes side by side; the tests use
            // both to get invalid structures.
            if (i < gaps_mm.size()) row(s, "Thick layer", &gas_material(g), gaps_mm[i] / 10, 0);
        }
        row(s, "Halfspace", &material("Air"), 0, 1);
        // The spectrum only points to the stack. Stacks built earlier stay usable, and a test can
        // switch back to one by setting this pointer.
        spectrum->stack = &s;
        return s;
    }
    template <class Q> Q& bound(Q& q)
    {
        // The list has to be known before the binding, because the index 0 refers to it. Source 0
        // selects the simulated data.
        q.set_spectra_list(&spectra);
        q.bind_spectrum(0);
        q.source = 0;
        return q;
    }
    template <class Q> float computed()
    {
        // A fresh object for each call, so settings and messages of an earlier computation have no
        // influence on this one.
        Q q;
        bound(q).compute();
        return q.value;
    }

    zento_test::spectra_double spectra;
    // Points into `spectra` and is null until SetUp has added the spectrum.
    zento_test::spectrum_double* spectrum = nullptr;
    int count_ = 0;
};

// With a single pane there is no gap, so the gas data play no part and the three classes must
// agree to within 2e-6.
TEST_F(Glazing, SingleGlazingAlikeInEveryClass)
{
    glazing({0.9f}, {});
    EXPECT_NEAR(computed<g_en410>(), 0.856216, 2e-6);
    EXPECT_NEAR(computed<g_din67507>(), 0.856216, 2e-6);
    EXPECT_NEAR(computed<g>(), 0.856216, 2e-6);
}

TEST_F(Glazing, DoubleGlazing)
{
    auto& s = glazing({0.9f, 0.9f}, {12});
    g_en410 q;
    bound(q);
    // With all four flags at 0 the emissivities are not derived from the pane material; the
    // defaults of 0.837 stay in force, as the last check shows.
    q.compute_emissivity = {0, 0, 0, 0};
    q.compute();
    EXPECT_NEAR(q.value, 0.759643, 2e-6);
    EXPECT_EQ(q.emissivity[0], 0.837f);
    (void)s;
}

// The inner pane has an internal transmittance of 1 and so absorbs nothing. The result lies above
// the 0.759643 of the glazing with two absorbing panes.
TEST_F(Glazing, OnlyTheOuterPaneAbsorbing)
{
    glazing({0.9f, 1.0f}, {12});
    g_en410 q;
    bound(q);
    q.compute_emissivity = {0, 0, 0, 0};
    q.compute();
    EXPECT_NEAR(q.value, 0.783959, 2e-6);
}

// Runs six quantities over five structures. A table of flags says which pairs have a formula; the
// other pairs must lose their value and report the structure once.
TEST_F(Glazing, EachQuantityHasAValueOnlyForTheStructuresItHasAFormulaFor)
{
    const struct kind
    {
        const char* heading; // how its messages name it
        quantity_factory::creator make;
    } kinds[] = {
        {"U", quantity_factory::of<u>()},
        {"U (10 deg)", quantity_factory::of<u_10deg>()},
        {"g (EN 410)", quantity_factory::of<g_en410>()},
        {"g (DIN 67507)", quantity_factory::of<g_din67507>()},
        {"g", quantity_factory::of<g>()},
        {"front pane absorption", quantity_factory::of<front_pane_absorption>()},
    };
    const struct structure
    {
        const char* name;
        std::vector<float> panes, gaps_mm;
        const char* found;            // how the message names the structure
        // The flags follow the order of `kinds`. An empty initialiser means false for all six, so
        // no quantity accepts that structure.
        std::array<bool, 6> computed; // by kind
    } structures[] = {
        {"single", {0.9f}, {}, "is a single glazing", {false, false, true, true, true, true}},
        {"double", {0.9f, 0.9f}, {12}, "is a double glazing", {true, true, true, true, true, true}},
        {"triple",
         {0.9f, 0.9f, 0.9f},
         {12, 12},
         "is a triple glazing",
         {true, true, true, true, false, true}},
        {"a gap missing", {0.9f, 0.9f}, {}, "has 2 incoherent layers", {}},
        {"the last pane missing", {0.9f, 0.9f}, {12, 12}, "has 4 incoherent layers", {}},
    };
    for (const structure& st : structures) {
        glazing(st.panes, st.gaps_mm);
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            SCOPED_TRACE(std::string(st.name) + ", " + kinds[k].heading);
            // Messages are counted per pair, so those of the pair before have to go first.
            host().clear_messages();
            std::unique_ptr<integral_quantity> q = kinds[k].make();
            bound(*q);
            // The cast gives null for a quantity that is not derived from u, and its settings then
            // stay at their defaults.
            if (auto* thermal = dynamic_cast<u*>(q.get())) thermal->compute_emissivity = {0, 0, 0, 0};
            q->value = 0.5f; // a value from before must not stay
            q->compute();
            q->compute(); // a recomputation says nothing new
            if (st.computed[k]) {
                EXPECT_TRUE(q->has_value());
                EXPECT_TRUE(std::isfinite(q->value) && q->value > 0) << q->value;
                // The planted 0.5 has to be replaced, which shows that compute() really ran and
                // did not just leave the old value standing.
                EXPECT_NE(q->value, 0.5f);
                EXPECT_TRUE(message_texts().empty());
                continue;
            }
            EXPECT_FALSE(q->has_value());
            EXPECT_EQ(q->value_text(), "       ---");
            ASSERT_EQ(message_texts().size(), 1u);
            const std::string m = message_texts()[0];
            // rfind with position 0 can only match at the start, so this is a test for the
            // beginning of the message. The list of supported glazings after the semicolon differs
            // by quantity and is compared in full in the next test.
            EXPECT_EQ(m.rfind(std::string("Error in computation of ") + kinds[k].heading +
                                  "!\nUnexpected layer structure.\nThe layer stack " + st.found + ";",
                              0),
                      0u)
                << m;
        }
    }
}

// Each call of computed() makes a new quantity, so each of the three reports its own failure, and
// the texts appear in the order of the calls.
TEST_F(Glazing, TheMessagesNameTheStructureAndWhatIsComputed)
{
    glazing({0.9f}, {});
    computed<u>();
    glazing({0.9f, 0.9f}, {});
    computed<front_pane_absorption>();
    glazing({0.9f, 0.9f, 0.9f}, {12, 12});
    computed<g>();
    EXPECT_EQ(
        message_texts(),
        (std::vector<std::string>{
            "Error in computation of U!\nUnexpected layer structure.\nThe layer stack is a single glazing; "
            "U is computed for double and triple glazing.",
            "Error in computation of front pane absorption!\nUnexpected layer structure.\nThe layer stack "
            "has 2 incoherent layers; front pane absorption is computed for single, double and triple "
            "glazing.",
            "Error in computation of g!\nUnexpected layer structure.\nThe layer stack is a triple glazing; g "
            "is computed for single and double glazing."}));
}

TEST_F(Glazing, AValueIsLostAndRegainedWithTheStructureAndTheMessageShownEachTimeItIsLost)
{
    auto& double_glazing = glazing({0.9f, 0.9f}, {12});
    // Building the second glazing leaves the spectrum on the single one. The loop therefore sets
    // the stack itself in each step.
    auto& single_glazing = glazing({0.9f}, {});
    u q;
    bound(q);
    q.compute_emissivity = {0, 0, 0, 0};
    // The numbers are running totals of messages. The first failure shows one, repeating it adds
    // none, the return to double glazing adds none but arms the message again, and the next
    // failure makes it two.
    const std::pair<layers::Tlayer_controller*, std::size_t> steps[] = {{&double_glazing, 0},
                                                                        {&single_glazing, 1},
                                                                        {&single_glazing, 1},
                                                                        {&double_glazing, 1},
                                                                        {&single_glazing, 2}};
    for (const auto& [stack, messages] : steps) {
        spectrum->stack = stack;
        q.compute();
        EXPECT_EQ(q.has_value(), stack == &double_glazing);
        EXPECT_EQ(message_texts().size(), messages);
    }
}

TEST_F(Glazing, UValuesAfterEn673)
{
    struct row {
        const char* name;
        std::vector<float> panes, gaps;
        gas g;
        // Emissivities of the surfaces facing the gaps. A double glazing uses entries 0 and 1; a
        // triple glazing uses 0 and 1 for its first gap and 2 and 3 for its second.
        std::array<float, 4> eps;
        double expected;
    } rows[] = {
        {"4-12-4 air", {0.9f, 0.9f}, {12}, air, {0.837f, 0.837f, 0.837f, 0.837f}, 2.8612},
        {"4-16-4 argon", {0.9f, 0.9f}, {16}, argon, {0.837f, 0.03f, 0.837f, 0.837f}, 1.0660},
        {"4-12-4-12-4 argon", {0.9f, 0.9f, 0.9f}, {12, 12}, argon, {0.03f, 0.837f, 0.837f, 0.03f}, 0.6825},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        glazing(r.panes, r.gaps, r.g);
        u q;
        bound(q);
        // Without this the given emissivities would be replaced by values computed from the pane
        // material.
        q.compute_emissivity = {0, 0, 0, 0};
        q.emissivity = r.eps;
        q.compute();
        EXPECT_NEAR(q.value, r.expected, 5e-5);
    }
}

TEST_F(Glazing, SurfaceEmissivitiesOfOpaquePanes)
{
    // N = 2 + i: R = 0.2 at every wavelength, normal emissivity 0.8, ratio 0.95.
    auto& s = new_stack();
    row(s, "Halfspace", &material("Air"), 0, 1);
    // The dielectric function 3 + 4i is (2 + i)². The reflectance is (1² + 1²) / (3² + 1²) = 0.2,
    // so the normal emissivity is 0.8 and the corrected one 0.8 * 0.95 = 0.76.
    auto& opaque = add_material("Opaque", 3, 4);
    row(s, "Thick layer", &opaque, 0.4f, 0);
    row(s, "Thick layer", &gas_material(air), 1.2f, 0);
    row(s, "Thick layer", &opaque, 0.4f, 0);
    row(s, "Halfspace", &material("Air"), 0, 1);
    spectrum->stack = &s;
    u q;
    // The flags keep their defaults here, so the emissivities are computed and written back into
    // the quantity.
    bound(q).compute();
    EXPECT_NEAR(q.emissivity[0], 0.76, 1e-5);
    EXPECT_NEAR(q.emissivity[1], 0.76, 1e-5);
    // A double glazing has two surfaces facing its gap, so the third entry keeps the default.
    EXPECT_EQ(q.emissivity[2], 0.837f);
    // The count includes the gap: pane, gas and pane make 3.
    EXPECT_EQ(q.pane_count, 3);
    EXPECT_EQ(q.layer_texts[0], "Opaque  (4.0 mm)");
    // The texts do not follow the stack order: the outer pane is at index 0 and the gap at index
    // 3.
    EXPECT_EQ(q.layer_texts[3].substr(0, 3), "Gas");
}

TEST_F(Glazing, StackAndSpectrumUnchanged)
{
    auto& s = glazing({0.9f, 0.9f}, {12});
    // A value that a computation could plausibly reset, so a missing restore shows up in the check
    // below.
    s.back_side = 1;
    ASSERT_TRUE(s.prepare_layer_list(0));
    // Copies, not references, so that later changes to the stack or the spectrum cannot alter what
    // they are compared with.
    const auto before = s.prepared_list;
    const std::vector<float> values = spectrum->simulated.y_values;
    std::vector<std::unique_ptr<integral_quantity>> quantities;
    quantities.push_back(std::make_unique<g_en410>());
    quantities.push_back(std::make_unique<u>());
    quantities.push_back(std::make_unique<g>());
    quantities.push_back(std::make_unique<front_pane_absorption>());
    for (auto& q : quantities) {
        bound(*q).compute();
        // A result other than zero shows that the computation ran; otherwise the unchanged stack
        // would prove nothing.
        EXPECT_NE(q->value, 0.0f);
        EXPECT_EQ(s.back_side, 1);
        ASSERT_EQ(s.prepared_list.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.prepared_list[i].layer, before[i].layer);
    }
    EXPECT_EQ(spectrum->simulated.y_values, values);
}

TEST_F(Glazing, FaultsOfGasDataAndRowsWithoutMaterial)
{
    glazing({0.9f, 0.9f}, {12}, gas{0, 0, 0, 0});
    u q;
    bound(q);
    q.compute_emissivity = {0, 0, 0, 0};
    // Gas data of zero end in an exception rather than in a message, so the message list at the
    // end has no entry for this step.
    EXPECT_THROW(q.compute(), platform::computation_error);
    auto& s = glazing({0.9f, 0.9f}, {12});
    // Item 2 is the gap, after the half-space and the outer pane.
    dynamic_cast<layers::simple_layer&>(*s.items[2]).df = nullptr; // the gap: the stack cannot be prepared
    q.value = 3;
    q.compute();
    EXPECT_FALSE(q.has_value());
    // A second kind of failure straight after the first. Its text differs, so it is shown although
    // the quantity already had no value.
    spectrum->stack = nullptr;
    q.compute();
    EXPECT_FALSE(q.has_value());
    EXPECT_EQ(q.value, 0.0f);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{
                                   "Error in computation of U!\nThe layer stack cannot be computed.",
                                   "Error in computation of U!\nThe spectrum Glazing has no layer stack."}));
}

TEST_F(Glazing, Emissivities)
{
    // 100 points from 2 to 60 µm. The reflectance of 0.16 leaves a normal emissivity of 1 - 0.16 =
    // 0.84.
    zento_test::fill_nm(spectrum->simulated, 100, 2000, 60000, [](float) { return 0.16f; });
    EXPECT_NEAR(computed<emissivity_n>(), 0.84, 1e-6);
    // 0.84 times a ratio of about 0.9456 gives 0.79427.
    EXPECT_NEAR(computed<emissivity_e>(), 0.79427, 5e-6);
    // The ratio rises as the emissivity falls, and may exceed 1 for a well reflecting surface:
    // 0.01 becomes 0.0126 and 0.05 becomes 0.059.
    EXPECT_NEAR(en673_emissivity_ratio(0.01f), 1.26, 1e-6);
    EXPECT_NEAR(en673_emissivity_ratio(0.05f), 1.18, 1e-6);
}

TEST_F(Glazing, OptionsDialogEntries)
{
    u q;
    // Entry 1 is marked as computed, so its text "x" is ignored without a message. Of the others,
    // 0.5 is taken, "abc" is no number and 1.5 lies above 1; the last two keep their old value and
    // give one message each.
    q.take_options({true, false, false, false}, {"x", "0.5", "abc", "1.5"});
    EXPECT_EQ(q.compute_emissivity, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(q.emissivity[1], 0.5f);
    EXPECT_EQ(q.emissivity[2], 0.837f);
    EXPECT_EQ(q.emissivity[3], 0.837f);
    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 2u);
    // The messages count from 1, so array index 2 is epsilon 3.
    EXPECT_EQ(texts[0], "Error in value for epsilon 3!\nTry again.");
    EXPECT_EQ(texts[1], "Error in value for epsilon 4!\nTry again.");
}

} // namespace
