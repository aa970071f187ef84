// A message that a recalculation raises: shown once, on the GUI thread, until its cause has gone.
// Recalculations run on the fit thread as well, so they never show a box themselves.
#pragma once
#include <atomic>
#include <string>

namespace materials {

class notice_latch
{
  public:
    explicit notice_latch(std::string text) : text_(std::move(text)) {}
    /// The cause is present: the message is queued for the GUI thread unless it was since the cause
    /// last went away.
    void raise();
    /// The cause has gone: the next raise shows the message again.
    void clear() { raised_.store(false); }
    bool raised() const { return raised_.load(); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::atomic<bool> raised_{false};
};

} // namespace materials
