/*
 * Shows a video on a page through the one media player that the host lends to its elements. The
 * element brings its own panel as the display; it is handed to the host's picture holder on first
 * use and taken out again by the destructor. Editing chooses a file and opens it, loading only
 * sets the player's file name, and drawing places panel and player, reopens the file and starts
 * it. Names inside the configuration's folder are kept relative to it.
 */
#include "views/pictures/video_view.h"

#include <algorithm>
#include <cctype>

#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "views/pictures/picture_views.h"

namespace views {

namespace {

constexpr std::size_t file_name_limit = 255;

bool is_absolute_video_path(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return true;
    // A letter and a colon are enough, so "C:clip.avi" counts as absolute as well.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

} // namespace

std::string video_file_path(const std::string& stored, const std::string& folder)
{
    // No separator is put in between, so folder has to end with its own.
    return is_absolute_video_path(stored) ? stored : folder + stored;
}

std::string stored_video_path(const std::string& chosen, const std::string& folder)
{
    // With the folder "/data/", "/data/a.avi" becomes "a.avi". A path equal to the folder stays
    // whole, as nothing would be left of it.
    if (!folder.empty() && chosen.size() > folder.size() && chosen.compare(0, folder.size(), folder) == 0)
        return chosen.substr(folder.size());
    return chosen;
}

video_view::video_view() : generic_view("Video view"), own_panel_(std::make_unique<platform::panel>("video_panel"))
{
    left = 100;
    top = 100;
    width = 5000;
    height = 5000;
    name = "No file selected";
    // This plain pointer stays valid after own_panel_ is moved to the holder, because the panel
    // itself does not move.
    panel_ = own_panel_.get();
    panel_->hide();
}

video_view::~video_view()
{
    if (player_) {
        player_->hide();
        player_->close();
        // Another video element may have put its own panel on the shared player, and that one must
        // stay.
        if (player_->display() == panel_) player_->set_display(nullptr);
    }
    if (panel_parent_) panel_parent_->remove(*panel_);
}

void video_view::place_panel(video_host& host)
{
    // Empty after the first call, so edit and draw can both call this without a second hand-over.
    if (!own_panel_) return;
    panel_parent_ = &host.picture_holder();
    panel_parent_->adopt(std::move(own_panel_));
}

void video_view::edit()
{
    platform::open_dialog dialog;
    if (!dialog.execute()) return;
    auto* host = dynamic_cast<video_host*>(owner);
    if (!host) {
        platform::message_box("Error creting video player!");
        return;
    }
    place_panel(*host);
    platform::media_player& player = host->player();
    player_ = &player;
    player.set_display(panel_);
    const std::string folder = host->configuration_folder();
    // Shortened to what the file-name field can hold.
    file_name = stored_video_path(dialog.file_name, folder).substr(0, file_name_limit);
    player.show();
    player.file_name = video_file_path(file_name, folder);
    player.auto_open = true;
    if (const std::string fault = player.open(); !fault.empty()) platform::message_box(fault);
}

void video_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    file_name = read_file_name_field(stream);
    // Without a video_host as owner only the name is kept; draw sets the player's file again.
    if (auto* host = dynamic_cast<video_host*>(owner))
        host->player().file_name = video_file_path(file_name, host->configuration_folder());
}

void video_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    write_file_name_field(stream, file_name);
}

std::string video_view::cell_name(int column)
{
    return column == 6 ? file_name : generic_view::cell_name(column);
}

void video_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    auto* host = dynamic_cast<video_host*>(owner);
    if (!host || !host->is_picture_area(canvas)) return;
    place_panel(*host);
    platform::media_player& player = host->player();
    player_ = &player;
    const platform::rect area = pixel_bounds(scales);
    panel_->show();
    // Leaves room for the player and a gap of 2: in an area 300 high with a player of 30, the
    // panel gets 268. The lower limit of 0 covers areas too small for both.
    panel_->set_bounds(area.left, area.top, area.width(), std::max(0, area.height() - player.height() - 2));
    player.set_display(panel_);
    // Centred under the panel at 8/10 of its width: a 500 wide panel puts it 50 further right and
    // 400 wide.
    player.set_bounds(panel_->left() + panel_->width() / 10, panel_->top() + panel_->height() + 2,
                      panel_->width() * 8 / 10, player.height());
    player.show();
    // Each element plays its own file, also when several pages hold videos.
    player.file_name = video_file_path(file_name, host->configuration_folder());
    // The player may still hold another element's file, so it is closed before the new name is
    // opened.
    if (player.is_open()) player.close();
    if (const std::string fault = player.open(); !fault.empty()) {
        platform::message_box(fault);
        return;
    }
    player.set_display_rect({0, 0, panel_->width(), panel_->height()});
    player.play_from_start();
}

} // namespace views
