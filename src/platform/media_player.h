// The media player: plays one video file into a display control, with its own strip of controls
// placed by its bounds. The base keeps the state; a backend follows it in the hooks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/geometry.h"

namespace platform {

class media_player
{
  public:
    media_player() = default;
    media_player(const media_player&) = delete;
    media_player& operator=(const media_player&) = delete;
    virtual ~media_player() = default;

    std::string file_name;
    bool auto_open = false;

    control* display() const { return display_; }
    /// The control the picture appears in; nullptr detaches the player.
    virtual void set_display(control* c) { display_ = c; }
    const rect& display_rect() const { return display_rect_; }
    /// The part of the display's client area the picture fills.
    virtual void set_display_rect(const rect& r) { display_rect_ = r; }

    bool visible() const { return visible_; }
    virtual void set_visible(bool v) { visible_ = v; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    /// The strip of the player's own controls, in the display's parent's client coordinates.
    const rect& bounds() const { return bounds_; }
    virtual void set_bounds(int left, int top, int width, int height);
    int height() const { return bounds_.height(); }

    bool is_open() const { return open_; }
    /// Opens file_name; an empty text on success, otherwise why it failed.
    virtual std::string open();
    virtual void close() { open_ = false; }
    /// Rewinds and plays; nothing when not open.
    virtual void play_from_start() {}

  private:
    control* display_ = nullptr;
    rect display_rect_{};
    bool visible_ = false;
    rect bounds_{0, 0, 250, 30};
    bool open_ = false;
};

/// A player for tests: plays nothing, logs each call, fails to open when told to.
class recording_media_player : public media_player
{
  public:
    void set_display(control* c) override;
    void set_display_rect(const rect& r) override;
    void set_visible(bool v) override;
    void set_bounds(int left, int top, int width, int height) override;
    std::string open() override;
    void close() override;
    void play_from_start() override;

    /// The next opens fail with this text; empty: they succeed.
    std::string open_error;
    /// One line per call: "open <file>", "close", "play", "display <name>", "visible 1",
    /// "bounds l t w h", "rect l t r b".
    std::vector<std::string> log;
};

} // namespace platform
