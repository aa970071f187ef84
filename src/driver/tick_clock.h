#pragma once
// The system tick count in milliseconds and the busy wait on it that the controller exchanges use.
#include <chrono>
#include <cstdint>

namespace vexdrv::detail {

inline std::int64_t tick_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// Waits on the caller's thread by polling the tick count (the controller protocol's timing is tied to it).
inline void busy_wait_ms(std::int64_t ms) {
  const std::int64_t end = tick_ms() + ms;
  while (tick_ms() < end) {
  }
}

}  // namespace vexdrv::detail
