// Spectra between shown windows and the workbook in Qt: the drag button's temporary SPC file dropped on
// another spectrum window, a file dropped from the desktop, and the workbook's columns out and back.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "framework/navigation/spectrum_drag.h"
#include "framework/plot/drawing_state.h"
#include "framework/spc/spc_files.h"
#include "framework/spectrum/generic_y_field.h"
#include "framework/workbook/report_window.h"
#include "platform/drag_drop.h"
#include "platform/files.h"
#include "platform/user_input.h"
#include "qt_fixture.h"

namespace {

using framework::Tgeneric_y_field;
namespace units = framework::spectral_units;

/// Presses OK in the next modal form (the range dialog) once it is shown; the flag tells when it did.
std::shared_ptr<bool> press_ok_in_next_modal_form()
{
    auto pressed = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, pressed] {
        auto* form = qobject_cast<QMainWindow*>(QApplication::activeModalWidget());
        if (!form && ++*tries < 300) return;
        timer->stop();
        timer->deleteLater();
        if (!form) {
            ADD_FAILURE() << "no modal form appeared";
            return;
        }
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text() == "OK") {
                *pressed = true;
                return b->click();
            }
        ADD_FAILURE() << "no OK button";
    });
    timer->start();
    return pressed;
}

/// Lets the event loop finish what a closed dialog left: its window leaves Qt's modal stack only
/// when it is deleted, which a running program does on its next turn.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// Hands `mime` to a window's client area as Qt does at the end of a drag; whether it was taken.
bool drop_on(QMainWindow* window, QMimeData& mime)
{
    QWidget* client = window->centralWidget();
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &drop);
    return drop.isAccepted();
}

class spectrum_exchange : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        workbook = std::make_unique<framework::Treport_window>();
        framework::report_window = workbook.get();
    }
    void TearDown() override
    {
        framework::report_window = nullptr;
        workbook.reset();
        qt_plot_test::TearDown();
    }

    void show(Tgeneric_y_field& w)
    {
        w.toolbar->set_height(24);
        w.status_panel->set_height(22);
        w.set_client_size(640, 400);
        w.show();
        host->sync_now();
        ASSERT_NE(host->window_of(w), nullptr);
    }
    static void set_values(Tgeneric_y_field& w, float xmin, float xmax, std::vector<float> y)
    {
        w.xmin = xmin;
        w.xmax = xmax;
        w.change_no_points(static_cast<std::int32_t>(y.size()));
        w.y_values = std::move(y);
    }

    std::unique_ptr<framework::Treport_window> workbook;
};

TEST_F(spectrum_exchange, a_spectrum_dragged_to_another_window_arrives_with_its_unit)
{
    auto source = std::make_unique<Tgeneric_y_field>();
    Tgeneric_y_field target;
    show(*source);
    show(target);
    set_values(*source, 400, 800, {0.5f, 0.25f, 0.75f, 1});
    source->spectral_unit = units::nanometre;
    target.spectral_unit = units::electronvolt;

    // Where the platform runs a drag loop (a display), the drop reaches the target during it through
    // the private MIME type, and the drag is then ended.
    bool dropped_during_drag = false;
    QTimer during_drag; // stopped with the press where no drag loop ran it
    during_drag.setInterval(10);
    QObject::connect(&during_drag, &QTimer::timeout, [&] {
        const auto& running = host->current_drag();
        if (!running) return;
        if (dropped_during_drag) return QDrag::cancel(); // until the drag loop ends
        QMimeData mime;
        mime.setData(qt::qt_host::drag_mime_type(),
                     QByteArray::number(static_cast<qulonglong>(running->serial)));
        dropped_during_drag = drop_on(host->window_of(target), mime);
        if (!dropped_during_drag) ADD_FAILURE() << "the target refused the drag", QDrag::cancel();
    });
    during_drag.start();
    QWidget* button = host->widget_of(*source->exchange.drag_button);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    during_drag.stop();
    const std::string file = source->drag_file;
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(platform::file_exists(file));
    if (!dropped_during_drag) {
        // The offscreen platform ends a drag at once: the target gets the texts the drag carried,
        // through the call its client area makes for a drop.
        EXPECT_TRUE(platform::drop(
            target, platform::drag_data::of_files({framework::object_information_marker, file, "nm"}), 40, 40,
            source->exchange.drag_button));
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(target.spectral_unit, units::nanometre);
    EXPECT_EQ(target.no_points, 4);
    EXPECT_EQ(target.xmin, 400.0f);
    EXPECT_EQ(target.xmax, 800.0f);
    EXPECT_EQ(target.y_values, source->y_values);

    // The temporary file goes with the source window.
    source.reset();
    EXPECT_FALSE(platform::file_exists(file));
}

TEST_F(spectrum_exchange, a_file_dropped_from_the_desktop_is_read_and_asks_the_unit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("DATA.SPC").toStdString();
    ASSERT_TRUE(framework::spc::export_spc(
        path, framework::spc::equidistant_values{3, 1000, 3000, {1, 0.5f, 0.25f}}));

    Tgeneric_y_field target;
    show(target);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    auto unit_asked = press_ok_in_next_modal_form();
    EXPECT_TRUE(drop_on(host->window_of(target), mime));
    EXPECT_TRUE(*unit_asked);
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(target.no_points, 3);
    EXPECT_EQ(target.xmin, 1000.0f);
    EXPECT_EQ(target.xmax, 3000.0f);
    EXPECT_EQ(target.y_values, (std::vector<float>{1, 0.5f, 0.25f}));

    // A damaged file from another program leaves the window as it was, with the reader's message.
    const QString damaged = folder.filePath("other.spc");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(600, '\x4b'));
    }
    mime.setUrls({QUrl::fromLocalFile(damaged)});
    unit_asked = press_ok_in_next_modal_form();
    EXPECT_TRUE(drop_on(host->window_of(target), mime));
    EXPECT_TRUE(*unit_asked);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(target.y_values, (std::vector<float>{1, 0.5f, 0.25f}));
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(spectrum_exchange, columns_go_to_the_workbook_and_come_back)
{
    Tgeneric_y_field source, target;
    show(source);
    show(target);
    std::vector<float> y(20);
    for (int i = 0; i < 20; ++i)
        y[i] = 0.5f * i;
    set_values(source, 1000, 5000, y);

    host->action_of(*source.exchange.Openworkbook1)->trigger();
    host->sync_now();
    ASSERT_NE(host->window_of(*workbook), nullptr);
    EXPECT_TRUE(host->window_of(*workbook)->isVisible());

    auto& sheet = workbook->book().current();
    sheet.set_current(2, 1);
    host->action_of(*source.exchange.Export2)->trigger();
    EXPECT_EQ(sheet.row(), 22);
    EXPECT_EQ(sheet.number(2, 1), 1000);
    EXPECT_EQ(sheet.number(21, 1), 5000);
    EXPECT_EQ(sheet.number(21, 2), 9.5);

    sheet.set_current(2, 1);
    const auto unit_asked = press_ok_in_next_modal_form();
    host->action_of(*target.exchange.Import2)->trigger();
    EXPECT_TRUE(*unit_asked);
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(target.no_points, 20);
    EXPECT_EQ(target.xmin, 1000.0f);
    EXPECT_EQ(target.xmax, 5000.0f);
    EXPECT_EQ(target.y_values, y);

    // Rows from left to right, into a third window.
    sheet.set_current(30, 3);
    host->action_of(*source.exchange.Exportxyfromlefttoright1)->trigger();
    EXPECT_EQ(sheet.col(), 23);
    Tgeneric_y_field row;
    show(row);
    sheet.set_current(30, 3);
    host->action_of(*row.exchange.Importxyfromlefttoright1)->trigger();
    EXPECT_EQ(row.y_values, y);
    EXPECT_TRUE(messages.empty());
}

} // namespace
