// Messages of computations that may run on the fit thread.
#pragma once
#include <string>

namespace layers {

/// Shows the message at once on the GUI thread; from another thread it is queued for the GUI thread and
/// the computation goes on.
void tell(const std::string& text);

} // namespace layers
