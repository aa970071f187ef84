#include "driver/message_box.h"

#include <cstdio>

#include "driver/vexdrv.h"

namespace {

// Without a host the library must neither block nor end the process: write the box and answer at once.
int default_handler(const char* text, const char* caption, unsigned int style) {
  std::fprintf(stderr, "vexdrv: %s: %s\n", caption, text);
  return (style & VEXDRV_MB_TYPEMASK) == VEXDRV_MB_RETRYCANCEL ? VEXDRV_IDCANCEL : VEXDRV_IDOK;
}

vexdrv_message_handler current_handler = default_handler;

}  // namespace

extern "C" VEXDRV_API vexdrv_message_handler vexdrv_set_message_handler(vexdrv_message_handler handler) {
  vexdrv_message_handler previous = current_handler;
  current_handler = handler ? handler : default_handler;
  return previous;
}

namespace vexdrv::detail {

int message_box(const std::string& text, const char* caption, unsigned int style) {
  return current_handler(text.c_str(), caption, style);
}

}  // namespace vexdrv::detail
