// The media player on screen: a QMediaPlayer showing into a video widget inside the display control's
// widget, with a strip of play, pause and stop buttons placed by the player's bounds. The QMediaPlayer is
// made when a video first needs it; where none can be made the display shows why instead.
#pragma once
#include <QPointer>
#include <memory>
#include <string>

#include "platform/media_player.h"

class QLabel;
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
    /// Makes the QMediaPlayer the first time; false when the backend cannot make a working one (fault_
    /// says why). Tried once.
    bool ensure_player();
    /// Puts the video widget into the display's widget and the strip beside it, as the state says.
    void follow();
    void make_strip(QWidget* parent);

    qt_host& host_;
    std::unique_ptr<QMediaPlayer> player_;
    bool tried_ = false;
    std::string fault_;
    QPointer<QVideoWidget> video_;
    QPointer<QLabel> notice_; ///< fault_ in the display, where the video would be
    QPointer<QWidget> strip_;
};

} // namespace qt
