// Drawing through the painter canvas: on a form's paint box, into images, SVG and PDF.
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "qt/fonts.h"
#include "qt/offscreen_canvas.h"
#include "qt/painter_canvas.h"
#include "qt/picture_output.h"
#include "qt/qt_printer.h"
#include "qt/symbol_font.h"
#include "qt_fixture.h"

namespace {

using qt_test::qt_host_test;

// Both edges belong to the box. The start values are inside out, so the first pixel found sets all
// four edges, and a right edge still at -1 means that no pixel was found.
struct ink_box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    // The 1 counts the inclusive edge: left 99 and right 122 give 24. The size means nothing for
    // an empty box, so callers test empty() first.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The box around the pixels of an area that are darker than mid grey.
ink_box dark_pixels(const QImage& image, QRect area)
{
    ink_box box;
    // QRect's bottom() and right() are the last pixels inside, hence the <=. An area from y = 30
    // with height 170 ends at row 199, the last row of a 200 pixel image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST_F(qt_host_test, paint_box_of_a_form_shows_a_line_and_rotated_text)
{
    platform::form f;
    f.set_caption("Drawing");
    auto& box = f.add<platform::paint_box>("PaintBox1");
    box.set_bounds(0, 0, 200, 200);
    box.colour = platform::colors::white;
    box.on_paint = [](platform::canvas& c) {
        c.set_pen({platform::pen_style::solid, 3, platform::colors::red});
        c.move_to(10, 10);
        c.line_to(190, 10);
        platform::font_desc font;
        font.face = "Arial";
        font.height = 20;
        // The angle is in tenths of a degree, so 900 is a quarter turn.
        font.escapement = 900; // upwards
        c.set_font(font);
        c.set_transparent_text(true);
        c.text_out(100, 180, "HHHHHH");
    };
    f.show();
    host->sync_now();
    QWidget* widget = host->widget_of(box);
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    ASSERT_EQ(image.size(), QSize(200, 200));

    // The pen of width 3 is centred on row 10. The samples from x = 20 to 160 keep clear of the
    // line's ends, and the colour limits leave some room for smoothing.
    for (int x = 20; x < 180; x += 20) {
        const QColor c = image.pixelColor(x, 10);
        EXPECT_GT(c.red(), 200) << "x " << x;
        EXPECT_LT(c.green(), 60) << "x " << x;
    }
    // The text runs up from its point; the tops of its letters face left, so it lies right of x = 100.
    const ink_box text = dark_pixels(image, QRect(0, 30, 200, 170));
    ASSERT_FALSE(text.empty());
    // Six letters in a row are much longer than one is high, so a tall narrow box proves the
    // rotation. The limits on the right edge allow for the cell height of 20 from x = 100 plus two
    // pixels.
    EXPECT_GT(text.height(), 3 * text.width());
    EXPECT_GE(text.left, 99);
    EXPECT_LE(text.right, 122);
    EXPECT_LE(text.bottom, 181);
    EXPECT_LT(text.top, 120);
}

TEST(symbol_face, latin_letters_become_the_greek_letters_of_the_face)
{
    const struct
    {
        const char* latin;
        const char* greek;
    } cases[] = {
        {"a", "\u03B1"},      {"b", "\u03B2"}, {"l", "\u03BB"},
        {"m", "\u03BC"},      {"e", "\u03B5"}, {"f", "\u03C6"},
        {"j", "\u03D5"},      {"q", "\u03B8"}, {"w", "\u03C9"},
        {"D", "\u0394"},      {"W", "\u03A9"}, {"S", "\u03A3"},
        {"C", "\u03A7"},      {"V", "\u03C2"}, {"1.5 nm", "1.5 \u03BD\u03BC"},
        {"\u00E4", "\u00E4"}, {"", ""},
    };
    // Letters are mapped one by one, while digits, points and blanks pass through, so "1.5 nm"
    // loses its Latin unit. A letter outside the mapping, such as ä, stays as it is, and empty
    // text stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(qt::symbol_to_greek(c.latin), c.greek) << c.latin;
    EXPECT_TRUE(qt::is_symbol_face("Symbol"));
    EXPECT_TRUE(qt::is_symbol_face("SYMBOL"));
    // The face name is compared as a whole and without regard to case; a longer name that merely
    // begins with it doesn't count.
    EXPECT_FALSE(qt::is_symbol_face("Symbola"));
}

TEST_F(qt_host_test, symbol_text_is_measured_and_drawn_as_greek_in_a_normal_face)
{
    QImage image(100, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    qt::painter_canvas canvas(painter, {100, 60});
    platform::font_desc symbol;
    symbol.face = "Symbol";
    symbol.height = 30;
    canvas.set_font(symbol);
    // The canvas is given the Latin letter but must measure the Greek one it will draw, or text
    // placed by its width would be misaligned.
    const platform::size latin = canvas.text_extent("l");
    EXPECT_EQ(canvas.shown_text("l"), QString::fromUtf8("\u03BB"));
    platform::font_desc serif = symbol;
    serif.face = "Times New Roman";
    // The metrics are taken for the same image the canvas paints on, so both widths rest on the
    // same resolution and can be compared exactly.
    const QFontMetrics greek(qt::qfont_of(serif), &image);
    EXPECT_EQ(latin.width, greek.horizontalAdvance(QString::fromUtf8("\u03BB")));
}

TEST_F(qt_host_test, desktop_faces_resolve_to_the_metric_compatible_liberation_faces)
{
    const struct
    {
        const char* face;
        const char* family;
    } cases[] = {{"Times New Roman", "Liberation Serif"},
                 {"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        platform::font_desc f;
        f.face = c.face;
        // QFontInfo reports the face that was really chosen, where QFont::family would just repeat
        // the request. The test therefore needs the Liberation fonts to be available.
        EXPECT_EQ(QFontInfo(qt::qfont_of(f)).family().toStdString(), c.family) << c.face;
    }
}

TEST_F(qt_host_test, a_font_height_is_the_cell_height)
{
    for (int height : {12, 15, 40}) {
        platform::font_desc f;
        f.height = height;
        const QFontMetrics m(qt::qfont_of(f));
        // Ascent plus descent is the full cell, not the em size that a point or pixel size sets.
        // One pixel is left for rounding.
        EXPECT_NEAR(m.ascent() + m.descent(), height, 1) << height;
    }
}

TEST_F(qt_host_test, the_same_drawing_goes_to_png_svg_and_pdf)
{
    const qt::draw_function draw = [](platform::canvas& c) {
        c.set_brush({platform::brush_style::solid, platform::colors::blue});
        // With the null pen the brush alone paints, so the blue area shows exactly which pixels
        // the rectangle fills: 10 to 29 in both directions.
        c.set_pen({platform::pen_style::null, 1, platform::colors::black});
        c.rectangle({10, 10, 30, 30});
    };
    const std::vector<std::uint8_t> png = qt::png_bytes(qt::render_image({40, 40}, draw));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(decoded.pixelColor(20, 20), QColor(0, 0, 255));
    EXPECT_EQ(decoded.pixelColor(30, 30), QColor(255, 255, 255)); // right and bottom edges are exclusive
    EXPECT_EQ(decoded.pixelColor(29, 29), QColor(0, 0, 255));

    const std::string svg = qt::render_svg({40, 40}, draw);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("#0000ff"), std::string::npos);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qt::qt_printer printer;
    // The format and the file are set before begin_doc, so the pages go to a PDF and no real
    // printer is needed.
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    const std::string file = (folder.path() + "/page.pdf").toStdString();
    printer.set_output_file(file);
    EXPECT_GT(printer.page_size().width, 0);
    EXPECT_GT(printer.paper_height_mm(), printer.paper_width_mm());
    printer.begin_doc("Spectrum");
    draw(printer.canvas());
    printer.new_page();
    draw(printer.canvas());
    // The document must be ended before the file is opened, since the PDF is completed at that
    // point.
    printer.end_doc();
    QFile pdf(QString::fromStdString(file));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// A jagged curve with turns back, zero-length steps and a break, as plots draw them with line_to.
std::vector<std::vector<QPoint>> jagged_runs()
{
    // Two runs give the break: points 0 to 69 go into the first and the rest into the second, and
    // no line may join them.
    std::vector<std::vector<QPoint>> runs(2);
    int y = 40;
    for (int i = 0; i < 120; ++i) {
        std::vector<QPoint>& run = runs[i < 70 ? 0 : 1];
        // Points 5, 16, 27 and so on repeat their predecessor and leave y alone, which gives a
        // line without length in the middle of a curve.
        if (i % 11 == 5 && !run.empty()) {
            run.push_back(run.back()); // a step of zero length
            continue;
        }
        // The step lies between -11 and 11 and is the same on each call, so a failure can be
        // repeated. From 40, y goes to 29, 32 and 26. The clamp keeps the points inside the image
        // height of 80.
        y = std::clamp(y + (i * 37) % 23 - 11, 2, 77);
        // Point 2 is at x = 7 and point 3 at 5 + 3 - 2 = 6, so the curve runs back over itself;
        // point 4 goes on at 9.
        run.emplace_back(5 + i - (i % 7 == 3 ? 2 : 0), y); // every seventh step turns back
    }
    return runs;
}

TEST_F(qt_host_test, curves_of_line_to_calls_cover_the_pixels_of_their_separate_lines)
{
    const platform::color ink = platform::rgb(200, 30, 60);
    for (const int width : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE("pen width " + std::to_string(width));
        const auto runs = jagged_runs();
        const QImage drawn = qt::render_image({140, 80}, [&](platform::canvas& c) {
            c.set_pen({platform::pen_style::solid, width, ink});
            for (const auto& run : runs) {
                // The loop begins with the point just moved to, so the canvas first gets a line of
                // zero length. The reference starts at the second point, so that extra call must
                // not add pixels.
                c.move_to(run.front().x(), run.front().y());
                for (const QPoint& p : run)
                    c.line_to(p.x(), p.y());
            }
        });
        // The reference: each line drawn alone by the painter, in the pen the canvas stands for.
        QImage expected(140, 80, QImage::Format_RGB32);
        // The reference needs the white ground that render_image starts with, as the images are
        // compared whole.
        expected.fill(Qt::white);
        QPainter painter(&expected);
        QPen pen(qt::qcolor(ink));
        // A width of 0 is Qt's cosmetic pen, one pixel wide under whatever transformation.
        pen.setWidth(width);
        // Wide pens have round ends and joins, so separately drawn lines meet without gaps at the
        // corners, just as a joined curve does. Thin ones use flat caps and mitred joins.
        pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        painter.setPen(pen);
        for (const auto& run : runs)
            for (std::size_t i = 1; i < run.size(); ++i)
                painter.drawLine(run[i - 1], run[i]);
        // The painter is ended before its image is read, so that its drawing is complete.
        painter.end();
        EXPECT_TRUE(drawn == expected);
    }
}

TEST_F(qt_host_test, lines_keep_their_order_with_the_other_drawing_calls)
{
    const auto drawn = [](platform::canvas& c) {
        c.set_pen({platform::pen_style::solid, 4, platform::colors::black});
        c.move_to(0, 10);
        c.line_to(20, 10);
        c.line_to(40, 10);
        // The canvas collects lines, so it has to draw the waiting ones before this fill. Drawn
        // later, they would cover the lime at x = 35 with black.
        c.fill_rect({30, 0, 40, 20}, platform::colors::lime); // over the line's right end
        c.move_to(0, 30);
        c.line_to(40, 30); // the last lines, still collected when the drawing ends
    };
    const QImage image = qt::render_image({40, 40}, drawn);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(35, 10), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(20, 30), QColor(0, 0, 0));
    const std::unique_ptr<platform::canvas> screen = host->screen_canvas(nullptr);
    auto* offscreen = dynamic_cast<qt::offscreen_canvas*>(screen.get());
    ASSERT_NE(offscreen, nullptr);
    // Here the image is read while the canvas still exists, so image() itself has to bring out the
    // collected lines; in render_image the end of the drawing does it.
    drawn(*offscreen);
    EXPECT_EQ(offscreen->image().pixelColor(20, 30), QColor(0, 0, 0));
}

// The button face that object records keep as a system colour (0x8000000F) is drawn in the desktop's
// button face, not as its low byte (a near black); plain colours are drawn as they are.
TEST_F(qt_host_test, a_stored_system_colour_is_drawn_in_the_desktops_colour)
{
    const QImage image = qt::render_image({20, 10}, [](platform::canvas& c) {
        c.fill_rect({0, 0, 10, 10}, 0x8000000Fu);
        c.fill_rect({10, 0, 20, 10}, platform::rgb(1, 2, 3));
    });
    // The expected colour is asked from the desktop at run time, because it differs between
    // systems. The plain colour has three different channels, so a swap of red and blue would
    // show.
    const platform::color face = platform::system_color_value(platform::system_color::button_face);
    EXPECT_EQ(image.pixelColor(5, 5),
              QColor(platform::red_of(face), platform::green_of(face), platform::blue_of(face)));
    EXPECT_EQ(image.pixelColor(15, 5), QColor(1, 2, 3));
}

TEST_F(qt_host_test, invert_rect_flips_the_pixels)
{
    const QImage image = qt::render_image({20, 20}, [](platform::canvas& c) {
        c.fill_rect({0, 0, 10, 20}, platform::colors::black);
        // The inverted strip, x = 5 to 14, straddles the edge between black and the white ground
        // at 10. The four samples thus cover black kept, black to white, white to black and white
        // kept.
        c.invert_rect({5, 0, 15, 20});
    });
    EXPECT_EQ(image.pixelColor(2, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(7, 5), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(12, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(17, 5), QColor(255, 255, 255));
}

} // namespace

namespace {

TEST_F(qt_host_test, the_host_renders_pictures_as_png_bmp_and_svg_files)
{
    const auto draw = [](platform::canvas& c) { c.fill_rect({0, 0, 8, 6}, platform::colors::lime); };
    const struct
    {
        platform::image_format format;
        const char* qt_format;
    } cases[] = {{platform::image_format::png, "PNG"}, {platform::image_format::bmp, "BMP"}};
    // Both formats are lossless, so the decoded colour must match exactly. Naming the format in
    // loadFromData also catches bytes written in the other one.
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = platform::render_image({8, 6}, c.format, draw);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(bytes.data(), static_cast<int>(bytes.size()), c.qt_format))
            << c.qt_format;
        EXPECT_EQ(decoded.size(), QSize(8, 6));
        EXPECT_EQ(decoded.pixelColor(4, 3), QColor(0, 255, 0)) << c.qt_format;
    }
    const std::vector<std::uint8_t> svg = platform::render_image({8, 6}, platform::image_format::svg, draw);
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
    // A format the host can't render gives an empty result, which callers can test for.
    EXPECT_TRUE(platform::render_image({8, 6}, platform::image_format::wmf, draw).empty());
}

TEST_F(qt_host_test, a_picture_is_drawn_scaled_into_its_rectangle)
{
    const std::vector<std::uint8_t> png = qt::png_bytes(qt::render_image({2, 2}, [](platform::canvas& c) {
        c.fill_rect({0, 0, 2, 2}, platform::colors::blue);
    }));
    const QImage image = qt::render_image({20, 20}, [&](platform::canvas& c) {
        c.draw_image({5, 5, 15, 15}, {platform::image_format::png, png});
        // This comes last and spans the whole image, so if the undecodable bytes painted anything,
        // it would show at both sample points below.
        c.draw_image({0, 0, 20, 20}, {platform::image_format::png, {1, 2, 3}}); // not a picture: nothing
    });
    // The 2 by 2 picture is stretched to 10 by 10 pixels from (5, 5), so (10, 10) is inside it and
    // (2, 2) outside.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
}

TEST_F(qt_host_test, the_screen_canvas_measures_with_the_real_fonts)
{
    platform::form f;
    const std::unique_ptr<platform::canvas> canvas = host->screen_canvas(&f);
    ASSERT_NE(canvas, nullptr);
    platform::font_desc font;
    font.face = "Arial";
    font.height = 20;
    canvas->set_font(font);
    // In a proportional face W is wider than i; a canvas that counted a fixed width per character
    // would give equal widths.
    EXPECT_GT(canvas->text_width("WWW"), canvas->text_width("iii"));
    EXPECT_NEAR(canvas->text_height("W"), 20, 3);
}

} // namespace
