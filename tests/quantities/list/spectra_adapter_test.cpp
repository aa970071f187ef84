// The spectra of the main window as the quantities see them: values at another angle that leave the
// spectrum as it was, spectra that leave the list, the deletion of quantities and what views show.
#include <gtest/gtest.h>

#include <vector>

#include "quantities/color/color_view.h"
#include "quantities/list/spectra_adapter.h"
#include "quantity_list_fixture.h"
#include "views/objects/int_quant_view.h"

namespace {

using namespace quantities;

// Tests the quantity list together with what it connects to: the spectra it reads through
// adapters, the owner asked before a deletion, and the views that display its quantities. The
// spectrum tests change or delete entries of the shared spectra list and then look at the adapter
// or the recomputed quantity. The other tests follow one quantity object through its different
// interfaces, comparing pointers or displayed values.
class SpectraAdapter : public zento_test::quantity_list_test
{
};

TEST_F(SpectraAdapter, ValuesAtAnotherAngleLeaveTheSpectrumAsItWas)
{
    // Both spectra use the same stack, so the one set to 60 degrees supplies the reference values
    // for simulating the first at that angle.
    layers::Tlayer_controller& stack = air_on_glass();
    layers::TSpectrum_simulation& s = spectrum_on(stack, layers::spectrum_types::reflectance, 0, 0);
    s.recalc();
    // These are copies, taken after the recalculation, so later changes to the spectrum cannot
    // alter what it is compared with.
    const std::vector<float> values = s.y_values;
    const float deviation = s.spectrum_deviation;
    layers::TSpectrum_simulation& at60 = spectrum_on(stack, layers::spectrum_types::reflectance, 0, 60);
    at60.recalc();

    spectra_list_adapter spectra(quantities.spectra_list);
    ASSERT_EQ(spectra.count(), 2);
    quantity_spectrum* a = spectra.at(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(spectra.at(0), a); // one adapter per spectrum
    // Two spectra occupy indices 0 and 1; the index just past them gives null.
    EXPECT_EQ(spectra.at(2), nullptr);
    std::vector<float> out(values.size());
    ASSERT_TRUE(a->simulate_at_angle(60, out));
    EXPECT_EQ(out, at60.y_values);
    // The two angles must give different values, otherwise the match with the reference would
    // prove nothing.
    EXPECT_NE(out, values);
    EXPECT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.y_values, values);
    EXPECT_EQ(s.spectrum_deviation, deviation);

    // An angle distribution gives way to the one angle asked for, and comes back.
    s.angle_list->new_item("Angle");
    ASSERT_EQ(s.angle_list->item_count(), 1);
    ASSERT_TRUE(a->simulate_at_angle(60, out));
    EXPECT_EQ(out, at60.y_values);
    EXPECT_EQ(s.angle_list->item_count(), 1);

    // The output must already have as many points as the spectrum; one too many is refused.
    std::vector<float> wrong(values.size() + 1);
    EXPECT_FALSE(a->simulate_at_angle(60, wrong));
    // Without a stack the simulation returns false and reports no message, while the caption and
    // both value fields stay available.
    s.layer_stack = nullptr;
    EXPECT_FALSE(a->simulate_at_angle(60, out));
    EXPECT_TRUE(message_texts().empty());

    EXPECT_EQ(a->caption(), s.caption());
    EXPECT_EQ(a->layer_stack(), nullptr);
    EXPECT_EQ(&a->values(false), static_cast<framework::Tgeneric_y_field*>(&s));
    EXPECT_EQ(&a->values(true), s.experiment.get());
}

TEST_F(SpectraAdapter, AQuantityOfADeletedSpectrumIsUnbound)
{
    spectrum_named("first");
    spectrum_named("second");
    integral_quantity& q = add("Light reflectance (D65)");
    // Spectrum indices start at 0 and grid rows at 1, so index 1 is "second", deleted through row
    // 2 below.
    q.bind_spectrum(1);
    list.grid->set_row(2);
    list.delete_item_no_question();
    host().process_messages();
    quantities.compute_all();
    EXPECT_EQ(q.spectrum_index(), -1);
    EXPECT_EQ(cell(1, 3), "-");
    // A spectrum made afterwards is a new one, whatever memory it got.
    spectrum_named("third");
    // The list now holds "first" and "third", so "third" has index 1, the one the quantity was
    // bound to. Neither a reused index nor reused memory may bind it again.
    quantities.compute_all();
    EXPECT_EQ(q.spectrum_index(), -1);
    EXPECT_EQ(quantities.quantity(0)->bound_spectrum(), nullptr);
}

TEST_F(SpectraAdapter, DeletionGoesThroughTheProtocolWithTheViewsPointer)
{
    quantities::Tint_quant_list owned(&main);
    owned.new_item("g");
    integral_quantity* q = owned.quantity(0);
    // A view showing the quantity refuses its deletion: the same object reaches it.
    views::int_quant_view view;
    view.set_source(q);
    EXPECT_EQ(view.quantity, q);
    EXPECT_FALSE(view.delete_ok(q));
    host().clear_messages();

    // With permission refused, the owner is asked exactly once and the quantity stays. The second
    // attempt needs no new row selection.
    main.allow = false;
    owned.grid->set_row(1);
    owned.delete_item();
    ASSERT_EQ(owned.item_count(), 1);
    ASSERT_EQ(main.asked.size(), 1u);
    // The cast gives the base pointer the owner received, so this compares the identity of the
    // object.
    EXPECT_EQ(main.asked[0], static_cast<const framework::list_object*>(q));
    main.allow = true;
    owned.delete_item();
    EXPECT_EQ(owned.item_count(), 0);
    // An emptied list keeps two rows, the heading and one empty row for the next quantity.
    EXPECT_EQ(owned.grid->row_count(), 2);
}

TEST_F(SpectraAdapter, ViewsSeeTheLookAndTheColours)
{
    // Each case is added in order to an empty list, so its position here is its quantity index.
    // The code below relies on this for "U" at 3 and "Color view" at 6.
    const struct
    {
        const char* key;
        views::quantity_look look;
    } cases[] = {
        {"g", views::quantity_look::g_or_u_value},
        {"g (EN 410)", views::quantity_look::g_or_u_value},
        {"g (DIN 67507)", views::quantity_look::g_or_u_value},
        {"U", views::quantity_look::g_or_u_value},
        {"U (10 deg)", views::quantity_look::g_or_u_value},
        {"Front pane absorption", views::quantity_look::plain},
        {"Color view", views::quantity_look::colour},
        {"Light transmittance (D65)", views::quantity_look::plain},
    };
    for (const auto& c : cases) EXPECT_EQ(add(c.key).look(), c.look) << c.key;

    integral_quantity& u = *quantities.quantity(3);
    u.value = 1.25f;
    u.nickname = "Uw";
    EXPECT_EQ(quantities.quantity_count(), quantities.item_count());
    views::view_quantity* seen = quantities.quantity_at(3);
    EXPECT_EQ(seen->quantity_value(), 1.25);
    EXPECT_EQ(seen->quantity_nickname(), "Uw");
    EXPECT_EQ(seen->value_text(), u.value_text());
    // An index beyond the eight quantities gives null.
    EXPECT_EQ(quantities.quantity_at(99), nullptr);

    // The static_cast is unchecked: if a case is inserted before "Color view", index 6 must change
    // too.
    auto& colour = static_cast<color_view&>(*quantities.quantity(6));
    colour.l_star = 50, colour.a_star = 10, colour.b_star = -5;
    // The fixed lightness differs from the computed 50, so the checks can tell which one is
    // returned. The bright swatch belongs to the fixed lightness, the plain swatch to the computed
    // colour.
    colour.fixed_l_star = 70;
    colour.result.swatch = {10, 20, 30};
    colour.result.bright_swatch = {40, 50, 60};
    float l = 0, a = 0, b = 0;
    colour.lab(l, a, b);
    EXPECT_EQ(l, 50.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, -5.0f);
    EXPECT_EQ(colour.fixed_lightness(), 70.0f);
    EXPECT_EQ(colour.computed_colour(), platform::rgb(10, 20, 30));
    EXPECT_EQ(colour.fixed_lightness_colour(), platform::rgb(40, 50, 60));
}

} // namespace
