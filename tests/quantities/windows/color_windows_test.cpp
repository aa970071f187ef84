/*
 * Checks the colour window, the colour plot and the colour-coordinate dialog, first alone through
 * their links and then driven by the quantities through a window maker. Alone, a window is handed
 * results or marks, and its labels, swatches or canvas log are read back. With a quantity, compute
 * takes the illuminant and lightness chosen in the window and show_results writes the outcome
 * there, so a new choice shows after both have run again. The drawing state and the window maker
 * are global, and the fixtures reset them around each test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/recording_canvas.h"
#include "platform/user_input.h"
#include "quantities/color/color_coordinate.h"
#include "quantities/color/color_view.h"
#include "quantities/color/dominant_wavelength.h"
#include "quantities/quantity_fixture.h"
#include "quantities/windows/color_coordinate_window.h"
#include "quantities/windows/color_windows.h"

namespace {

using namespace quantities;

class ColorWindows : public zento_test::quantity_test
{
  protected:
    void SetUp() override
    {
        quantity_test::SetUp();
        // Reset both before and after the test, so that it neither inherits drawing settings nor
        // leaves its own behind.
        framework::reset_drawing_state();
    }
    void TearDown() override
    {
        framework::reset_drawing_state();
        quantity_test::TearDown();
    }
};

/// What a colour window shows of its fields.
struct shown
{
    std::string caption, red, green, blue;
    platform::color area, bright;
    // The defaulted comparison covers every member, so one EXPECT_EQ compares the complete visible
    // state of a window before and after a step.
    bool operator==(const shown&) const = default;
};

shown shown_by(const Tcolor_window& w)
{
    return {w.caption(),          w.red_value->caption(), w.green_value->caption(), w.blue_value->caption(),
            w.color_area->colour, w.bright->colour};
}

color_view_result sample_result()
{
    color_view_result r;
    r.x = 20.5f;
    r.y = 21.25f;
    // The value is exact in binary and lies halfway between two texts of two decimals; the label
    // test expects 3.13, so the half is rounded up.
    r.z = 3.125f;
    r.l_star = 53.25f;
    r.a_star = -1.5f;
    r.b_star = 40;
    r.swatch = {200, 100, 7};
    // The bright swatch is 50 above the plain one in each channel, so a mix-up of the two would
    // show.
    r.bright_swatch = {250, 150, 57};
    r.caption = "Blue glass";
    return r;
}

TEST_F(ColorWindows, ColourWindowStartsWithItsDefaultsAndKeepsTheChoicesAsFields)
{
    owned_color_window link;
    Tcolor_window& w = link.window();
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(w.caption(), "Color View");
    // The illuminant is an index into the choice's items: 0 is A, 1 is D65 and 2 is C.
    EXPECT_EQ(link.illuminant(), 1);
    EXPECT_EQ(w.illuminant_choice->text(), "D65");
    EXPECT_EQ(w.new_lstar->position(), 70);
    EXPECT_EQ(link.lightness(), 70);

    w.show();
    ASSERT_TRUE(platform::pick_item(*w.illuminant_choice, "C"));
    EXPECT_EQ(link.illuminant(), 2);
    ASSERT_TRUE(platform::pick_item(*w.illuminant_choice, 0));
    EXPECT_EQ(link.illuminant(), 0);
    ASSERT_TRUE(platform::move_to(*w.new_lstar, 35));
    EXPECT_EQ(link.lightness(), 35);
}

TEST_F(ColorWindows, UpdateOfAHiddenColourWindowChangesNothingNotEvenTheCaption)
{
    owned_color_window link;
    Tcolor_window& w = link.window();
    const shown before = shown_by(w);
    // While the window is hidden this stores the result and writes the X, Y, Z and L*a*b* labels.
    // The caption, the red, green and blue labels and the swatches wait for an update of the
    // visible window.
    link.show_results(sample_result());
    EXPECT_EQ(shown_by(w), before);
    // The fields are written all the same, and the quantity's own labels.
    EXPECT_EQ(w.red, 200);
    EXPECT_EQ(w.bright_blue, 57);
    EXPECT_EQ(w.caption_text, "Blue glass");
    EXPECT_EQ(w.y_value->caption(), " 21.25");

    link.show_window();
    // Brings the stored fields to the screen; no new result is handed over between the hidden
    // state and this check.
    w.update();
    EXPECT_EQ(shown_by(w), (shown{"Blue glass", " 200", " 100", "   7", platform::rgb(200, 100, 7),
                                  platform::rgb(250, 150, 57)}));
}

TEST_F(ColorWindows, ColourWindowShowsEveryResultInItsLabels)
{
    owned_color_window link;
    Tcolor_window& w = link.window();
    link.show_window();
    link.show_results(sample_result());
    const struct
    {
        platform::label* label;
        const char* text;
    } rows[] = {{w.x_value, " 20.50"},      {w.y_value, " 21.25"},      {w.z_value, "  3.13"},
                {w.l_star_value, " 53.25"}, {w.a_star_value, " -1.50"}, {w.b_star_value, " 40.00"},
                {w.red_value, " 200"},      {w.green_value, " 100"},    {w.blue_value, "   7"}};
    for (const auto& r : rows)
        EXPECT_EQ(r.label->caption(), r.text) << r.label->name;
    EXPECT_EQ(w.caption(), "Blue glass");
}

TEST_F(ColorWindows, ClosingAndShowingTheColourWindowKeepsItsFields)
{
    owned_color_window link;
    Tcolor_window& w = link.window();
    link.show_window();
    ASSERT_TRUE(platform::pick_item(*w.illuminant_choice, "A"));
    ASSERT_TRUE(platform::move_to(*w.new_lstar, 90));
    link.show_results(sample_result());
    const shown before = shown_by(w);

    // Closing hides the window and does not destroy it. The link goes on owning it, so the
    // reference w stays valid and the choices and results are still there when it is shown again.
    ASSERT_TRUE(w.close());
    EXPECT_FALSE(w.visible());
    link.show_window();
    EXPECT_TRUE(w.visible());
    w.update();
    EXPECT_EQ(shown_by(w), before);
    EXPECT_EQ(w.x_value->caption(), " 20.50");
    EXPECT_EQ(w.green, 100);
    EXPECT_EQ(w.bright_red, 250);
    EXPECT_EQ(link.illuminant(), 0);
    EXPECT_EQ(link.lightness(), 90);
}

TEST_F(ColorWindows, PlotHoldsTheSpectralLocusAndItsAxes)
{
    owned_color_plot link;
    Tcolor_plot& p = link.plot();
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.caption(), "Color plot");
    EXPECT_EQ(p.height(), 400);
    // The locus runs in 5-nm steps from 380 to 700 nm, both ends included: 320 / 5 + 1 = 65
    // points. Index 28 is therefore 380 + 28 * 5 = 520 nm.
    ASSERT_EQ(p.table.no_points(), 65);
    EXPECT_FLOAT_EQ(p.table.xval(0), 0.1741f);
    EXPECT_FLOAT_EQ(p.table.yval(0), 0.0050f);
    EXPECT_FLOAT_EQ(p.table.xval(64), 0.7347f);
    EXPECT_FLOAT_EQ(p.table.yval(64), 0.2653f);
    // From the blue end x falls to the green corner and then rises to the red end, which lies on the
    // line x + y = 1; every point lies inside the triangle of chromaticities (to the four decimals).
    for (int i = 0; i < 65; ++i) {
        EXPECT_GE(p.table.xval(i), 0) << i;
        EXPECT_GE(p.table.yval(i), 0) << i;
        EXPECT_LE(p.table.xval(i) + p.table.yval(i), 1.0002f) << i;
    }
    EXPECT_NEAR(p.table.xval(64) + p.table.yval(64), 1, 1e-6);
    EXPECT_FLOAT_EQ(p.table.xval(28), 0.0743f); // 520 nm, the green corner
    EXPECT_FLOAT_EQ(p.table.yval(28), 0.8338f);

    EXPECT_EQ(p.plotpara.title.get(), "");
    EXPECT_EQ(p.plotpara.line_mode, 3);
    const struct
    {
        const char* name;
        plot_axis axis;
        // The plot's own record is checked beside the values the link hands out, because the
        // quantities place their marks by the link while the plot draws by the record.
        const framework::axis_parameters& record;
        const char* text;
        float offset;
    } axes[] = {{"x", link.x_axis(), p.plotpara.x, "x", 70}, {"y", link.y_axis(), p.plotpara.y, "y", 35}};
    for (const auto& a : axes) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.axis.minimum, 0);
        EXPECT_EQ(a.axis.maximum, 0.9f);
        EXPECT_EQ(a.axis.offset, a.offset);
        // The axes have one scale, 150 mm for 0.9, and differ in their offset. A chromaticity x of
        // 0.3127 lies at 70 + 150 * 0.3127 / 0.9 = 122.12 mm.
        EXPECT_EQ(a.axis.length, 150);
        EXPECT_EQ(a.record.ticks, 0.2f);
        EXPECT_EQ(a.record.decimals, 1);
        EXPECT_EQ(a.record.text.get(), a.text);
    }

    EXPECT_EQ(link.illuminant(), 1);
    EXPECT_EQ(p.illu_choice->items(), (std::vector<std::string>{"A", "D65", "C"}));
    EXPECT_FALSE(p.angle_choice->visible());
    p.show();
    ASSERT_TRUE(platform::pick_item(*p.illu_choice, "A"));
    EXPECT_EQ(link.illuminant(), 0);
}

/// The centre and radius of an "ellipse l t r b" line.
struct circle_on_device
{
    double x, y, r;
};

circle_on_device circle_of(const std::string& line)
{
    std::istringstream in(line.substr(std::string("ellipse").size()));
    int l, t, r, b;
    in >> l >> t >> r >> b;
    // Dividing by 2.0 keeps half pixels: "ellipse 10 20 15 25" has its centre at 12.5 and 22.5 and
    // a radius of 2.5.
    return {(l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0};
}

TEST_F(ColorWindows, PlotDrawsTheLocusThenTheSampleMarkThenTheWhitePointMark)
{
    owned_color_plot link;
    Tcolor_plot& p = link.plot();
    EXPECT_EQ(p.sample_mark.pen, 4);
    EXPECT_EQ(p.white_point_mark.pen, 1);
    EXPECT_EQ(p.sample_mark.radius, 2);
    EXPECT_EQ(p.white_point_mark.radius, 2);
    EXPECT_EQ(p.sample_mark.x, 100);
    EXPECT_EQ(p.sample_mark.y, 100);
    EXPECT_EQ(p.white_point_mark.x, 150);
    EXPECT_EQ(p.white_point_mark.y, 150);

    p.set_client_size(800, 600);
    p.show();
    // The first pair is the sample and the second the white point, in millimetres. Both
    // differences are 60, so that the scales across and up can be compared.
    link.place_marks(100, 60, 160, 120);
    platform::recording_canvas c({800, 600});
    p.paint(c);
    const auto& log = c.log();
    std::vector<std::size_t> circles;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("ellipse", 0) == 0) circles.push_back(i);
    ASSERT_EQ(circles.size(), 2u);
    // The locus' lines come before both marks.
    std::size_t last_line = 0;
    // Searches the whole log and not just the part before the marks, so a line drawn after the
    // first circle would fail the comparison below.
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("line_to", 0) == 0 || log[i].rfind("polyline", 0) == 0) last_line = i;
    EXPECT_LT(last_line, circles[0]);
    const circle_on_device sample = circle_of(log[circles[0]]), white = circle_of(log[circles[1]]);
    EXPECT_NEAR(white.r, sample.r, 1);
    EXPECT_GT(sample.r, 0);
    // 60 mm to the right and 60 mm up: the same distance on the device both ways (y runs down there).
    EXPECT_GT(white.x - sample.x, 0);
    EXPECT_NEAR(white.x - sample.x, sample.y - white.y, 2);
    // The distance divided by 60 gives the pixels per millimetre; times the mark's radius of 2 mm
    // it gives the radius expected on the device. The tolerance allows for rounding to whole
    // pixels.
    EXPECT_NEAR((white.x - sample.x) / 60 * 2, sample.r, 1.5);
}

/// A user's way through the colour-coordinate dialog.
struct dialog_case
{
    const char* what;
    int type, illuminant, observer; ///< preset
    const char* picks[3];           ///< the items picked, nullptr: none
    // The first two ways run a script that closes the form; for the third the host ends the dialog
    // by itself, and the presets come back unchanged.
    int closing;                    ///< 0 the "Ok" button, 1 the close box, 2 not scripted (Cancel)
    int out_type, out_illuminant, out_observer;
};

TEST_F(ColorWindows, ColourCoordinateDialogIsReadBackHoweverItClosed)
{
    {
        Tcolor_coordinate_window fresh;
        EXPECT_EQ(fresh.caption(), "Color coordinate");
        EXPECT_EQ(fresh.type_choice->item_index(), 0);
        EXPECT_EQ(fresh.illuminant_choice->item_index(), 1);
        EXPECT_EQ(fresh.observer_choice->item_index(), 0);
        EXPECT_EQ(fresh.type_choice->items().size(), 12u);
        EXPECT_EQ(fresh.type_choice->items()[9], "L");
        EXPECT_EQ(fresh.observer_choice->items()[1], "10°");
        EXPECT_EQ(fresh.ok_button->caption(), "Ok");
    }
    const dialog_case cases[] = {
        {"Ok after picks", 0, 1, 0, {"b*", "C", "10°"}, 0, 2, 2, 1},
        {"close box after picks", 0, 1, 0, {"z", "A", "10°"}, 1, 8, 0, 1},
        {"Ok without picks", 11, 2, 1, {nullptr, nullptr, nullptr}, 0, 11, 2, 1},
        {"Cancelled without a script", 4, 0, 1, {nullptr, nullptr, nullptr}, 2, 4, 0, 1},
        {"one pick, closed", 3, 1, 0, {nullptr, nullptr, "10°"}, 1, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The record of dialogs is emptied for each case, since the end of the loop expects
        // exactly one.
        host().clear_messages();
        struct seen
        {
            // No item has the index -9, so the comparison with the presets fails if the script was
            // never run.
            int type = -9, illuminant = -9, observer = -9;
        } preset;
        if (c.closing != 2)
            host().script_modal([&](platform::form& f) {
                auto& d = dynamic_cast<Tcolor_coordinate_window&>(f);
                // Read before anything is picked, to show that the values passed in were set in
                // the three boxes.
                preset = {d.type_choice->item_index(), d.illuminant_choice->item_index(),
                          d.observer_choice->item_index()};
                platform::combo_box* boxes[] = {d.type_choice, d.illuminant_choice, d.observer_choice};
                for (int i = 0; i < 3; ++i) {
                    if (c.picks[i]) {
                        EXPECT_TRUE(platform::pick_item(*boxes[i], c.picks[i]));
                    }
                }
                if (c.closing == 0) {
                    EXPECT_TRUE(platform::click(*d.ok_button));
                } else {
                    f.close();
                }
                // The form has already been closed by the button or the close box, so the script
                // adds no result of its own.
                return platform::mr::none;
            });
        std::int32_t type = c.type, illuminant = c.illuminant, observer = c.observer;
        run_color_coordinate_choice(type, illuminant, observer);
        EXPECT_EQ(type, c.out_type);
        EXPECT_EQ(illuminant, c.out_illuminant);
        EXPECT_EQ(observer, c.out_observer);
        if (c.closing != 2) {
            EXPECT_EQ(preset.type, c.type);
            EXPECT_EQ(preset.illuminant, c.illuminant);
            EXPECT_EQ(preset.observer, c.observer);
        }
        const auto dialogs = host().dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].caption, "Color coordinate");
        // The record tells Ok from the close box, although the three values are taken over in both
        // cases.
        EXPECT_EQ(dialogs[0].confirmed, c.closing == 0);
    }
}

/// The one window maker of the program, as far as the colour quantities need it.
class forwarding_maker : public quantity_window_maker
{
  public:
    std::unique_ptr<color_window_link> make_color_window() override { return make_color_window_link(); }
    std::unique_ptr<color_plot_link> make_color_plot() override { return make_color_plot_link(); }
    std::unique_ptr<tower_window_link> make_tower_window(tvirtual_tower_object&) override { return nullptr; }
    void run_color_coordinate_dialog(std::int32_t& type, std::int32_t& illuminant,
                                     std::int32_t& observer) override
    {
        run_color_coordinate_choice(type, illuminant, observer);
    }
    void run_u_options_dialog(u&) override {}
};

class ColorQuantitiesWithWindows : public ColorWindows
{
  protected:
    void SetUp() override
    {
        ColorWindows::SetUp();
        // Set before a test makes its quantities, so that they receive real windows. It is cleared
        // in TearDown before the maker, a member of this fixture, goes away.
        set_window_maker(&maker);
    }
    void TearDown() override
    {
        set_window_maker(nullptr);
        ColorWindows::TearDown();
    }
    float coordinate(std::int32_t type)
    {
        // Works out one coordinate of spectrum 0 with a separate quantity, whose illuminant and
        // observer stay at their defaults. This gives an expected value that does not come from
        // the quantity under test.
        color_coordinate q;
        bound(q);
        q.coordinate_type = type;
        q.compute();
        return q.value;
    }
    static float number_in(const platform::label* l) { return std::stof(l->caption()); }

    forwarding_maker maker;
};

TEST_F(ColorQuantitiesWithWindows, ColourViewFillsItsWindowWithTheWindowsChoices)
{
    spectrum_of([](float) { return 1.0f; }, "White standard");
    color_view q;
    bound(q);
    // The cast reaches the form behind the abstract link and yields null if the maker supplied
    // another kind of link, which the next line stops on.
    auto* link = dynamic_cast<owned_color_window*>(q.color_window.get());
    ASSERT_NE(link, nullptr);
    Tcolor_window& w = link->window();
    q.compute();
    q.show_results();
    // Hidden: the labels the quantity writes, but no caption and no swatch.
    EXPECT_EQ(w.y_value->caption(), "100.00");
    EXPECT_EQ(w.l_star_value->caption(), "100.00");
    EXPECT_EQ(w.caption(), "Color View");
    EXPECT_EQ(w.red_value->caption(), "");

    link->show_window();
    q.compute();
    q.show_results();
    EXPECT_EQ(w.caption(), "White standard");
    EXPECT_EQ(w.color_area->colour,
              platform::rgb(q.result.swatch.red, q.result.swatch.green, q.result.swatch.blue));
    EXPECT_EQ(std::stoi(w.red_value->caption()), q.result.swatch.red);
    // At the lightness of the sample itself both swatches agree.
    ASSERT_TRUE(platform::move_to(*w.new_lstar, 100));
    q.compute();
    q.show_results();
    EXPECT_EQ(w.bright->colour, w.color_area->colour);
    ASSERT_TRUE(platform::move_to(*w.new_lstar, 30));
    q.compute();
    q.show_results();
    EXPECT_LT(platform::green_of(w.bright->colour), platform::green_of(w.color_area->colour));

    // Illuminant A: the white standard's X is that of A's white point.
    ASSERT_TRUE(platform::pick_item(*w.illuminant_choice, "A"));
    q.compute();
    q.show_results();
    // For a sample of constant 1, X, Y and Z are those of the illuminant itself. Y is 100 under
    // either illuminant, so X is what shows the change from D65 to A.
    EXPECT_NEAR(number_in(w.x_value), 109.85, 0.02);
    EXPECT_EQ(w.y_value->caption(), "100.00");
}

TEST_F(ColorQuantitiesWithWindows, DominantWavelengthPlacesItsMarksOnItsPlot)
{
    spectrum_of([](float nm) { return nm < 560 ? 0.1f : 0.8f; }, "Orange");
    // Types 6 and 7 are the chromaticities x and y, from which the expected place of the sample
    // mark is worked out below.
    const float cx = coordinate(6), cy = coordinate(7);
    for (const bool as_purity : {false, true}) {
        SCOPED_TRACE(as_purity ? "purity" : "dominant wavelength");
        std::unique_ptr<dominant_wavelength> q =
            as_purity ? std::make_unique<purity>() : std::make_unique<dominant_wavelength>();
        bound(*q);
        auto* link = dynamic_cast<owned_color_plot*>(q->plot.get());
        ASSERT_NE(link, nullptr);
        Tcolor_plot& p = link->plot();
        q->compute();
        q->show_results();
        // D65 has x = 0.3127 and y = 0.3290, which the axes put at 70 + 52.12 and 35 + 54.83 mm.
        EXPECT_NEAR(p.white_point_mark.x, 122.12, 0.006);
        EXPECT_NEAR(p.white_point_mark.y, 89.83, 0.006);
        EXPECT_NEAR(p.sample_mark.x, 70 + 150 * cx / 0.9, 1e-3);
        EXPECT_NEAR(p.sample_mark.y, 35 + 150 * cy / 0.9, 1e-3);
        if (!as_purity) {
            // Checked for the wavelength alone, since the value of a purity is not in nanometres.
            // The spectrum is low below 560 nm and high above, so the result lies on the orange
            // side.
            EXPECT_GT(q->value, 575);
        }

        // Editing opens the plot, where the illuminant is then chosen; the marks move once the
        // quantity has been computed and shown again.
        q->edit();
        EXPECT_TRUE(p.visible());
        ASSERT_TRUE(platform::pick_item(*p.illu_choice, "A"));
        q->compute();
        q->show_results();
        EXPECT_NEAR(p.white_point_mark.x, 70 + 150 * 0.44757 / 0.9, 0.01);
        EXPECT_NEAR(p.white_point_mark.y, 35 + 150 * 0.40745 / 0.9, 0.01);
    }
}

TEST_F(ColorQuantitiesWithWindows, ColourCoordinateTakesTheDialogsChoices)
{
    spectrum_of([](float) { return 0.5f; });
    color_coordinate q;
    bound(q);
    for (int i = 0; i < 4; ++i)
        host().script_cancel(); // nickname, unit, scaling, decimals
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<Tcolor_coordinate_window&>(f);
        EXPECT_EQ(d.illuminant_choice->text(), "D65");
        platform::pick_item(*d.type_choice, "y");
        platform::pick_item(*d.illuminant_choice, "C");
        platform::pick_item(*d.observer_choice, "10°");
        // Closed without the Ok button, and the three picks still reach the quantity.
        f.close();
        return platform::mr::none;
    });
    q.edit();
    // Nothing may be left over: edit asked exactly as many questions as were scripted.
    EXPECT_EQ(host().pending_answers(), 0u);
    EXPECT_EQ(q.coordinate_type, 7);
    EXPECT_EQ(q.illuminant, 2);
    EXPECT_EQ(q.observer, 1);
    EXPECT_EQ(q.get_type_name(), "y / C / 10°");
    q.compute();
    // The constant 0.5 scales X, Y and Z alike and cancels out of the chromaticity, which is why
    // the illuminant's own y is expected.
    EXPECT_NEAR(q.value, 0.31905, 5e-5); // the chromaticity y of C's 10-degree white
}

} // namespace
