// The media player on screen: a QMediaPlayer showing into a video widget inside the display control's
// widget, with a strip of play, pause and stop buttons placed by the player's bounds.
#pragma once
#include <QPointer>
#include <memory>

#include "platform/media_player.h"

class QMediaPlayer;
class QVideoWidget;
class QWidget;

namespace qt {

class qt_host;

class qt_media_player : public platform::media_player
{
  public:
    explicit qt_media_player(qt_host& host);
    ~qt_media_player() override;

    void set_display(platform::control* c) override;
    void set_display_rect(const platform::rect& r) override;
    void set_visible(bool v) override;
    void set_bounds(int left, int top, int width, int height) override;
    std::string open() override;
    void close() override;
    void play_from_start() override;

  private:
    /// Puts the video widget into the display's widget and the strip beside it, as the state says.
    void follow();
    void make_strip(QWidget* parent);

    qt_host& host_;
    std::unique_ptr<QMediaPlayer> player_;
    QPointer<QVideoWidget> video_;
    QPointer<QWidget> strip_;
};

} // namespace qt
