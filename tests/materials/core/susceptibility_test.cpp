// The term base: defaults, the record at its version thresholds, the parameter table's fit parameters
// and grid cells, the dialog pattern and the checked complex quotient.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "framework/complex/complex_parts.h"
#include "framework/objects/stream_version.h"
#include "materials/core/table_term.h"
#include "materials/core/term_dialog.h"
#include "platform/headless_host.h"

namespace {

using materials::susceptibility;
using materials::table_term;
using materials::term_parameter;

// Each entry holds the cell label, the decimals shown in the cell, the name of the fit parameter,
// the starting value and the unit. The decimals turn 1500 into "1500.0" and 100 into "100.000".
constexpr std::array<term_parameter, 2> pair_table{{
    {"Str.", 1, "strength", 1000.0f, "1/cm"},
    {"Damp.", 3, "damping", 100.0f, "1/cm"},
}};

/// A term of two parameters: ε = s / (1 + d i).
class pair_term : public table_term
{
  public:
    pair_term() : table_term(pair_table) { type_name = "Pair term"; }
    void calculate(float& re, float& im, float x) override
    {
        (void)x;
        // The numerator is s + 0i and the divisor 1 + di, each passed as real and imaginary part.
        // A quotient that cannot be formed throws here and so also ends a running grid call.
        framework::complex_div_checked(values[0], 0, 1, values[1], re, im);
    }
    void add_to_grid(std::span<const float> x, std::span<float> re, std::span<float> im) override
    {
        // Adds the result of calculate at each x to what the arrays already hold.
        materials::add_over_grid(*this, x, re, im);
    }
};

class term_record : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Both versions are global, so they go back to their resting values for the tests that
        // follow.
        framework::write_version = framework::program_version;
        framework::read_version = 0.0f;
    }
};

std::vector<std::uint8_t> record_of(susceptibility& term, float version)
{
    // The write version lasts only for this call, so records of several versions can be made one
    // after the other.
    framework::scoped_write_version v(version);
    platform::config_stream s;
    term.store_config(s);
    return s.bytes();
}

TEST(term_base, a_base_term_is_empty_and_contributes_one)
{
    susceptibility t;
    EXPECT_EQ(t.name, "Noname");
    EXPECT_EQ(t.info_text, "Empty susceptibility");
    EXPECT_EQ(t.type_name, "");
    EXPECT_EQ(t.imag_only, 0);
    EXPECT_EQ(t.reserved_1, 0);
    EXPECT_EQ(t.reserved_2, 0);
    EXPECT_EQ(t.color, framework::button_face_color);
    // Starting with 5 shows that calculate assigns its results and does not add to them.
    float re = 0, im = 5;
    t.calculate(re, im, 1234);
    EXPECT_EQ(re, 1.0f);
    EXPECT_EQ(im, 0.0f);
    EXPECT_FALSE(t.set_cell_text(1, "2.5")) << "a term without cells takes nothing";

    std::int32_t digits = 0;
    float value = 7;
    t.get_fit_parameter(1, digits, value);
    EXPECT_EQ(digits, 3);
    // The base writes 0 over the caller's 7, unlike the table term, which leaves the value alone
    // for an index outside its table.
    EXPECT_EQ(value, 0.0f);
    std::string text;
    t.name_of_fit_parameter(1, text);
    EXPECT_EQ(text, "noname");
    EXPECT_EQ(t.no_of_fit_parameters(), 0);
}

TEST_F(term_record, the_record_carries_reserved_values_from_1_67_and_the_colour_from_2_24)
{
    pair_term t;
    t.name = "Al";
    t.reserved_1 = 5;
    t.reserved_2 = 6;
    t.color = 0x00112233;
    // The name takes 31 bytes whatever its length, filled up with zeros.
    const std::vector<std::uint8_t> name_field = [] {
        std::vector<std::uint8_t> b(31, 0);
        b[0] = 'A';
        b[1] = 'l';
        return b;
    }();
    const std::vector<std::uint8_t> own = {0x00, 0x00, 0x7A, 0x44, 0x00, 0x00, 0xC8, 0x42}; // 1000, 100
    const std::vector<std::uint8_t> reserved = {5, 0, 0, 0, 6, 0, 0, 0};
    // The colour 0x00112233 is stored lowest byte first.
    const std::vector<std::uint8_t> colour = {0x33, 0x22, 0x11, 0x00};
    // Joins the fields in the order given. The term's own values come last, so the common fields
    // added by later versions are inserted before them and not at the end of the record.
    auto join = [](std::initializer_list<const std::vector<std::uint8_t>*> parts) {
        std::vector<std::uint8_t> all;
        for (auto* p : parts)
            all.insert(all.end(), p->begin(), p->end());
        return all;
    };
    EXPECT_EQ(record_of(t, 1.0f), join({&name_field, &own}));
    EXPECT_EQ(record_of(t, 1.67f), join({&name_field, &own})) << "the float of 1.67 lies below 1.67";
    EXPECT_EQ(record_of(t, 2.20001f), join({&name_field, &reserved, &own}));
    EXPECT_EQ(record_of(t, 2.24f), join({&name_field, &reserved, &colour, &own}))
        << "the float of 2.24 lies above 2.24";
    EXPECT_EQ(record_of(t, 2.31001f), join({&name_field, &reserved, &colour, &own}));

    struct
    {
        float version;
        std::size_t size;
        std::uint32_t colour;
    } const reads[] = {{2.23f, 31 + 8 + 8, framework::button_face_color}, {2.31001f, 31 + 12 + 8, 0x00112233}};
    for (const auto& r : reads) {
        platform::config_stream s(record_of(t, r.version));
        ASSERT_EQ(s.size(), r.size);
        framework::read_version = r.version;
        pair_term back;
        back.load_config(s);
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(back.name, "Al");
        EXPECT_EQ(back.color, r.colour);
        EXPECT_EQ(back.reserved_2, 6);
        EXPECT_EQ(back.values, t.values);
    }
}

TEST(term_base, the_table_gives_fit_parameters_and_cells)
{
    pair_term t;
    t.name = "Al";
    EXPECT_EQ(t.no_of_fit_parameters(), 2);
    std::int32_t digits = 0;
    float value = -1;
    t.get_fit_parameter(2, digits, value);
    EXPECT_EQ(digits, 4);
    EXPECT_EQ(value, 100.0f);
    value = -1;
    t.get_fit_parameter(3, digits, value);
    EXPECT_EQ(digits, 4);
    EXPECT_EQ(value, -1.0f) << "outside the table the caller's value stays";
    std::string text = "kept";
    t.name_of_fit_parameter(1, text);
    EXPECT_EQ(text, "Al: strength");
    text = "kept";
    t.name_of_fit_parameter(0, text);
    EXPECT_EQ(text, "kept");
    // Indices run from 1 to 2, so this call is ignored and only the next one changes a value.
    t.set_fit_parameter(3, 9);
    t.set_fit_parameter(1, 1500);
    EXPECT_EQ(t.values, (std::vector<float>{1500, 100}));

    EXPECT_EQ(t.cell_label(1), "Str.");
    EXPECT_EQ(t.cell_text(1), "  1500.0");
    EXPECT_EQ(t.cell_text(2), " 100.000");
    EXPECT_EQ(t.cell_label(3), "");
    struct
    {
        std::int32_t cell;
        const char* text;
        bool taken;
        std::vector<float> after;
    } const edits[] = {
        {2, "abc", false, {1500, 100}},
        {2, "1e39", false, {1500, 100}},
        {2, " 12.5 ", true, {1500, 12.5f}},
        {5, "3", true, {1500, 12.5f}},
        {1, "", false, {1500, 12.5f}},
    };
    for (const auto& e : edits) {
        EXPECT_EQ(t.set_cell_text(e.cell, e.text), e.taken) << e.text;
        EXPECT_EQ(t.values, e.after) << e.text;
    }
}

TEST(term_base, a_name_is_cut_to_thirty_characters)
{
    susceptibility t;
    t.set_name(std::string(40, 'x'));
    EXPECT_EQ(t.name, std::string(30, 'x'));
    t.set_name("Schicht \xC3\xA4");
    EXPECT_EQ(t.name, "Schicht \xC3\xA4") << "characters, not bytes";
}

TEST(term_base, one_grid_call_adds_every_point_and_a_zero_divisor_stops_it)
{
    pair_term t;
    // 2 / (1 + i) = 1 - i, so the real parts go from 1 to 2 and the imaginary parts from 0 to -1.
    t.values = {2, 1};
    const std::array<float, 3> x{1, 2, 3};
    std::array<float, 3> re{1, 1, 1}, im{0, 0, 0};
    t.add_to_grid(x, re, im);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(re[i], 2.0f);
        EXPECT_FLOAT_EQ(im[i], -1.0f);
    }
    t.values = {2, 0};
    float r = 0, m = 0;
    framework::complex_div(1, 0, 0, 0, r, m);
    EXPECT_EQ(r, 1.0f) << "the unchecked quotient keeps its (1, 0)";
    EXPECT_THROW(framework::complex_div_checked(1, 0, 0, 0, r, m), platform::computation_error);
    // The divisor is not zero here, but 3e38 / 1e-3 = 3e41 does not fit into a float, which the
    // checked quotient refuses as well.
    EXPECT_THROW(framework::complex_div_checked(3e38f, 0, 1e-3f, 0, r, m), platform::computation_error);
}

class term_dialog_test : public ::testing::Test
{
  protected:
    // The host is a single shared object, so its messages are cleared on both sides of each test.
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
};

TEST_F(term_dialog_test, a_failed_ok_takes_nothing_and_cancel_after_it_keeps_the_term)
{
    float a = 1, b = 2;
    std::string name = "Old";
    materials::TOKBottomDlg dialog;
    auto& ea = dialog.add_labelled_editor("A", "a_editor", 0);
    auto& eb = dialog.add_labelled_editor("B", "b_editor", 1);
    auto& en = dialog.add_labelled_editor("Name", "name_editor", 2);
    // Each entry ties an editor to the variable it fills and gives the decimals shown.
    const materials::dialog_number numbers[] = {{&ea, &a, 2}, {&eb, &b, 2}};
    // The scripted answers are used up in order: the dialog, the message box, the dialog again and
    // the second message box. They have to be queued before run_term_dialog, which returns only
    // when the dialog is finished.
    host().script_modal([&](platform::form&) {
        EXPECT_EQ(ea.text(), "      1.00");
        ea.set_text("5");
        // "5" is valid and "x" is not, yet a stays 1 as well: all numbers are checked before the
        // first one is taken over.
        eb.set_text("x");
        en.set_text("New");
        return platform::mr::ok;
    });
    host().script_ok(); // "Incorrect values"
    host().script_modal([&](platform::form&) {
        EXPECT_EQ(eb.text(), "x") << "the editors as the user left them";
        return platform::mr::cancel;
    });
    host().script_ok(); // "Cancelled"
    EXPECT_FALSE(materials::run_term_dialog(dialog, numbers, {}, &en, name));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(name, "Old");
    const auto texts = host().message_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Incorrect values");
    EXPECT_EQ(texts[1], "Cancelled");

    host().script_modal([&](platform::form&) {
        eb.set_text("7.5");
        en.set_text(std::string(35, 'n'));
        return platform::mr::ok;
    });
    // Each run fills the editors from the variables first, so the "5" left from the cancelled run
    // is gone. The name of 35 letters is cut to 30.
    EXPECT_TRUE(materials::run_term_dialog(dialog, numbers, {}, &en, name));
    EXPECT_EQ(a, 1.0f) << "refilled from the term";
    EXPECT_EQ(b, 7.5f);
    EXPECT_EQ(name, std::string(30, 'n'));
}

} // namespace
