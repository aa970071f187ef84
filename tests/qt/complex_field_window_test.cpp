// A complex field window drawn through the Qt painter: both parts, each in the data pen of its record.
#include <QImage>
#include <cmath>

#include "framework/complex_field/generic_complex_field.h"
#include "framework/plot/drawing_state.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"

namespace {

class complex_field_window : public qt_test::qt_host_test
{
  protected:
    void SetUp() override
    {
        qt_host_test::SetUp();
        framework::reset_drawing_state();
    }
    void TearDown() override
    {
        framework::reset_drawing_state();
        qt_host_test::TearDown();
    }
};

int pixels_of(const QImage& image, platform::color colour)
{
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return n;
}

TEST_F(complex_field_window, shows_the_real_and_the_imaginary_part)
{
    framework::Tgeneric_complex_field f;
    f.spectral_unit = framework::spectral_units::electronvolt;
    f.xmin = 0.5f;
    f.xmax = 6;
    f.change_no_points(200);
    for (int i = 0; i < 200; ++i) {
        const float e = f.xval(i);
        // A single oscillator: real part around 3, imaginary part a peak at 3 eV.
        f.data.re_values()[i] = 3 + 2 * (9 - e * e) / ((9 - e * e) * (9 - e * e) + e * e);
        f.data.im_values()[i] = 2 * e / ((9 - e * e) * (9 - e * e) + e * e);
    }
    f.set_spectrum_axis();
    f.auto_scale_graphics();
    f.toolbar->set_height(24);
    f.status_panel->set_height(18);
    f.set_client_size(480, 320);
    f.show();
    const QImage image = qt::render_image({480, 320}, [&](platform::canvas& c) {
                             f.paint(c);
                         }).convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(framework::pen_color(f.plotpara_re.pen_data), framework::pen_color(f.plotpara_im.pen_data));
    EXPECT_GT(pixels_of(image, framework::pen_color(f.plotpara_re.pen_data)), 150) << "the real part's curve";
    EXPECT_GT(pixels_of(image, framework::pen_color(f.plotpara_im.pen_data)), 150)
        << "the imaginary part's curve";
    image.save(ZENTO_BINARY_DIR "/complex_field_window.actual.png");
}

} // namespace
