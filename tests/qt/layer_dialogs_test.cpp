// The layer windows on the Qt host: the gradient definition with its profile and its "Formula
// parameters" dialog, and the "Incoherence" dialog of a thick layer, answered through the widgets.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "layers/rows/concentration_gradient.h"
#include "layers/rows/thick_layer.h"
#include "qt_fixture.h"

namespace {

/// Acts once on the next modal window (inside its own loop), then presses its button of that caption.
void in_next_modal(const QString& button, std::function<void(QMainWindow&)> act)
{
    // Armed before the call that opens the dialog, since that call does not return until the
    // dialog is closed.
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act, button] {
        auto* w = qobject_cast<QMainWindow*>(QApplication::activeModalWidget());
        // The count rises only while no main window is modal. The 300th empty tick, after about 3
        // seconds, falls through to the failure below.
        if (!w && ++*tries < 300) return;
        // Stopped before `act`, which may process events itself, as the wait in the incoherence
        // test does; a running timer would then act twice.
        timer->stop();
        timer->deleteLater();
        if (!w) {
            ADD_FAILURE() << "no modal window appeared";
            return;
        }
        // A failed ASSERT inside `act` leaves just that callback, so the button is still pressed
        // and the dialog can close.
        act(*w);
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == button) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << button.toStdString();
    });
    timer->start();
}

void retype(QLineEdit* e, const QString& text)
{
    // Clears and types through key events, so the edit reacts as it does to a user and not as to a
    // text set by the program.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

using layer_windows = qt_test::qt_host_test;

TEST_F(layer_windows, the_gradient_definition_shows_its_profile_and_takes_its_parameters)
{
    layers::concentration_gradient gradient;
    auto& d = *gradient.definition;
    // With this formula the profile depends on the first constant alone, so a changed C1 can be
    // read off the curve.
    d.formula_editor->set_text("C1*X");
    d.set_client_size(560, 380);
    gradient.edit();
    host->sync_now();
    QMainWindow* w = host->window_of(d);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(qt_test::wait_until([&] { return w->isVisible(); }));
    EXPECT_EQ(w->windowTitle().toStdString(), "Gradient definition");

    in_next_modal("OK", [](QMainWindow& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Formula parameters");
        auto edits = dialog.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 12);
        // The first two edits belong to the first constant: its value goes to constants[0] and its
        // name to names[0].
        retype(edits[0], "0.8");
        retype(edits[1], "Slope");
    });
    ASSERT_TRUE(d.edit_parameters());
    EXPECT_FLOAT_EQ(d.constants[0], 0.8f);
    EXPECT_EQ(d.names[0], "Slope");
    gradient.set_fit_parameter(2, 0.8f); // recomputes the profile
    // The last point equals C1 itself, 0.8 * 1, as the profile ends at X = 1.
    EXPECT_FLOAT_EQ(d.y_values.back(), 0.8f);
    EXPECT_TRUE(messages.empty());
    d.close();
    host->sync_now();
}

TEST_F(layer_windows, the_incoherence_dialog_takes_the_order_weights)
{
    layers::thick_layer slab;
    // Both flags start with the value opposite to the expected one, so the checks fail if the
    // callback never gets to set them.
    bool enabled_before = true;
    bool enabled_after = false;
    in_next_modal("OK", [&](QMainWindow& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Incoherence");
        auto* box = dialog.findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr);
        auto edits = dialog.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 7);
        enabled_before = edits[0]->isEnabled();
        // Clicks near the left edge at half height, where the check mark sits; the middle of a
        // wide check box can lie beside its label and have no effect.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        // The weights can be edited only after the click has been handled, so the test waits
        // before typing into one.
        enabled_after = qt_test::wait_until([&] { return edits[0]->isEnabled(); });
        retype(edits[1], "0.5");
    });
    slab.edit();
    EXPECT_FALSE(enabled_before);
    EXPECT_TRUE(enabled_after);
    EXPECT_EQ(slab.all_orders, 0);
    EXPECT_EQ(slab.order_strengths[1], 0.5f);
    // The first weight was not retyped and has to keep its value of 1.
    EXPECT_EQ(slab.order_strengths[0], 1.0f);
    EXPECT_TRUE(messages.empty());
}

} // namespace
