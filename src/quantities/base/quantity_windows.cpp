// The installed maker of the quantities' windows.
#include "quantities/base/quantity_windows.h"

#include <atomic>

namespace quantities {
namespace {
std::atomic<quantity_window_maker*> installed{nullptr};
}

quantity_window_maker* window_maker()
{
    return installed.load();
}

void set_window_maker(quantity_window_maker* maker)
{
    installed.store(maker);
}

} // namespace quantities
