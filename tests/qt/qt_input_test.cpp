// Keys, the mouse, choices, geometry, grids, images, widget state and the clipboard through real widgets.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/clipboard.h"
#include "platform/draw_grid.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/range_controls.h"
#include "qt/grid_widget.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"

namespace {

using qt_test::qt_host_test;
using qt_test::wait_until;

// The handler stores each key with the shift state it arrives with, so one vector checks codes,
// modifiers and order together. Only key presses are recorded; the releases that keyClick also
// sends leave no entry.
TEST_F(qt_host_test, keys_reach_the_form_as_virtual_key_codes)
{
    platform::form f;
    f.key_preview = true;
    std::vector<std::pair<platform::key_code, platform::shift_state>> keys;
    f.on_key_down = [&](platform::key_code& k, platform::shift_state s) { keys.emplace_back(k, s); };
    f.show();
    host->sync_now();
    QMainWindow* window = host->window_of(f);
    QTest::keyClick(window, Qt::Key_PageUp);
    // The keypad modifier selects the key code, vk::add, and is not passed on as a shift state:
    // the expected state is ss::none.
    QTest::keyClick(window, Qt::Key_Plus, Qt::KeypadModifier);
    // QTest sends separate presses for Shift and Control before the letter, so three clicks give
    // five entries. The state grows with them: shift alone at the first, shift and ctrl at the
    // second and at the letter.
    QTest::keyClick(window, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    using namespace platform;
    // The modifier keys come down first, as on the desktop.
    EXPECT_EQ(keys, (std::vector<std::pair<key_code, shift_state>>{{vk::page_up, ss::none},
                                                                   {vk::add, ss::none},
                                                                   {vk::shift, ss::shift},
                                                                   {vk::control, ss::shift | ss::ctrl},
                                                                   {vk::letter('a'), ss::shift | ss::ctrl}}));
}

TEST_F(qt_host_test, mouse_input_on_a_paint_box_arrives_in_its_coordinates)
{
    platform::form f;
    auto& box = f.add<platform::paint_box>("PaintBox1");
    // The offset from the form's corner makes the check meaningful: the click at 5, 6 in the box
    // lies at 25, 36 in the form, so untranslated form coordinates would fail.
    box.set_bounds(20, 30, 100, 100);
    std::vector<std::string> seen;
    box.on_mouse_down = [&](platform::mouse_button b, platform::shift_state s, int x, int y) {
        // The string holds button, shift state, x and y in that order; "down 0 9 5 6" is button 0,
        // state 9, at 5, 6.
        seen.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(s) + " " +
                       std::to_string(x) + " " + std::to_string(y));
    };
    box.on_mouse_up = [&](platform::mouse_button, platform::shift_state, int x, int y) {
        seen.push_back("up " + std::to_string(x) + " " + std::to_string(y));
    };
    // All three handlers append to the same vector, which also fixes their order: the click comes
    // after the button is released.
    box.on_click = [&] { seen.push_back("click"); };
    f.show();
    host->sync_now();
    QTest::mouseClick(host->widget_of(box), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 9 5 6", "up 5 6", "click"}));
}

TEST_F(qt_host_test, a_pick_in_a_combo_box_reaches_the_model_and_items_reach_the_widget)
{
    platform::form f;
    auto& combo = f.add<platform::combo_box>("ComboBox1");
    combo.style = platform::combo_style::drop_down_list;
    combo.set_items({"nm", "cm-1", "eV"});
    int selected = 0;
    combo.on_select = [&] { ++selected; };
    f.show();
    host->sync_now();
    auto* widget = qobject_cast<QComboBox*>(host->widget_of(combo));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->count(), 3);
    // QComboBox emits activated only for user interaction, so changing the index from code has to
    // be followed by the signal to stand for a pick.
    widget->setCurrentIndex(2);
    emit widget->activated(2); // what the list does when the user picks
    EXPECT_EQ(combo.item_index(), 2);
    EXPECT_EQ(combo.text(), "eV");
    EXPECT_EQ(selected, 1);
    // From here the model changes the widget. There is no sync_now in between, so the new items
    // and index must be in the widget as soon as the calls return.
    combo.set_items({"um"});
    combo.set_item_index(0);
    EXPECT_EQ(widget->count(), 1);
    EXPECT_EQ(widget->currentText(), "um");
    // Still 1: choosing an item from code does not call on_select, only the user's pick did.
    EXPECT_EQ(selected, 1);
}

TEST_F(qt_host_test, window_and_form_bounds_follow_each_other)
{
    platform::form f;
    int resized = 0;
    f.on_resize = [&] { ++resized; };
    f.set_bounds(50, 60, 400, 300);
    f.show();
    host->sync_now();
    QMainWindow* window = host->window_of(f);
    // Compared with the form's own client size, not with 400 by 300, because the client area need
    // not be as large as the bounds.
    EXPECT_EQ(window->centralWidget()->size(), QSize(f.client_width(), f.client_height()));

    window->resize(500, 350);
    // The resize may reach the form only after events are processed, so the test waits for the
    // width before it reads the rest.
    ASSERT_TRUE(wait_until([&] { return f.client_width() == 500; }));
    EXPECT_EQ(f.client_height(), window->centralWidget()->height());
    // Only a lower bound, as the number of resize events on the way is not fixed.
    EXPECT_GT(resized, 0);

    f.set_client_size(320, 200);
    host->sync_now();
    EXPECT_EQ(window->centralWidget()->size(), QSize(320, 200));
}

TEST_F(qt_host_test, the_clipboard_takes_text_and_a_picture_as_svg_and_png)
{
    platform::clipboard_set_text("1.5\t2.5");
    EXPECT_EQ(platform::clipboard_text(), "1.5\t2.5");

    // Setting the picture replaces the whole clipboard content, which is why the text read at the
    // end of the test is nullopt and not the earlier "1.5\t2.5".
    platform::clipboard_set_picture(qt::render_picture({30, 20}, [](platform::canvas& c) {
        c.fill_rect({0, 0, 30, 20}, platform::colors::red);
    }));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data("image/svg+xml").startsWith("<?xml"));
    ASSERT_TRUE(mime->hasImage());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(platform::clipboard_text(), std::nullopt);
}

} // namespace

namespace {

TEST_F(qt_host_test, grid_cells_are_painted_by_the_draw_cell_handler_and_scrolled_by_the_model)
{
    platform::form f;
    auto& grid = f.add<platform::draw_grid>("Grid1");
    grid.set_bounds(0, 0, 300, 150);
    grid.set_col_count(3);
    grid.set_row_count(40);
    // Only column 2, row 3 is filled, so red in the middle of that cell shows that the indices and
    // the rectangle given to the handler belong together.
    grid.on_draw_cell = [](platform::canvas& c, int col, int row, const platform::rect& r, unsigned) {
        if (col == 2 && row == 3) c.fill_rect(r, platform::colors::red);
    };
    f.show();
    host->sync_now();
    auto* widget = dynamic_cast<qt::grid_widget*>(host->widget_of(grid));
    ASSERT_NE(widget, nullptr);
    // The rectangle is used directly as pixel coordinates in the viewport's image; it must not be
    // empty, or there would be no middle to sample.
    const platform::rect cell = grid.cell_rect(2, 3);
    ASSERT_FALSE(cell.empty());
    const QImage image = widget->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2),
              QColor(255, 0, 0));

    grid.set_top_row(10);
    // The scroll bar counts in rows, not pixels: top row 10 is value 10, and value 20 below
    // becomes top row 20.
    EXPECT_EQ(widget->verticalScrollBar()->value(), 10);
    widget->verticalScrollBar()->setValue(20); // the user drags the scroll bar
    EXPECT_EQ(grid.top_row(), 20);
}

TEST_F(qt_host_test, an_image_shows_the_picture_kept_on_it)
{
    platform::form f;
    auto& picture = f.add<platform::image>("Image1");
    picture.set_bounds(0, 0, 40, 40);
    f.show();
    host->sync_now();
    picture.clear_picture();
    // Leaves a margin of 10 pixels inside the 40 by 40 image; the pixel sampled at 20, 20 is the
    // middle of the blue square.
    picture.picture().fill_rect({10, 10, 30, 30}, platform::colors::blue);
    picture.invalidate();
    // QWidget::grab renders the widget during the call, so there is no need to wait for a paint
    // event.
    const QImage image = host->widget_of(picture)->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255));
}

TEST_F(qt_host_test, widgets_show_the_state_of_their_controls)
{
    platform::form f;
    auto& label = f.add<platform::label>("Label1");
    // The ampersand marks an accelerator key and is not part of the text the label shows.
    label.set_caption("&Thickness");
    auto& tool = f.add<platform::tool_button>("Fit");
    tool.set_caption("Fit");
    tool.hint = "Start the fit";
    auto& check = f.add<platform::check_box>("CheckBox1");
    check.set_checked(true);
    auto& track = f.add<platform::track_bar>("TrackBar1");
    // The range comes before the position, so that 20, and 35 later, lie within it.
    track.set_range(0, 50);
    track.set_position(20);
    // Despite the variable's name, this control is disabled, not made invisible; the check below
    // reads isEnabled.
    auto& hidden = f.add<platform::edit>("Edit1");
    hidden.set_enabled(false);
    f.show();
    host->sync_now();
    EXPECT_EQ(qobject_cast<QLabel*>(host->widget_of(label))->text(), "Thickness");
    EXPECT_EQ(host->widget_of(tool)->toolTip(), "Start the fit");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(host->widget_of(check))->isChecked());
    EXPECT_EQ(qobject_cast<QSlider*>(host->widget_of(track))->value(), 20);
    EXPECT_FALSE(host->widget_of(hidden)->isEnabled());

    // QSlider emits valueChanged for a change from code too, so setValue alone reaches the model,
    // unlike the combo box, which needs its signal emitted by hand.
    qobject_cast<QSlider*>(host->widget_of(track))->setValue(35); // the user moves it
    EXPECT_EQ(track.position(), 35);
    label.set_visible(false);
    EXPECT_FALSE(host->widget_of(label)->isVisible());
}

} // namespace
