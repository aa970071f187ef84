#pragma once
// Message boxes of the library, shown through the handler the host installs.
#include <string>

namespace vexdrv::detail {

/// Shows a box through the installed handler and returns its answer.
int message_box(const std::string& text, const char* caption, unsigned int style);

}  // namespace vexdrv::detail
