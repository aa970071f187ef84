// The dielectric-function model: the sum of its terms on its grid, when it recomputes, the numbering
// of its fit parameters, its record, the term list's grid and the previous generation's model files.
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "framework/objects/stream_version.h"
#include "materials/material_fixture.h"
#include "materials/model/df_model.h"
#include "platform/user_input.h"

namespace {

using materials::Tdf_model;
using zento_test::test_oscillator;

class model_test : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        // 21 points from 1000 to 3000 give steps of 100, so point 5 lies at 1500 and point 10 at
        // 2000. Several tests rely on resonances that fall exactly on these points.
        model.set_range(21, framework::spectral_units::wavenumber, 1000, 3000);
    }
    void TearDown() override
    {
        // The reading version is global, so a test that sets it would otherwise change how the
        // next one reads its records.
        framework::read_version = 0.0f;
        material_test::TearDown();
    }
    test_oscillator& add_oscillator(float strength, float position)
    {
        // The cast holds because the factory creates a test_oscillator for this type name. The
        // term list owns the term. Its damping stays at the default 100 unless a test changes it,
        // and appending does not mark the list as changed.
        auto& t = static_cast<test_oscillator&>(*model.suscept_controller->append_item(zento_test::test_oscillator_type));
        t.values[0] = strength;
        t.values[1] = position;
        return t;
    }
    /// The expected ε at point i: the oscillators summed by their own calculate.
    std::pair<float, float> expected_at(std::int32_t i)
    {
        // The sum uses the same code and the same wavenumber as the model, so the tests can
        // compare for exact equality. It cannot reveal an error in the terms themselves.
        float re = 0, im = 0;
        model.suscept_controller->calculate_suscept(re, im, model.wavenumber_from_point(i));
        return {re, im};
    }
    Tdf_model model{&main};
};

TEST_F(model_test, a_model_without_terms_is_zero_and_two_terms_add_up)
{
    EXPECT_EQ(model.type_name, "Dielectric function model");
    EXPECT_TRUE(model.Range1->visible);
    // Without terms the result is 0 and not the 1 of vacuum: the model adds no background of its
    // own.
    model.Recalc1Click();
    for (std::int32_t i = 0; i < model.no_points; ++i) {
        EXPECT_EQ(model.data.re_values()[i], 0.0f);
        EXPECT_EQ(model.data.im_values()[i], 0.0f);
    }
    add_oscillator(1000, 1500);
    add_oscillator(800, 2500);
    model.Recalc1Click();
    for (std::int32_t i = 0; i < model.no_points; ++i) {
        const auto [re, im] = expected_at(i);
        EXPECT_EQ(model.data.re_values()[i], re) << i;
        EXPECT_EQ(model.data.im_values()[i], im) << i;
    }
    // Independently: the two oscillators at 2000 1/cm.
    const double x = 2000;
    // The quotient s² / (dr + i di) is written out by multiplying with the complex conjugate. For
    // the first oscillator dr = -1.75e6 and di = -2e5, which gives about -0.564 + 0.064i.
    const auto lorentz = [x](double s, double p, double g) {
        const double dr = p * p - x * x, di = -x * g, m = dr * dr + di * di;
        return std::pair{s * s * dr / m, -s * s * di / m};
    };
    const auto a = lorentz(1000, 1500, 100), b = lorentz(800, 2500, 100);
    // Index 10 is the grid point at 2000. The two real parts have opposite signs, -0.564 and
    // 0.282, so the sum also checks how they combine.
    EXPECT_NEAR(model.data.re_values()[10], a.first + b.first, 1e-5);
    EXPECT_NEAR(model.data.im_values()[10], a.second + b.second, 1e-5);
    EXPECT_EQ(model.changed, 1);
}

TEST_F(model_test, changes_recompute_at_the_next_update_and_an_addition_waits_for_recalc)
{
    add_oscillator(1000, 1500);
    auto& list = *model.suscept_controller;
    // The mark is set by hand because the added term has not set it, and update_data recalculates
    // only when it finds a mark.
    list.changed = 1;
    model.update_data();
    EXPECT_EQ(list.changed, 0);
    const float before = model.data.im_values()[5];
    // With a value of 0 the factor 4 checked below would hold without any recalculation.
    ASSERT_NE(before, 0.0f);

    model.set_fit_parameter(1, 2000); // through the model's numbering
    EXPECT_EQ(list.changed, 1);
    EXPECT_EQ(model.data.im_values()[5], before) << "nothing recomputes by itself";
    model.update_data();
    // The strength enters as a square, so going from 1000 to 2000 multiplies eps by 4.
    EXPECT_NEAR(model.data.im_values()[5], before * 4, std::fabs(before) * 1e-5);

    const float with_one = model.data.im_values()[5];
    add_oscillator(500, 1200);
    EXPECT_EQ(list.changed, 0) << "adding a term marks nothing";
    model.update_data();
    EXPECT_EQ(model.data.im_values()[5], with_one) << "the new term waits for Recalc";
    model.Recalc1Click();
    EXPECT_NE(model.data.im_values()[5], with_one);

    const float with_two = model.data.im_values()[5];
    // Row 0 holds the column titles, so row 2 selects the second term.
    list.grid->set_row(2);
    list.delete_item();
    EXPECT_EQ(main.asked.size(), 1u) << "the deletion asked the main window";
    EXPECT_EQ(list.items.size(), 1u);
    // Unlike an addition, the deletion takes effect at an ordinary update without Recalc.
    model.update_data();
    EXPECT_EQ(model.data.im_values()[5], with_one) << "the deleted term's part is gone";
    // Makes sure that the second term had contributed, since otherwise its removal could not be
    // seen in the values.
    EXPECT_NE(with_two, with_one);

    // The main window can refuse a deletion. The term then has to stay in the list.
    main.allow = false;
    list.grid->set_row(1);
    list.delete_item();
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(message_texts().empty()) << "a refusal adds no message of the list";
}

TEST_F(model_test, fit_parameters_run_over_the_terms_in_list_order)
{
    add_oscillator(1000, 1500).name = "A";
    add_oscillator(1000, 2000).name = "B";
    model.set_caption("Glass");
    // Each term has three parameters and the numbers start at 1, so 4 is the first parameter of B.
    EXPECT_EQ(model.no_of_fit_parameters(), 6);
    EXPECT_EQ(model.name_of_fit_parameter(4), "Glass: B: strength");
    EXPECT_EQ(model.name_of_fit_parameter(7), "Noname");
    const auto v = model.get_fit_parameter(2);
    EXPECT_EQ(v.digits, 4);
    EXPECT_EQ(v.value, 1500.0f);
    // A number beyond the last parameter gives a usable answer with the value 0 instead of an
    // error.
    const auto none = model.get_fit_parameter(7);
    EXPECT_EQ(none.digits, 4);
    EXPECT_EQ(none.value, 0.0f);
    // The position in the list counts from 0 but the number within the term from 1: parameter 6 is
    // the third one of the term at index 1.
    const auto place = model.place_of_fit_parameter(6);
    EXPECT_EQ(place.term_index, 1);
    EXPECT_EQ(place.number, 3);
    model.changed = 0;
    model.set_fit_parameter(9, 1);
    EXPECT_EQ(model.changed, 1) << "an unmatched number marks the model";
}

TEST_F(model_test, the_grid_edits_names_and_values)
{
    auto& t = add_oscillator(1000, 1500);
    auto& list = *model.suscept_controller;
    list.changed = 0;
    // The columns from 3 on are pairs of a parameter's short name and its value, so the three
    // values stand in columns 4, 6 and 8.
    EXPECT_EQ(list.column_name(3), "Param.");
    EXPECT_EQ(list.column_name(4), "Value");
    EXPECT_EQ(list.cell_name(1, 3), "Str.");
    // The strength is shown with one decimal and the damping with two, as the term's table asks.
    EXPECT_EQ(list.cell_name(1, 4), "  1000.0");
    EXPECT_EQ(list.cell_name(1, 8), "  100.00");
    EXPECT_EQ(list.cell_name(1, 2), zento_test::test_oscillator_type);
    // The edit call takes the column before the row, while cell_name takes the row first. A name
    // is cut to 30 characters, and since eps does not depend on it the list is not marked.
    list.gridSetEditText(1, 1, std::string(40, 'n'));
    EXPECT_EQ(t.name, std::string(30, 'n'));
    EXPECT_EQ(list.changed, 0);
    // Text that is not a number leaves both the value and the mark as they were.
    list.gridSetEditText(4, 1, "abc");
    EXPECT_EQ(list.changed, 0);
    EXPECT_EQ(t.values[0], 1000.0f);
    list.gridSetEditText(6, 1, "1800");
    EXPECT_EQ(list.changed, 1);
    EXPECT_EQ(t.values[1], 1800.0f);
    list.changed = 0;
    list.gridSetEditText(4, 2, "5");
    EXPECT_EQ(list.changed, 0) << "rows outside the terms take nothing";
    list.grid->set_row(1);
    list.new_item(zento_test::test_oscillator_type);
    EXPECT_EQ(list.items.front().get() != &t, true) << "New inserts above the selected row";
    // The type is not registered in the term factory, so the request ends with a message.
    list.new_item("Separator");
    EXPECT_EQ(message_texts().back(), "Warning: Object of type Separator could not be created!");
}

TEST_F(model_test, the_record_round_trips_and_marks_the_term_list)
{
    auto& t = add_oscillator(1000, 1500);
    t.color = 0x00FF00;
    model.Recalc1Click();
    platform::config_stream s;
    model.store_config(s);
    Tdf_model back(&main);
    // The record was written in the current format, so the global version has to say so before
    // anything is read. TearDown sets it back.
    framework::read_version = framework::program_version;
    back.load_config(s);
    // Reading has to use up exactly what was written; bytes left over would shift whatever follows
    // in a larger record.
    EXPECT_TRUE(s.at_end());
    ASSERT_EQ(back.suscept_controller->items.size(), 1u);
    // The loaded list is marked, which is why the plain update_data below is enough to calculate
    // the values.
    EXPECT_EQ(back.suscept_controller->changed, 1);
    auto& bt = static_cast<test_oscillator&>(*back.suscept_controller->items[0]);
    EXPECT_EQ(bt.values, t.values);
    EXPECT_EQ(bt.color, 0x00FF00u);
    back.update_data();
    for (std::int32_t i = 0; i < model.no_points; ++i)
        EXPECT_EQ(back.data.im_values()[i], model.data.im_values()[i]);
}

TEST_F(model_test, a_model_file_of_a_newer_program_is_refused)
{
    add_oscillator(1000, 1500);
    platform::config_stream s;
    // A model file starts with its version number, followed by the record. This one claims a
    // version above that of the program.
    s.write_float32(2.5f);
    model.store_config(s);
    const std::string path = std::string(ZENTO_BINARY_DIR) + "/materials_newer.dfm";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(s.bytes().data()),
                                                static_cast<std::streamsize>(s.size()));
    Tdf_model back(&main);
    back.OpenDialog1.file_name = path;
    back.load_configuration();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::younger_object_file_text});
    // The refusal has to come before any term is created.
    EXPECT_TRUE(back.suscept_controller->items.empty());
}

TEST_F(model_test, a_zero_divisor_stops_the_recalculation)
{
    // At x = p = 2000 the real part of the divisor vanishes, and without damping the imaginary
    // part does too. The position has to lie on a grid point, since between the points the divisor
    // would not reach 0.
    add_oscillator(1000, 2000).values[2] = 0; // resonance without damping at a grid point
    model.suscept_controller->changed = 1;
    // update_data lets the error out to its caller, whereas the Recalc menu item turns it into a
    // message.
    EXPECT_THROW(model.update_data(), platform::computation_error);
}

// Writes the lowest byte first whatever the byte order of the host: le(2, 4) gives 2, 0, 0, 0.
std::vector<std::uint8_t> le(std::uint32_t v, int bytes)
{
    std::vector<std::uint8_t> b;
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// The count is passed separately from the types so that a test can write a file whose count does
// not match its terms.
std::string old_model_bytes(const std::vector<std::string>& types, std::int16_t count)
{
    std::string b(31, '\0');
    std::memcpy(b.data(), "Model dielectric function", 25);
    b += std::string(8, '\0');
    const auto put = [&b](const std::vector<std::uint8_t>& v) { b.append(v.begin(), v.end()); };
    const auto put_float = [&](float f) {
        // The float is copied as its bit pattern, because a conversion to an integer would write
        // the rounded number instead.
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        put(le(u, 4));
    };
    put(le(2, 4));
    b += std::string(512, '\0');
    put_float(1000);
    put_float(2000);
    for (int i = 0; i < 4; ++i)
        put_float(1);
    framework::plot_parameters p;
    p.x.unit.set("1/cm");
    const auto pb = p.to_bytes();
    b.append(pb.begin(), pb.end());
    b.append(pb.begin(), pb.end());
    b += std::string(1024 + 12 + 31 + 8, '\0');
    // The cast to the unsigned type of the same width keeps the two bytes of the count as they are
    // and avoids sign extension on the way to 32 bits.
    put(le(static_cast<std::uint16_t>(count), 2));
    for (const auto& type : types) {
        // The text fields have a fixed length and are padded with zeros, so the type must fit into
        // its 62 bytes. With the name and three floats a term takes 62 + 31 + 12 = 105 bytes.
        std::string head(62, '\0');
        std::memcpy(head.data(), type.data(), type.size());
        b += head;
        std::string name(31, '\0');
        name[0] = 'T';
        b += name;
        for (int i = 0; i < 3; ++i)
            put_float(7);
    }
    return b;
}

TEST_F(model_test, old_model_files_know_four_term_types_and_check_their_count)
{
    // The old types map to type names; the test oscillator stands in for the harmonic oscillator
    // while this test runs.
    auto& factory = materials::term_factory();
    // The creator is copied before the replacement, because adding under the same name overwrites
    // the registered entry. If none was registered the copy stays empty and nothing is put back.
    const auto* registered = factory.find("Harmonic oscillator");
    const auto original = registered ? *registered : framework::list_item_factory::creator{};
    materials::add_term<test_oscillator>(factory, "Harmonic oscillator");
    // The factory is shared by all tests in the process. Restoring it in a destructor also covers
    // the early return of a failed ASSERT.
    struct restore
    {
        framework::list_item_factory& f;
        framework::list_item_factory::creator c;
        ~restore()
        {
            if (c) f.add("Harmonic oscillator", c);
        }
    } restore_factory{factory, original};
    const std::string path = std::string(ZENTO_BINARY_DIR) + "/materials_old.mdf";
    std::ofstream(path, std::ios::binary) << old_model_bytes({"Harmonic oscillator"}, 1);
    model.OpenDialog1.file_name = path;
    EXPECT_TRUE(model.load_configuration());
    EXPECT_EQ(model.OpenDialog1.filter_index, 2);
    EXPECT_EQ(model.no_points, 2);
    ASSERT_EQ(model.suscept_controller->items.size(), 1u);
    auto& t = static_cast<test_oscillator&>(*model.suscept_controller->items[0]);
    EXPECT_EQ(t.name, "T");
    EXPECT_EQ(t.values, (std::vector<float>{7, 7, 7}));
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(framework::read_version, 0.0f) << "the reading version is restored";

    // A term type the file does not name rightly refuses the whole file: the model stays as it was.
    std::ofstream(path, std::ios::binary) << old_model_bytes({"Harmonic oscillator", "Lorentz"}, 2);
    // The first term of this file is valid and only the second is unknown. The model must still
    // hold the single term of the previous load, so the terms cannot be taken over one by one
    // while reading.
    EXPECT_FALSE(model.load_configuration());
    EXPECT_EQ(message_texts(), std::vector<std::string>{"The susceptibility of type Lorentz was not identified!"});
    EXPECT_EQ(model.no_points, 2);
    ASSERT_EQ(model.suscept_controller->items.size(), 1u);
    EXPECT_EQ(static_cast<test_oscillator&>(*model.suscept_controller->items[0]).values,
              (std::vector<float>{7, 7, 7}));
    EXPECT_EQ(framework::read_version, 0.0f);

    host().clear_messages();
    // A fresh model makes a partly read file visible, since any term in it could come only from
    // this load.
    Tdf_model damaged(&main);
    // The count promises 30000 terms while the file holds one.
    std::ofstream(path, std::ios::binary) << old_model_bytes({"Harmonic oscillator"}, 30000);
    damaged.OpenDialog1.file_name = path;
    damaged.load_configuration();
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::damaged_material_file_text});
    EXPECT_TRUE(damaged.suscept_controller->items.empty());
    // Some old types have a new name and not just a new record format.
    EXPECT_EQ(materials::old_term_type_name("Constant susceptibility"), "Dielectric background");
}

} // namespace

namespace {

TEST_F(model_test, a_fault_in_recalc_names_the_material_and_the_term)
{
    struct fault_case
    {
        const char* what;
        int failing; ///< the term without damping (0-based), the others are damped
        std::string message;
    };
    // In the second case the first term is calculated without a fault, which shows that the
    // message names the term that failed and not simply the first one.
    const fault_case cases[] = {
        {"the first term", 0,
         "Material \"Gold\", term \"Osc 1\" (Test oscillator): Floating point division by zero"},
        {"the second term", 1,
         "Material \"Gold\", term \"Osc 2\" (Test oscillator): Floating point division by zero"},
    };
    model.set_caption("Gold");
    for (const fault_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The terms of the previous case have to go, or its undamped one would fail first again.
        model.suscept_controller->clear();
        for (int k = 0; k < 2; ++k) {
            auto& t = add_oscillator(1000, 2000); // a resonance at a grid point
            t.name = "Osc " + std::to_string(k + 1);
            // Both terms sit at 2000, where the real part of the divisor is 0. A damping of 50
            // leaves an imaginary part of -100000, so only the undamped term divides by zero.
            if (k != c.failing) t.values[2] = 50;
            else t.values[2] = 0;
        }
        host().clear_messages();
        // Recalc is started from the menu because there the error is caught and shown with the
        // names. The click itself succeeds although the calculation fails.
        ASSERT_TRUE(platform::click_menu(model, {"&Recalc"}));
        EXPECT_EQ(message_texts(), std::vector<std::string>{c.message});
    }
}

} // namespace
