// The Qt host with real widgets on the offscreen platform: menus, exceptions, grids, controls, threads,
// timers, dialogs and drops reach the form model as the user's input does.
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <stdexcept>
#include <thread>

#include "platform/basic_controls.h"
#include "platform/color_dialog.h"
#include "platform/desktop.h"
#include "platform/draw_grid.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/input_dialogs.h"
#include "platform/threads.h"
#include "platform/timer.h"
#include "qt/grid_widget.h"
#include "qt/painter_canvas.h"
#include "qt_fixture.h"

namespace {

using qt_test::qt_host_test;
using qt_test::soon;
using qt_test::wait_until;

// Drives the real Qt widgets behind the form model and checks both directions: clicks, keys,
// closes and drags must reach the model, and changes of the model must reach the widgets. A
// typical test builds a form, shows it, lets sync_now() bring the widgets up to date and looks up
// the Qt object through the host. Modal calls block, so the user's part is queued beforehand with
// soon or on_modal and runs inside the dialog's own loop. Message boxes end in the fixture's
// message_hook unless a test replaces or clears it.
TEST_F(qt_host_test, a_menu_action_reaches_the_handler_of_its_item)
{
    platform::form f;
    f.set_caption("Main");
    int opened = 0;
    platform::menu_item& file = f.menu().add("&File");
    platform::menu_item& open = file.add("&Open...", [&] { ++opened; });
    file.add_separator();
    // A doubled ampersand stands for a literal one in Qt too, so the caption has to pass through
    // unchanged instead of turning into a shortcut.
    platform::menu_item& rd = file.add("R&&D");
    f.show();
    host->sync_now();

    QAction* action = host->action_of(open);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&Open...");
    EXPECT_EQ(host->action_of(rd)->text(), "R&&D");
    ASSERT_EQ(host->window_of(f)->menuBar()->actions().size(), 1);
    EXPECT_EQ(host->window_of(f)->menuBar()->actions().front()->text(), "&File");
    EXPECT_EQ(host->window_of(f)->windowTitle(), "Main");

    action->trigger();
    EXPECT_EQ(opened, 1);

    // A change of the model reaches the menu bar on the next turn of the event loop.
    open.enabled = false;
    // The flag is set on the item, but the change is announced through its parent, the menu that
    // holds it.
    file.changed();
    // Looks the action up anew on each try and allows for null, since the QAction fetched earlier
    // need not outlive the update of the menu.
    ASSERT_TRUE(wait_until([&] { return host->action_of(open) && !host->action_of(open)->isEnabled(); }));
    // A disabled action emits nothing when triggered, so the handler's count stays at 1.
    host->action_of(open)->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(qt_host_test, an_exception_in_a_handler_becomes_an_error_message)
{
    platform::form f;
    platform::menu_item& calc =
        f.menu().add("&Fit").add("&Start", [] { throw std::runtime_error("Division by zero"); });
    auto& b = f.add<platform::button>("Button1");
    b.set_caption("&Go");
    // An int carries no what() text, unlike the runtime_error above, so this case ends in the
    // fixed text "Unknown error".
    b.on_click = [] { throw 42; };
    f.show();
    host->sync_now();

    // The trigger has to return normally: an exception must be caught before it unwinds through
    // Qt's event code, which does not support that. The button click after it shows that the host
    // carries on.
    host->action_of(calc)->trigger();
    auto* button = qobject_cast<QPushButton*>(host->widget_of(b));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Division by zero");
    // The caption is the application title that the fixture sets in SetUp.
    EXPECT_EQ(messages[0].caption, "ZENTO");
    EXPECT_EQ(messages[0].kind, platform::message_kind::error);
    EXPECT_EQ(messages[1].text, "Unknown error");
}

// Shows an editable grid of 4 columns and 6 rows whose cell text is made from its position, so
// column 2, row 1 reads "2.1". What the editor sends back is collected in edits instead of
// changing the cells.
struct grid_fixture : qt_host_test
{
    void SetUp() override
    {
        // The base installs the host, which must be in place before the form is shown on it.
        qt_host_test::SetUp();
        form = std::make_unique<platform::form>();
        grid = &form->add<platform::draw_grid>("Grid1");
        grid->set_bounds(0, 0, 400, 200);
        grid->set_col_count(4);
        grid->set_row_count(6);
        grid->options |= platform::grid_option::editing;
        grid->on_get_edit_text = [](int c, int r, std::string& text) {
            text = std::to_string(c) + "." + std::to_string(r);
        };
        grid->on_set_edit_text = [this](int c, int r, const std::string& text) {
            edits.push_back({c, r, text});
        };
        form->show();
        host->sync_now();
        widget = dynamic_cast<qt::grid_widget*>(host->widget_of(*grid));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use widget without a check of their own.
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override
    {
        // The form goes while its host still exists, the reverse of the order in SetUp. The plain
        // pointer grid refers to a control of this form and must not be used afterwards.
        form.reset();
        qt_host_test::TearDown();
    }
    // Clicks the middle of the cell, with the grid's cell rectangle taken as viewport coordinates.
    // The cell must be in view, or the click misses it.
    void click_cell(int c, int r)
    {
        const platform::rect cell = grid->cell_rect(c, r);
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    }
    // One call of on_set_edit_text. The two operators let EXPECT_EQ compare whole lists of calls
    // and print them readably when they differ.
    struct edit_call
    {
        int col, row;
        std::string text;
        bool operator==(const edit_call&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const edit_call& e)
        {
            return out << "(" << e.col << ", " << e.row << ", \"" << e.text << "\")";
        }
    };
    std::unique_ptr<platform::form> form;
    platform::draw_grid* grid = nullptr;
    qt::grid_widget* widget = nullptr;
    std::vector<edit_call> edits;
};

TEST_F(grid_fixture, a_click_selects_the_cell_under_it)
{
    // Column and row are unequal, so mixing up the two would show in the checks below.
    click_cell(2, 3);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->row(), 3);
}

TEST_F(grid_fixture, text_typed_in_the_cell_editor_goes_back_to_the_model)
{
    click_cell(2, 1);
    QTest::keyClick(widget, Qt::Key_F2);
    ASSERT_TRUE(grid->editor_mode());
    ASSERT_TRUE(widget->editor()->isVisible());
    EXPECT_EQ(widget->editor()->text(), "2.1");
    // F2 has opened the editor with the cell's own text, and the typed 5 goes to its end: "2.1"
    // becomes "2.15".
    QTest::keyClicks(widget->editor(), "5");
    QTest::keyClick(widget->editor(), Qt::Key_Return);
    EXPECT_FALSE(grid->editor_mode());
    EXPECT_FALSE(widget->editor()->isVisible());
    EXPECT_EQ(edits, (std::vector<edit_call>{{2, 1, "2.15"}}));
}

TEST_F(grid_fixture, typing_on_the_grid_opens_the_editor_with_the_character)
{
    click_cell(1, 2);
    QTest::keyClicks(widget, "7");
    ASSERT_TRUE(grid->editor_mode());
    QTest::keyClicks(widget->editor(), "3");
    QTest::keyClick(widget->editor(), Qt::Key_Down);
    EXPECT_FALSE(grid->editor_mode());
    // Down does two things here: it closes the editor and moves the selection from row 2 to row 3.
    EXPECT_EQ(grid->row(), 3);
    // Each typed character sends the whole text so far, and leaving the editor adds no further
    // call. The text is "7" and not "1.27", because typing on the grid replaces the cell's text
    // where F2 keeps it.
    EXPECT_EQ(edits, (std::vector<edit_call>{{1, 2, "7"}, {1, 2, "73"}}));
}

TEST_F(qt_host_test, edits_and_their_widgets_follow_each_other)
{
    platform::form f;
    auto& e = f.add<platform::edit>("Edit1");
    int changes = 0;
    e.on_change = [&] { ++changes; };
    f.show();
    host->sync_now();
    auto* line = qobject_cast<QLineEdit*>(host->widget_of(e));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "12");
    EXPECT_EQ(e.text(), "12");
    // One event for each character typed, first with "1" and then with "12".
    EXPECT_EQ(changes, 2);
    e.set_text("3.5");
    EXPECT_EQ(line->text(), "3.5");
    EXPECT_EQ(changes, 2); // a change by the program fires no event
}

TEST_F(qt_host_test, a_character_replaced_by_the_key_press_handler_is_what_the_edit_gets)
{
    platform::form f;
    auto& e = f.add<platform::edit>("formula_editor");
    // The handler gets the character by reference and before the edit takes it in. Characters
    // outside a to z, here the 1 and the minus sign, pass through as they are.
    e.on_key_press = [](char& c) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    };
    f.show();
    host->sync_now();
    auto* line = qobject_cast<QLineEdit*>(host->widget_of(e));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "1-y");
    // The widget and the model are both checked, since changing only the model's text would leave
    // a small y on the screen.
    EXPECT_EQ(line->text(), "1-Y");
    EXPECT_EQ(e.text(), "1-Y");
}

TEST_F(qt_host_test, closing_the_window_hides_the_form_and_keeps_it)
{
    platform::form f;
    f.set_caption("Layer");
    bool asked = false;
    // Notes that the question was asked and, through the reference, allows the window to close.
    f.on_close_query = [&](bool& can_close) { asked = can_close = true; };
    f.show();
    QMainWindow* window = host->window_of(f);
    ASSERT_TRUE(window->isVisible());
    window->close();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(window->isVisible());
    f.show();
    // Closing has hidden the window without destroying it, so showing the form again must bring
    // back the same QMainWindow.
    EXPECT_EQ(host->window_of(f), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(qt_host_test, the_event_loop_runs_until_the_main_form_is_closed)
{
    platform::form main_form;
    main_form.set_caption("ZENTO");
    bool shown = false;
    // Queued before run() because that call blocks. The test never shows the form itself, so the
    // visible window found here is the work of run().
    soon([&] {
        shown = host->window_of(main_form)->isVisible();
        host->window_of(main_form)->close();
    });
    EXPECT_EQ(host->run(main_form), 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(main_form.visible());
}

TEST_F(qt_host_test, closing_the_main_form_ends_the_loop_and_leaves_the_other_windows_alone)
{
    platform::form main_form;
    main_form.set_caption("ZENTO");
    platform::form other;
    other.set_caption("Layers");
    int asked = 0;
    other.on_close_query = [&](bool& can_close) {
        ++asked;
        can_close = false; // a window that would keep a quitting application alive
    };
    other.show();
    soon([&] { host->window_of(main_form)->close(); });
    QTimer guard; // rather a failure than a hang
    guard.setSingleShot(true);
    // Exit code 1 tells a timeout apart from the 0 that run() returns after a normal close.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(3000);
    EXPECT_EQ(host->run(main_form), 0);
    EXPECT_FALSE(main_form.visible());
    // The other window is not even asked: its close query would refuse, and ending the loop must
    // not depend on the answer.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(other.visible());
}

TEST_F(qt_host_test, synchronize_from_a_worker_runs_on_the_gui_thread)
{
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id ran_on;
    std::thread::id box_on;
    // Replaces the fixture's hook to note the thread on which the message box would appear, and
    // answers yes so that the worker has something to receive.
    host->message_hook = [&](const platform::message_request&) {
        box_on = std::this_thread::get_id();
        return platform::message_answer::yes;
    };
    platform::message_answer answer_seen = platform::message_answer::cancel;
    platform::worker_thread worker([&](platform::worker_thread&) {
        platform::synchronize([&] { ran_on = std::this_thread::get_id(); });
        answer_seen = platform::message_box("Go on?", "", platform::message_buttons::yes_no);
    });
    worker.start();
    // The GUI thread waits here while the worker needs it for both synchronize and the message
    // box. The wait must therefore go on serving such calls; plain blocking would leave each
    // thread waiting for the other.
    worker.wait();
    // The worker has ended by now, so its results can be read without a lock.
    EXPECT_EQ(ran_on, gui);
    EXPECT_EQ(box_on, gui);
    EXPECT_EQ(answer_seen, platform::message_answer::yes);
    EXPECT_EQ(worker.failure(), nullptr);
}

TEST_F(qt_host_test, timers_fire_on_the_event_loop_until_stopped)
{
    platform::timer t("Timer1", 10);
    int fired = 0;
    t.on_timer = [&] {
        // The timer is switched off from inside its own handler, on the third call.
        if (++fired == 3) t.set_enabled(false);
    };
    ASSERT_TRUE(wait_until([&] { return fired >= 3; }));
    // Time for about five more intervals of 10 ms; a timer that kept running would push the count
    // past 3.
    QTest::qWait(50);
    EXPECT_EQ(fired, 3);
}

TEST_F(qt_host_test, input_box_returns_its_default_on_cancel_and_the_text_on_ok)
{
    soon([] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // Inside a lambda, ASSERT_NE leaves only the lambda and not the test, and it needs a
        // lambda that returns void.
        ASSERT_NE(dialog, nullptr);
        // The text is changed before the cancel, so getting "12.5" back shows that the default is
        // returned and not what stood in the field.
        dialog->setTextValue("99");
        dialog->reject();
    });
    EXPECT_EQ(platform::input_box("Thickness", "Thickness in nm", "12.5"), "12.5");
    soon([] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Thickness in nm");
        dialog->setTextValue("99");
        dialog->accept();
    });
    EXPECT_EQ(platform::input_box("Thickness", "Thickness in nm", "12.5"), "99");
}

TEST_F(qt_host_test, a_list_choice_gives_the_picked_item_on_ok_and_nothing_on_cancel)
{
    const std::vector<std::string> items{"first", "second", "third"};
    int index = 0;
    soon([] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_EQ(dialog->windowTitle(), "Pick");
        list->setCurrentIndex(2);
        dialog->accept();
    });
    // The index works both ways: on entry it selects the item shown first, here "second", and
    // after OK it holds the item picked.
    index = 1;
    EXPECT_TRUE(platform::choose_item("Pick", "Select:", items, index));
    EXPECT_EQ(index, 2);
    soon([] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Picks another item and then cancels, so an index that followed the list directly would
        // end at 0 and not stay at 2.
        dialog->findChild<QComboBox*>()->setCurrentIndex(0);
        dialog->reject();
    });
    EXPECT_FALSE(platform::choose_item("Pick", "Select:", items, index));
    EXPECT_EQ(index, 2);
}

TEST_F(qt_host_test, the_colour_dialog_shows_a_system_colour_by_its_value)
{
    // 0x8000000F is the system colour "button face" as object records store it.
    const QColor face = qt::qcolor(platform::system_color_value(platform::system_color::button_face));
    QColor preset;
    soon([&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    platform::color_dialog d;
    // The dialog has to look the system colour up. Read as a plain 0x00BBGGRR value, the low bytes
    // would give red 15, green 0, blue 0, which is almost black.
    d.colour = 0x8000000F;
    ASSERT_TRUE(d.execute());
    EXPECT_EQ(preset, face);
    // After OK the field holds the picked colour as a plain value and no longer refers to a system
    // colour.
    EXPECT_EQ(d.colour, platform::rgb(10, 20, 30));
}

TEST_F(qt_host_test, message_boxes_show_the_buttons_asked_for)
{
    // With no hook set, message_box opens a real QMessageBox that the queued function can find and
    // click.
    host->message_hook = nullptr;
    // Each row holds the button set to ask for, the Qt buttons it must show, the one to press and
    // the answer that must come back.
    const struct
    {
        platform::message_buttons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton press;
        platform::message_answer answer;
    } cases[] = {
        {platform::message_buttons::ok, QMessageBox::Ok, QMessageBox::Ok, platform::message_answer::ok},
        {platform::message_buttons::yes_no, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         platform::message_answer::no},
        {platform::message_buttons::ok_cancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         platform::message_answer::cancel},
        {platform::message_buttons::retry_cancel, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Retry, platform::message_answer::retry},
    };
    for (const auto& c : cases) {
        // Capturing the loop variable by reference works because message_box blocks until this
        // function has clicked a button, all within the same pass.
        soon([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->standardButtons(), c.shown);
            EXPECT_EQ(box->text(), "File doesn\u00B4t exist!");
            EXPECT_EQ(box->windowTitle(), "ZENTO");
            box->button(c.press)->click();
        });
        EXPECT_EQ(platform::message_box("File doesn\u00B4t exist!", "", c.buttons), c.answer);
    }
}

TEST_F(qt_host_test, file_dialogs_take_the_filter_text_and_give_back_name_and_filter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    platform::open_dialog open;
    open.title = "Open";
    // Descriptions and patterns alternate between the bars, and each pair becomes one Qt filter of
    // the form "description (pattern)". The pattern *.* turns into *, which also matches names
    // without a dot.
    open.filter = "ZENTO 98 object|*.z98|All files|*.*";
    // Filters count from 1, so 2 preselects "All files". Choosing the first filter in the dialog
    // brings back 1.
    open.filter_index = 2;
    open.initial_dir = folder.path().toStdString();
    // No such file is created in the folder, so the dialog must accept a name that does not exist
    // yet.
    const QString chosen = QDir(folder.path()).filePath("layer.z98");
    soon([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Open");
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"ZENTO 98 object (*.z98)", "All files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "All files (*)");
        dialog->selectNameFilter("ZENTO 98 object (*.z98)");
        dialog->selectFile(chosen);
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept"); // what the Open button does
    });
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.file_name, chosen.toStdString());
    EXPECT_EQ(open.filter_index, 1);

    platform::save_dialog save;
    save.filter = "ZENTO 98 object|*.z98";
    // Given without a dot and added when the name has no extension: "spectrum" comes back as
    // "spectrum.z98".
    save.default_ext = "z98";
    save.initial_dir = folder.path().toStdString();
    soon([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile("spectrum");
        QMetaObject::invokeMethod(dialog, "accept"); // what the Open button does
    });
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.file_name, QDir(folder.path()).filePath("spectrum.z98").toStdString());

    soon([] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(save.file_name, QDir(folder.path()).filePath("spectrum.z98").toStdString()); // Cancel keeps it
}

TEST_F(qt_host_test, a_modal_form_returns_the_result_of_its_button)
{
    platform::form dialog;
    dialog.set_caption("Options");
    auto& ok = dialog.add<platform::button>("OK");
    ok.set_caption("OK");
    // This value alone makes the button end the modal loop; there is no on_click handler.
    // show_modal() then returns it.
    ok.modal_result = platform::mr::ok;
    soon([&] {
        auto* button = qobject_cast<QPushButton*>(host->widget_of(ok));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_EQ(dialog.show_modal(), platform::mr::ok);
    EXPECT_FALSE(dialog.visible());
    // The host still knows the window after the modal call: the form is hidden, not destroyed.
    EXPECT_FALSE(host->window_of(dialog)->isVisible());
}

// Clicks go through the window as the window system delivers them, so a window still blocked by a
// modal form that has gone would not see them.
TEST_F(qt_host_test, the_mouse_reaches_other_windows_after_a_modal_form_closes)
{
    platform::form main;
    main.set_bounds(100, 100, 300, 200);
    auto& go = main.add<platform::button>("Go");
    go.set_caption("Go");
    go.set_bounds(20, 20, 80, 25);
    int clicks = 0;
    go.on_click = [&] { ++clicks; };
    main.show();
    host->sync_now();
    // Waits for the window to be visible, since the clicks below go through its native window
    // handle.
    ASSERT_TRUE(qt_test::shows(*host, main));

    // The ways a user can leave a modal form. Each gets a dialog of its own and must leave the
    // main window usable.
    const struct
    {
        const char* way;
        std::function<void(QWidget& form)> close;
    } ways[] = {
        {"OK", [](QWidget& form) { form.findChild<QPushButton*>("ok")->click(); }},
        {"Cancel", [](QWidget& form) { form.findChild<QPushButton*>("cancel")->click(); }},
        {"Escape",
         [](QWidget& form) { QTest::keyClick(form.findChild<QPushButton*>("ok"), Qt::Key_Escape); }},
        {"window close", [](QWidget& form) { form.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        platform::form dialog(&main);
        dialog.set_caption("Options");
        dialog.set_bounds(150, 150, 200, 100);
        auto& ok = dialog.add<platform::button>("OK");
        ok.set_caption("OK");
        ok.modal_result = platform::mr::ok;
        ok.set_bounds(10, 10, 75, 25);
        auto& cancel = dialog.add<platform::button>("Cancel");
        cancel.set_caption("Cancel");
        cancel.modal_result = platform::mr::cancel;
        // Escape counts as a click on this button. The "Escape" case relies on it, as its key
        // press goes to the OK button.
        cancel.is_cancel = true;
        cancel.set_bounds(100, 10, 75, 25);
        qt_test::on_modal<QMainWindow>([&](QMainWindow& form) {
            // The closing functions get only the form and find its buttons by object name. The
            // names are therefore given here, inside the modal loop and before the form is closed.
            host->widget_of(ok)->setObjectName("ok");
            host->widget_of(cancel)->setObjectName("cancel");
            way.close(form);
        });
        dialog.show_modal();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Clicks add up over the passes, so each pass compares with the count at its own start.
        const int before = clicks;
        QWidget* button = host->widget_of(go);
        ASSERT_NE(button, nullptr);
        QWindow* window = host->window_of(main)->windowHandle();
        ASSERT_NE(window, nullptr);
        // A click sent to a QWindow takes window coordinates, so the button's centre is mapped
        // from the button to its window.
        const QPoint at = button->mapTo(host->window_of(main), button->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        EXPECT_TRUE(wait_until([&] { return clicks == before + 1; }));
    }
}

TEST_F(qt_host_test, window_states_reach_the_window_and_come_back)
{
    using state = platform::form::window_state;
    platform::form f;
    f.set_caption("States");
    f.show();
    host->sync_now();
    QMainWindow* w = host->window_of(f);
    ASSERT_NE(w, nullptr);
    // The steps run one after the other on the same window, so each also tests the change from the
    // one before. The third, for example, drops the on-top flag while the window stays maximised.
    const struct
    {
        const char* name;
        bool on_top;
        state wanted;
    } steps[] = {
        {"on top", true, state::normal},
        {"maximised on top", true, state::maximized},
        {"maximised", false, state::maximized},
        {"normal", false, state::normal},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        f.set_stay_on_top(step.on_top);
        f.set_state(step.wanted);
        host->sync_now();
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), step.on_top);
        EXPECT_EQ(w->windowState().testFlag(Qt::WindowMaximized), step.wanted == state::maximized);
        // Changing the window flags makes Qt hide a window, so the host has to show it again after
        // switching on-top.
        EXPECT_TRUE(w->isVisible());
    }
    // The user maximises and restores the window: the form reads it back.
    w->setWindowState(Qt::WindowMaximized);
    // Read without sync_now(): the form follows a change made on the window itself at once.
    EXPECT_EQ(f.state(), state::maximized);
    w->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(f.state(), state::normal);
}

// A maximised window that the program gives other bounds (a configuration loaded in a presentation)
// stays maximised, and the form keeps the size of the maximised window, so that its layout and its
// picture fill the window.
TEST_F(qt_host_test, bounds_given_to_a_maximised_window_leave_it_maximised_at_its_size)
{
    platform::form f;
    f.set_caption("Maximised");
    f.show();
    f.set_state(platform::form::window_state::maximized);
    host->sync_now();
    QMainWindow* w = host->window_of(f);
    ASSERT_NE(w, nullptr);
    // Maximising may take several turns of the event loop, so this repeats the sync until the
    // form's width matches the window's frame.
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return w->isMaximized() && f.width() == w->frameGeometry().width();
    }));
    const int width = f.width(), height = f.height();
    // The screen must be wider than the 300 requested next; otherwise an unchanged width would
    // prove nothing.
    ASSERT_GT(width, 300);
    f.set_bounds(10, 10, 300, 200);
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return f.width() == width;
    }));
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(f.height(), height);
    // The client area has to match the central widget too, as a correct outer size alone would not
    // make the contents fill the window.
    EXPECT_EQ(f.client_width(), w->centralWidget()->width());
    f.set_state(platform::form::window_state::normal);
    host->sync_now();
}

TEST_F(qt_host_test, files_dropped_from_the_desktop_arrive_as_a_file_list)
{
    platform::form f;
    std::vector<std::string> got;
    f.drop.on_drop = [&](const platform::drop_info& info) { got = info.data.files; };
    f.show();
    host->sync_now();
    QMimeData mime;
    // The web address is not a local file and must be left out of the list. The name with a blank
    // must arrive as a plain path, without percent encoding.
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.z98"), QUrl("https://example.org/b.z98"),
                  QUrl::fromLocalFile("/tmp/c d.spc")});
    QWidget* client = host->window_of(f)->centralWidget();
    // Qt hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &enter);
    // The form has set no on_drag_over; its drop handler alone is enough for the drag to be
    // accepted.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &drop);
    EXPECT_EQ(got, (std::vector<std::string>{"/tmp/a.z98", "/tmp/c d.spc"}));
}

TEST_F(qt_host_test, a_drag_that_enters_over_a_control_without_drops_still_drops_on_a_target_further_in)
{
    platform::form f;
    f.set_bounds(0, 0, 400, 300);
    auto& button = f.add<platform::button>("Exit");
    button.set_bounds(0, 0, 60, 25);
    auto& grid = f.add<platform::draw_grid>("Grid1");
    grid.set_bounds(0, 100, 300, 150);
    std::vector<std::string> got;
    grid.drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid.drop.on_drop = [&](const platform::drop_info& info) { got = info.data.files; };
    f.show();
    host->sync_now();
    QWidget* client = host->window_of(f)->centralWidget();
    // Both points are in the client area's coordinates: (10, 10) lies on the button and (20, 120)
    // on the grid.
    const QPoint over_button(button.left() + 10, button.top() + 10);
    const QPoint over_grid(grid.left() + 20, grid.top() + 20);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.z98")});
    // The drag comes in over the button, which takes no drops, and moves on to the grid.
    QDragEnterEvent enter(over_button, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &enter);
    // Checks the action and not isAccepted(). In a real drag Qt sends moves only to a widget that
    // accepted the entry, so the client area may accept it and still say that nothing can be
    // dropped here.
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent move(over_grid, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // All three events go to the client area, which has to find the target control from the
    // position each time and not keep the one under the entry point.
    QApplication::sendEvent(client, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(over_grid), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &drop);
    EXPECT_EQ(got, std::vector<std::string>{"/tmp/a.z98"});
}

} // namespace
