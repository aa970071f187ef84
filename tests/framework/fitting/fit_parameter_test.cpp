// The fit-parameter record at the versions around its thresholds 1.62 (text encoding) and 1.645 (name
// and factor), the slave parameter's record and cell, and the grid edits of a fit parameter.
#include <gtest/gtest.h>

#include "framework/fitting/slave_parameter.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"

namespace {

using framework::fit_parameter;
using framework::slave_parameter;

// One stream version with the layout it implies. The size of a text grows from 256 to 260 bytes
// between the versions, and the name and factor come later still.
struct record_case
{
    float version;
    std::size_t text_size; ///< bytes of one formula text "A*2"
    bool has_name;
};

// Runs the round trip once per version. The versions are global, so they are put back afterwards,
// or later tests would read and write with an old layout.
class fit_parameter_record : public ::testing::TestWithParam<record_case>
{
  protected:
    void TearDown() override
    {
        framework::write_version = framework::program_version;
        framework::read_version = 0.0f;
    }
};

TEST_P(fit_parameter_record, round_trips_with_the_fields_of_its_version)
{
    const auto c = GetParam();
    for (const std::int32_t kind : {framework::fit_parameter_kinds::none, framework::fit_parameter_kinds::term}) {
        slave_parameter p;
        p.kind = kind;
        p.value = 1.25f;
        p.low_limit = -1;
        p.high_limit = 3;
        p.digits = 5;
        p.variation = framework::variation_modes::formula;
        p.formula = "A*2";
        p.name = "named";
        p.factor = 1000;
        p.slave_formula = "C1*2";
        platform::config_stream s;
        {
            // The version is lowered only inside this block, so that it covers the store and
            // nothing after it.
            framework::scoped_write_version v(c.version);
            p.store(s);
        }
        // Five numbers, the formula (twice for kind none), name and factor, the slave formula.
        const std::size_t texts = kind == framework::fit_parameter_kinds::none ? 3 : 2;
        // The five numbers take 4 bytes each. At version 1.65 with kind none the sum is 20 + 3 *
        // 260 + 35 = 835; at 1.0 with kind term it is 20 + 2 * 256 = 532.
        EXPECT_EQ(s.size(), 20 + texts * c.text_size + (c.has_name ? 35u : 0u)) << c.version;
        slave_parameter back;
        // The kind has to be known before loading, because it decides whether the formula is read
        // once or twice. The wrong kind would shift the texts that follow.
        back.kind = kind;
        // Cleared first, so that the 1 checked later can only come from the load, which asks for a
        // new compile of the formula.
        back.needs_compile = 0;
        framework::read_version = c.version;
        back.load(s);
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(back.value, 1.25f);
        EXPECT_EQ(back.low_limit, -1.0f);
        EXPECT_EQ(back.high_limit, 3.0f);
        EXPECT_EQ(back.digits, 5);
        EXPECT_EQ(back.formula, "A*2");
        EXPECT_EQ(back.slave_formula, "C1*2");
        EXPECT_EQ(back.needs_compile, 1);
        // Versions without these fields leave what the constructor set: an empty name and a factor
        // of 1.
        EXPECT_EQ(back.name, c.has_name ? "named" : "");
        EXPECT_EQ(back.factor, c.has_name ? 1000.0f : 1.0f);
    }
}

// The float 1.62 lies above 1.62 (chunked strings), 1.645 not above 1.645 (no name yet).
INSTANTIATE_TEST_SUITE_P(versions, fit_parameter_record,
                         ::testing::Values(record_case{1.0f, 256, false}, record_case{1.61f, 256, false},
                                           record_case{1.62f, 260, false}, record_case{1.645f, 260, false},
                                           record_case{1.65f, 260, true}, record_case{2.31001f, 260, true}));

TEST(fit_parameter, grid_edits_take_numbers_through_the_factor)
{
    fit_parameter p;
    p.factor = 1000;
    // The grid shows the value multiplied by the factor, so the typed number is divided by it: 3 /
    // 1000 = 0.003.
    EXPECT_TRUE(p.set_cell(1, "3"));
    EXPECT_FLOAT_EQ(p.value, 0.003f);
    // Text that is no number is refused and the limit keeps its old value.
    EXPECT_FALSE(p.set_cell(4, "low"));
    EXPECT_EQ(p.low_limit, 0.0f);
    // A factor this small is refused as well. Typed values are divided by the factor, so it must
    // stay clear of zero.
    EXPECT_FALSE(p.set_cell(6, "1e-9"));
    EXPECT_EQ(p.factor, 1000.0f);
    // A name that is too long is accepted but cut to 30 characters.
    EXPECT_TRUE(p.set_cell(2, std::string(40, 'x')));
    EXPECT_EQ(p.name, std::string(30, 'x'));
    EXPECT_TRUE(p.set_cell(3, "A+1"));
    EXPECT_EQ(p.formula, "");
    EXPECT_FALSE(p.set_cell(8, "1"));
    fit_parameter unnamed;
    EXPECT_EQ(unnamed.get_name(), "Noname");
    unnamed.kind = framework::fit_parameter_kinds::material;
    EXPECT_EQ(unnamed.get_name(), "-");
    unnamed.send_value(); // unbound: nothing to write into
}

TEST(slave_parameter, takes_only_its_formula_in_upper_case)
{
    slave_parameter s;
    EXPECT_EQ(s.value, 0.5f);
    EXPECT_EQ(s.digits, 2);
    EXPECT_EQ(s.needs_compile, 1);
    // Compiling an empty formula is allowed and simply leaves no tree.
    s.compile();
    EXPECT_FALSE(s.slave_tree);
    EXPECT_FALSE(s.set_cell(1, "2"));
    EXPECT_EQ(s.value, 0.5f);
    EXPECT_TRUE(s.set_cell(3, "c1*2+sin(c2)"));
    // The text is stored in capitals, and the new text asks for a compile. The tree appears only
    // after compile is called, which also clears the flag.
    EXPECT_EQ(s.slave_formula, "C1*2+SIN(C2)");
    EXPECT_EQ(s.needs_compile, 1);
    s.compile();
    EXPECT_TRUE(s.slave_tree);
    EXPECT_EQ(s.needs_compile, 0);
    EXPECT_EQ(s.get_name(), "");
}

} // namespace
