// The studies of the alternative main window: after two columns of a variation and two repetitions of a
// fluctuation the quantities with a simple value stand in "Colors" and "Colors fluctuation".
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/studies/parameter_fluctuation.h"
#include "application/studies/parameter_variation.h"
#include "framework/fitting/fit_parameter.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/designer/designer_fixture.h"

namespace zento_test {
namespace {

namespace k = framework::fit_parameter_kinds;

/// The varied quantity: sends its value into the master "A" of the window.
class master_a_parameter : public application::free_fit_parameter
{
  public:
    // Keeps a reference to the window, so the parameter must not outlive it.
    explicit master_a_parameter(application::TZENTO_98_main& main) : main_(main) {}
    void unbind() override {}
    void load(platform::config_stream&) override {}
    void store(platform::config_stream&) override {}
    std::int32_t kind() const override { return k::master; }
    std::string get_name() const override { return "A"; }
    float value() const override { return value_; }
    void set_value(float v) override { value_ = v; }
    float low_limit() const override { return 0; }
    float high_limit() const override { return 1; }
    // Nothing is read back from the master: value_ changes through set_value alone and reaches the
    // window only with send_value.
    void get_value() override {}
    void send_value() override
    {
        // The master is looked up at each sending, so no pointer can go stale when the list
        // changes, and unbind has nothing to release. With an empty list the value is dropped.
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main_.master_parameters->window());
        if (masters.master(0)) masters.master(0)->value = value_;
    }

  private:
    application::TZENTO_98_main& main_;
    float value_ = 0;
};

class designer_studies : public designer_test
{
  protected:
    void SetUp() override
    {
        designer_test::SetUp();
        // This has to follow the base SetUp, which registers the parts, and precede start(), which
        // builds the window from them.
        parts.free_fit_parameters = [](application::TZENTO_98_main& m) {
            return std::make_unique<master_a_parameter>(m);
        };
        start();
        // Needs the window from start(), because it edits that window's masters and its first
        // spectrum.
        master_spectrum();
        add_quantity("Light transmittance (D65)");
        add_quantity("Color view"); // no simple value: no row
        add_quantity("Light reflectance (D65)");
    }
    platform::sheet& sheet(const char* name)
    {
        // Selecting comes first because current() returns whichever sheet is selected. A missing
        // sheet is recorded as a failure, but the test goes on.
        EXPECT_TRUE(main->workbook->select_sheet(name)) << name;
        return main->workbook->book().current();
    }
};

TEST_F(designer_studies, a_variation_writes_colors_beside_the_spectra)
{
    main->variation_min = 0.25f;
    main->variation_max = 0.75f;
    // Two points are just the two limits, 0.25 and 0.75, and fill columns 2 and 3.
    main->variation_no_points = 2;
    application::repeat_parameter_variation(*main);
    platform::sheet& colors = sheet(quantities::colors_sheet);
    EXPECT_EQ(colors.text(1, 1), "A");
    // Cells are addressed by row, then column. Row 1 holds the parameter and its values; the
    // quantities follow from row 2. The colour view, quantity 1, is skipped without leaving an
    // empty row, so quantity 2 stands in row 3.
    EXPECT_EQ(colors.text(2, 1), list().quantity(0)->long_name());
    EXPECT_EQ(colors.text(3, 1), list().quantity(2)->long_name());
    EXPECT_EQ(colors.text(4, 1), "");
    EXPECT_DOUBLE_EQ(colors.number(1, 2), 0.25);
    EXPECT_DOUBLE_EQ(colors.number(1, 3), 0.75);
    // The light transmittance is a weighted mean, and the mean of a spectrum that is A everywhere
    // is A. The tolerance covers float sums and rounded weights.
    EXPECT_NEAR(colors.number(2, 2), 0.25, 1e-4);
    EXPECT_NEAR(colors.number(2, 3), 0.75, 1e-4);
    EXPECT_EQ(colors.text(1, 4), "");
    // The spectra's own sheet is still written.
    EXPECT_TRUE(main->workbook->select_sheet(main->spectra->spectrum(0)->caption()));
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_studies, a_fluctuation_writes_each_repetition_and_the_range_of_the_values)
{
    auto& fits = dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
    // The fluctuation draws its values from the entries of the fit-parameter list, within their
    // limits, and not from the free parameter that the variation uses.
    framework::fit_parameter& a = *fits.new_fit_parameter(k::master, 0, -1, -1, -1);
    a.low_limit = 0.2f;
    a.high_limit = 0.6f;
    main->fluctuation_repetitions = 2;
    application::repeat_parameter_fluctuation(*main);
    platform::sheet& colors = sheet(quantities::colors_fluctuation_sheet);
    EXPECT_EQ(colors.text(1, 1), "Parameter fluctuation");
    EXPECT_EQ(colors.text(1, 2), "Minimum");
    EXPECT_EQ(colors.text(1, 3), "Maximum");
    EXPECT_EQ(colors.text(2, 1), list().quantity(0)->long_name());
    EXPECT_EQ(colors.text(3, 1), list().quantity(2)->long_name());
    EXPECT_EQ(colors.text(4, 1), "");
    // The repetitions are numbered from column 6 on, while columns 2 and 3 hold their range.
    // Values of 0.31 and 0.52 would give 0.31 as minimum and 0.52 as maximum.
    EXPECT_DOUBLE_EQ(colors.number(1, 6), 1);
    EXPECT_DOUBLE_EQ(colors.number(1, 7), 2);
    EXPECT_EQ(colors.text(1, 8), "");
    for (int row : {2, 3}) {
        const double first = colors.number(row, 6), second = colors.number(row, 7);
        EXPECT_DOUBLE_EQ(colors.number(row, 2), std::min(first, second)) << row;
        EXPECT_DOUBLE_EQ(colors.number(row, 3), std::max(first, second)) << row;
    }
    // The transmittance follows A, which stays within its limits.
    EXPECT_GE(colors.number(2, 2), 0.2 - 1e-4);
    EXPECT_LE(colors.number(2, 3), 0.6 + 1e-4);
    // Equal values would mean that A was not drawn anew for the second repetition.
    EXPECT_NE(colors.number(2, 6), colors.number(2, 7));
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_studies, a_quantity_without_a_value_stands_as_dashes_in_both_sheets)
{
    add_quantity("U"); // the spectrum's stack holds no glazing
    main->variation_min = 0.25f;
    main->variation_max = 0.75f;
    main->variation_no_points = 2;
    application::repeat_parameter_variation(*main);
    platform::sheet& colors = sheet(quantities::colors_sheet);
    const auto row_of = [&colors](const std::string& type_name) {
        // Three quantities have rows here, 2 to 4, and their order depends on where the new one
        // was inserted. The " (" after the name makes "U" match only its own long name, and 0 is
        // free to mean "not found" because rows count from 1.
        for (int r = 2; r <= 4; ++r)
            if (colors.text(r, 1).rfind(type_name + " (", 0) == 0) return r;
        return 0;
    };
    const int u_row = row_of("U"), lt_row = row_of("Light transmittance (D65)");
    ASSERT_NE(u_row, 0);
    ASSERT_NE(lt_row, 0);
    // The missing value is written as text, and the neighbouring quantity still gets its numbers.
    EXPECT_EQ(colors.text(u_row, 2), "---");
    EXPECT_EQ(colors.text(u_row, 3), "---");
    EXPECT_NEAR(colors.number(lt_row, 3), 0.75, 1e-4);

    auto& fits = dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
    framework::fit_parameter& a = *fits.new_fit_parameter(k::master, 0, -1, -1, -1);
    a.low_limit = 0.2f;
    a.high_limit = 0.6f;
    main->fluctuation_repetitions = 2;
    application::repeat_parameter_fluctuation(*main);
    platform::sheet& fluctuation = sheet(quantities::colors_fluctuation_sheet);
    // The row found in the first sheet is valid here as well, because both sheets list the
    // quantities in the same order. Without values there is no minimum or maximum either.
    for (int column : {2, 3, 6, 7})
        EXPECT_EQ(fluctuation.text(u_row, column), "---") << column;
    EXPECT_GE(fluctuation.number(lt_row, 2), 0.2 - 1e-4);
    // Said once, however often the studies computed it.
    EXPECT_EQ(message_texts().size(), 1u);
}

} // namespace
} // namespace zento_test
