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
#include "quantities/list/int_quant_list.h"

namespace {

class designer_on_qt : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
    }
    void TearDown() override
    {
        window.reset();
        host->sync_now();
        platform::set_registry_file_path({});
        qt_plot_test::TearDown();
    }
    /// The captions of the visible entries of a menu of the bar.
    QStringList entries(QMainWindow& w, const QString& menu)
    {
        QStringList out;
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == menu && a->menu())
                for (QAction* e : a->menu()->actions())
                    if (e->isVisible()) out << (e->isSeparator() ? QString("-") : e->text());
        return out;
    }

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
    EXPECT_TRUE(!hidden_button || !hidden_button->isVisible());

    window->int_quant_list->new_item("Light transmittance (D65)");
    ASSERT_TRUE(platform::click_menu(*window, {"&Objects", "Integral quantities"}));
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, *window->int_quant_list));
    EXPECT_EQ(host->window_of(*window->int_quant_list)->windowTitle().toStdString(), "Integral quantities");
    EXPECT_TRUE(messages.empty()) << messages.front().text;
}

} // namespace
