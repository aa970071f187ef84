// A Qt host on the offscreen platform for each test, with message boxes answered by the test.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/plot/drawing_state.h"
#include "platform/colors.h"
#include "platform/dialogs.h"
#include "platform/host.h"
#include "qt/qt_application.h"
#include "qt/qt_host.h"

namespace qt_test {

inline void ensure_application()
{
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    new qt::application(argc, argv); // lives as long as the test process
}

/// Runs the event loop until pred() holds or `limit_ms` passed; returns pred().
inline bool wait_until(const std::function<bool()>& pred, int limit_ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > limit_ms) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

/// The number of pixels of the image in the colour (a platform colour, 0x00BBGGRR).
inline int pixels_of(const QImage& image, platform::color colour)
{
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return n;
}

/// Does `act` on the next turn of the event loop (inside a modal dialog's own loop).
inline void soon(std::function<void()> act)
{
    QTimer::singleShot(0, std::move(act));
}

/// Waits (inside whatever modal loop runs) for a modal widget of type W and acts on it once.
template <typename W> inline void on_modal(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*w);
        } else if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className() << " appeared";
        }
    });
    timer->start();
}

/// Presses the button of that caption in the next modal form.
inline void press_in_modal_form(const QString& caption, std::function<void(QWidget&)> before = {})
{
    on_modal<QMainWindow>([caption, before](QMainWindow& form) {
        if (before) before(form);
        for (auto* b : form.findChildren<QPushButton*>())
            if (b->text() == caption) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    });
}

class qt_host_test : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { ensure_application(); }

    void SetUp() override
    {
        host = std::make_unique<qt::qt_host>();
        platform::set_host(host.get());
        platform::set_application_title("ZENTO");
        host->message_hook = [this](const platform::message_request& r) {
            messages.push_back(r);
            return answer;
        };
    }

    void TearDown() override
    {
        platform::set_host(nullptr);
        host.reset();
    }

    std::unique_ptr<qt::qt_host> host;
    std::vector<platform::message_request> messages;
    platform::message_answer answer = platform::message_answer::ok;
};

/// A Qt host test that draws: the drawing state starts and ends as after start-up.
class qt_plot_test : public qt_host_test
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

/// Whether the form has a window on the host and it becomes visible.
inline bool shows(const qt::qt_host& host, const platform::form& f)
{
    QMainWindow* w = host.window_of(f);
    return w && wait_until([&] { return w->isVisible(); });
}

/// Waits until the form's window shows more than `pixels` pixels of each pen colour; the last grab
/// goes into `last_shot` when given.
inline bool draws(const qt::qt_host& host, const platform::form& f, std::initializer_list<platform::color> pens,
                  int pixels, QImage* last_shot = nullptr)
{
    QMainWindow* w = host.window_of(f);
    if (!w) return false;
    QImage shot;
    const bool drawn = wait_until([&] {
        shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const platform::color pen : pens)
            if (pixels_of(shot, pen) <= pixels) return false;
        return true;
    });
    if (last_shot) *last_shot = shot;
    return drawn;
}

} // namespace qt_test
