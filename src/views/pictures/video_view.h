// A video on a page: a panel over the element's rectangle into which the main window's media player
// plays the element's file, with the player's own controls below it.
#pragma once
#include <memory>
#include <string>

#include "platform/media_player.h"
#include "platform/panels.h"
#include "views/base/generic_view.h"

namespace views {

/// What a video view needs of the main window.
class video_host
{
  public:
    virtual ~video_host() = default;
    virtual platform::media_player& player() = 0;
    /// The window that holds the picture area; the video panel is placed on it.
    virtual platform::control_parent& picture_holder() = 0;
    /// The folder of the current configuration file with its final "/", or empty.
    virtual std::string configuration_folder() = 0;
    /// The canvas is the picture area itself (not a printer, a copy or another window).
    virtual bool is_picture_area(const platform::canvas& canvas) = 0;
};

/// A stored video path as the player opens it: unchanged when absolute ("/..." or a drive letter and a
/// colon), otherwise below the configuration folder.
std::string video_file_path(const std::string& stored, const std::string& folder);
/// A chosen path as stored: relative when it lies inside the configuration folder.
std::string stored_video_path(const std::string& chosen, const std::string& folder);

class video_view : public generic_view
{
  public:
    video_view();
    ~video_view() override;

    std::string file_name; ///< at most 255 characters

    platform::panel& panel() { return *panel_; }

    /// The open dialog; the chosen file opens in the player at once.
    void edit() override;
    /// file_name (256 bytes).
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    std::string cell_name(int column) override;
    /// On the picture area: places the panel and the player and plays the file from its start. Printed
    /// or copied pages leave the video alone.
    void draw(platform::canvas& canvas, const view_scales& scales) override;

  private:
    /// Puts the panel on the picture's window (which then owns it) the first time.
    void place_panel(video_host& host);

    std::unique_ptr<platform::panel> own_panel_; ///< until the panel is placed
    platform::panel* panel_ = nullptr;
    platform::control_parent* panel_parent_ = nullptr;
    platform::media_player* player_ = nullptr; ///< the player this element played into
};

} // namespace views
