// Video on a page, played by the recording player: stored paths inside and outside the configuration
// folder, the panel and player geometry, restarts, open errors, and pages that are printed or copied.
#include <gtest/gtest.h>

#include "platform/display_list.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/recording_canvas.h"
#include "views/base/view_factory.h"
#include "views/pictures/video_view.h"
#include "views/view_fixture.h"

namespace {

using video = views_test::views_test;

// A page unit is a tenth of a pixel at this scale: a width of 5000 becomes 500 px. The pixel
// figures in the drawing test rest on it.
const views::view_scales thousand = views::view_scales::of_picture(1000, 1000);

// Plays the main window for a video element: it owns the one player, the parent for the element's
// panel and the configuration folder. An element closes and detaches the player when it goes, so
// declare the `video_main` before the elements that point to it; locals are destroyed in reverse
// order.
class video_main : public views_test::test_host, public views::video_host
{
  public:
    // The player is created by the host that is current at this moment. The cast to a reference
    // throws `std::bad_cast` if that host makes anything but a recording player, so a wrong set-up
    // fails here and not at a later expectation.
    video_main()
        : player_(platform::current_host().create_media_player()),
          recorder(dynamic_cast<platform::recording_media_player&>(*player_))
    {
    }
    platform::media_player& player() override { return *player_; }
    platform::control_parent& picture_holder() override { return holder; }
    std::string configuration_folder() override { return folder; }
    // Compared by address: only this object's own `picture` is the window's picture. Any other
    // canvas, even one of the same size, counts as print or copy output.
    bool is_picture_area(const platform::canvas& canvas) override { return &canvas == &picture; }

  private:
    // Must stay declared above `recorder`. Members are initialised in the order of declaration,
    // and `recorder` is a reference into the object held here.
    std::unique_ptr<platform::media_player> player_;

  public:
    platform::recording_media_player& recorder;
    platform::panel holder{"picture_holder"};
    platform::display_list picture;
    // Ends with "/", because the stored and the played path differ by exactly this prefix:
    // "clip.avi" is played as "/home/user/optics/clip.avi".
    std::string folder = "/home/user/optics/";
};

TEST(video_paths, stored_paths_are_relative_only_inside_the_configuration_folder)
{
    // The two functions tested here are inverse for files inside the folder: one cuts the prefix
    // off, the other puts it back.
    const std::string folder = "/home/user/optics/";
    struct
    {
        const char* chosen;
        const char* stored;
    } const stored[] = {
        {"/home/user/optics/clip.avi", "clip.avi"},
        {"/home/user/optics/films/b.avi", "films/b.avi"},
        {"/home/user/other/clip.avi", "/home/user/other/clip.avi"},
        {"/home/user/opticsx/clip.avi", "/home/user/opticsx/clip.avi"}, // the folder ends with its "/"
        {"/home/User/optics/clip.avi", "/home/User/optics/clip.avi"},   // compared exactly
    };
    for (const auto& c : stored) EXPECT_EQ(views::stored_video_path(c.chosen, folder), c.stored) << c.chosen;
    // With an empty folder there is no prefix to cut, and the path is stored whole.
    EXPECT_EQ(views::stored_video_path("/home/user/optics/clip.avi", ""), "/home/user/optics/clip.avi");

    // The way back: a relative path gets the folder in front. A leading "/" as well as a drive
    // letter mark a path as complete, so a page saved with either form keeps its path.
    struct
    {
        const char* stored;
        const char* played;
    } const played[] = {
        {"clip.avi", "/home/user/optics/clip.avi"},
        {"films/b.avi", "/home/user/optics/films/b.avi"},
        {"C:\\films\\a.avi", "C:\\films\\a.avi"},
        {"/data/a.avi", "/data/a.avi"},
    };
    for (const auto& c : played) EXPECT_EQ(views::video_file_path(c.stored, folder), c.played) << c.stored;
}

TEST_F(video, the_chosen_file_is_stored_relative_and_opened_at_once)
{
    video_main main;
    views::video_view v;
    EXPECT_EQ(v.name, "No file selected");
    EXPECT_EQ(v.width, 5000);
    v.owner = &main;
    // Answers the file dialog of the next `edit`. One text serves one dialog, which is why the
    // third `edit` below, with no text waiting, counts as cancelled.
    host().script_text("/home/user/optics/clip.avi");
    v.edit();
    EXPECT_EQ(v.file_name, "clip.avi");
    EXPECT_EQ(v.cell_name(6), "clip.avi");
    // The element keeps the short form while the player gets the whole path, rebuilt from the
    // owner's folder.
    EXPECT_EQ(main.recorder.file_name, "/home/user/optics/clip.avi");
    EXPECT_TRUE(main.recorder.auto_open);
    EXPECT_TRUE(main.recorder.visible());
    EXPECT_TRUE(main.recorder.is_open());
    // The film is shown on the element's own panel, so the panel has to outlive its use by the
    // player.
    EXPECT_EQ(main.recorder.display(), &v.panel());

    // Another folder keeps the whole path.
    host().script_text("/media/films/a.avi");
    v.edit();
    EXPECT_EQ(v.file_name, "/media/films/a.avi");
    EXPECT_TRUE(message_texts().empty());

    // Cancel changes nothing; an owner without a player is told so.
    v.edit();
    EXPECT_EQ(v.file_name, "/media/films/a.avi");
    views::video_view other;
    // This owner offers no player. The choice is then dropped as a whole: the message is told and
    // `file_name` stays empty.
    other.owner = &host_double;
    host().script_text("/home/user/optics/clip.avi");
    other.edit();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error creting video player!"});
    EXPECT_EQ(other.file_name, "");
}

TEST_F(video, a_read_record_gives_the_player_its_file)
{
    video_main main;
    framework::Tgeneric_list page;
    // One relative and one complete path, so both branches of `video_file_path` are passed when
    // the record is read.
    for (const char* stored : {"clip.avi", "C:\\films\\a.avi"}) {
        views::video_view v;
        v.file_name = stored;
        platform::config_stream s;
        v.store_config(s);
        auto back = views::make_view_element("Video view", page);
        ASSERT_NE(back, nullptr);
        // The owner has to be set before `load_config`: reading hands the file to the owner's
        // player and needs the owner's folder for a relative path.
        back->owner = &main;
        // The record was just written in the current layout, so it must be read as that version;
        // the variable is global and may hold another one.
        framework::read_version = framework::write_version;
        s.seek(0);
        back->load_config(s);
        // Reading has to use up exactly what `store_config` wrote. A field added on one side only
        // would leave bytes over or shift whatever follows in a real file.
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(back->cell_name(6), stored);
        EXPECT_EQ(main.recorder.file_name, views::video_file_path(stored, main.folder));
    }
}

TEST_F(video, drawing_places_panel_and_player_and_restarts_the_video)
{
    video_main main;
    {
        // Lives in an inner block so that its destructor runs while `main` still exists and can be
        // examined afterwards.
        views::video_view v;
        v.owner = &main;
        v.file_name = "clip.avi";
        v.draw(main.picture, thousand);
        // 100, 100, 5000, 5000 on 1000 x 1000 px: 10, 10, 500 x 500; the player's 30 px strip below.
        const platform::panel& p = v.panel();
        EXPECT_EQ(p.parent(), &main.holder);
        EXPECT_TRUE(p.visible());
        // The height is 500 less the 30 px strip and a gap of 2 px: the panel ends at 10 + 468 =
        // 478 and the player starts at 480.
        EXPECT_EQ((std::vector<int>{p.left(), p.top(), p.width(), p.height()}), (std::vector<int>{10, 10, 500, 468}));
        const platform::rect& b = main.recorder.bounds();
        // The strip is inset by 50 px on both sides (10 + 50 = 60, 500 - 100 = 400) and ends at
        // 480 + 30 = 510, the lower edge of the element.
        EXPECT_EQ((std::vector<int>{b.left, b.top, b.width(), b.height()}), (std::vector<int>{60, 480, 400, 30}));
        // The display rectangle is relative to the panel and starts at 0, 0, so its right and
        // bottom equal the panel's width and height.
        EXPECT_EQ(main.recorder.display_rect().right, 500);
        EXPECT_EQ(main.recorder.display_rect().bottom, 468);
        EXPECT_EQ(main.recorder.file_name, "/home/user/optics/clip.avi");

        // Drops the calls of the first drawing; the list below is then the complete second one.
        main.recorder.log.clear();
        v.draw(main.picture, thousand);
        // The order matters here: the open file is closed before it is opened again, the display
        // rectangle follows the opening, and `play` comes last.
        const std::vector<std::string> again = {
            "display video_panel", "bounds 60 480 400 30", "visible 1", "close",
            "open /home/user/optics/clip.avi", "rect 0 0 500 468", "play"};
        EXPECT_EQ(main.recorder.log, again);

        // Printed or copied: neither the panel nor the player moves, nothing restarts.
        main.recorder.log.clear();
        // Twice the size of the picture, so an element that did follow this canvas would show up
        // with a panel 1000 px wide instead of 500.
        platform::recording_canvas printed({2000, 2000});
        v.draw(printed, views::view_scales::of_picture(2000, 2000));
        EXPECT_TRUE(main.recorder.log.empty());
        EXPECT_TRUE(printed.log().empty());
        EXPECT_EQ(v.panel().width(), 500);
        EXPECT_TRUE(message_texts().empty());
    }
    // Gone with its element: the player is hidden, closed and detached; the panel is freed.
    EXPECT_FALSE(main.recorder.visible());
    EXPECT_FALSE(main.recorder.is_open());
    EXPECT_EQ(main.recorder.display(), nullptr);
    EXPECT_TRUE(main.holder.children().empty());
}

TEST_F(video, a_file_that_cannot_be_opened_is_told_when_drawn)
{
    video_main main;
    views::video_view v;
    v.owner = &main;
    v.file_name = "missing.avi";
    // Set before drawing, since `draw` is what opens the file and reports the player's error text.
    main.recorder.open_error = "The file cannot be played";
    v.draw(main.picture, thousand);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"The file cannot be played"});
    // The failed opening is the last call: neither the display rectangle nor `play` follows it.
    EXPECT_EQ(main.recorder.log.back(), "open /home/user/optics/missing.avi");

    // An element of another window draws no video.
    views::video_view elsewhere;
    // Its owner has no player, so `draw` leaves the panel hidden.
    elsewhere.owner = &host_double;
    platform::recording_canvas c;
    elsewhere.draw(c, thousand);
    EXPECT_FALSE(elsewhere.panel().visible());
}

} // namespace
