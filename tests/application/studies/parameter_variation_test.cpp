// The parameter variation on a main window with its first simulated spectrum: the sheet of the
// spectrum, one column per step, the value restored, the refusals.
#include <gtest/gtest.h>

#include <string>

#include "application/studies/parameter_variation.h"
#include "application/studies/study_fixture.h"
#include "application/studies/study_selection.h"
#include "framework/objects/main_window_services.h"
#include "framework/spectrum/generic_y_field.h"
#include "framework/text/spectral_units.h"
#include "layers/spectra/spectra_list.h"

namespace {

// Runs the variation without its selection dialog: the range is put straight into the window's
// fields and the repeat call starts from them.
class parameter_variation_test : public zento_test::study_test
{
  protected:
    void SetUp() override
    {
        study_test::SetUp();
        // Eleven points from 0 to 1 make a step of (1 - 0) / (11 - 1) = 0.1, the figure the column
        // headings are checked against.
        main->variation_min = 0.0f;
        main->variation_max = 1.0f;
        main->variation_no_points = 11;
    }
    // Needs a window that already holds a spectrum. The cast to a reference throws std::bad_cast
    // if the first item is of another type, so a wrong setup ends the test at once.
    framework::Tgeneric_y_field& spectrum()
    {
        return dynamic_cast<framework::Tgeneric_y_field&>(*main->spectra->items.front());
    }
};

TEST_F(parameter_variation_test, one_column_per_step_and_the_value_restored)
{
    framework::Tgeneric_y_field& s = spectrum();
    application::repeat_parameter_variation(*main);
    // Eleven steps and one more send that puts the old value back.
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent.back(), 0.5f) << "the value from before";
    EXPECT_EQ(main->variation_parameter->value(), 0.5f);
    ASSERT_TRUE(main->workbook->select_sheet(s.caption()));
    const platform::sheet& sheet = main->workbook->book().current();
    const std::string unit(framework::spectral_unit_name(s.spectral_unit));
    EXPECT_EQ(sheet.text(1, 1), s.plotpara.x.text.get() + " [" + unit + "]");
    const int n = s.no_points;
    EXPECT_EQ(sheet.number(2, 1), static_cast<double>(s.xmin));
    // Row 1 holds the headings, so the n points fill rows 2 to n + 1.
    EXPECT_NEAR(sheet.number(n + 1, 1), s.xmax, 1e-3);
    EXPECT_EQ(sheet.text(n + 3, 1), unit);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_FLOAT_EQ(static_cast<float>(sheet.number(1, k + 2)), 0.1f * k) << k;
        // The recording parameter changes nothing in the model, so each step writes the same
        // curve.
        EXPECT_EQ(sheet.number(2, k + 2), static_cast<double>(s.y_values.front())) << k;
    }
    // Steps 0 to 10 fill columns 2 to 12; the restoring send must not add a thirteenth.
    EXPECT_EQ(sheet.at(1, 13).type, platform::cell::kind::empty);
}

TEST_F(parameter_variation_test, refusals)
{
    main->variation_no_points = 1;
    application::repeat_parameter_variation(*main);
    EXPECT_TRUE(sent.empty());
    // A valid count again, so that only the running sequence can cause the next refusal.
    main->variation_no_points = 11;
    main->sequence_running = 1;
    application::repeat_parameter_variation(*main);
    EXPECT_TRUE(sent.empty());
    // Exactly one text for two refusals: the single-point range was turned down without a message.
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{framework::fit_running_refusal});
}

TEST_F(parameter_variation_test, a_count_past_the_last_column_is_refused_before_a_value_is_sent)
{
    // As a configuration may hold it: the steps would run past the sheet's last column.
    main->variation_no_points = application::max_variation_points + 1;
    application::repeat_parameter_variation(*main);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(main->variation_parameter->value(), 0.5f);
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{application::study_parameters_error_text});
}

} // namespace
