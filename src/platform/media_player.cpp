/*
 * Keeps the basic state of a media player and adds a variant that logs the calls made to it. The
 * recording setters update the base first and then log, so the getters agree with the log.
 */
#include "platform/media_player.h"

namespace platform {

void media_player::set_bounds(int left, int top, int width, int height)
{
    // Stored as edges: (10, 20, 250, 30) gives right 260 and bottom 50.
    bounds_ = {left, top, left + width, top + height};
}

std::string media_player::open()
{
    // A name is all the base asks for; an empty one also closes a player that was open.
    open_ = !file_name.empty();
    return open_ ? std::string{} : std::string{"No file name given"};
}

void recording_media_player::set_display(control* c)
{
    media_player::set_display(c);
    log.push_back("display " + (c ? c->name : std::string{"none"}));
}

void recording_media_player::set_display_rect(const rect& r)
{
    media_player::set_display_rect(r);
    log.push_back("rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
                  " " + std::to_string(r.bottom));
}

void recording_media_player::set_visible(bool v)
{
    media_player::set_visible(v);
    log.push_back(std::string{"visible "} + (v ? "1" : "0"));
}

void recording_media_player::set_bounds(int left, int top, int width, int height)
{
    media_player::set_bounds(left, top, width, height);
    log.push_back("bounds " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
                  std::to_string(height));
}

std::string recording_media_player::open()
{
    log.push_back("open " + file_name);
    if (!open_error.empty()) {
        // The qualified call clears the open state without logging a "close" line.
        media_player::close();
        return open_error;
    }
    return media_player::open();
}

void recording_media_player::close()
{
    media_player::close();
    log.push_back("close");
}

void recording_media_player::play_from_start()
{
    log.push_back("play");
}

} // namespace platform
