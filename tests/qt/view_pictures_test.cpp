// Pictures on view pages through Qt: a page of shapes, a colour gradient, a bar, a bitmap, a metafile
// and a layer stack drawn off screen against a reference picture with a tolerance per colour channel;
// pastes from the desktop clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>

#include "layers/rows/simple_layer.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/clipboard.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"
#include "views/objects/layer_stack_view.h"
#include "views/pages/view_page.h"
#include "views/parameters/parameter_slider.h"
#include "views/pictures/picture_fixture.h"
#include "views/pictures/picture_views.h"
#include "views/shapes/shapes.h"

namespace {

using view_pictures = qt_test::qt_plot_test;

/// Pixels differ when a channel differs by more than `channel`; at most `fraction` of them may differ
/// (text rasterisation and anti-aliased edges vary between machines).
void expect_like_reference(const QImage& image, const std::string& reference, const std::string& actual,
                           int channel = 40, double fraction = 0.02)
{
    image.save(QString::fromStdString(actual));
    if (std::getenv("ZENTO_ACCEPT_GOLDEN")) image.save(QString::fromStdString(reference));
    const QImage expected = QImage(QString::fromStdString(reference)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference picture; accept the actual one with\n  cp " << actual
                                    << " " << reference;
    ASSERT_EQ(expected.size(), image.size());
    long differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = expected.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) > channel || std::abs(qGreen(a) - qGreen(b)) > channel ||
                         std::abs(qBlue(a) - qBlue(b)) > channel;
        }
    const long allowed = static_cast<long>(fraction * image.width() * image.height());
    EXPECT_LE(differing, allowed) << differing << " pixels differ; if the change is intended:\n  cp "
                                  << actual << " " << reference;
}

template <class View> View& add(views::TView_list& page, const std::string& type, int l, int t, int w, int h)
{
    page.new_item(type);
    auto& e = dynamic_cast<View&>(*page.element(page.item_count() - 1));
    e.left = l;
    e.top = t;
    e.width = w;
    e.height = h;
    return e;
}

TEST_F(view_pictures, a_page_of_shapes_pictures_a_bar_and_a_stack)
{
    materials::Tdf_list materials_list;
    materials_list.new_item("Imported dielectric function");
    materials_list.new_item("Imported dielectric function");
    materials_list.material(0)->object_color = 0xFFE8D0; // the incidence medium: pale blue
    auto& film = *materials_list.material(1);
    film.set_caption("TiO2");
    film.object_color = 0x3080F0; // orange
    auto& glass = *materials_list.material(2);
    glass.set_caption("Glass");
    glass.object_color = 0xC0A060; // steel blue
    layers::Tlayer_stack_list stacks;
    stacks.df_list = &materials_list;
    layers::Tlayer_controller& stack = *stacks.new_layer_stack();
    stack.grid->set_row(2);
    stack.new_item("Thin film");
    ASSERT_EQ(stack.item_count(), 3);
    dynamic_cast<layers::simple_layer&>(*stack.items[1]).df = &film;
    dynamic_cast<layers::simple_layer&>(*stack.items[2]).df = &glass;

    views::TView_list page;
    auto& gradient =
        add<views::color_gradient_horizontal>(page, "Color gradient (horizontal)", 0, 0, 10000, 3000);
    gradient.fill_color = 0xA04010; // dark blue at the right, white at the left
    add<views::rectangle_view>(page, "Rectangle", 500, 3500, 2000, 2000).fill_color = 0x00FFFF;
    auto& ellipse = add<views::ellipse_view>(page, "Ellipse", 3000, 3500, 2000, 2000);
    ellipse.fill_color = 0x00C000;
    ellipse.pen_width = 3;
    add<views::polygon_view>(page, "Polygon", 5500, 3500, 2000, 2000);
    add<views::plateau_view>(page, "Plateau", 8000, 3500, 1800, 2000);
    auto& bar = add<views::parameter_horiz_bar>(page, "Horizontal bar", 500, 6000, 4000, 1400);
    bar.text_color = 0x0000FF;
    bar.value = 600; // of 0 to 1000
    // A bitmap of four coloured quarters and a metafile of a red ellipse on a yellow square.
    auto& bitmap = add<views::bitmap_view>(page, "Bitmap view", 5000, 6000, 2000, 1500);
    const std::uint32_t quarters[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
    bitmap.picture = *views::bitmap_picture(
        picture_test::bitmap_file(8, 8, [&](int x, int y) { return quarters[(y / 4) * 2 + x / 4]; }));
    auto& metafile = add<views::metafile_view>(page, "Metafile view", 7500, 6000, 2000, 1500);
    using namespace picture_test;
    metafile.picture = *views::metafile_picture(
        metafile_with({emr_solid_brush(1, 0x00FFFF), emr_select(1), emr_rectangle(0, 0, 80, 60),
                       emr_solid_brush(2, 0x0000FF), emr_select(2), emr_ellipse(10, 10, 70, 50)},
                      80, 60, 2));
    ASSERT_FALSE(metafile.picture.drawn.bytes.empty());
    // One film between the incidence medium (8200 to 8700) and the glass (9200 to 9700).
    add<views::layer_stack_view>(page, "Layer stack view", 500, 9200, 9000, 500).set_source(&stack);

    const platform::size size{480, 360};
    const views::view_scales scales = views::view_scales::of_picture(size.width, size.height);
    const QImage image = qt::render_image(size, [&](platform::canvas& c) {
                             page.draw(c, scales);
                         }).convertToFormat(QImage::Format_RGB32);
    // Inside the figures, away from edges and texts, the colours are exact: the rectangle, the ellipse,
    // the bar's filled part (to x 135 of 43 to 197) and the rest of its track, the bitmap's quarters,
    // the metafile's square and ellipse, the stack's bands.
    const struct
    {
        int x, y;
        platform::color colour;
    } probes[] = {{72, 162, 0x00FFFF},  {192, 162, 0x00C000}, {90, 256, 0x0000FF},  {170, 256, 0xC0C0C0},
                  {264, 229, 0x0000FF}, {312, 229, 0x00FF00}, {264, 257, 0xFF0000}, {312, 257, 0x000000},
                  {364, 220, 0x00FFFF}, {408, 243, 0x0000FF}, {100, 305, 0xFFE8D0}, {100, 320, 0x3080F0},
                  {100, 340, 0xC0A060}};
    for (const auto& p : probes) {
        const QRgb wanted = qRgb(p.colour & 0xFF, (p.colour >> 8) & 0xFF, (p.colour >> 16) & 0xFF);
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, wanted & 0xFFFFFF) << p.x << ", " << p.y;
    }

    const std::string reference = ZENTO_SOURCE_DIR "/tests/views/data/picture_page_golden/page.png";
    const std::string actual = ZENTO_BINARY_DIR "/picture_page.actual.png";
    expect_like_reference(image, reference, actual);
}

TEST_F(view_pictures, pastes_take_what_the_clipboard_offers_of_their_kind)
{
    views::bitmap_view bitmap;
    views::metafile_view metafile;
    auto paste_both = [&] {
        bitmap.paste_action();
        metafile.paste_action();
    };
    // Text only: no picture, and the source says "Clipboard".
    platform::clipboard_set_text("words");
    paste_both();
    EXPECT_TRUE(bitmap.picture.empty());
    EXPECT_TRUE(metafile.picture.empty());
    EXPECT_EQ(bitmap.cell_name(6), "Clipboard");
    EXPECT_EQ(metafile.cell_name(6), "Clipboard");

    // The program's own copy (SVG and PNG): the bitmap view takes the picture as a bitmap file of its
    // size; the metafile view finds no metafile.
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    platform::clipboard_set_picture(
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\"/>", qt::png_bytes(red)});
    paste_both();
    ASSERT_GE(bitmap.picture.bytes.size(), 26u);
    EXPECT_EQ(bitmap.picture.bytes[0], 'B');
    EXPECT_EQ(bitmap.picture.bytes[18], 30);
    EXPECT_EQ(bitmap.picture.bytes[22], 20);
    EXPECT_EQ(bitmap.picture.drawn.format, platform::image_format::bmp);
    EXPECT_TRUE(metafile.picture.empty());

    // A metafile as other programs offer it: the metafile view takes it, the bitmap view keeps its own.
    const std::vector<std::uint8_t> emf = picture_test::metafile_with_rectangle();
    const std::vector<std::uint8_t> kept = bitmap.picture.bytes;
    for (const char* format : {"image/x-emf", "image/emf"}) {
        SCOPED_TRACE(format);
        metafile.picture = {};
        auto* mime = new QMimeData;
        mime->setData(format, QByteArray(reinterpret_cast<const char*>(emf.data()), qsizetype(emf.size())));
        QGuiApplication::clipboard()->setMimeData(mime);
        paste_both();
        EXPECT_EQ(metafile.picture.bytes, emf);
        EXPECT_EQ(metafile.picture.drawn.format, platform::image_format::svg);
        EXPECT_EQ(bitmap.picture.bytes, kept);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
