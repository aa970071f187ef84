// The program on a machine without GStreamer's plugins: the main window opens, a page with a video draws
// and the video's panel says why nothing plays. GStreamer reads its plugin folders once per process, so
// the test runs again in a child process whose environment hides them.
#include <gmock/gmock.h>

#include <QLabel>
#include <QProcess>
#include <QVideoWidget>
#include <QWidget>
#include <filesystem>

#include "application/main_window/zento_98_main.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "qt/program_parts.h"
#include "qt_fixture.h"
#include "views/pages/views_list.h"
#include "views/pictures/video_view.h"

namespace {

constexpr char hidden_marker[] = "ZENTO_TEST_GSTREAMER_HIDDEN";

class video_without_gstreamer : public qt_test::qt_plot_test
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

    /// What the test checks, in the process that has GStreamer's plugins hidden.
    void open_a_page_with_a_video()
    {
        application::TZENTO_98_main m(qt::program_parts(), {{}, folder.path()});
        m.set_client_size(900, 600);
        m.show();
        m.Onresize();
        host->sync_now();
        ASSERT_TRUE(qt_test::shows(*host, m));

        auto* list = dynamic_cast<views::Tviews_list*>(m.views.get());
        ASSERT_NE(list, nullptr);
        list->new_item({});
        list->set_current_row(1);
        ASSERT_NE(list->current_page(), nullptr);
        list->current_page()->new_item("Video view");
        auto* video = dynamic_cast<views::video_view*>(list->current_page()->element(0));
        ASSERT_NE(video, nullptr);
        video->file_name = folder.write("clip.avi", "RIFF....AVI LIST");

        m.update_plot();
        host->sync_now();
        QWidget* panel = host->widget_of(video->panel());
        ASSERT_NE(panel, nullptr);
        auto* notice = panel->findChild<QLabel*>(QStringLiteral("video_fault"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(qt_test::wait_until([&] { return notice->isVisible(); }));
        EXPECT_THAT(notice->text().toStdString(),
                    ::testing::AllOf(::testing::HasSubstr("Video cannot be played"),
                                     ::testing::HasSubstr("videoconvert"),
                                     ::testing::HasSubstr("gstreamer1.0-plugins-base")));
        EXPECT_FALSE(notice->geometry().isEmpty());
        EXPECT_EQ(panel->findChild<QVideoWidget*>(), nullptr);

        // Drawing the page again, closing and removing the video need no player either.
        m.update_plot();
        list->clear();
        m.update_plot();
        // The pages go on the next turn of the event loop, while the main window still exists.
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.empty());
    }

    zento_test::temp_folder folder;
};

TEST_F(video_without_gstreamer, the_main_window_opens_and_the_video_panel_says_why_nothing_plays)
{
    if (qEnvironmentVariableIsSet(hidden_marker)) {
        open_a_page_with_a_video();
        return;
    }
    const std::string empty = folder.file("no_plugins");
    std::filesystem::create_directory(empty);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GST_PLUGIN_SYSTEM_PATH_1_0", QString::fromStdString(empty));
    environment.insert("GST_PLUGIN_PATH_1_0", QString::fromStdString(empty));
    environment.insert("GST_REGISTRY_1_0", QString::fromStdString(folder.file("registry.bin")));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(hidden_marker, "1");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=video_without_gstreamer." + name});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(100000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_THAT(output, ::testing::HasSubstr("[       OK ] video_without_gstreamer." + name.toStdString()));
}

} // namespace
