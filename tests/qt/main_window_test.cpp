// The main window on the Qt host: its toolbar at the top, its status panel at the bottom and the picture
// under both over the whole client area; a loaded page is painted without asking for further paints.
#include <QEvent>
#include <QWidget>

#include "application/main_window/zento_98_main.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "qt/program_parts.h"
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

/// Counts the paint events of the widgets it watches.
class paint_counter : public QObject
{
  public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, e);
    }
    int paints = 0;
};

TEST_F(main_window_on_qt, a_loaded_page_is_painted_and_then_left_alone)
{
    application::TZENTO_98_main m(qt::program_parts(), {{}, folder.path()});
    m.SaveDialog1.file_name = folder.file("page.zn2");
    m.save_configuration();
    m.load_old_configuration(folder.file("page.zn2"));
    m.set_client_size(900, 600);
    m.show();
    host->sync_now();
    ASSERT_TRUE(qt_test::shows(*host, m));
    QWidget* picture = host->widget_of(*m.Image1);
    ASSERT_TRUE(picture);
    // The window settles within a few turns of the event loop (the syncs queued by the load).
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    paint_counter counter;
    picture->installEventFilter(&counter);
    picture->parentWidget()->installEventFilter(&counter);

    const std::size_t drawn = m.Image1->picture_data().operation_count();
    ASSERT_GT(drawn, 0u);
    // Painted on demand, the picture shows what it keeps, keeps no more and asks for nothing.
    for (int i = 0; i < 5; ++i)
        picture->repaint();
    counter.paints = 0;
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "nothing was asked for, nothing is painted";
    EXPECT_EQ(m.Image1->picture_data().operation_count(), drawn);
    EXPECT_TRUE(messages.empty());
}

} // namespace
