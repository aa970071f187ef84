// The shapes on a page: what each draws on a picture of known size, the gradient stripes, the polygon
// corners read from the workbook and the polygon record.
#include <gtest/gtest.h>

#include "framework/objects/stream_version.h"
#include "framework/workbook/report_window.h"
#include "platform/errors.h"
#include "platform/recording_canvas.h"
#include "views/base/view_factory.h"
#include "views/shapes/shapes.h"
#include "views/view_fixture.h"

namespace {

using shapes = views_test::views_test;

// Positions and sizes are in ten-thousandths of the picture, so on 1000 pixels ten units make one
// pixel: an edge at 1000 falls on pixel 100.
const views::view_scales thousand = views::view_scales::of_picture(1000, 1000);

// Each call draws on a fresh canvas, so the returned log holds the steps of this one drawing, in
// order.
std::vector<std::string> drawn(views::generic_view& e, const views::view_scales& scales)
{
    platform::recording_canvas c;
    e.draw(c, scales);
    return c.log();
}

TEST_F(shapes, each_shape_draws_its_figure_with_its_tools)
{
    views::rectangle_view r;
    // The whole log is compared, so the order brush, pen, figure is fixed and any additional
    // logged step would fail the test.
    EXPECT_EQ(drawn(r, thousand), (std::vector<std::string>{"brush solid #ffffff", "pen solid 1 #000000",
                                                            "rectangle 100 100 300 300"}));
    views::ellipse_view e;
    e.pen_width = 3;
    EXPECT_EQ(drawn(e, thousand), (std::vector<std::string>{"brush solid #808080", "pen solid 3 #000000",
                                                            "ellipse 100 100 300 300"}));
    // The default polygon: two triangles meeting in the centre.
    views::polygon_view p;
    EXPECT_EQ(drawn(p, thousand).back(), "polygon 100 200 100 300 300 100 300 200");
    // A corner outside the element is drawn there, right of and above it.
    p.point_x = {0, 12000, 0};
    // Corners count in ten-thousandths of the element, which is 200 pixels wide and high from
    // pixel 100: 12000 gives 100 + 240 = 340, and -500 gives 100 - 10 = 90.
    p.point_y = {0, -500, 10000};
    EXPECT_EQ(drawn(p, thousand).back(), "polygon 100 100 340 90 100 300");
}

TEST_F(shapes, a_plateau_has_its_bevelled_edges)
{
    views::plateau_view p;
    p.left = 0;
    p.top = 0;
    p.width = 10000;
    p.height = 10000;
    const std::vector<std::string> log = drawn(p, thousand);
    // Brush and pen entries lie between the figures; keeping just the entries that begin with
    // "polygon" lets the checks below count edges by index.
    const std::vector<std::string> polygons = [&] {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.rfind("polygon", 0) == 0) out.push_back(l);
        return out;
    }();
    // Four edges and the face. This has to be an ASSERT, because the lines below index into the
    // list.
    ASSERT_EQ(polygons.size(), 5u);
    // Left edge 8 pixels wide, right edge 5, top and bottom 5.
    EXPECT_EQ(polygons[0], "polygon 0 0 0 1000 8 995 8 5");
    EXPECT_EQ(polygons[3], "polygon 1000 0 1000 1000 995 995 995 5");
    // The face fills what the edges leave: from 8 to 995 across and from 5 to 995 down.
    EXPECT_EQ(polygons[4], "polygon 8 5 995 5 995 995 8 995");
    EXPECT_NE(std::find(log.begin(), log.end(), "brush solid #c0c0c0"), log.end());
    // Counting back from the end ties this brush to the last steps of the drawing, whereas the
    // grey one above may come anywhere.
    EXPECT_EQ(log[log.size() - 3], "brush solid #0000ff");
}

TEST_F(shapes, gradients_run_from_the_outline_colour_to_the_fill_colour)
{
    views::background_view b;
    EXPECT_EQ(b.stripe_color(0), 0xFFFFFFu);
    EXPECT_EQ(b.stripe_color(199), 0x808080u);
    // Going from 255 down to 128 in 199 steps gives about 191.2 at stripe 100, which is stored as
    // 191.
    EXPECT_EQ(b.stripe_color(100), platform::rgb(191, 191, 191));
    // 200 stripes of 2 pixels on a picture 400 pixels high.
    const std::vector<std::string> log = drawn(b, views::view_scales::of_picture(400, 400));
    std::vector<std::string> rects;
    for (const std::string& l : log)
        if (l.rfind("rectangle", 0) == 0) rects.push_back(l);
    ASSERT_EQ(rects.size(), 200u);
    EXPECT_EQ(rects[0], "rectangle 0 0 400 2");
    EXPECT_EQ(rects[100], "rectangle 0 200 400 202");
    // The last stripe ends exactly on the picture's lower edge, 199 * 2 + 2 = 400, so no strip is
    // left uncovered.
    EXPECT_EQ(rects[199], "rectangle 0 398 400 400");

    views::color_gradient_horizontal h;
    const std::vector<std::string> hl = drawn(h, views::view_scales::of_picture(800, 800));
    // Here the stripes stand upright and follow each other across: 2 pixels wide and 400 high,
    // half of the 800 pixel picture. Index 2 is the first figure, after its tools.
    EXPECT_EQ(hl[2], "rectangle 0 0 2 400");
    EXPECT_EQ(hl[0], "brush solid #ffffff");
}

TEST_F(shapes, polygon_corners_come_from_the_workbook_column)
{
    platform::sheet& sheet = framework::report_window->book().current();
    struct
    {
        int filled;
        bool taken;
    } cases[] = {{2, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        // Reading runs down to the first empty row, so anything left on the sheet could be taken
        // for further corners.
        sheet.clear();
        for (int j = 0; j < c.filled; ++j) {
            // Column 2 holds x and column 3 holds y. The fractions show that values are rounded,
            // not cut off: 1000.4 * 2 = 2000.8 becomes 2001, and 500.6 becomes 501.
            sheet.set_number(3 + j, 2, 1000.4 * j);
            sheet.set_number(3 + j, 3, 500.6 + j);
        }
        // The current cell is the input of the call: it marks the first corner's x, with y in the
        // column to its right.
        sheet.set_current(3, 2);
        views::polygon_view p;
        p.read_points_from_workbook();
        // The current cell moves down to the first empty row even when there are too few corners
        // and the polygon keeps its own.
        EXPECT_EQ(sheet.row(), 3 + c.filled);
        EXPECT_EQ(sheet.col(), 2);
        if (c.taken) {
            EXPECT_EQ(p.point_x, (std::vector<std::int32_t>{0, 1000, 2001, 3001}));
            EXPECT_EQ(p.point_y, (std::vector<std::int32_t>{501, 502, 503, 504}));
        } else {
            EXPECT_EQ(p.point_x, (std::vector<std::int32_t>{0, 0, 10000, 10000}));
        }
    }
    // Edit asks first; No keeps the corners and goes on to the colours.
    host().script_answer(platform::message_answer::no);
    views::polygon_view p;
    p.edit();
    EXPECT_EQ(p.point_x.size(), 4u);
}

TEST_F(shapes, records_round_trip_and_a_damaged_corner_count_changes_nothing)
{
    for (const char* type : {"Rectangle", "Ellipse", "Plateau", "Polygon", "Background",
                             "Color gradient (vertical)", "Color gradient (horizontal)"}) {
        SCOPED_TRACE(type);
        framework::Tgeneric_list page;
        auto made = views::make_view_element(type, page);
        ASSERT_NE(made, nullptr);
        // The cast to a reference throws if the factory returns something not derived from
        // rectangle_view, so each listed type must share that base and its colour and pen fields.
        auto& shape = dynamic_cast<views::rectangle_view&>(*made);
        // These values differ from the defaults, so a field lost on the way would show up in the
        // byte comparison.
        shape.fill_color = 0x123456;
        shape.pen_color = 0x654321;
        shape.pen_width = 4;
        platform::config_stream s;
        shape.store_config(s);
        auto again = views::make_view_element(type, page);
        // Loading goes by a global version; it is set to the one used for writing so that the
        // record is read in the layout just stored.
        framework::read_version = framework::write_version;
        s.seek(0);
        again->load_config(s);
        // Loading must consume the record exactly, since a byte too few or too many would shift
        // whatever follows it in a stream.
        EXPECT_TRUE(s.at_end());
        platform::config_stream t;
        again->store_config(t);
        // Comparing a second record covers all stored fields without naming them here.
        EXPECT_EQ(t.bytes(), s.bytes());
    }
    views::polygon_view p;
    platform::config_stream s;
    p.store_config(s);
    // The corner count claims more corners than the record holds.
    std::vector<std::uint8_t> bytes = s.bytes();
    // The record ends with the count in 4 bytes and then four corners of 8 bytes each, so the
    // count starts 36 bytes before the end. A field stored after the corners would move it.
    const std::size_t count_at = bytes.size() - 4 * 8 - 4;
    bytes[count_at] = 0xFF;
    bytes[count_at + 1] = 0xFF;
    bytes[count_at + 2] = 0xFF;
    // Read low byte first, the four bytes make 0x0FFFFFFF, 268435455: huge, yet still positive as
    // a signed number.
    bytes[count_at + 3] = 0x0F;
    platform::config_stream damaged(bytes);
    views::polygon_view q;
    // A single odd corner can be told from the four default ones, so both a partial load and a
    // reset would be noticed.
    q.point_x = {7};
    q.point_y = {8};
    EXPECT_THROW(q.load_config(damaged), platform::stream_error);
    EXPECT_EQ(q.point_x, (std::vector<std::int32_t>{7}));
}

} // namespace
