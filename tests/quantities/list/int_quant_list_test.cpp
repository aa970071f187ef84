// The integral-quantity list: creation by key and alias, binding of new quantities, the grid's texts
// and keys, the fit target and deviation, formula requests and the list's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "platform/errors.h"
#include "platform/user_input.h"
#include "quantities/base/quantity_factory.h"
#include "quantities/color/color_coordinate.h"
#include "quantities/color/color_view.h"
#include "quantities/color/dominant_wavelength.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/glazing/emissivity.h"
#include "quantities/glazing/g_value.h"
#include "quantities/glazing/u_value.h"
#include "quantities/light/spectrum_product.h"
#include "quantities/light/weighted_means.h"
#include "quantities/rendering/r_a.h"
#include "quantity_list_fixture.h"

namespace {

using namespace quantities;
using zento_test::stored;

// Gives the tests below a suite name of their own; the list, its spectra and the helpers come from
// the base fixture.
class QuantityList : public zento_test::quantity_list_test
{
};

// A key, the class it must create and the name that class is stored under. For an alias, key and
// stored name differ.
struct factory_case
{
    const char* key;
    std::type_index type;
    const char* stored;
};

template <class Q> std::type_index type_of()
{
    // type_index can be copied and compared, which type_info itself does not offer, so it can be
    // kept in a table.
    return std::type_index(typeid(Q));
}

TEST_F(QuantityList, EveryKeyAndAliasCreatesItsClassUnderTheCanonicalName)
{
    const factory_case cases[] = {
        {"Color coordinate", type_of<color_coordinate>(), "Color coordinate"},
        {"Color view", type_of<color_view>(), "Color view"},
        {"Front pane absorption", type_of<front_pane_absorption>(), "Front pane absorption"},
        {"Virtual tower", type_of<tvirtual_tower_object>(), "Virtual tower"},
        {"g", type_of<g>(), "g"},
        {"g (EN 410)", type_of<g_en410>(), "g (EN 410)"},
        {"g (DIN 67507)", type_of<g_din67507>(), "g (DIN 67507)"},
        {"U", type_of<u>(), "U"},
        {"U (10 deg)", type_of<u_10deg>(), "U (10 deg)"},
        {"Dominant wavelength", type_of<dominant_wavelength>(), "Dominant wavelength"},
        {"Purity", type_of<purity>(), "Purity"},
        {"Spectrum product", type_of<spectrum_product>(), "Spectrum product"},
        {"Light transmittance", type_of<light_t_d65>(), "Light transmittance (D65)"},
        {"Light transmittance (D65)", type_of<light_t_d65>(), "Light transmittance (D65)"},
        {"Light transmittance (A)", type_of<light_t_a>(), "Light transmittance (A)"},
        {"Light transmittance (C)", type_of<light_t_c>(), "Light transmittance (C)"},
        {"Light Reflectance", type_of<light_r_d65>(), "Light reflectance (D65)"},
        {"Light reflectance", type_of<light_r_d65>(), "Light reflectance (D65)"},
        {"Light reflectance (D65)", type_of<light_r_d65>(), "Light reflectance (D65)"},
        {"Light reflectance (A)", type_of<light_r_a>(), "Light reflectance (A)"},
        {"Light reflectance (C)", type_of<light_r_c>(), "Light reflectance (C)"},
        {"Solar direct transmittance", type_of<solar_light_t>(), "Solar direct transmittance"},
        {"Solar transmittance (DIN 67507)", type_of<solar_light_t>(), "Solar direct transmittance"},
        {"Solar direct reflectance", type_of<solar_light_r>(), "Solar direct reflectance"},
        {"Solar reflectance (DIN 67507)", type_of<solar_light_r>(), "Solar direct reflectance"},
        {"Solar transmittance (EN 410)", type_of<solar_light_t_en410>(), "Solar transmittance (EN 410)"},
        {"Solar reflectance (EN 410)", type_of<solar_light_r_en410>(), "Solar reflectance (EN 410)"},
        {"Solar transmittance (P.Moon)", type_of<solar_light_t_pm>(), "Solar transmittance (P.Moon)"},
        {"Solar reflectance (P.Moon)", type_of<solar_light_r_pm>(), "Solar reflectance (P.Moon)"},
        {"Color coordinate L*", type_of<color_L>(), "Color coordinate L*"},
        {"Color coordinate a*", type_of<color_a>(), "Color coordinate a*"},
        {"Color coordinate b*", type_of<color_b>(), "Color coordinate b*"},
        {"Color coordinate X", type_of<color_x>(), "Color coordinate X"},
        {"Color coordinate Y", type_of<color_y>(), "Color coordinate Y"},
        {"Color coordinate Z", type_of<color_z>(), "Color coordinate Z"},
        {"Color coordinate X10", type_of<color_x10>(), "Color coordinate X10"},
        {"Color coordinate Y10", type_of<color_y10>(), "Color coordinate Y10"},
        {"Color coordinate Z10", type_of<color_z10>(), "Color coordinate Z10"},
        {"Color rendering index", type_of<r_a>(), "Color rendering index"},
        {"Color matching index", type_of<r_a>(), "Color rendering index"},
        {"Emissivity (normal)", type_of<emissivity_n>(), "Emissivity (normal)"},
        {"Emissivity (effective)", type_of<emissivity_e>(), "Emissivity (effective)"},
    };
    for (const factory_case& c : cases) {
        SCOPED_TRACE(c.key);
        integral_quantity& q = add(c.key);
        // typeid of a reference to a polymorphic object gives the class actually created. Unlike a
        // dynamic_cast it does not accept a class derived from the expected one.
        EXPECT_EQ(std::type_index(typeid(q)), c.type);
        EXPECT_EQ(q.type_name, c.stored);
    }
    EXPECT_EQ(quantities.item_count(), int(std::size(cases)));
    // Every entry of the type selector is a key.
    for (const std::string& item : quantities.Type_selection->items()) {
        const int before = quantities.item_count();
        // new_item() returns nothing that is checked here; the growing count is the sign of
        // success. The name behind << tells which entry failed.
        quantities.new_item(item);
        EXPECT_EQ(quantities.item_count(), before + 1) << item;
    }
    // The aliases and selector entries above must not have caused a warning, so the two checked
    // below come from the bad keys alone.
    EXPECT_TRUE(message_texts().empty());

    // Keys are exact: another case or an unknown name creates nothing and warns.
    for (const char* key : {"light transmittance", "Nothing"}) {
        // A bad key must leave the list as it is. It is reported by a warning and not by an
        // exception.
        const int before = quantities.item_count();
        quantities.new_item(key);
        EXPECT_EQ(quantities.item_count(), before);
    }
    EXPECT_EQ(message_texts(), (std::vector<std::string>{
                                   "Warning: Object of type light transmittance could not be created!",
                                   "Warning: Object of type Nothing could not be created!"}));
}

// Follows a list from no spectra to two and checks where new quantities are bound and inserted.
// Grid row 0 is the heading, so quantity i is shown in row i + 1.
TEST_F(QuantityList, NewQuantitiesAreBoundToTheFirstSpectrumAndInsertedBeforeTheSelectedRow)
{
    // Created while there is no spectrum, so spectrum and source stay at -1 and both cells show a
    // dash.
    integral_quantity& lonely = add("g");
    EXPECT_EQ(lonely.spectrum_index(), -1);
    EXPECT_EQ(lonely.source, -1);
    EXPECT_EQ(cell(1, 3), "-");
    EXPECT_EQ(cell(1, 4), "-");

    spectrum_named("Glass");
    spectrum_named("Coating");
    // The first spectrum is taken, not the one added last. The quantity created earlier remains
    // unbound, as the check of its cell color shows.
    integral_quantity& bound = add("U");
    EXPECT_EQ(bound.spectrum_index(), 0);
    EXPECT_EQ(bound.source, 0);
    EXPECT_EQ(cell(2, 3), "Glass");
    EXPECT_EQ(cell(2, 4), "Simulation");
    // A bound spectrum cell takes the color of its spectrum, an unbound one the plain button
    // color.
    EXPECT_EQ(quantities.cell_color(2, 3), list.spectrum(0)->object_color);
    EXPECT_EQ(quantities.cell_color(1, 3), framework::button_face_color);

    // Row 2 selected: the new one goes before it.
    quantities.grid->set_row(2);
    // Row 2 belongs to quantity 1, so the new one gets index 1 and the old one moves to index 2.
    quantities.new_item("Purity");
    ASSERT_EQ(quantities.item_count(), 3);
    EXPECT_EQ(quantities.quantity(0), &lonely);
    EXPECT_EQ(quantities.quantity(1)->type_name, "Purity");
    EXPECT_EQ(quantities.quantity(2), &bound);
    // One heading row and three quantities need at least four rows.
    EXPECT_GE(quantities.grid->row_count(), 4);
}

// A grid column and the text expected in it.
struct cell_case
{
    int column;
    const char* text;
};

TEST_F(QuantityList, GridTexts)
{
    spectrum_named("Pane");
    integral_quantity& q = add("Light transmittance (D65)");
    q.value = 0.8123f;
    q.target = 0.5f;
    q.weight = 2;
    q.optimize = 1;
    // The value is ten characters wide and followed by a blank, behind which the unit would stand.
    // Target and weight have the same width but no blank.
    const cell_case plain[] = {
        {1, "    0.8123 "},
        {2, "Light transmittance (D65)"},
        {3, "Pane"},
        {4, "Simulation"},
        {5, "On"},
        {6, "    0.5000"},
        {7, "    2.0000"},
    };
    for (const cell_case& c : plain) EXPECT_EQ(cell(1, c.column), c.text) << c.column;
    // The nickname replaces the type name in column 2. Scaling, decimals and unit change only the
    // displayed text: 0.8123 is shown as 81.23 %.
    q.nickname = "LT";
    q.source = 1;
    q.optimize = 0;
    q.scaling = 100;
    q.decimals = 2;
    q.unit = "%";
    const cell_case named[] = {{1, "     81.23 %"}, {2, "LT"}, {4, "Experiment"}, {5, "Off"}};
    for (const cell_case& c : named) EXPECT_EQ(cell(1, c.column), c.text) << c.column;
    q.bind_spectrum(-1);
    EXPECT_EQ(cell(1, 3), "-");

    // Column 0 holds the row numbers and has no title. The position in both arrays is the column
    // number used by the grid and by set_cell_text().
    const char* titles[] = {"", "Value", "Type", "Spectrum", "sim/exp", "Optimize", "Target value", "Weight"};
    const int widths[] = {20, 85, 166, 83, 61, 56, 77, 20};
    ASSERT_EQ(quantities.grid->col_count(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(quantities.column_name(c), titles[c]);
        EXPECT_EQ(quantities.grid->col_width(c), widths[c]);
    }
    EXPECT_EQ(quantities.row_name(1), "  1");
    EXPECT_EQ(quantities.caption(), "Integral quantities");
    EXPECT_EQ(quantities.Type_selection->text(), "Color coordinate");
    EXPECT_FALSE(quantities.Color1->visible);
}

// A right click must edit the quantity of the clicked row and no other, and mark the list as
// changed.
TEST_F(QuantityList, TheRightButtonEditsTheQuantityOfTheRow)
{
    add("g");
    add("U");
    quantities.show();
    // Adding the two quantities may have set the flag, so it is cleared to make the check at the
    // end meaningful.
    quantities.changed = 0;
    // The four boxes of the common editing, then the conductance of g.
    for (const char* answer : {"gee", "", "1", "4", "1"}) host().script_text(answer);
    // Column 2, row 1, which is the first quantity.
    ASSERT_TRUE(platform::mouse_down_on_cell(*quantities.grid, platform::mouse_button::right, platform::ss::none, 2, 1));
    EXPECT_EQ(quantities.quantity(0)->nickname, "gee");
    EXPECT_EQ(quantities.quantity(1)->nickname, "");
    EXPECT_EQ(quantities.changed, 1);
}

TEST_F(QuantityList, EditedCellsMarkTheListChangedWhenTheQuantityTakesThem)
{
    spectrum_named("Pane");
    add("g");
    quantities.changed = 0;
    // Arguments are column, row, text. Column 7 is the weight; "x" is no number, so the quantity
    // refuses it and the list counts as unchanged.
    quantities.gridSetEditText(7, 1, "x");
    EXPECT_EQ(quantities.changed, 0);
    quantities.gridSetEditText(7, 1, "3");
    EXPECT_EQ(quantities.changed, 1);
    EXPECT_EQ(quantities.quantity(0)->weight, 3.0f);
    // Row 2 is empty. The call must pass without touching anything, since the grid can have more
    // rows than there are quantities.
    quantities.gridSetEditText(7, 2, "4"); // no quantity in that row
}

// F4 steps forwards and F5 backwards through the spectra, wrapping at both ends. For source and
// optimize, which have two states, both keys do the same.
TEST_F(QuantityList, F4AndF5StepSpectrumSourceAndOptimize)
{
    using platform::vk::f4;
    using platform::vk::f5;
    integral_quantity& q = add("U");
    // Without spectra both keys leave the quantity unbound.
    for (platform::key_code key : {f4, f5}) {
        // Arguments are key, column, row. With no spectra there is nothing to step to.
        quantities.gridKeyDown(key, 3, 1);
        EXPECT_EQ(q.spectrum_index(), -1);
        EXPECT_EQ(cell(1, 3), "-");
    }
    spectrum_named("one");
    // From unbound, the step forwards leads to the first spectrum.
    quantities.gridKeyDown(f4, 3, 1);
    EXPECT_EQ(q.spectrum_index(), 0);
    quantities.gridKeyDown(f4, 3, 1); // one spectrum: stays
    EXPECT_EQ(q.spectrum_index(), 0);
    spectrum_named("two");
    spectrum_named("three");
    // Backwards from index 0 wraps to the last of three, index 2; the step forwards wraps back to
    // 0.
    quantities.gridKeyDown(f5, 3, 1); // from the first to the last
    EXPECT_EQ(q.spectrum_index(), 2);
    quantities.gridKeyDown(f4, 3, 1); // and round again
    EXPECT_EQ(q.spectrum_index(), 0);

    // The source still has its initial -1, because the quantity was created without a spectrum.
    // Stepping gives 0 first and then alternates.
    const std::int32_t sources[] = {0, 1, 0};
    for (std::int32_t s : sources) {
        quantities.gridKeyDown(f5, 4, 1);
        EXPECT_EQ(q.source, s);
    }
    quantities.gridKeyDown(f4, 5, 1);
    EXPECT_EQ(q.optimize, 1);
    quantities.gridKeyDown(f5, 5, 1);
    EXPECT_EQ(q.optimize, 0);
    // Other keys and columns change nothing.
    quantities.gridKeyDown(platform::vk::f6, 3, 1);
    quantities.gridKeyDown(f4, 6, 1);
    EXPECT_EQ(q.spectrum_index(), 0);
    EXPECT_EQ(q.target, 0.0f);

    // Through the grid's key handler, on the current cell.
    quantities.show();
    quantities.grid->set_cell(3, 1);
    // The key goes to the active control, so the grid must have the focus before press_key() is
    // called. It then acts on the current cell, column 3 of row 1.
    quantities.set_active_control(quantities.grid);
    platform::press_key(quantities, f4);
    EXPECT_EQ(q.spectrum_index(), 1);
}

// The deviation is the sum of weight * (value - target)² over the quantities marked for
// optimization.
TEST_F(QuantityList, FitDeviationSumsTheWeightedSquaresOfTheOptimizedQuantities)
{
    integral_quantity& a = add("g");
    integral_quantity& b = add("U");
    integral_quantity& c = add("Purity");
    a.value = 0.8f, a.target = 0.7f, a.weight = 1;
    b.value = 0.5f, b.target = 0.6f, b.weight = 2;
    // Would add 9² = 81 if it were counted, so a quantity that is not optimized cannot slip in
    // unnoticed.
    c.value = 9, c.target = 0, c.weight = 1;
    // Nothing is optimized yet: there is no fit target, and the deviation of an empty sum is 0.
    EXPECT_FALSE(quantities.fit_target());
    EXPECT_EQ(quantities.fit_deviation(), 0.0f);
    a.optimize = b.optimize = 1;
    EXPECT_TRUE(quantities.fit_target());
    // 1 * 0.1² + 2 * 0.1² = 0.03. The weight enters once and is not squared.
    EXPECT_NEAR(quantities.fit_deviation(), 0.03f, 1e-6f);
}

// Follows one quantity that has lost its value through the grid, formula requests and the fit. In
// all three it must be treated as missing and not as 0.
TEST_F(QuantityList, AQuantityWithoutAValueShowsNoNumberAnswersNoRequestAndIsLeftOutOfTheFit)
{
    spectrum_named("Glass"); // two half-spaces: no pane, so no U
    integral_quantity& lt = add("Light transmittance (D65)");
    integral_quantity& u_value = add("U");
    lt.target = 0, lt.optimize = 1;
    // With a value of 0 this would add 100 * 5² = 2500 to the deviation, so a mistaken inclusion
    // is easy to see.
    u_value.target = 5, u_value.weight = 100, u_value.optimize = 1;
    // The update runs twice to show that a lasting failure is reported only at the first one.
    quantities.Update1Click();
    quantities.Update1Click();
    ASSERT_TRUE(lt.has_value());
    EXPECT_FALSE(u_value.has_value());
    EXPECT_EQ(message_texts().size(), 1u) << "shown once, not at every update";
    EXPECT_EQ(cell(2, 1), "       ---");
    EXPECT_NE(cell(1, 1), "       ---");
    // A marker the request cannot produce by itself: a failed request must leave the caller's
    // variable as it was.
    float answer = -1;
    EXPECT_FALSE(quantities.evaluate_string("U", "Glass,simulation", answer));
    EXPECT_EQ(answer, -1.0f);
    EXPECT_TRUE(quantities.evaluate_string("Light transmittance (D65)", "Glass,simulation", answer));
    EXPECT_EQ(answer, lt.value);
    EXPECT_TRUE(quantities.fit_target());
    // Target 0 and the default weight of 1 leave the square of the value.
    EXPECT_FLOAT_EQ(quantities.fit_deviation(), lt.value * lt.value);
}

// A request consists of a name and an argument of the form spectrum,source. `value` counts only if
// `found` is true.
struct request_case
{
    const char* name;
    const char* argument;
    bool found;
    float value;
};

// Names are compared exactly, while the spectrum and source in the argument ignore case. The first
// matching quantity in the list answers.
TEST_F(QuantityList, RequestsByNameSpectrumAndSource)
{
    spectrum_named("Glass");
    spectrum_named("Coated");
    integral_quantity& first = add("Light transmittance (D65)");
    first.value = 0.1f;
    integral_quantity& second = add("Light transmittance (D65)");
    second.value = 0.2f;
    // Same type as the first, but on the other spectrum, so only the argument tells them apart.
    second.bind_spectrum(1);
    integral_quantity& named = add("g");
    named.value = 0.3f;
    named.nickname = "gval";
    named.source = 1;
    // Same type, spectrum and source as the first. Its 0.5 must never be returned, because the
    // earlier entry wins.
    integral_quantity& later = add("Light transmittance (D65)");
    later.value = 0.5f;
    integral_quantity& unbound = add("U");
    unbound.value = 0.4f;
    // Its cells would read "-", so the request "-,-" below checks that a match by displayed text
    // does not count.
    unbound.bind_spectrum(-1);
    const request_case cases[] = {
        {"Light transmittance (D65)", "Glass,simulation", true, 0.1f}, // the first of two
        {"Light transmittance (D65)", "gLASS,SIMULATION", true, 0.1f},
        {"Light transmittance (D65)", "Coated,simulation", true, 0.2f},
        {"Light transmittance (D65)", "Glass,experiment", false, 0},
        {"Light transmittance (D65)", "Glass", false, 0},          // no source part
        {"Light transmittance (d65)", "Glass,simulation", false, 0}, // names are exact
        {"Light transmittance", "Glass,simulation", false, 0},
        {"gval", "Glass,experiment", true, 0.3f},
        {"g", "Glass,experiment", true, 0.3f}, // the type name answers as well
        {"gval", "Glass, experiment", false, 0},
        {"U", "-,-", false, 0}, // an unbound quantity is skipped
        {"", "Glass,simulation", false, 0}, // an empty name is no empty nickname
    };
    for (const request_case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(" + c.argument + ")");
        float value = -1;
        EXPECT_EQ(quantities.evaluate_string(c.name, c.argument, value), c.found);
        // When nothing is found, the -1 set before the call must still be there.
        EXPECT_EQ(value, c.found ? c.value : -1.0f);
    }
}

// Writes a list with one quantity of each type name and reads it back into the same object. The
// fields vary with the index, so records that are shifted or swapped do not go unnoticed.
TEST_F(QuantityList, RecordOfEveryClassReadsBack)
{
    spectrum_named("Glass");
    spectrum_named("Coated");
    const std::vector<std::string> names = integral_quantity_factory().type_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        integral_quantity& q = add(names[i]);
        // The value is stored as a 4-byte float, so the test below can ask for exact equality.
        q.value = 0.01f * float(i);
        q.target = 0.5f;
        q.weight = 3;
        // Optimize, spectrum and source alternate between 0 and 1 from one quantity to the next.
        q.optimize = i % 2 ? 1 : 0;
        q.nickname = "n" + std::to_string(i);
        q.bind_spectrum(std::int32_t(i % 2));
        q.source = std::int32_t(i % 2);
    }
    // A quantity created by an alias is stored under its canonical name.
    add("Solar transmittance (DIN 67507)");
    platform::config_stream s = stored(quantities);
    // The record was written in the current version, so reading has to use the same one. The
    // variable is global and may still hold the value of another test.
    framework::read_version = framework::write_version;

    quantities.changed = 0;
    quantities.load_config(s);
    // All bytes are consumed. A field read with the wrong size would leave some over or run short.
    EXPECT_EQ(s.position(), s.bytes().size());
    // The count is the same as before, so loading replaces the old contents and does not append to
    // them.
    ASSERT_EQ(quantities.item_count(), int(names.size()) + 1);
    // Loading itself marks the list as changed.
    EXPECT_EQ(quantities.changed, 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const integral_quantity& q = *quantities.quantity(std::int32_t(i));
        EXPECT_EQ(q.type_name, names[i]);
        EXPECT_EQ(q.value, 0.01f * float(i));
        EXPECT_EQ(q.target, 0.5f);
        EXPECT_EQ(q.weight, 3.0f);
        EXPECT_EQ(q.optimize, i % 2 ? 1 : 0);
        EXPECT_EQ(q.nickname, "n" + std::to_string(i));
        EXPECT_EQ(q.spectrum_index(), std::int32_t(i % 2));
        EXPECT_EQ(q.source, std::int32_t(i % 2));
    }
    EXPECT_EQ(quantities.quantity(int(names.size()))->type_name, "Solar direct transmittance");
    // The grid has to grow with the loaded list: one row for each quantity and the heading, which
    // stays fixed.
    EXPECT_GE(quantities.grid->row_count(), quantities.item_count() + 1);
    EXPECT_EQ(quantities.grid->fixed_rows(), 1);
}

/// The bytes of a type name field.
std::vector<std::uint8_t> type_field(const std::string& name)
{
    platform::config_stream s;
    framework::write_type_name(s, name);
    return s.bytes();
}

// The length of a record depends on its type, so reading cannot go on behind an unknown name. What
// was read before it is kept.
TEST_F(QuantityList, AnUnknownTypeNameStopsTheRecord)
{
    add("g");
    add("U");
    add("g");
    std::vector<std::uint8_t> bytes = stored(quantities).bytes();
    const std::vector<std::uint8_t> u = type_field("U");
    // Finds the type name of the second quantity in the stored bytes. The search covers the
    // complete field and not just the letter, which could occur elsewhere.
    const auto at = std::search(bytes.begin(), bytes.end(), u.begin(), u.end());
    ASSERT_NE(at, bytes.end());
    const std::vector<std::uint8_t> unknown = type_field("Nothing");
    // Overwrites the name in place, so the number of bytes stays the same and the first record is
    // not touched.
    std::copy(unknown.begin(), unknown.end(), at);
    // Empties the list, so the one quantity found afterwards must come from the broken record.
    quantities.clear();
    framework::read_version = framework::write_version;
    platform::config_stream broken(bytes);
    EXPECT_THROW(quantities.load_config(broken), platform::stream_error);
    // Only the first "g" is left. The third quantity lies behind the unknown one and is not
    // reached.
    ASSERT_EQ(quantities.item_count(), 1);
    EXPECT_EQ(quantities.quantity(0)->type_name, "g");
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Warning: Object of type Nothing could not be created!"}));
    // The heading row must still be in place although loading ended with an exception.
    EXPECT_EQ(quantities.grid->fixed_rows(), 1);
}

/// A list record of `version` put together field by field from the published layout: the object head
/// (type name, caption, bounds, flags, colour from 2.23, section end), the column widths from 2.13, the
/// count, then a "Color coordinate" (coordinate, illuminant, observer behind the common fields) and a
/// "Light transmittance (D65)"; the display fields of the quantities from above 2.14.
std::vector<std::uint8_t> list_record_of(float version)
{
    platform::config_stream s;
    framework::write_type_name(s, quantities::int_quant_list_type);
    framework::write_short_string(s, "Integral quantities", 101);
    // The four bounds are 16-bit numbers, unlike the 32-bit column widths further down.
    for (std::int16_t v : {10, 20, 300, 200})
        s.write_int16(v);
    s.write_byte(0); // visible
    s.write_byte(1); // auto redraw
    if (framework::version_at_least(version, 2.23L)) s.write_int32(0x00ff00);
    s.write_byte(1); // section end
    // Each width is one more than the grid's default, for example 86 instead of 85, so it can be
    // seen whether the stored widths were applied.
    if (framework::version_at_least(version, 2.13L))
        for (std::int32_t w : {21, 86, 167, 84, 62, 57, 78, 21})
            s.write_int32(w);
    // Number of quantities that follow, as a 16-bit number.
    s.write_int16(2);
    // Writes the fields common to all quantities in stored order. Up to the weight they take 21
    // bytes, and the record of a derived class continues behind them.
    const auto common = [&](float value, std::int32_t spectrum, std::int32_t source, const char* nickname) {
        s.write_float32(value);
        s.write_float32(0.25f); // target
        s.write_int32(spectrum);
        s.write_int32(source);
        s.write_byte(1); // optimize
        s.write_float32(2.0f); // weight
        // 2.14f lies just above 2.14 as a float, so the version 2.14 used below does have these
        // fields.
        if (framework::version_above(version, 2.14L)) {
            s.write_float32(100.0f); // scaling
            s.write_byte(2);         // decimals
            framework::write_long_string(nickname, s);
            framework::write_long_string("%", s);
        }
    };
    framework::write_type_name(s, "Color coordinate");
    common(0.5f, 1, 1, "a");
    // Three different meanings, but 32-bit numbers alike: coordinate 2, illuminant 0, observer 1.
    // A wrong order would show in the loaded object.
    for (std::int32_t v : {2, 0, 1})
        s.write_int32(v);
    framework::write_type_name(s, "Light transmittance (D65)");
    common(0.75f, 0, 0, "T");
    return s.bytes();
}

// Loads a record built for each version and checks that fields missing from older versions get
// their defaults. The versions lie on both sides of the limits at 2.13 and 2.14.
TEST_F(QuantityList, ListRecordsOfOlderVersionsAreReadByTheirLayout)
{
    spectrum_named("Glass");
    spectrum_named("Coated");
    for (const float version : {1.7f, 2.0f, 2.14f, 2.2f, framework::program_version}) {
        SCOPED_TRACE(version);
        const bool display_fields = framework::version_above(version, 2.14L);
        quantities.clear();
        // The reader chooses the layout by this global, so it must be set before load_config().
        framework::read_version = version;
        platform::config_stream s(list_record_of(version));
        quantities.load_config(s);
        // Nothing may be left over: a reader that expects a field too few or too many ends at a
        // different place.
        EXPECT_EQ(s.position(), s.bytes().size());
        ASSERT_EQ(quantities.item_count(), 2);
        // Older records contain no widths, so there is nothing definite to compare for them.
        if (framework::version_at_least(version, 2.13L)) {
            EXPECT_EQ(quantities.grid->col_width(1), 86);
        }
        const auto* c = dynamic_cast<const color_coordinate*>(quantities.quantity(0));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->value, 0.5f);
        EXPECT_EQ(c->target, 0.25f);
        EXPECT_EQ(c->weight, 2.0f);
        EXPECT_EQ(c->optimize, 1);
        EXPECT_EQ(c->spectrum_index(), 1);
        EXPECT_EQ(c->source, 1);
        EXPECT_EQ(c->coordinate_type, 2);
        EXPECT_EQ(c->illuminant, 0);
        EXPECT_EQ(c->observer, 1);
        // Without display fields the defaults apply: empty nickname, scaling 1 and four decimals.
        EXPECT_EQ(c->nickname, display_fields ? "a" : "");
        EXPECT_EQ(c->scaling, display_fields ? 100.0f : 1.0f);
        EXPECT_EQ(c->decimals, display_fields ? 2 : 4);
        const integral_quantity& t = *quantities.quantity(1);
        EXPECT_EQ(t.type_name, "Light transmittance (D65)");
        EXPECT_EQ(t.value, 0.75f);
        EXPECT_EQ(t.spectrum_index(), 0);
        EXPECT_EQ(t.source, 0);
        EXPECT_EQ(t.unit, display_fields ? "%" : "");
    }
    // Puts the global back to the current version, since the loop changes it for each record.
    framework::read_version = framework::write_version;
}

} // namespace
