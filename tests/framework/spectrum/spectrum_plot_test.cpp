/*
 * Checks the default plot record of a spectrum, how its axis texts follow the spectral unit, how
 * auto-scaling fits the axes to a grid, and how a pointer position becomes a coordinate text. Each
 * test starts from a fresh default record and changes it through the framework functions, so the
 * tests share no state. The first test pins the numbers on which the later ones rely, such as the
 * axis offsets and lengths in millimetres.
 */
#include "framework/spectrum/spectrum_plot.h"

#include <gtest/gtest.h>

#include "framework/plot/plot_2d.h"
#include "framework/spectrum/spectrum_test_support.h"
#include "framework/text/number_text.h"

namespace {

TEST(SpectrumPlot, DefaultRecord)
{
    const framework::plot_parameters plot = framework::default_spectrum_plot();
    EXPECT_EQ(plot.title.get(), "Title of test plot");
    EXPECT_EQ(plot.title_height, 7.0f);
    EXPECT_EQ(plot.frame_mode, 1);
    EXPECT_EQ(plot.line_mode, 1);
    EXPECT_EQ(plot.grid_line_mode, 3);
    EXPECT_EQ(plot.pen_data, 4);
    EXPECT_EQ(plot.pen_frame, 1);
    EXPECT_EQ(plot.pen_grid, 2);
    EXPECT_EQ(plot.plot_name.get(), "");
    // Holds a reference into plot instead of a copy, so the record must outlive the loop below.
    // The name serves as expected name, expected text and trace label.
    struct axis_expectation
    {
        const framework::axis_parameters& axis;
        const char* name;
        float maximum, ticks, offset, length;
    };
    for (const auto& a : {axis_expectation{plot.x, "x-axis", 1, 0.1f, 50, 200},
                          axis_expectation{plot.y, "y-axis", 2, 1, 35, 150}}) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.axis.name.get(), a.name);
        EXPECT_EQ(a.axis.text.get(), a.name);
        EXPECT_EQ(a.axis.unit.get(), "");
        EXPECT_EQ(a.axis.decimals, 1);
        EXPECT_EQ(a.axis.minimum, 0.0f);
        EXPECT_EQ(a.axis.maximum, a.maximum);
        EXPECT_EQ(a.axis.ticks, a.ticks);
        EXPECT_EQ(a.axis.offset, a.offset);
        EXPECT_EQ(a.axis.length, a.length);
        EXPECT_EQ(a.axis.factor, 1.0f);
        EXPECT_EQ(a.axis.height, 7.0f);
    }
}

TEST(SpectrumPlot, AxisTextsFollowTheUnit)
{
    framework::plot_parameters plot = framework::default_spectrum_plot();
    framework::set_spectrum_axis(plot, framework::spectral_units::nanometre);
    EXPECT_EQ(plot.x.name.get(), "Wavelength");
    EXPECT_EQ(plot.x.text.get(), "Wavelength");
    EXPECT_EQ(plot.x.unit.get(), "nm");
    // Going back to no unit has to clear the texts left by nanometre, while the y axis keeps its
    // own.
    framework::set_spectrum_axis(plot, framework::spectral_units::none);
    EXPECT_EQ(plot.x.text.get(), "");
    EXPECT_EQ(plot.x.unit.get(), "");
    EXPECT_EQ(plot.y.text.get(), "y-axis");
}

TEST(SpectrumPlot, AutoScale)
{
    struct scale_case
    {
        const char* name;
        std::int16_t x_decimals, y_decimals;
        std::vector<float> values;
        float x_min, x_max, y_min, y_max;
    };
    // Negative decimals select a logarithmic axis. A linear axis gains 5 % of its span at both
    // ends: 1000 .. 5000 spans 4000, so 200 is added and gives 800 .. 5200. A logarithmic axis is
    // scaled by factors instead: 1000 * 0.95 = 950 and 5000 * 1.05 = 5250. Constant values have no
    // span, so 3 is treated as 3 .. 4, which gives 2.95 .. 4.05.
    const scale_case cases[] = {
        {"linear", 1, 1, {0, 10}, 800, 5200, -0.5f, 10.5f},
        {"logarithmic x", -1, 1, {0, 10}, 950, 5250, -0.5f, 10.5f},
        {"constant", 1, 1, {3, 3}, 800, 5200, 2.95f, 4.05f},
        {"logarithmic y", 1, -1, {1, 100}, 800, 5200, 0.95f, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framework::plot_parameters plot = framework::default_spectrum_plot();
        plot.x.decimals = c.x_decimals;
        plot.y.decimals = c.y_decimals;
        plot.y.length = 2; // too short: becomes 5 mm
        framework::auto_scale_spectrum_plot(plot, zento_test::make_grid(1000, 5000, c.values));
        EXPECT_FLOAT_EQ(plot.x.minimum, c.x_min);
        EXPECT_FLOAT_EQ(plot.x.maximum, c.x_max);
        EXPECT_FLOAT_EQ(plot.y.minimum, c.y_min);
        EXPECT_FLOAT_EQ(plot.y.maximum, c.y_max);
        // The defaults were 0.1 and 1, so zero shows that scaling resets the tick distances.
        EXPECT_EQ(plot.x.ticks, 0.0f);
        EXPECT_EQ(plot.y.ticks, 0.0f);
        EXPECT_EQ(plot.x.length, 200.0f);
        EXPECT_EQ(plot.y.length, 5.0f);
    }
}

TEST(SpectrumPlot, CursorTextInsideTheAxesOnly)
{
    // x axis 0 .. 1 from 50 mm over 200 mm, y axis 0 .. 2 from 35 mm over 150 mm, on a 297 x 210 page.
    const framework::plot_parameters plot = framework::default_spectrum_plot();
    const double page_w = 297, page_h = 210;
    // Page fractions count y from the top edge, while the plot measures millimetres from the
    // bottom, hence the 1 - y.
    const auto fractions = [&](double x_mm, double y_mm) {
        return std::pair{x_mm / page_w, 1 - y_mm / page_h};
    };
    const auto [xf, yf] = fractions(150, 110); // the middle of the frame
    const framework::data_point p = framework::mm_to_data(plot, 150, 110);
    EXPECT_EQ(framework::spectrum_cursor_text(plot, xf, yf, page_w, page_h),
              framework::real_to_string(static_cast<float>(p.x), 6, 3) + "," +
                  framework::real_to_string(static_cast<float>(p.y), 6, 3));
    // The first two points lie exactly on the left and bottom border, which already counts as
    // outside. The third is left of the frame, the fourth above its top at 35 + 150 = 185 mm.
    for (const auto& [x_mm, y_mm] :
         {std::pair{50.0, 110.0}, std::pair{150.0, 35.0}, std::pair{20.0, 110.0}, std::pair{150.0, 200.0}}) {
        const auto [fx, fy] = fractions(x_mm, y_mm);
        EXPECT_EQ(framework::spectrum_cursor_text(plot, fx, fy, page_w, page_h), "") << x_mm << " " << y_mm;
    }
}

} // namespace
