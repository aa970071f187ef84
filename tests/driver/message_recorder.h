/*
 * A recorder installs its handler on construction and restores the previous one on destruction.
 * The handler is a plain function without an object, so boxes and answers are static and shared: a
 * second recorder would empty the lists of the first.
 */
#pragma once
// Records the library's message boxes and answers them from a script (unscripted: Cancel or OK).
#include <deque>
#include <string>
#include <vector>

#include "driver/vexdrv.h"

namespace vexdrv_test {

struct recorded_box {
  std::string text;
  std::string caption;
  unsigned int style;
};

class message_recorder {
 public:
  message_recorder() {
    boxes().clear();
    answers().clear();
    previous_ = vexdrv_set_message_handler(&handler);
  }
  ~message_recorder() { vexdrv_set_message_handler(previous_); }
  message_recorder(const message_recorder&) = delete;
  message_recorder& operator=(const message_recorder&) = delete;

  void answer(int button) { answers().push_back(button); }
  const std::vector<recorded_box>& shown() const { return boxes(); }

 private:
  static std::vector<recorded_box>& boxes() {
    static std::vector<recorded_box> list;
    return list;
  }
  static std::deque<int>& answers() {
    static std::deque<int> list;
    return list;
  }
  static int handler(const char* text, const char* caption, unsigned int style) {
    boxes().push_back({text, caption, style});
    // Scripted answers are used once, in the order given; afterwards the button set in the style
    // decides.
    if (!answers().empty()) {
      const int button = answers().front();
      answers().pop_front();
      return button;
    }
    return (style & VEXDRV_MB_TYPEMASK) == VEXDRV_MB_RETRYCANCEL ? VEXDRV_IDCANCEL : VEXDRV_IDOK;
  }
  vexdrv_message_handler previous_;
};

}  // namespace vexdrv_test
