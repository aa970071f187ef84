/*
 * Plays a video file inside the widget of a display control and keeps the widgets on screen in
 * step with the stored state. The setters first hand their value to the base class and then call
 * follow(), which reads display, rectangles and visibility back and creates, moves or hides the
 * widgets to match. The player itself comes from ensure_player(), reached through open() or
 * follow(). Without a backend the fault text takes the place of both video and buttons.
 */
#include "qt/qt_media_player.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QUrl>
#include <QVideoWidget>

#include "platform/dialogs.h"
#include "qt/media_backend.h"
#include "qt/qt_host.h"

namespace qt {

qt_media_player::qt_media_player(qt_host& host) : host_(host) {}

// The output is detached before the video widget goes, so the player does not keep drawing into a
// deleted widget. The widgets are held by QPointer: one already destroyed with its Qt parent reads
// as null, and deleting null does nothing.
qt_media_player::~qt_media_player()
{
    if (player_) {
        player_->stop();
        player_->setVideoOutput(nullptr);
    }
    delete video_.data();
    delete notice_.data();
    delete strip_.data();
}

bool qt_media_player::ensure_player()
{
    if (player_) return true;
    // A failed attempt is final for this object: later calls return false at once and fault_ keeps
    // the reason for the notice.
    if (tried_) return false;
    tried_ = true;
    fault_ = media_backend_fault();
    if (!fault_.empty()) return false;
    auto made = std::make_unique<QMediaPlayer>();
    if (!made->isAvailable()) {
        fault_ = "Video cannot be played: Qt has no working multimedia backend on this machine.";
        return false;
    }
    player_ = std::move(made);
    // The player is also the context object of the connection, so the handler goes away with it.
    QObject::connect(
        player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
        [](QMediaPlayer::Error, const QString& text) { platform::message_box(text.toStdString()); });
    return true;
}

void qt_media_player::make_strip(QWidget* parent)
{
    // The strip is rebuilt when the parent changes or when the old parent took it along. The
    // caller must have a player by then, since the buttons connect straight to it.
    if (strip_ && strip_->parentWidget() == parent) return;
    delete strip_.data();
    strip_ = new QWidget(parent);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, void (QMediaPlayer::*)()> buttons[] = {
        {"Play", &QMediaPlayer::play}, {"Pause", &QMediaPlayer::pause}, {"Stop", &QMediaPlayer::stop}};
    for (const auto& [caption, action] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), strip_);
        QObject::connect(b, &QPushButton::clicked, player_.get(), action);
        row->addWidget(b);
    }
}

void qt_media_player::follow()
{
    QWidget* area = nullptr;
    if (platform::control* c = display()) {
        area = host_.widget_of(*c);
        if (!area) {
            // The control may have no widget yet, so the host is synchronized once and asked
            // again. If there is still none, everything is hidden until the next call.
            host_.sync_now();
            area = host_.widget_of(*c);
        }
    }
    if (!area) {
        if (video_) video_->hide();
        if (notice_) notice_->hide();
        if (strip_) strip_->hide();
        return;
    }
    const platform::rect& r = display_rect();
    if (!ensure_player()) {
        // No video widget either: making one asks the same backend for a video sink.
        if (!notice_ || notice_->parentWidget() != area) {
            delete notice_.data();
            notice_ = new QLabel(QString::fromStdString(fault_), area);
            notice_->setObjectName(QStringLiteral("video_fault"));
            notice_->setWordWrap(true);
            notice_->setAlignment(Qt::AlignCenter);
        }
        // Before the first play the display rectangle is still empty: the notice fills the display.
        if (r.width() > 0 && r.height() > 0)
            notice_->setGeometry(r.left, r.top, r.width(), r.height());
        else
            notice_->setGeometry(area->rect());
        notice_->setVisible(visible());
        return;
    }
    // A new display widget, or the loss of the old one together with its child, needs a new video
    // widget, and the player must be pointed at it again.
    if (!video_ || video_->parentWidget() != area) {
        delete video_.data();
        video_ = new QVideoWidget(area);
        player_->setVideoOutput(video_.data());
    }
    video_->setGeometry(r.left, r.top, r.width(), r.height());
    video_->setVisible(visible());
    // The strip is a sibling of the display widget, so its bounds count in the parent's
    // coordinates. Raising it keeps it above the display where the two overlap.
    if (QWidget* holder = area->parentWidget()) {
        make_strip(holder);
        const platform::rect& b = bounds();
        strip_->setGeometry(b.left, b.top, b.width(), b.height());
        strip_->setVisible(visible());
        strip_->raise();
    }
}

void qt_media_player::set_display(platform::control* c)
{
    media_player::set_display(c);
    if (!c && player_) player_->stop();
    follow();
}

void qt_media_player::set_display_rect(const platform::rect& r)
{
    media_player::set_display_rect(r);
    follow();
}

void qt_media_player::set_visible(bool v)
{
    media_player::set_visible(v);
    follow();
}

void qt_media_player::set_bounds(int left, int top, int width, int height)
{
    media_player::set_bounds(left, top, width, height);
    follow();
}

std::string qt_media_player::open()
{
    const QString path = QString::fromStdString(file_name);
    if (file_name.empty() || !QFileInfo(path).isFile()) {
        media_player::close();
        return "Cannot open the video file \"" + file_name + "\".";
    }
    const std::string fault = media_player::open();
    // Without a player the display already says why; a box at every drawing of the page would only repeat it.
    if (ensure_player()) player_->setSource(QUrl::fromLocalFile(path));
    return fault;
}

void qt_media_player::close()
{
    if (player_) {
        player_->stop();
        // An empty source makes the player let go of the file.
        player_->setSource(QUrl());
    }
    media_player::close();
}

void qt_media_player::play_from_start()
{
    // Makes no player itself: without a successful ensure_player() before, the call does nothing.
    if (!is_open() || !player_) return;
    player_->setPosition(0);
    player_->play();
}

} // namespace qt
