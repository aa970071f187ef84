// The main window on the Qt host: it opens offscreen with its menu bar, lays its toolbar out from the
// options and again when the user resizes it.
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "application/commands/main_toolbar.h"
#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_version.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"
#include "qt_fixture.h"

namespace {

class main_window_toolbar_on_qt : public qt_test::qt_host_test
{
  protected:
    void SetUp() override
    {
        qt_host_test::SetUp();
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
        application::register_application_parts(parts);
        window = std::make_unique<application::TZENTO_98_main>(parts,
                                                               application::start_options{{}, folder.path()});
    }
    void TearDown() override
    {
        window.reset();
        host->sync_now();
        platform::set_registry_file_path({});
        qt_host_test::TearDown();
    }
    /// The left edge of a toolbar control's widget, or -1 when it has none or is hidden.
    int widget_left(const char* name)
    {
        platform::control* c = window->toolbar->find_control(name);
        QWidget* widget = c ? host->widget_of(*c) : nullptr;
        return widget && widget->isVisible() ? widget->geometry().left() : -1;
    }

    zento_test::temp_folder folder;
    application::main_window_parts_registry parts;
    std::unique_ptr<application::TZENTO_98_main> window;
};

TEST_F(main_window_toolbar_on_qt, opens_and_lays_out_its_toolbar)
{
    window->show();
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, *window));
    QMainWindow* w = host->window_of(*window);
    EXPECT_EQ(w->windowTitle().toStdString(), "ZENTO");
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    EXPECT_TRUE(menus.contains("&Objects"));
    EXPECT_TRUE(menus.contains("Actions"));
    EXPECT_FALSE(menus.contains("&Acquire"));

    ASSERT_TRUE(qt_test::wait_until([&] { return widget_left("method_button") == 5; }));
    EXPECT_EQ(widget_left("acquire_button"), -1);
    EXPECT_EQ(widget_left("import_button"), 75);
    const int width = window->toolbar->width();
    EXPECT_EQ(widget_left("exitbutton"), width - 45);
    EXPECT_EQ(widget_left("menu_button"), width - 95);

    // A wider window moves the exit and Menu buttons to its new right edge.
    w->resize(1000, 600);
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return window->toolbar->width() > width && widget_left("exitbutton") == window->toolbar->width() - 45;
    }));
    EXPECT_EQ(widget_left("menu_button"), window->toolbar->width() - 95);

    ASSERT_TRUE(platform::click_menu(*window, {"&File", "&Options", "Toobar", "All off"}));
    host->sync_now();
    ASSERT_TRUE(qt_test::wait_until([&] { return widget_left("method_button") == -1; }));
    EXPECT_EQ(widget_left("view_button"), -1);
    EXPECT_EQ(widget_left("menu_button"), window->toolbar->width() - 95);
}

TEST_F(main_window_toolbar_on_qt, buttons_that_made_room_for_the_progress_line_come_back_after_the_fit)
{
    window->show();
    host->sync_now();
    ASSERT_TRUE(qt_test::wait_until([&] { return widget_left("export_button") == 175; }));
    const int workbook = widget_left("workbook_button");
    // A fit's progress line lies over the buttons after Export: they move beside it.
    window->fit_label->set_caption("Iter.:    12  00:00:03   Avg. time:  0.25 s   Tol.: 0.0012345");
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return widget_left("workbook_button") > workbook;
    }));
    EXPECT_EQ(widget_left("export_button"), 175);
    // The fit ends: the line is emptied, and the layout brings the buttons back where they were.
    window->fit_label->set_caption("");
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return widget_left("workbook_button") == workbook;
    }));
    EXPECT_EQ(widget_left("export_button"), 175);
}

} // namespace
