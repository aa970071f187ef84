// Diagrams drawn through the Qt painter: a generic field window rendered off screen against a small
// reference picture, and printed to PDF.
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/generic_field.h"
#include "qt/picture_output.h"
#include "qt/qt_printer.h"
#include "golden_picture.h"
#include "qt_fixture.h"

namespace {

// Draws one computed curve through a generic field and checks the ink it leaves in an off-screen
// image, in a PDF from the host's printer and in a grab of the shown window. The field fills its
// values and plot record on construction, and its do_plot passes both to framework::plot_2d, so
// the tests share one diagram. They judge it by counting coloured pixels, by a reference picture,
// or by the box around the ink on a rasterised page. Paper, page size and output file are settled
// before a field is printed.
class curve_field : public framework::Tgeneric_field
{
  public:
    curve_field()
    {
        // The sine's argument runs from 0 to 11.99, a little under two periods, and the values
        // stay between 10 and 90, inside the y axis of 0 to 100.
        for (int i = 0; i < 1000; ++i)
            values.push_back(50 + 40 * std::sin(i * 0.012f));
        record.title.set("Reflectance");
        record.title_height = 9;
        record.frame_mode = 1;
        record.line_mode = 1;
        record.grid_line_mode = 1;
        record.pen_data = 2;
        record.pen_frame = 1;
        record.pen_grid = 10;
        for (framework::axis_parameters* a : {&record.x, &record.y}) {
            a->factor = 1;
            a->height = 7;
            a->minimum = 0;
            a->maximum = 100;
        }
        // Replaces the 0 to 100 that the loop gave both axes. do_plot passes the same 400 and 800
        // to plot_2d, so the two places must change together.
        record.x.minimum = 400;
        record.x.maximum = 800;
        record.x.offset = 50;
        record.x.length = 220;
        record.y.offset = 40;
        record.y.length = 140;
        record.x.text.set("Wavelength");
        record.x.unit.set("nm");
        record.y.text.set("R");
        record.y.unit.set("%");
    }
    void do_plot() override
    {
        report_plot(framework::plot_2d(values, values, true, 400, 800, 1000, record), record);
    }
    std::vector<float> values;
    framework::plot_parameters record;
};

// Both ends of the loops are inclusive because QRect's bottom() and right() are the last row and
// column inside it. The area must lie within the image, as pixel() takes no outside coordinates.
int count_pixels(const QImage& image, QRect area, const std::function<bool(QRgb)>& pred)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pred(image.pixel(x, y))) ++n;
    return n;
}

// A range instead of one exact red, so an edge pixel blended lightly with the page still counts:
// (255, 80, 80) passes, (255, 128, 128) does not.
bool reddish(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool dark(QRgb p)
{
    return qGray(p) < 100;
}

class plot_golden : public qt_test::qt_plot_test
{
  protected:

    /// The field's window client area, drawn by its paint handler into an image.
    QImage render_window(curve_field& f, platform::size size)
    {
        // The tool bar as low as its buttons (top 2, 25 high) allow: the window keeps them whole.
        f.toolbar->set_height(27);
        // The page rectangle in the reference test subtracts this 18 and the tool bar's 27, so a
        // change of either height must be made there too.
        f.status_panel->set_height(18);
        f.set_client_size(size.width, size.height);
        f.show();
        return qt::render_image(size, [&](platform::canvas& c) { f.paint(c); });
    }
};

TEST_F(plot_golden, a_field_window_shows_its_curve_axes_and_title)
{
    curve_field f;
    const QImage image = render_window(f, {360, 240}).convertToFormat(QImage::Format_RGB32);

    // The page lies letter-boxed between tool bar and status bar: the mapping the drawing used.
    const QRect page(5 + 2, 27 + 5 + 2, 350 - 4, 240 - 27 - 18 - 10 - 4);
    // The rectangle works out at 346 by 181 pixels from (7, 34). It ends at row 214, above the
    // status bar that begins at row 222.
    EXPECT_GT(count_pixels(image, page, reddish), 300) << "the red curve";
    EXPECT_GT(count_pixels(image, page, dark), 400) << "frame, ticks, labels and title";

    const std::string reference = ZENTO_SOURCE_DIR "/tests/framework/plot/data/plot_golden/field_window.png";
    const std::string actual = ZENTO_BINARY_DIR "/field_window.actual.png";
    qt_test::expect_like_reference(image, reference, actual);
}

TEST_F(plot_golden, a_wider_window_keeps_the_page_aspect)
{
    curve_field f;
    const QImage image = render_window(f, {600, 240}).convertToFormat(QImage::Format_RGB32);
    // The grey area left and right of the letter-boxed page carries no ink.
    EXPECT_EQ(count_pixels(image, QRect(2, 40, 60, 150), reddish), 0);
    // Mirrors the strip on the left: columns 538 to 597 here against 2 to 61 there, in a window
    // 600 wide.
    EXPECT_EQ(count_pixels(image, QRect(538, 40, 60, 150), reddish), 0);
    // The two zero counts would also hold for an empty picture; this one shows that the curve was
    // drawn.
    EXPECT_GT(count_pixels(image, QRect(150, 30, 300, 190), reddish), 300);
}

TEST_F(plot_golden, the_diagram_prints_to_a_pdf_file)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto& printer = host->printer();
    if (!printer.to_pdf()) GTEST_SKIP() << "a system printer is configured";
    const std::string path = (dir.path() + "/diagram.pdf").toStdString();
    printer.set_output_file(path);
    framework::set_page_size(printer.paper_width_mm(), printer.paper_height_mm());
    curve_field f;
    f.print();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A bare header would satisfy the check above, so the size asks for some content as well.
    EXPECT_GT(bytes.size(), 2000);
}

/// The box around everything that is not white on the first page of the PDF file, and the page's size,
/// in the pixels of pdftoppm's rendering.
bool inked_box(const QString& pdf, QRect& box, QSize& page)
{
    const QString base = pdf + "-page";
    // With -singlefile the output is named base.png, without a page number. At 20 dpi an A4
    // landscape page is only about 234 by 165 pixels.
    const std::string command =
        "pdftoppm -r 20 -png -singlefile '" + pdf.toStdString() + "' '" + base.toStdString() + "'";
    if (std::system(command.c_str()) != 0) return false;
    const QImage image = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    page = image.size();
    // Uniting a null rectangle with the first inked pixel gives just that pixel. A blank page
    // leaves the box null, with width and height 0, and the function still returns true.
    box = QRect();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return true;
}

TEST_F(plot_golden, a_printed_page_fills_the_paper_in_either_orientation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto& printer = host->printer();
    if (!printer.to_pdf()) GTEST_SKIP() << "a system printer is configured";
    if (std::system("command -v pdftoppm > /dev/null") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    // The program's page is the printer's default paper, turned to landscape.
    printer.set_landscape(false);
    // Read while the paper stands upright, so the width is the shorter side. The page stays longer
    // by shorter in both passes; only the paper turns.
    const double shorter = printer.paper_width_mm(), longer = printer.paper_height_mm();
    framework::set_page_size(longer, shorter);
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape paper" : "portrait paper");
        printer.set_landscape(landscape);
        const QString path = dir.path() + (landscape ? "/landscape.pdf" : "/portrait.pdf");
        printer.set_output_file(path.toStdString());
        curve_field f;
        f.print();
        // Message boxes raised while printing land in this list through the fixture's hook. It is
        // emptied at the end of the pass, so the next pass sees only its own.
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().text);
        QRect box;
        QSize page;
        ASSERT_TRUE(inked_box(path, box, page));
        EXPECT_GT(page.width(), page.height()) << "the page prints in its own orientation";
        // The diagram's frame spans 220 x 140 mm of the page from 50 and 40 mm.
        EXPECT_GT(box.width(), page.width() * 0.6);
        // On A4 the frame alone takes 220 of 297 mm (0.74) and 140 of 210 mm (0.67). Shrunk to the
        // width of upright paper, by 0.71, it would take only 0.52 and 0.47.
        EXPECT_GT(box.height(), page.height() * 0.5);
        messages.clear();
    }
}

TEST_F(plot_golden, a_shown_window_paints_its_diagram)
{
    curve_field f;
    f.set_client_size(500, 380);
    f.show();
    host->sync_now();
    QMainWindow* window = host->window_of(f);
    ASSERT_NE(window, nullptr);
    QImage shot;
    // Grabs again until the curve is there or the default 3 seconds are over. The last grab stays
    // in shot for the count of dark pixels.
    EXPECT_TRUE(qt_test::wait_until([&] {
        shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return count_pixels(shot, shot.rect(), reddish) > 300;
    })) << "the red curve on the window";
    EXPECT_GT(count_pixels(shot, shot.rect(), dark), 400);
}

} // namespace
