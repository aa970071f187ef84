// A formula spectrum window in Qt: a file imported through the menu and its dialogs, the curve shown,
// the spectrum exported, and the values recomputed with "Go!".
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/y_field.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"

namespace {

using qt_test::on_modal;
using qt_test::pixels_of;
using qt_test::press_in_modal_form;

void choose_file(const QString& path, const QString& filter)
{
    on_modal<QFileDialog>([path, filter](QFileDialog& d) {
        d.selectNameFilter(filter);
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept");
    });
}

class spectrum_window : public qt_test::qt_plot_test
{
  protected:

    QImage render(framework::Ty_field& w, const char* name)
    {
        const QImage image = qt::render_image({640, 420}, [&](platform::canvas& c) {
                                 w.paint(c);
                             }).convertToFormat(QImage::Format_RGB32);
        image.save(QString(ZENTO_BINARY_DIR "/") + name);
        return image;
    }
};

TEST_F(spectrum_window, imports_shows_exports_and_recomputes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath("peak.xy");
    {
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A peak at 600 nm on uneven steps, with a header line.
        f.write("wavelength,R\r\n");
        for (int x = 400; x <= 800; x += (x < 600 ? 5 : 10))
            f.write(QByteArray::number(x) + "," +
                    QByteArray::number(0.2 + 0.6 / (1 + (x - 600) * (x - 600) / 900.0), 'g', 8) + "\r\n");
    }

    framework::Ty_field w;
    w.set_caption("Reflectance");
    w.toolbar->set_height(30);
    w.status_panel->set_height(18);
    w.set_client_size(640, 420);
    w.show();
    host->sync_now();
    ASSERT_NE(host->window_of(w), nullptr);

    // Import: the x-y filter, then the unit question with only the unit editable.
    choose_file(input, "xy-format (spreadsheet) (*.xy)");
    bool limits_editable = true;
    press_in_modal_form("OK", [&](QWidget& form) {
        for (auto* e : form.findChildren<QLineEdit*>())
            limits_editable = limits_editable && e->isEnabled();
        for (auto* combo : form.findChildren<QComboBox*>()) {
            // What picking "nm" from the list does.
            const int index = combo->findText("nm");
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
    });
    host->action_of(*w.Import1)->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(limits_editable);
    ASSERT_EQ(w.no_points, 61);
    EXPECT_EQ(w.xmin, 400.0f);
    EXPECT_EQ(w.xmax, 800.0f);
    EXPECT_EQ(w.spectral_unit, framework::spectral_units::nanometre);
    EXPECT_EQ(w.plotpara.x.unit.get(), "nm");

    // Shown: autoscaled, the curve in the data pen.
    w.auto_scale_graphics();
    const platform::color pen = framework::pen_color(w.plotpara.pen_data);
    const QImage shown = render(w, "spectrum_window_import.actual.png");
    EXPECT_GT(pixels_of(shown, pen), 200) << "the imported curve";
    QImage grabbed;
    EXPECT_TRUE(qt_test::wait_until([&] {
        grabbed = host->window_of(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return pixels_of(grabbed, pen) > 200;
    })) << "the curve on the window";
    grabbed.save(ZENTO_BINARY_DIR "/spectrum_window_grab.actual.png");

    // Export: the x-y filter and the column formats as they stand.
    const QString output = folder.filePath("out.xy");
    choose_file(output, "xy-format (spreadsheet) (*.xy)");
    press_in_modal_form("OK");
    host->action_of(*w.Export1)->trigger();
    EXPECT_TRUE(messages.empty());
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 62); // 61 lines, each ending in CR LF
    EXPECT_EQ(lines[0], " 400.00000   " + QByteArray::number(w.y_values[0], 'f', 5) + "\r");
    EXPECT_EQ(w.Importdialog.file_name, output.toStdString());

    // Recompute: the formula typed into the box and "Go!".
    const std::vector<float> before = w.y_values;
    auto* box = qobject_cast<QLineEdit*>(host->widget_of(*w.formula_editor));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, "1-y"); // the box upper-cases what is typed
    EXPECT_EQ(w.formula_editor->text(), "1-Y");
    // While the box has the focus, an arrow key moves its text cursor and does not pan the diagram.
    const float left_limit = w.plotpara.x.minimum;
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_EQ(w.plotpara.x.minimum, left_limit);
    auto* go = qobject_cast<QToolButton*>(host->widget_of(*w.apply_formula));
    ASSERT_NE(go, nullptr);
    go->click();
    EXPECT_TRUE(messages.empty());
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_FLOAT_EQ(w.y_values[i], 1 - before[i]) << i;
    EXPECT_EQ(w.changed, 1);
    EXPECT_EQ(w.active_control(), nullptr); // the focus left the box: the keys pan again
    w.auto_scale_graphics();
    const float autoscaled_left = w.plotpara.x.minimum;
    QTest::keyClick(host->window_of(w), Qt::Key_Left);
    EXPECT_LT(w.plotpara.x.minimum, autoscaled_left);
    w.auto_scale_graphics();
    const QImage recomputed = render(w, "spectrum_window_recomputed.actual.png");
    EXPECT_GT(pixels_of(recomputed, pen), 200) << "the recomputed curve";
    EXPECT_NE(recomputed, shown);
    w.hide();
}

} // namespace
