// Internal: runs a call that needs the GUI thread there, from whichever thread asks, and returns its result.
#pragma once
#include <optional>
#include <type_traits>

#include "platform/threads.h"

namespace platform::detail {

template <class F> auto on_gui_thread(F&& f) -> std::invoke_result_t<F&>
{
    using result = std::invoke_result_t<F&>;
    if (is_gui_thread()) return f();
    if constexpr (std::is_void_v<result>) {
        synchronize([&] { f(); });
    } else {
        std::optional<result> out;
        synchronize([&] { out.emplace(f()); });
        return std::move(*out);
    }
}

} // namespace platform::detail
