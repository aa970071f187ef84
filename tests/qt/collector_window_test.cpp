// The collector in Qt: columns imported from the workbook window's Graph menu, drawn off screen as an
// overlay with its legend and as 3-D pictures, each against a small reference picture with a tolerance.
#include <QImage>
#include <QMainWindow>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/collector/collector_main.h"
#include "framework/collector/graphics_window.h"
#include "framework/plot/drawing_state.h"
#include "framework/workbook/report_window.h"
#include "qt/picture_output.h"
#include "golden_picture.h"
#include "qt_fixture.h"

namespace {

// Counts pixels whose strongest and weakest channels differ by more than 90. Black, white and grey
// have a difference of 0 and never count; pure red has 255, while (200, 150, 120) with 80 is still
// too pale. Frames and text in grey tones therefore don't add to the number.
int coloured_pixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 90;
        }
    return n;
}

/// Compares with the reference picture `name` in the collector test data; writes the actual picture into the
/// build folder and says how to accept it.
void expect_like_reference(const QImage& image, const std::string& name)
{
    const std::string reference = ZENTO_SOURCE_DIR "/tests/framework/collector/data/" + name + ".png";
    const std::string actual = ZENTO_BINARY_DIR "/" + name + ".actual.png";
    qt_test::expect_like_reference(image, reference, actual);
}

class collector_qt : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        // The base class is set up first and torn down last, so the host is there for the whole
        // life of the workbook.
        framework::register_graphics_window();
        workbook = std::make_unique<framework::Treport_window>();
        framework::report_window = workbook.get();
    }
    void TearDown() override
    {
        // The global pointer is cleared before the workbook it points to is destroyed, so nothing
        // can reach a dead window through it.
        framework::report_window = nullptr;
        workbook.reset();
        framework::set_graphics_window_hook({});
        qt_plot_test::TearDown();
    }

    /// A block of three spectra under the parameters 10, 20 and 30 (in the order 20, 10, 30).
    void fill_parameter_block()
    {
        auto& sheet = workbook->book().current();
        sheet.set_text(1, 1, "_");
        const double parameters[] = {20, 10, 30};
        // Columns 2 to 4 take the parameters 20, 10 and 30; column 1 is left to the x values
        // below.
        for (int k = 1; k <= 3; ++k)
            sheet.set_number(1, 1 + k, parameters[k - 1]);
        for (int i = 0; i < 40; ++i) {
            const double x = 1000 + 100 * i;
            sheet.set_number(2 + i, 1, x);
            for (int k = 1; k <= 3; ++k)
                sheet.set_number(2 + i, 1 + k,
                                 0.5 + 0.4 * std::sin(i * 0.15 * k) * std::exp(-0.02 * i) * parameters[k - 1] / 30);
        }
        // Puts the current cell on the corner of the block, where the "_" stands, before the
        // import is triggered.
        sheet.set_current(1, 1);
    }

    QImage render(framework::Tcollector_main& w)
    {
        const platform::size size{360, 240};
        // Fixed heights for the bars and a fixed client size keep the plot area the same on each
        // run, which the comparison with stored pictures depends on.
        w.toolbar->set_height(24);
        w.status_panel->set_height(18);
        w.set_client_size(size.width, size.height);
        return qt::render_image(size, [&](platform::canvas& c) { w.paint(c); }).convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<framework::Treport_window> workbook;
};

TEST_F(collector_qt, workbook_columns_appear_as_overlay_and_as_3d_pictures)
{
    workbook->show();
    host->sync_now();
    fill_parameter_block();
    host->action_of(*workbook->Graph1.find("_ , p1, p2, ... x, y1, y2, ... downwards"))->trigger();
    framework::Tcollector_main* w = workbook->graphics_window;
    // The import has to have made the window; the pointer is used throughout the rest of the test.
    ASSERT_NE(w, nullptr);
    host->sync_now();
    ASSERT_NE(host->window_of(*w), nullptr);
    EXPECT_TRUE(host->window_of(*w)->isVisible());
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(w->spectra_list->item_count(), 3);
    // The columns came as 20, 10, 30, so 10 in front and 30 at the end show that the import sorted
    // them.
    EXPECT_EQ(w->spectra_list->spectrum(0)->parameter, 10);
    EXPECT_EQ(w->spectra_list->spectrum(2)->parameter, 30);
    EXPECT_EQ(w->legend.mode, 2);
    w->plotpara.x.minimum = 1000;
    // The last of the 40 points lies at 1000 + 100 x 39 = 4900.
    w->plotpara.x.maximum = 4900;
    w->plotpara.y.minimum = 0;
    w->plotpara.y.maximum = 1;
    w->legend.top = 190;
    w->legend.left = 200;

    const QImage overlay = render(*w);
    EXPECT_GT(coloured_pixels(overlay), 200) << "three coloured curves and the legend's samples";
    expect_like_reference(overlay, "collector_overlay");

    w->parameter_axis.ticks = 0; // automatic
    w->SpeedButton10Click();
    const QImage waterfall = render(*w);
    // The limits are checked after the picture is drawn and match the smallest and largest
    // parameter of the sorted list.
    EXPECT_EQ(w->parameter_axis.minimum, 10);
    EXPECT_EQ(w->parameter_axis.maximum, 30);
    EXPECT_GT(w->parameter_axis.ticks, 1) << "chosen for the range";
    expect_like_reference(waterfall, "collector_waterfall");

    w->SpeedButton11Click();
    expect_like_reference(render(*w), "collector_mesh");

    // Back to the overlay, then the list cleared from the Graph menu.
    w->SpeedButton9Click();
    EXPECT_EQ(w->plotpara.frame_mode, 1);
    host->action_of(*workbook->Graph1.find("Clear graphics window"))->trigger();
    EXPECT_EQ(w->spectra_list->item_count(), 0);
}

TEST_F(collector_qt, an_unsorted_list_and_a_single_record_draw_their_pictures)
{
    framework::Tcollector_main w;
    w.show();
    host->sync_now();
    w.set_range(30, framework::spectral_units::wavenumber, 1000, 4000);
    const float parameters[] = {30, 10, 20};
    for (int k = 0; k < 3; ++k) {
        // One buffer is refilled for each record, so the copy below has to be made within the same
        // pass. The swing grows from 0.2 to 0.6 with k.
        for (int i = 0; i < 30; ++i)
            w.y_values[static_cast<std::size_t>(i)] = 0.3f + 0.2f * (k + 1) * std::sin(i * 0.2f);
        // Makes room for one more record below the heading row and selects its row: with no
        // records there are 2 rows and row 1 is current, with two records 4 rows and row 3.
        w.spectra_list->grid->set_row_count(w.spectra_list->item_count() + 2);
        w.spectra_list->grid->set_row(w.spectra_list->item_count() + 1);
        w.copy_to_new_object_3("s", std::to_string(parameters[k]));
    }
    w.plotpara.frame_mode = 32;
    w.plotpara.y.minimum = 0;
    w.plotpara.y.maximum = 1;
    expect_like_reference(render(w), "collector_unsorted");
    EXPECT_EQ(w.parameter_axis.minimum, 30) << "the first record";
    // The limits follow list order, not size: the range runs backwards from 30 to 20, and the 10
    // in the middle lies outside it.
    EXPECT_EQ(w.parameter_axis.maximum, 20) << "the last record";

    while (w.spectra_list->item_count() > 1) {
        // Row 1 is selected anew before each deletion, so records go from the front and the last
        // one, with the parameter 20, is left.
        w.spectra_list->grid->set_row(1);
        w.spectra_list->delete_item();
    }
    const QImage single = render(w);
    // First and last record are now the same, which by itself would give an axis of zero length.
    EXPECT_GT(w.parameter_axis.maximum, w.parameter_axis.minimum) << "a single parameter is widened";
    expect_like_reference(single, "collector_single");
    EXPECT_TRUE(messages.empty());
}

} // namespace
