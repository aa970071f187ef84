// The alternative main window on the Qt host with the program's parts: it opens offscreen as the main
// window with its caption, its "?" menu and the "Integral quantities" entry, which opens the list.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "framework/objects/stream_version.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"
#include "qt/program_parts.h"
#include "qt_fixture.h"
#include "quantities/designer/vitrel_designer.h"
#include "quantities/color/color_view.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/list/int_quant_list.h"
#include "quantities/tower/tower_window_link.h"
#include "quantities/tower/virtual_tower.h"
#include "quantities/windows/color_windows.h"

namespace {

// Runs the designer window on the Qt host with its registry file in a temporary folder. The
// fixture owns the window that two of the tests make and takes it down while the host still
// exists; the remaining test makes its windows through the two program factories and keeps them
// local. Checks on what is displayed follow a sync of the host, which brings the Qt widgets in
// line with the program's controls.
class designer_on_qt : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        // The path is set before a test makes a window, so that settings go to the temporary
        // folder; TearDown sets it back to empty.
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
    }
    void TearDown() override
    {
        // The window goes first, then the host syncs, while the registry path and the base fixture
        // are still in place.
        window.reset();
        host->sync_now();
        platform::set_registry_file_path({});
        qt_plot_test::TearDown();
    }
    /// The captions of the visible entries of a menu of the bar.
    QStringList entries(QMainWindow& w, const QString& menu)
    {
        QStringList out;
        // The menu is matched by its raw text, accelerator included, as in "&Objects". Hidden
        // entries are left out, a separator counts as "-", and a name that is not found gives an
        // empty list.
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == menu && a->menu())
                for (QAction* e : a->menu()->actions())
                    if (e->isVisible()) out << (e->isSeparator() ? QString("-") : e->text());
        return out;
    }

    // As a member the folder outlives TearDown, so its path still exists while the window is being
    // destroyed.
    zento_test::temp_folder folder;
    std::unique_ptr<quantities::TVitrel_designer> window;
};

TEST_F(designer_on_qt, opens_as_the_main_window_and_shows_its_quantity_list)
{
    window = std::make_unique<quantities::TVitrel_designer>(qt::program_parts(),
                                                            application::start_options{{}, folder.path()});
    window->show();
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, *window));
    QMainWindow* w = host->window_of(*window);
    EXPECT_EQ(w->windowTitle().toStdString(), "Vitrel");
    EXPECT_EQ(entries(*w, "?"),
              (QStringList{"Vitrel help", "ZENTO help", "Graphics help", "-", "&About ..."}));
    EXPECT_EQ(entries(*w, "&Objects").back(), "Integral quantities");
    QWidget* hidden_button = host->widget_of(*window->int_quant_button);
    // Either state counts as hidden: the host has no widget for the button, or it has one that is
    // not visible.
    EXPECT_TRUE(!hidden_button || !hidden_button->isVisible());

    window->int_quant_list->new_item("Light transmittance (D65)");
    ASSERT_TRUE(platform::click_menu(*window, {"&Objects", "Integral quantities"}));
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, *window->int_quant_list));
    EXPECT_EQ(host->window_of(*window->int_quant_list)->windowTitle().toStdString(), "Integral quantities");
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages.empty()) << messages.front().text;
}

TEST_F(designer_on_qt, the_vitrel_program_makes_it_in_place_of_the_main_window)
{
    const auto made = qt::vitrel_main_window()(application::start_options{{}, folder.path()});
    // The factory returns a pointer to a base type, so the cast tells which window was made; for
    // the plain program below the same cast must give null.
    auto* designer = dynamic_cast<quantities::TVitrel_designer*>(made.get());
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->caption(), "Vitrel");
    ASSERT_NE(designer->int_quant_list, nullptr);
    EXPECT_EQ(designer->guide_buttons[4]->caption(), "Start optimization ...");
    const auto plain = qt::zento_main_window()(application::start_options{{}, folder.path()});
    EXPECT_EQ(dynamic_cast<quantities::TVitrel_designer*>(plain.get()), nullptr);
    EXPECT_EQ(plain->guide_buttons[4]->caption(), "5. Start fit ...");
}

TEST_F(designer_on_qt, its_colour_window_and_tower_open_and_draw)
{
    window = std::make_unique<quantities::TVitrel_designer>(qt::program_parts(),
                                                            application::start_options{{}, folder.path()});
    window->show();
    host->sync_now();
    auto& list = *window->int_quant_list;
    list.new_item("Color view");
    list.new_item("Virtual tower");
    quantities::color_view* view = nullptr;
    quantities::tvirtual_tower_object* tower = nullptr;
    // The two objects are found by type, so the test does not depend on their positions in the
    // list.
    for (std::int32_t i = 0; i < list.quantity_count(); ++i) {
        if (auto* v = dynamic_cast<quantities::color_view*>(list.quantity(i))) view = v;
        if (auto* t = dynamic_cast<quantities::tvirtual_tower_object*>(list.quantity(i))) tower = t;
    }
    // Both the objects and the windows they hold are checked here, because the lines below
    // dereference them.
    ASSERT_TRUE(view && view->color_window);
    ASSERT_TRUE(tower && tower->tower);

    // The swatch of a result shows in the window's own colour.
    auto& link = dynamic_cast<quantities::owned_color_window&>(*view->color_window);
    link.show_window();
    quantities::color_view_result result;
    result.swatch = {200, 40, 90};
    // The two swatches have clearly different colours, so finding both in the drawn window shows
    // that each one arrived.
    result.bright_swatch = {20, 180, 60};
    result.caption = "Sample";
    link.show_results(result);
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, link.window()));
    EXPECT_TRUE(qt_test::draws(*host, link.window(),
                               {platform::rgb(200, 40, 90), platform::rgb(20, 180, 60)}, 100));
    EXPECT_EQ(host->window_of(link.window())->windowTitle().toStdString(), "Sample");

    // Without a spectrum the panes keep their first colour, black, on the white picture.
    quantities::Tvirtual_tower* tower_window = quantities::tower_window_of(tower->tower.get());
    ASSERT_NE(tower_window, nullptr);
    tower->tower->show_window();
    // The tower is built after its window is shown, and the sync that follows lets the host draw
    // it before the colours are looked for.
    tower_window->build_tower();
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, *tower_window));
    EXPECT_TRUE(qt_test::draws(*host, *tower_window, {platform::colors::black}, 5000));
    EXPECT_TRUE(messages.empty()) << messages.front().text;
}

} // namespace
