// A complex field window drawn through the Qt painter: both parts, each in the data pen of its record.
#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <cmath>

#include "framework/complex_field/generic_complex_field.h"
#include "framework/plot/drawing_state.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"

namespace {

using qt_test::pixels_of;

// Draws a synthetic oscillator spectrum and counts the pixels that have the pen color of each
// curve. One test calls the field's paint on a canvas behind a QImage, so it needs no event loop;
// the other grabs the window that the host built for the field. Both begin with fill_oscillator
// and save their picture in the build folder.
class complex_field_window : public qt_test::qt_plot_test
{
  protected:
};

/// A single oscillator on 0.5 .. 6 eV: real part around 3, imaginary part a peak at 3 eV; autoscaled.
void fill_oscillator(framework::Tgeneric_complex_field& f)
{
    f.spectral_unit = framework::spectral_units::electronvolt;
    f.xmin = 0.5f;
    f.xmax = 6;
    f.change_no_points(200);
    for (int i = 0; i < 200; ++i) {
        // The range and the number of points are set before this loop, which asks xval for the
        // energy of each index. At e = 3 the term 9 - e * e vanishes, so the real part is 3 and
        // the imaginary part is 6 / 9, about 0.67.
        const float e = f.xval(i);
        f.data.re_values()[i] = 3 + 2 * (9 - e * e) / ((9 - e * e) * (9 - e * e) + e * e);
        f.data.im_values()[i] = 2 * e / ((9 - e * e) * (9 - e * e) + e * e);
    }
    f.set_spectrum_axis();
    f.auto_scale_graphics();
}

TEST_F(complex_field_window, shows_the_real_and_the_imaginary_part)
{
    framework::Tgeneric_complex_field f;
    fill_oscillator(f);
    f.toolbar->set_height(24);
    f.status_panel->set_height(18);
    f.set_client_size(480, 320);
    f.show();
    const QImage image = qt::render_image({480, 320}, [&](platform::canvas& c) {
                             f.paint(c);
                         }).convertToFormat(QImage::Format_RGB32);
    // With equal pen colors each count would include the other curve, and a missing curve could go
    // unnoticed.
    ASSERT_NE(framework::pen_color(f.plotpara_re.pen_data), framework::pen_color(f.plotpara_im.pen_data));
    EXPECT_GT(pixels_of(image, framework::pen_color(f.plotpara_re.pen_data)), 150) << "the real part's curve";
    EXPECT_GT(pixels_of(image, framework::pen_color(f.plotpara_im.pen_data)), 150)
        << "the imaginary part's curve";
    image.save(ZENTO_BINARY_DIR "/complex_field_window.actual.png");
}

TEST_F(complex_field_window, a_shown_window_paints_both_parts_and_its_drag_buttons)
{
    framework::Tgeneric_complex_field f;
    fill_oscillator(f);
    f.set_client_size(560, 380);
    f.show();
    host->sync_now();
    QMainWindow* window = host->window_of(f);
    ASSERT_NE(window, nullptr);
    for (const platform::button* b : {f.BitBtn2, f.drag_im}) {
        const QWidget* w = host->widget_of(*b);
        ASSERT_NE(w, nullptr) << b->caption();
        EXPECT_TRUE(w->isVisible()) << b->caption();
    }
    const auto re_pen = framework::pen_color(f.plotpara_re.pen_data);
    const auto im_pen = framework::pen_color(f.plotpara_im.pen_data);
    QImage shot;
    // Each try grabs the window anew, so the test does not depend on when the paint happens. The
    // last grab is saved even if the wait fails.
    EXPECT_TRUE(qt_test::wait_until([&] {
        shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return pixels_of(shot, re_pen) > 150 && pixels_of(shot, im_pen) > 150;
    })) << "both curves on the window";
    shot.save(ZENTO_BINARY_DIR "/complex_field_shown_window.actual.png");
}

} // namespace
