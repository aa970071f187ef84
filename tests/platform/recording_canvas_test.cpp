/*
 * Checks the canvases and the printer that record drawing instead of showing it. A
 * recording_canvas turns calls into lines of text, so a test compares a whole drawing as a list of
 * strings. A display_list keeps a picture and replays it onto another canvas, here a recording
 * one, which makes its content readable too. Later tests follow the same path through an image
 * control and through pictures rendered off screen.
 */
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_printer.h"

namespace {

using namespace platform;

TEST(recording_canvas, records_every_call_in_order)
{
    recording_canvas c({1190, 842});
    c.set_pen({pen_style::dash, 2, colors::blue});
    c.set_brush({brush_style::hollow, colors::white});
    c.move_to(10, 20);
    c.line_to(30, 40);
    c.ellipse({0, 0, 10, 10});
    c.set_brush({brush_style::solid, rgb(1, 2, 3)});
    c.rectangle({1, 2, 3, 4});
    c.polygon({{0, 0}, {5, 0}, {0, 5}});
    c.polyline({{1, 1}, {2, 2}});
    c.fill_rect({0, 0, 4, 4}, colors::silver);
    c.invert_rect({1, 1, 2, 2});
    c.set_font({"Symbol", 20, 900, 700, true});
    c.set_transparent_text(true);
    c.set_text_align(text_align::baseline);
    c.text_out(5, 7, "m");
    c.set_clip_rect(rect{0, 0, 100, 100});
    c.set_clip_rect(std::nullopt);
    // A line holds the name of the call and its values, separated by blanks. Colours are written
    // as hex, so rgb(1, 2, 3) gives #010203; a hollow brush drops its colour, and an italic font
    // ends with the word. An absent clip rectangle is logged as "none".
    const std::vector<std::string> expected{
        "pen dash 2 #0000ff",
        "brush hollow",
        "move_to 10 20",
        "line_to 30 40",
        "ellipse 0 0 10 10",
        "brush solid #010203",
        "rectangle 1 2 3 4",
        "polygon 0 0 5 0 0 5",
        "polyline 1 1 2 2",
        "fill_rect 0 0 4 4 #c0c0c0",
        "invert_rect 1 1 2 2",
        "font Symbol 20 900 700 italic",
        "background transparent",
        "text_align baseline",
        "text_out 5 7 m",
        "clip 0 0 100 100",
        "clip none",
    };
    EXPECT_EQ(c.log(), expected);
    // Still the end of line_to: the ellipse, the polygon and even the polyline ending at 2,2 leave
    // the pen where it was.
    EXPECT_EQ(c.pen_position(), (point{30, 40}));
    EXPECT_EQ(c.pen().width, 2);
    EXPECT_EQ(c.font().escapement, 900);
    EXPECT_EQ(c.device_size(), (size{1190, 842}));
    EXPECT_EQ(c.calls("line_to"), (std::vector<std::string>{"line_to 30 40"}));
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"m"}));
}

TEST(recording_canvas, text_metrics_are_fixed)
{
    struct row
    {
        int height;
        const char* text;
        size extent;
    };
    // The widths fit six tenths of the height per character, rounded down: "1/cm^-1" has 7
    // characters of 9 at height 15, so 63, and "x" at height 7 gives 4. "µm" counts as 2
    // characters, not as 3 bytes of UTF-8, so it is 30 wide at height 25. Empty text keeps its
    // height.
    const row rows[] = {
        {10, "", {0, 10}},    {10, "abc", {18, 10}}, {15, "cm", {18, 15}},
        {25, "µm", {30, 25}}, {7, "x", {4, 7}},      {15, "1/cm^-1", {63, 15}},
    };
    recording_canvas c;
    for (const row& r : rows) {
        font_desc f;
        f.height = r.height;
        c.set_font(f);
        EXPECT_EQ(c.text_extent(r.text), r.extent) << r.text;
    }
    // Measuring a text must not be recorded as drawing it.
    EXPECT_EQ(c.texts(), std::vector<std::string>{});
}

TEST(recording_canvas, texts_keep_their_blanks)
{
    recording_canvas c;
    c.text_out(1, 2, "Name: layer 1");
    c.text_out(1, 2, "");
    // The log separates values by blanks, so a text with blanks, or an empty one, has to come back
    // whole and not be cut at the first blank.
    EXPECT_EQ(c.texts(), (std::vector<std::string>{"Name: layer 1", ""}));
}

TEST(recording_printer, a_job_keeps_its_pages)
{
    recording_printer p;
    p.configure(297, 210, 600, "Office");
    // The paper is given in millimetres and the resolution in dots per inch: 297 / 25.4 * 600 is
    // 7015.7, rounded to 7016, and 210 gives 4960.6, rounded to 4961.
    EXPECT_EQ(p.page_size(), (size{7016, 4961}));
    // There is no page to draw on before begin_doc, so asking for the canvas is an error and not
    // an empty result.
    EXPECT_THROW(p.canvas(), std::logic_error);
    p.begin_doc("ZENTO");
    p.canvas().text_out(0, 0, "page 1");
    EXPECT_EQ(p.canvas().device_size(), p.page_size());
    p.new_page();
    p.canvas().text_out(0, 0, "page 2");
    p.end_doc();
    // begin_doc opens the first page itself, so a single new_page makes two. The pages stay
    // readable after end_doc.
    ASSERT_EQ(p.pages().size(), 2u);
    EXPECT_EQ(p.pages()[1]->texts(), (std::vector<std::string>{"page 2"}));
    EXPECT_EQ(p.last_title(), "ZENTO");
    EXPECT_EQ(p.jobs_done(), 1);
    EXPECT_FALSE(p.printing());
}

} // namespace

#include "headless_fixture.h"
#include "platform/display_list.h"
#include "platform/form.h"
#include "platform/paint_box.h"

namespace {

using namespace platform;

TEST(display_list, replays_what_was_drawn_in_order)
{
    display_list picture({300, 200});
    picture.set_pen({pen_style::solid, 3, colors::red});
    picture.move_to(1, 2);
    picture.line_to(3, 4);
    picture.line_to(5, 6);
    picture.fill_rect({0, 0, 300, 200}, colors::white);
    picture.text_out(7, 8, "Reflectance");
    // Works without a set_font call and gives the size that two characters have at height 15 on a
    // recording_canvas. The replayed log below has no entry for it.
    EXPECT_EQ(picture.text_extent("ab"), (size{18, 15}));

    recording_canvas target;
    picture.replay(target);
    EXPECT_EQ(target.log(),
              (std::vector<std::string>{"pen solid 3 #ff0000", "move_to 1 2", "line_to 3 4", "line_to 5 6",
                                        "fill_rect 0 0 300 200 #ffffff", "text_out 7 8 Reflectance"}));
    // Clearing drops the recorded calls and also takes a new size for the next picture.
    picture.clear({10, 10});
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(picture.device_size(), (size{10, 10}));
}

using image_test = platform_test::headless;

TEST_F(image_test, an_image_shows_its_kept_picture_unless_it_paints_itself)
{
    form f;
    auto& img = f.add<image>("picture");
    img.set_bounds(0, 0, 120, 80);
    // The new picture takes its size from the bounds, so set_bounds has to come first.
    img.clear_picture();
    EXPECT_EQ(img.picture().device_size(), (size{120, 80}));
    img.picture().rectangle({0, 0, 120, 80});
    recording_canvas shown;
    img.paint(shown);
    EXPECT_EQ(shown.log(), (std::vector<std::string>{"rectangle 0 0 120 80"}));
    // Once a paint handler is set it replaces the kept picture; the rectangle does not appear in
    // the second log.
    img.on_paint = [](canvas& c) { c.invert_rect({1, 1, 2, 2}); };
    // Empties the log so that the next check sees the second paint alone.
    shown.clear();
    img.paint(shown);
    EXPECT_EQ(shown.log(), (std::vector<std::string>{"invert_rect 1 1 2 2"}));
}

} // namespace

#include "platform/desktop.h"

namespace {

using namespace platform;

using offscreen_test = platform_test::headless;

TEST_F(offscreen_test, pictures_are_drawn_kept_and_rendered)
{
    // The log shows an image as its format, its number of bytes and its target, so the content of
    // the bytes does not matter here.
    const encoded_image bmp{image_format::bmp, std::vector<std::uint8_t>(58, 0)};
    display_list kept({100, 100});
    kept.draw_image({0, 0, 50, 40}, bmp);
    recording_canvas shown;
    kept.replay(shown);
    EXPECT_EQ(shown.log(), (std::vector<std::string>{"image bmp 58 0 0 50 40"}));

    const auto bytes = render_image({640, 480}, image_format::png, [](canvas& c) {
        EXPECT_EQ(c.device_size(), (size{640, 480}));
        c.rectangle({0, 0, 10, 10});
    });
    // Under the headless fixture the result is the log of the drawing, one call per line, and not
    // PNG data. That lets tests read what was rendered.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "rectangle 0 0 10 10\n");
}

} // namespace
