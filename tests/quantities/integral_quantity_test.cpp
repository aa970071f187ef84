/*
 * Tests what integral quantities have in common: binding to a spectrum, editing by grid cell or
 * dialog, texts, stored records and creation by name. A quantity needs a spectra list before it
 * can be bound, and compute() changes nothing while it is unbound. Records depend on a global read
 * and write version, which the tests set before they load or store. The last tests run each type
 * name of the factory through computation, storing and the handling of spectra that start late.
 */
#include "quantities/base/integral_quantity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/objects/stream_version.h"
#include "quantities/base/quantity_factory.h"
#include "quantities/color/color_coordinate.h"
#include "quantity_fixture.h"

namespace {

using namespace quantities;

class IntegralQuantity : public zento_test::quantity_test
{
};

TEST_F(IntegralQuantity, CellsBindAndToggle)
{
    integral_quantity q;
    q.set_spectra_list(&list);
    // Column 3 steps to the next spectrum and ignores the text. With an empty list the call still
    // succeeds, but there is nothing to bind to.
    EXPECT_TRUE(q.set_cell_text(3, ""));
    EXPECT_EQ(q.spectrum_index(), -1);
    q.value = 0.25f;
    // Unbound, so the value must survive.
    q.compute();
    EXPECT_EQ(q.value, 0.25f);
    list.add("one");
    list.add("two");
    // From unbound the first step leads to spectrum 0. The two steps after that go to 1 and, past
    // the end, back to 0.
    EXPECT_TRUE(q.set_cell_text(3, ""));
    EXPECT_EQ(q.spectrum_index(), 0);
    q.set_cell_text(3, "");
    q.set_cell_text(3, "");
    EXPECT_EQ(q.spectrum_index(), 0);
    // The source starts at -1, so the first step gives 0 (simulation); from then on it alternates
    // with 1 (experiment).
    const std::int32_t sources[] = {0, 1, 0};
    for (std::int32_t s : sources) {
        EXPECT_TRUE(q.set_cell_text(4, ""));
        EXPECT_EQ(q.source, s);
    }
    EXPECT_TRUE(q.set_cell_text(5, ""));
    EXPECT_EQ(q.optimize, 1);
    // Blanks around a number are accepted, whereas characters behind it, as in "2x" below, are
    // not.
    EXPECT_TRUE(q.set_cell_text(6, " 0.5 "));
    EXPECT_EQ(q.target, 0.5f);
    EXPECT_FALSE(q.set_cell_text(6, "abc")); // no number keeps the value
    EXPECT_EQ(q.target, 0.5f);
    EXPECT_FALSE(q.set_cell_text(7, "2x"));
    EXPECT_EQ(q.weight, 1.0f);
    EXPECT_TRUE(q.set_cell_text(7, "3"));
    EXPECT_EQ(q.weight, 3.0f);
    // Column 2 shows the type and cannot be edited.
    EXPECT_FALSE(q.set_cell_text(2, "x"));
    q.compute();
    // Now that it is bound, the base class computes a value of its own; only its range from 0 up
    // to but not including 1 is fixed.
    EXPECT_GE(q.value, 0.0f);
    EXPECT_LT(q.value, 1.0f);
}

TEST_F(IntegralQuantity, HoldsItsSpectrumThroughInsertionsAndLosesItOnDeletion)
{
    list.add("first");
    auto& second = list.add("second");
    integral_quantity q;
    bound(q, 1);
    // Inserting in front moves "second" from index 1 to 2. The quantity holds on to the spectrum
    // itself and looks up the index when asked, so it must not end up on its neighbour.
    list.spectra.insert(list.spectra.begin(), std::make_unique<zento_test::spectrum_double>());
    EXPECT_EQ(q.spectrum_index(), 2);
    EXPECT_EQ(q.long_name(), "Null (second, Simulation) ");
    // Tells the quantity that its spectrum is going away. It has to drop the reference even though
    // the spectrum is still in the list at this moment.
    q.spectrum_deleted(&second);
    EXPECT_EQ(q.spectrum_index(), -1);
    EXPECT_EQ(q.long_name(), "Null");
}

TEST_F(IntegralQuantity, Texts)
{
    list.add("Glass");
    integral_quantity q;
    bound(q);
    q.value = 0.8123f;
    q.scaling = 100;
    q.decimals = 2;
    q.unit = "%";
    // 0.8123 * 100 with two decimals, right-aligned in ten characters, then a blank and the unit.
    EXPECT_EQ(q.value_text(), "     81.23 %");
    q.source = 1;
    EXPECT_EQ(q.long_name(), "Null (Glass, Experiment) ");
    q.source = -1;
    EXPECT_EQ(q.long_name(), "Null (Glass");
}

// Stores and reloads a color coordinate in several record versions and checks the byte count as
// well as the fields. A version without display fields must come back with their defaults.
TEST_F(IntegralQuantity, RecordsByVersion)
{
    list.add("a");
    list.add("b");
    struct row {
        float version;
        bool display_fields;
    } rows[] = {{2.31001f, true}, {2.20001f, true}, {2.0001f, false}, {2.14f, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.version);
        color_coordinate q;
        bound(q, 1);
        q.value = 0.5f;
        q.target = 0.25f;
        q.weight = 2;
        q.optimize = 1;
        q.scaling = 100;
        q.decimals = 1;
        q.nickname = "T";
        q.unit = "%";
        q.coordinate_type = 7;
        q.illuminant = 2;
        q.observer = 1;
        platform::config_stream out;
        {
            // The write version applies only inside this block; the object puts the old one back
            // at the closing brace.
            framework::scoped_write_version v(r.version);
            q.store_config(out);
        }
        // Five fields of 4 bytes (value, target, spectrum, source, weight) and one byte for
        // optimize make 21. The display fields add 4 for scaling, 1 for decimals and 260 for each
        // of the two strings. With the three integers of the color coordinate the record has 558
        // bytes, without display fields 33.
        const std::size_t base = 4 * 5 + 1 + (r.display_fields ? 4 + 1 + 2 * 260 : 0);
        EXPECT_EQ(out.size(), base + 12);
        platform::config_stream in(out.bytes());
        framework::read_version = r.version;
        color_coordinate back;
        // The list is set before loading, so that the stored index 1 can be turned into a
        // spectrum.
        back.set_spectra_list(&list);
        back.load_config(in);
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(back.spectrum_index(), 1);
        EXPECT_EQ(back.source, 0);
        EXPECT_EQ(back.optimize, 1);
        EXPECT_EQ(back.weight, 2.0f);
        EXPECT_EQ(back.coordinate_type, 7);
        EXPECT_EQ(back.observer, 1);
        EXPECT_EQ(back.scaling, r.display_fields ? 100.0f : 1.0f);
        EXPECT_EQ(back.nickname, r.display_fields ? "T" : "");
        EXPECT_EQ(back.decimals, r.display_fields ? 1 : 4);
    }
}

TEST_F(IntegralQuantity, AShortRecordIsAStreamError)
{
    // Ten bytes cannot hold the 21 bytes of the common fields, so reading runs past the end.
    platform::config_stream in(std::vector<std::uint8_t>(10, 0));
    integral_quantity q;
    EXPECT_THROW(q.load_config(in), platform::stream_error);
}

TEST_F(IntegralQuantity, EditAsksFourQuestions)
{
    list.add("S");
    integral_quantity q;
    bound(q);
    // The answers are used in the order of the questions: nickname, unit, scaling, decimals. A
    // rejected number brings up a message box, which needs an answer of its own.
    host().script_text("nick");
    host().script_text("W/m2");
    host().script_text("x2");
    host().script_answer(platform::message_answer::ok);
    host().script_text("300");
    host().script_answer(platform::message_answer::ok);
    q.edit();
    EXPECT_EQ(q.nickname, "nick");
    EXPECT_EQ(q.unit, "W/m2");
    // "x2" and "300" were refused, so the defaults of 1 and 4 remain, while the nickname and unit
    // entered before them are kept.
    EXPECT_EQ(q.scaling, 1.0f);
    EXPECT_EQ(q.decimals, 4);
    const auto texts = message_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "x2 is not a valid number for the scaling factor!");
    host().script_text("nick");
    host().script_text("W/m2");
    host().script_text("2.5");
    host().script_text("2");
    q.edit();
    EXPECT_EQ(q.scaling, 2.5f);
    EXPECT_EQ(q.decimals, 2);
}

// Aliases create the quantity under its canonical name, and that name is what type_name holds
// afterwards. Lookup is case-sensitive, and "Null", the name the base class shows, is no key.
TEST_F(IntegralQuantity, FamilyTable)
{
    const quantity_factory& f = integral_quantity_factory();
    const struct {
        const char* key;
        const char* stored;
    } rows[] = {{"Light transmittance", "Light transmittance (D65)"},
                {"Light Reflectance", "Light reflectance (D65)"},
                {"Solar transmittance (DIN 67507)", "Solar direct transmittance"},
                {"Solar reflectance (DIN 67507)", "Solar direct reflectance"},
                {"Color matching index", "Color rendering index"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        auto q = f.create(r.key);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->type_name, r.stored);
    }
    EXPECT_EQ(f.create("light transmittance"), nullptr);
    EXPECT_EQ(f.create("Null"), nullptr);
}

TEST_F(IntegralQuantity, EveryMemberComputesFiniteValuesAndKeepsItsRecord)
{
    // Rises with the wavelength, from 0.4 at 500 nm to 0.8 at 2500 nm, so the quantities do not
    // just see a constant.
    spectrum_of([](float nm) { return 0.3f + nm / 5000; });
    const quantity_factory& f = integral_quantity_factory();
    for (const std::string& name : f.type_names()) {
        SCOPED_TRACE(name);
        auto q = f.create(name);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->type_name, name);
        bound(*q);
        q->compute();
        EXPECT_TRUE(std::isfinite(q->value));
        platform::config_stream out;
        q->store_config(out);
        platform::config_stream in(out.bytes());
        // The read version is global and other tests change it, so it has to be matched to the
        // version just written.
        framework::read_version = framework::write_version;
        auto back = f.create(name);
        back->set_spectra_list(&list);
        back->load_config(in);
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(back->value, q->value);
        EXPECT_EQ(back->spectrum_index(), 0);
    }
}

TEST_F(IntegralQuantity, ASpectrumStartingInsideATableReadsItsFirstValueBeforeItsStart)
{
    // 0 at 400 nm and a steep first interval: extrapolating it would read large negative values.
    const auto transmittance = [](float nm) {
        return nm <= 400 ? 0.0f : 0.9f - 0.4f * std::exp((400 - nm) / 300);
    };
    zento_test::spectrum_double& late = list.add("Late");
    // A point every 20 nm. At 420 nm the value is already 0.9 - 0.4 * exp(-20/300) = 0.526, so
    // extending the first interval down to 300 nm would give about -2.6.
    zento_test::fill_nm(late.simulated, 111, 400, 2600, transmittance);
    // The same points with the first value repeated back to 280 nm, before every table starts.
    zento_test::spectrum_double& padded = list.add("Padded");
    zento_test::fill_nm(padded.simulated, 117, 280, 2600, transmittance);
    // 280 + 6 * 20 = 400: from here on both spectra have the same points, so a difference can only
    // come from the range below 400 nm.
    ASSERT_EQ(padded.simulated.xval(6), 400.0f);
    const quantity_factory& f = integral_quantity_factory();
    for (const std::string& name : f.type_names()) {
        SCOPED_TRACE(name);
        auto from_late = f.create(name), from_padded = f.create(name);
        bound(*from_late, 0).compute();
        bound(*from_padded, 1).compute();
        ASSERT_EQ(from_late->has_value(), from_padded->has_value());
        const float expected = from_padded->value;
        // The tolerance is absolute for values up to 1 and relative above, since the quantities
        // differ widely in size.
        EXPECT_NEAR(from_late->value, expected, 2e-5 * std::max(1.0f, std::fabs(expected)));
    }
}

} // namespace
