// The main window on the Qt host over the parts' stand-ins: it opens offscreen with its toolbar at the
// top, its status panel at the bottom and the picture under both over the whole client area.
#include <QWidget>

#include "application/main_window/zento_98_main.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "qt_fixture.h"

namespace {

class main_window_on_qt : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        platform::set_registry_file_path(folder.file("registry.ini"));
    }
    void TearDown() override
    {
        platform::set_registry_file_path({});
        qt_plot_test::TearDown();
    }
    zento_test::temp_folder folder;
};

TEST_F(main_window_on_qt, opens_with_its_toolbar_status_panel_and_picture)
{
    application::TZENTO_98_main m({}, {{}, folder.path()});
    m.set_client_size(900, 600);
    m.show();
    m.Onresize();
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, m));
    QWidget* toolbar = host->widget_of(*m.toolbar);
    QWidget* status = host->widget_of(*m.status_panel);
    QWidget* picture = host->widget_of(*m.Image1);
    ASSERT_TRUE(toolbar && status && picture);
    EXPECT_TRUE(qt_test::wait_until([&] { return toolbar->isVisible() && status->isVisible(); }));
    EXPECT_EQ(toolbar->geometry().top(), 0);
    EXPECT_EQ(status->geometry().bottom() + 1, m.client_height());
    EXPECT_EQ(picture->geometry(), QRect(0, 0, m.client_width(), m.client_height()));
    // The panels lie above the picture.
    EXPECT_NE(picture->parentWidget()->childAt(10, 5), picture);
    EXPECT_NE(picture->parentWidget()->childAt(10, m.client_height() - 5), picture);
    EXPECT_EQ(picture->parentWidget()->childAt(450, 300), picture);
    EXPECT_TRUE(messages.empty());
}

} // namespace
