// The virtual tower: its perspective drawing on a recording canvas, its parameter dialog, its link to
// the tower quantity and its commands.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recording_canvas.h"
#include "platform/user_input.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/quantity_fixture.h"
#include "quantities/tower/tower_window_link.h"
#include "quantities/tower/virtual_tower.h"
#include "views/objects/int_quant_view.h"
#include "views/pictures/picture_fixture.h"

namespace {

using namespace quantities;
using platform::point;

constexpr int width = 481;
constexpr int height = 736;

/// The points of a logged "polygon x1 y1 x2 y2 ..." line.
std::vector<point> polygon_points(const std::string& line)
{
    // Skips the word and reads pairs until a read fails at the end of the line: "polygon 138 722
    // 138 690" gives {138, 722} and {138, 690}.
    std::istringstream in(line.substr(std::string("polygon").size()));
    std::vector<point> points;
    point p;
    while (in >> p.x >> p.y)
        points.push_back(p);
    return points;
}

/// The brush colour set before each polygon.
std::vector<std::string> pane_brushes(const platform::recording_canvas& c)
{
    std::vector<std::string> brushes;
    // The last brush is remembered across lines, so the result has one entry per polygon, in
    // drawing order, even where two polygons share a brush that was logged once.
    std::string brush;
    for (const std::string& line : c.log()) {
        if (line.rfind("brush ", 0) == 0) brush = line;
        if (line.rfind("polygon ", 0) == 0) brushes.push_back(brush);
    }
    return brushes;
}

std::string grey(int g)
{
    // Uses the canvas's own colour text, so that the result can be compared directly with a logged
    // brush line.
    return "brush solid " + platform::color_text(platform::rgb(g, g, g));
}

// Reports a running fit. A test installs it with set_main_window and must put the fixture's main
// window back before this local object goes out of scope.
class fitting_main_window : public zento_test::fake_main_window
{
  public:
    bool fitting() const override { return true; }
};

/// The window maker of the tests: the tower windows only.
class tower_maker : public quantity_window_maker
{
  public:
    std::unique_ptr<color_window_link> make_color_window() override { return nullptr; }
    std::unique_ptr<color_plot_link> make_color_plot() override { return nullptr; }
    std::unique_ptr<tower_window_link> make_tower_window(tvirtual_tower_object& q) override
    {
        return make_tower_window_link(q);
    }
    void run_color_coordinate_dialog(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    void run_u_options_dialog(u&) override {}
};

class VirtualTower : public zento_test::quantity_test
{
  protected:
    // The window maker is a global pointer to a member of this fixture, so it is cleared here,
    // before the member is destroyed, whether or not the test did so itself.
    void TearDown() override
    {
        set_window_maker(nullptr);
        zento_test::quantity_test::TearDown();
    }
    platform::recording_canvas drawn(Tvirtual_tower& w)
    {
        platform::recording_canvas c({width, height});
        w.lets_plot(c, 0, 0, width, height);
        return c;
    }
    /// A 401-point reflectance from 380 to 780 nm that turns from blue to red as the angle grows; the
    /// angle of every calculation is recorded.
    zento_test::spectrum_double& angled_spectrum()
    {
        // The simulated field gives the grid: simulate_at_angle of the double refuses an output
        // whose size differs from these 401 points. The constant 0.5 is not what the panes show,
        // since their values come from at_angle.
        auto& s = list.add("Tower glass");
        zento_test::fill_nm(s.simulated, 401, 380, 780, [](float) { return 0.5f; });
        s.at_angle = [this](float angle, float nm) {
            // The first grid point is exactly 380 nm, so one angle is recorded per calculation and
            // not one per wavelength.
            if (nm == 380) angles.push_back(angle);
            const float blue = nm < 500 ? 1.0f : 0.1f;
            // Above 600 nm the value grows with the angle, from 0.1 at 0 degrees to 0.6 at 45
            // degrees, so panes seen at different angles get different colours.
            return blue + (nm > 600 ? angle / 90 : 0.0f);
        };
        return s;
    }
    std::vector<float> angles;
    tower_maker maker;
};

TEST_F(VirtualTower, DefaultViewDrawsFacadeAThenBPaneByPane)
{
    Tvirtual_tower w;
    EXPECT_EQ(w.caption(), "Virtual tower");
    EXPECT_EQ(w.Image1->client_width(), width);
    EXPECT_EQ(w.Image1->client_height(), height);
    const platform::recording_canvas c = drawn(w);
    const std::vector<std::string> polygons = c.calls("polygon");
    // Two façades of 10 columns and 20 floors give 2 * 10 * 20 = 400 panes.
    ASSERT_EQ(polygons.size(), 400u);
    // Corners bottom-left, top-left, top-right, bottom-right, from a projection computed independently.
    const struct
    {
        // The entries are the first and the last pane of each façade: A takes 0 to 199 and B takes
        // 200 to 399. These indices are the same whether columns or floors run faster, so the
        // order within a façade is not fixed by them.
        std::size_t index;
        std::vector<point> corners;
        // For A's last pane the centre is (0, 190, 234) and the eye (-160, -350, 20); the cosine
        // against the normal (-1, 0, 0) is 160 / 602.5 = 0.2656, and 255 times that rounds to 68.
        int grey;
    } panes[] = {
        {0, {{138, 722}, {138, 690}, {124, 689}, {124, 720}}, 103},   // A, column 0, floor 0
        {199, {{40, 259}, {40, 235}, {32, 249}, {32, 272}}, 68},      // A, column 9, floor 19
        {200, {{138, 722}, {138, 690}, {170, 689}, {170, 720}}, 229}, // B, column 0, floor 0
        {399, {{373, 214}, {373, 187}, {393, 198}, {393, 224}}, 166}, // B, column 9, floor 19
    };
    const std::vector<std::string> brushes = pane_brushes(c);
    for (const auto& pane : panes) {
        EXPECT_EQ(polygon_points(polygons[pane.index]), pane.corners) << pane.index;
        EXPECT_EQ(brushes[pane.index], grey(pane.grey)) << pane.index;
    }
    // Both façades are seen from the front: every pane below 90 degrees, so no black one.
    for (const std::string& b : brushes)
        EXPECT_NE(b, grey(0));
    // Without picture files beside the program nothing else is drawn.
    EXPECT_TRUE(w.background_picture.empty());
    EXPECT_TRUE(w.foreground_picture.empty());
    EXPECT_TRUE(c.calls("image").empty());
    EXPECT_EQ(w.parameters->pixels_1, width);
    EXPECT_EQ(w.parameters->pixels_2, height);
}

TEST_F(VirtualTower, GreyIsTheRoundedCosineOfTheViewingAngle)
{
    const struct
    {
        long double angle;
        // The grey is 255 times the cosine, rounded: 45 degrees gives 180.3, so 180. From 90
        // degrees on the cosine is zero or negative and the grey stays at 0. The angle 66.0536
        // gives 103.49998, just below the half, so a small loss of precision would turn 103 into
        // 104.
        int grey;
    } cases[] = {{0, 255},    {45, 180}, {75, 66}, {66.05357438242888L, 103},
                 {89.99L, 0}, {90, 0},   {120, 0}, {180, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(pane_grey(c.angle), c.grey) << double(c.angle);
    // The arguments are the pane's normal, its centre and the eye. The pane is A's lowest in
    // column 0: 20 wide and 12 high, so its centre is at y = 10 and z = 6.
    EXPECT_NEAR(double(viewing_angle({-1, 0, 0}, {0, 10, 6}, {-160, -350, 20})), 66.0535743824, 1e-9);
    // With the eye in the pane's centre the line of sight has no length and no direction; the
    // angle is then 90 degrees, which paints the pane black.
    EXPECT_EQ(viewing_angle({-1, 0, 0}, {0, 10, 6}, {0, 10, 6}), 90);
}

TEST_F(VirtualTower, PointsBehindTheEyeOrOnAParallelRayGoToTheLowerMiddle)
{
    Tvirtual_tower w;
    // Looking away from the tower: every corner lies behind the eye.
    w.parameters->observer = {-10, -10, 10};
    // The view runs along (-1, -1, 0) while the tower stands at x and y of 0 and above, so no
    // corner has a place on the picture. All four corners of a pane fall on one pixel, but the
    // polygon is still drawn and the count stays at 400.
    w.parameters->target = {-20, -20, 10};
    const platform::recording_canvas c = drawn(w);
    const std::vector<std::string> polygons = c.calls("polygon");
    ASSERT_EQ(polygons.size(), 400u);
    for (const std::string& p : polygons)
        EXPECT_EQ(polygon_points(p), std::vector<point>(4, point{240, 699}));

    // In the default view: a point behind the eye, and one between the eye and the picture plane.
    Tvirtual_tower standard;
    // The hits are asked for without a drawing, so the vectors of the picture plane have to be
    // worked out by hand first, and again after any change of observer or target.
    standard.calc_screen_vectors();
    for (const framework::vector3& p :
         {framework::vector3{-520, -900, 40}, framework::vector3{-157, -346, 20}}) {
        const screen_hit hit = standard.hit_on_screen(p);
        EXPECT_FALSE(hit.on_picture);
        EXPECT_EQ(standard.screen_pixel(hit), (point{240, 699}));
    }

    // A ray from the eye parallel to the picture plane.
    w.parameters->observer = {0, -100, 0};
    w.parameters->target = {0, 0, 0};
    w.calc_screen_vectors();
    // The eye looks along y, and the ray to this point is (5, 0, 3), with no part along y. It
    // never meets the picture plane, so the hit keeps zero coordinates instead of a quotient by
    // zero.
    const screen_hit parallel = w.hit_on_screen({5, -100, 3});
    EXPECT_EQ(parallel.s1, 0);
    EXPECT_EQ(parallel.s2, 0);
    EXPECT_FALSE(parallel.on_picture);
    EXPECT_EQ(w.screen_pixel(parallel), (point{240, 699}));
    // A point straight ahead also has the coordinates 0 and 0 and lands on the same pixel as the
    // parallel ray. The pixel cannot tell the two apart; on_picture does.
    const screen_hit centre = w.hit_on_screen({0, 100, 0});
    EXPECT_TRUE(centre.on_picture);
    EXPECT_EQ(w.screen_pixel(centre), (point{240, 699}));
}

TEST_F(VirtualTower, TheDrawingTakesTheTargetRectangle)
{
    Tvirtual_tower w;
    platform::recording_canvas c({600, 900});
    // The rectangle has the window's own size, so the picture is shifted and not scaled: the first
    // corner moves from (138, 722) to (148, 742).
    w.lets_plot(c, 10, 20, 10 + width, 20 + height);
    EXPECT_EQ(polygon_points(c.calls("polygon")[0]),
              (std::vector<point>{{148, 742}, {148, 710}, {134, 709}, {134, 740}}));
    EXPECT_EQ(w.origin_left, 10);
    EXPECT_EQ(w.origin_top, 20);
}

TEST_F(VirtualTower, DialogOkTakesTheEntries)
{
    const struct
    {
        const char* edit;
        const char* text;
        // A pointer to member lets one loop check different float fields; d.*c.field below reads
        // the one named by the case.
        float Tpara_new_lambert_grafx::*field;
        // Entries out of range are corrected without a message: a zero length_1 becomes 1 and a
        // rotation angle outside 0 to 360 becomes 0. The limit 360 itself, a negative length and a
        // zero screen distance are kept.
        float expected;
    } cases[] = {
        {"length_1", "0", &Tpara_new_lambert_grafx::length_1, 1},
        {"length_2", "-2.5", &Tpara_new_lambert_grafx::length_2, -2.5f},
        {"screen_distance", "0", &Tpara_new_lambert_grafx::screen_distance, 0},
        {"rotation_angle", "400", &Tpara_new_lambert_grafx::rotation_angle, 0},
        {"rotation_angle", "-1", &Tpara_new_lambert_grafx::rotation_angle, 0},
        {"rotation_angle", "360", &Tpara_new_lambert_grafx::rotation_angle, 360},
    };
    for (const auto& c : cases) {
        Tpara_new_lambert_grafx d;
        // A dialog made on its own has to be filled before it is shown; the one that comes with a
        // tower window is used below without this call.
        d.fill_edits();
        d.show();
        ASSERT_TRUE(platform::type_text(*static_cast<platform::edit*>(d.find_control(c.edit)), c.text));
        ASSERT_TRUE(platform::click(*d.OKBtn));
        EXPECT_EQ(d.*c.field, c.expected) << c.edit << " " << c.text;
        EXPECT_FALSE(d.visible());
    }
    const struct
    {
        const char* text;
        std::int32_t expected;
    } pixels[] = {{"5", 20}, {"19", 20}, {"20", 20}, {"640", 640}};
    for (const auto& p : pixels) {
        Tvirtual_tower w;
        Tpara_virtual_tower& d = *w.parameters;
        d.show();
        platform::type_text(*d.pixels_1_edit, p.text);
        // Blanks around a number are accepted. OK then writes the edit anew with three decimals in
        // a width of ten, as the text checked below shows.
        platform::type_text(*d.observer_edits[1], " -300.5 ");
        platform::click(*d.OKBtn);
        EXPECT_EQ(d.pixels_1, p.expected) << p.text;
        EXPECT_EQ(d.observer.y, -300.5L);
        EXPECT_EQ(d.observer_edits[1]->text(), "  -300.500");
        EXPECT_EQ(d.pixels_1_edit->text(), std::to_string(p.expected));
    }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(VirtualTower, OneBadEntryChangesNothing)
{
    for (const char* edit : {"observer_y", "target_z", "length_2", "pixels_2"})
        for (const char* text : {"abc", "", "1e40", "2.5x"}) {
            // The pixel edits hold whole numbers, for which the entry that is too large is tried
            // separately at the end of this test.
            if (std::string(edit) == "pixels_2" && std::string(text) == "1e40") continue;
            host().clear_messages();
            Tvirtual_tower w;
            Tpara_virtual_tower& d = *w.parameters;
            d.show();
            // A valid entry goes in beside the bad one. It must be dropped too, and its edit must
            // return to 5.000, which shows that the dialog takes its entries together or not at
            // all.
            platform::type_text(*d.length_1_edit, "7");
            platform::type_text(*static_cast<platform::edit*>(d.find_control(edit)), text);
            platform::click(*d.OKBtn);
            EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in vector parameters !"})
                << edit << text;
            EXPECT_EQ(d.length_1, 5);
            EXPECT_EQ(d.observer.y, -350);
            EXPECT_EQ(d.target.z, 0);
            EXPECT_EQ(d.length_2, 5);
            EXPECT_EQ(d.pixels_2, height);
            EXPECT_EQ(d.length_1_edit->text(), "     5.000");
            EXPECT_EQ(d.observer_edits[1]->text(), "  -350.000");
            EXPECT_FALSE(d.visible());
        }
    // A pixel count beyond 32 bits is no count.
    host().clear_messages();
    Tvirtual_tower w;
    w.parameters->show();
    // This is 2 to the 32nd plus 20. Cut to 32 bits it would become 20, an acceptable count, so
    // the reading has to notice the overflow itself.
    platform::type_text(*w.parameters->pixels_1_edit, "4294967316");
    platform::click(*w.parameters->OKBtn);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in vector parameters !"});
    EXPECT_EQ(w.parameters->pixels_1, width);
}

TEST_F(VirtualTower, CancelRefillsTheEdits)
{
    Tvirtual_tower w;
    Tpara_virtual_tower& d = *w.parameters;
    EXPECT_EQ(d.caption(), "Parameters");
    EXPECT_FALSE(d.angle_edit->visible());
    EXPECT_EQ(d.target_edits[0]->text(), "   200.000");
    EXPECT_EQ(d.distance_edit->text(), "    14.000");
    EXPECT_EQ(d.pixels_2_edit->text(), "736");
    EXPECT_EQ(d.pane_columns, 10);
    EXPECT_EQ(d.floors, 20);
    EXPECT_EQ(d.floor_height, 12);
    EXPECT_EQ(d.pane_width, 20);
    d.show();
    platform::type_text(*d.target_edits[0], "1");
    // Cancel does not read the edits, so even this text raises no message and is simply replaced
    // by the stored distance.
    platform::type_text(*d.distance_edit, "abc");
    platform::click(*d.CancelBtn);
    EXPECT_EQ(d.target_edits[0]->text(), "   200.000");
    EXPECT_EQ(d.distance_edit->text(), "    14.000");
    EXPECT_EQ(d.target.x, 200);
    EXPECT_FALSE(d.visible());
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(VirtualTower, PanesTakeTheQuantitysColourAtTheirAngle)
{
    // The maker has to be in place before the quantity is made and bound, since the test takes the
    // quantity's window straight after that.
    set_window_maker(&maker);
    auto& s = angled_spectrum();
    tvirtual_tower_object q;
    bound(q);
    Tvirtual_tower* w = tower_window_of(q.tower.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->quantity, &q);
    EXPECT_FALSE(w->visible());
    const platform::recording_canvas c = drawn(*w);
    ASSERT_EQ(angles.size(), 400u);
    EXPECT_EQ(s.angle_calls, 400);
    EXPECT_EQ(w->caption(), "Tower glass");
    // The panes' colours at the angles asked for, through a quantity without a window.
    const std::vector<std::string> brushes = pane_brushes(c);
    ASSERT_EQ(brushes.size(), 400u);
    // The reference quantity below uses the same spectrum, whose at_angle appends to angles again.
    // The copy keeps the list of the drawing apart from these later entries.
    const std::vector<float> asked = angles;
    // Without a maker the reference gets no window of its own, so its colours come from
    // color_at_angle alone.
    set_window_maker(nullptr);
    tvirtual_tower_object reference;
    bound(reference);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_LT(asked[i], 90) << i;
        rgb_color colour;
        ASSERT_TRUE(reference.color_at_angle(asked[i], colour));
        EXPECT_EQ(brushes[i],
                  "brush solid " + platform::color_text(platform::rgb(colour.red, colour.green, colour.blue)))
            << i;
    }
    // Entries 0 and 200 are the first panes of A and B. For B the eye is (-170, -350, 14) from the
    // centre, and 350 / 389.35 is the cosine of 25.98 degrees. The tolerance is wider than for
    // viewing_angle because the spectrum gets its angle as a float.
    EXPECT_NEAR(asked[0], 66.0535743824, 1e-4);
    EXPECT_NEAR(asked[200], 25.9826854913, 1e-4);
    // The illuminant is the window's choice.
    EXPECT_EQ(q.tower->illuminant(), 1);
    w->show();
    ASSERT_TRUE(platform::pick_item(*w->spectrum_selector, 0));
    EXPECT_EQ(q.tower->illuminant(), 0);
}

TEST_F(VirtualTower, AViewDrawsTheTowerAndDuringAFitItsLastPicture)
{
    set_window_maker(&maker);
    auto& s = angled_spectrum();
    tvirtual_tower_object q;
    bound(q);
    EXPECT_EQ(q.look(), views::quantity_look::virtual_tower);
    platform::recording_canvas first({800, 900});
    q.lets_plot(first, 10, 20, 10 + width, 20 + height);
    ASSERT_EQ(first.calls("polygon").size(), 400u);
    EXPECT_EQ(polygon_points(first.calls("polygon")[0]),
              (std::vector<point>{{148, 742}, {148, 710}, {134, 709}, {134, 740}}));
    fitting_main_window fitting;
    framework::set_main_window(&fitting);
    platform::recording_canvas again({800, 900});
    q.lets_plot(again, 10, 20, 10 + width, 20 + height);
    // The count is still that of the first drawing: during a fit the last picture is repeated,
    // polygons and brushes alike, without a new angle calculation.
    EXPECT_EQ(s.angle_calls, 400);
    EXPECT_EQ(again.calls("polygon"), first.calls("polygon"));
    EXPECT_EQ(again.calls("brush"), first.calls("brush"));
    EXPECT_TRUE(message_texts().empty());
    framework::set_main_window(&main);
    // An integral-quantity view draws it into its own rectangle.
    views::int_quant_view view;
    view.quantity = &q;
    // At 0.1 pixels per unit this is the rectangle at (10, 20) with 481 by 736 pixels, the same as
    // for the first canvas, so the corners can be compared directly.
    view.left = 100, view.top = 200, view.width = 4810, view.height = 7360;
    platform::recording_canvas through_view({800, 900});
    view.draw(through_view, {0.1f, 0.1f});
    ASSERT_EQ(through_view.calls("polygon").size(), 400u);
    EXPECT_EQ(polygon_points(through_view.calls("polygon")[0]), polygon_points(first.calls("polygon")[0]));
    // Without a window there is nothing to draw.
    set_window_maker(nullptr);
    tvirtual_tower_object bare;
    platform::recording_canvas none;
    bare.lets_plot(none, 0, 0, 100, 100);
    EXPECT_TRUE(none.log().empty());
}

TEST_F(VirtualTower, BuildTowerDrawsThePictureUnlessAFitRuns)
{
    Tvirtual_tower w;
    w.show();
    ASSERT_TRUE(platform::click_menu(w, {"&Build  tower"}));
    const std::size_t drawn_ops = w.Image1->picture_data().operation_count();
    // A pane takes at least a brush and a polygon, so 400 panes make 800 operations or more.
    EXPECT_GE(drawn_ops, 800u);
    EXPECT_EQ(w.Image1->picture_data().device_size(), (platform::size{width, height}));
    fitting_main_window fitting;
    framework::set_main_window(&fitting);
    ASSERT_TRUE(platform::click_menu(w, {"&Build  tower"}));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Not possible while a fit is running!"});
    // The refused command leaves the earlier picture as it was; it is neither cleared nor drawn
    // anew.
    EXPECT_EQ(w.Image1->picture_data().operation_count(), drawn_ops);
    framework::set_main_window(&main);
}

TEST_F(VirtualTower, MenusAndBitmapSave)
{
    Tvirtual_tower w;
    w.show();
    for (const char* hidden : {"&New", "&Open...", "&Save", "Save &As...", "&Options"})
        EXPECT_FALSE(platform::click_menu(w, {"&File", hidden})) << hidden;
    // click_menu reports false for an entry the user cannot reach, which is how the absence of
    // these commands is checked.
    EXPECT_FALSE(platform::click_menu(w, {"Parameters"}));
    EXPECT_FALSE(platform::click_menu(w, {"Background image"}));
    EXPECT_TRUE(platform::click_menu(w, {"&File", "Copy to Clipboard"}));
    EXPECT_EQ(w.lightness_bar->position(), 50);
    EXPECT_FALSE(w.lightness_bar->visible());
    EXPECT_EQ(w.spectrum_selector->items(), (std::vector<std::string>{"A", "D65", "C"}));
    EXPECT_EQ(w.spectrum_selector->text(), "D65");

    platform::click_menu(w, {"&Build  tower"});
    const std::string path = platform::make_temp_file("zen", ".bmp").value();
    host().script_file(path, 1);
    host().script_answer(platform::message_answer::yes); // the file is there already: replace it
    ASSERT_TRUE(platform::click_menu(w, {"&File", "Save Bitmap As ..."}));
    ASSERT_FALSE(host().dialogs().empty());
    EXPECT_EQ(host().dialogs().front().kind, platform::dialog_kind::save_file);
    EXPECT_EQ(host().dialogs().front().text, "Bitmaps|*.bmp");
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The headless host renders into its text log.
    EXPECT_NE(saved.find("polygon"), std::string::npos);
    platform::remove_file(path);
}

TEST_F(VirtualTower, BackgroundImageFromAFile)
{
    Tvirtual_tower w;
    const std::string picture = platform::make_temp_file("zen", ".bmp").value();
    {
        const std::vector<std::uint8_t> bytes = picture_test::bitmap_file(4, 3);
        // The inner block closes the stream, so the whole file is on disk before the window reads
        // it.
        std::ofstream out(picture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    host().script_file(picture, 2);
    // The handler is called directly because the menu entry for it cannot be clicked in this
    // window.
    w.BackgroundImage1Click();
    EXPECT_TRUE(message_texts().empty());
    ASSERT_FALSE(w.background_picture.empty());
    const platform::recording_canvas c = drawn(w);
    // The picture comes first in the log, so the panes are painted over it, and its 4 by 3 pixels
    // are stretched to the full 481 by 736.
    EXPECT_EQ(c.log().front(),
              "image bmp " + std::to_string(picture_test::bitmap_file(4, 3).size()) + " 0 0 481 736");
    platform::remove_file(picture);
    host().clear_messages();

    // A file that is no picture is refused and the background stays.
    const std::string path = platform::make_temp_file("zen", ".bmp").value();
    {
        std::ofstream out(path, std::ios::binary);
        // The text begins with the two letters that open a bitmap file, so the refusal must come
        // from what follows them and not from the signature.
        out << "BMnot a bitmap";
    }
    host().script_file(path, 1);
    w.BackgroundImage1Click();
    ASSERT_EQ(message_texts().size(), 1u);
    EXPECT_EQ(message_texts()[0].rfind("Damaged picture: ", 0), 0u);
    EXPECT_FALSE(w.background_picture.empty());
    EXPECT_EQ(host().dialogs().front().text, "Bitmap|*.bmp|All files|*.*");
    platform::remove_file(path);
    // A folder is not read.
    host().clear_messages();
    host().script_file(platform::user_temp_folder(), 2);
    w.BackgroundImage1Click();
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Damaged picture: the file cannot be read or is empty."});
    EXPECT_FALSE(w.background_picture.empty());
}

} // namespace
