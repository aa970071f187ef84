// The spectrum window imports the instrument formats in Qt: each file chosen with its filter of the
// import dialog, the UltraScan sample picked in the list choice, the unit confirmed.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/instruments/instrument_files.h"
#include "framework/plot/drawing_state.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/y_field.h"
#include "qt/file_filter_text.h"
#include "qt_fixture.h"

namespace {

/// Waits (inside whatever modal loop runs) for a modal widget that `fits` and acts on it once.
void on_modal(std::function<bool(QWidget&)> fits, std::function<void(QWidget&)> act)
{
    // The timer is on the heap because this function returns before the modal window opens. The
    // callback frees it with deleteLater, since it runs inside the timer's own signal.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The callback captures by value and cannot change its copies, so the count of tries is kept
    // behind a shared pointer.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, fits, act] {
        // Several watchers can be armed at once. A modal window that belongs to another watcher
        // fails `fits` here and merely counts as one more try, so the time spent in earlier
        // dialogs is part of the wait for later ones.
        QWidget* w = QApplication::activeModalWidget();
        if (w && fits(*w)) {
            // Stopped before acting, so that an event loop run by `act` cannot trigger the
            // callback a second time.
            timer->stop();
            timer->deleteLater();
            act(*w);
        } else if (++*tries > 300) {
            // Reached on the 301st tick without a match, about 3 seconds at 10 ms per tick.
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal window did not appear";
        }
    });
    timer->start();
}

void choose_file(const QString& path, const QString& filter)
{
    on_modal([](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
             [path, filter](QWidget& w) {
                 auto& d = static_cast<QFileDialog&>(w);
                 d.selectNameFilter(filter);
                 d.selectFile(path);
                 // QFileDialog declares accept as protected, so the slot is called by its name
                 // through the meta-object.
                 QMetaObject::invokeMethod(&d, "accept");
             });
}

void pick_in_list_choice(int index)
{
    on_modal([](QWidget& w) { return w.objectName() == "list_choice"; },
             [index](QWidget& w) {
                 w.findChild<QComboBox*>()->setCurrentIndex(index);
                 static_cast<QDialog&>(w).accept();
             });
}

void press_ok_in_unit_form()
{
    on_modal([](QWidget& w) { return qobject_cast<QMainWindow*>(&w) != nullptr; },
             [](QWidget& w) {
                 for (auto* b : w.findChildren<QPushButton*>())
                     if (b->text() == "OK") {
                         // The click can close the form, so the handler returns at once and
                         // touches no further button.
                         b->click();
                         return;
                     }
                 ADD_FAILURE() << "no OK button";
             });
}

struct format_file
{
    // Position of the format's filter in the import dialog, counted from 1; the list of name
    // filters is indexed with format - 1.
    std::int32_t format;
    const char* name;
    std::vector<std::uint8_t> bytes;
    float xmin, xmax;
    // Expected y values in order of ascending x. The zeiss entry is written with x as 3, 2, 1 and
    // y as 30, 20, 10, and has to arrive as 10, 20, 30.
    std::vector<float> values;
};

std::vector<std::uint8_t> text(const std::string& t)
{
    return {t.begin(), t.end()};
}

std::vector<format_file> files()
{
    using namespace instrument_test;
    std::string customer_1;
    // Fifteen header lines come before the three data rows, and none of them may show up in the
    // expected values.
    for (int i = 0; i < 15; ++i)
        customer_1 += "header\r\n";
    customer_1 += "1,10\r\n2,20\r\n3,30\r\n";
    // The text entries also fix which columns count: a.dat takes x from the second and y from the
    // fourth, a.c3 takes y from the sixth. a.spe has no x per value, just the range 300 to 500 in
    // its second line.
    return {
        {6, "a.zeiss", zeiss_file({"TYP=4", "FIRSTX=1", "LASTX=3", "NPOINT=3"}, {3, 2, 1}, {30, 20, 10}).get(), 1, 3,
         {10, 20, 30}},
        {7, "a.opus",
         opus_file({{ratio_status, status_block(3, 3000, 1000, 1).get()}, {ratio_data, values_block({3, 2, 1})}}).get(),
         1000, 3000, {1, 2, 3}},
        {8, "a.c1", text(customer_1), 1, 3, {10, 20, 30}},
        {9, "a.asc", text("#DATA\r\n1,1\r\n2,2\r\n3,3\r\n"), 1, 3, {1, 2, 3}},
        {10, "a.dat", text("t\r\nc\r\n1 400 0 1\r\n2 500 0 2\r\n3 600 0 3\r\n"), 400, 600, {1, 2, 3}},
        {11, "a.spe", text("FILE\r\n300 500 0 3\r\nINTENSITY\r\n1\r\n2\r\n3\r\n"), 300, 500, {1, 2, 3}},
        {12, "a.c3", text("Lambda\r\nunits\r\n1 0 0 0 0 5\r\n2 0 0 0 0 6\r\n"), 1, 2, {5, 6}},
        {13, "a.nan", text("[data]\r\n400,1\r\n500,2\r\n600,3\r\n"), 400, 600, {1, 2, 3}},
        {14, "a.csv", text("Name,400 nm,500 nm,600 nm\r\nfirst,1,2,3\r\nsecond,4,5,6\r\n"), 400, 600, {4, 5, 6}},
    };
}

class instrument_import : public qt_test::qt_host_test
{
  protected:
    void TearDown() override
    {
        // The drawing state is shared beyond the window, so it is reset here to keep one test's
        // settings out of the next.
        framework::reset_drawing_state();
        qt_host_test::TearDown();
    }
};

TEST_F(instrument_import, the_spectrum_window_imports_every_instrument_format)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList filters = qt::name_filters(framework::import_filter());
    // One window takes all the imports in turn, so each import also has to replace the range and
    // values left by the one before.
    framework::Ty_field w;
    w.set_client_size(640, 420);
    w.show();
    host->sync_now();
    for (const auto& f : files()) {
        SCOPED_TRACE(f.name);
        const QString path = folder.filePath(f.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<qint64>(f.bytes.size()));
        // Closing writes out buffered bytes before the import opens the file.
        out.close();
        // The watchers are armed before the menu action is triggered, because the dialogs run
        // their modal loops inside that call.
        choose_file(path, filters[f.format - 1]);
        // The csv file holds two samples; index 1 picks "second", which gives 4, 5, 6.
        if (f.format == 14) pick_in_list_choice(1);
        press_ok_in_unit_form();
        host->action_of(*w.Import1)->trigger();
        EXPECT_TRUE(messages.empty());
        // Cleared so that a message from one format is not reported again for the next.
        messages.clear();
        EXPECT_EQ(w.Importdialog.filter_index, f.format);
        EXPECT_EQ(w.xmin, f.xmin);
        EXPECT_EQ(w.xmax, f.xmax);
        EXPECT_EQ(w.y_values, f.values);
    }
    w.hide();
}

} // namespace
