// The shared state that a main window under test reads and leaves behind: the recorded messages, the
// screen, the registry file, the stream versions and the page size.
#pragma once
#include <string>

#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"
#include "platform/registry.h"

namespace zento_test {

/// Before a main window is made: no messages, a 1280 x 1024 screen, the registry in `registry_file`, the
/// newest stream version, an A4 landscape page.
inline void enter_main_window_state(const std::string& registry_file)
{
    auto& host = platform::headless_host::instance();
    host.clear_messages();
    host.set_screen_size({1280, 1024});
    platform::set_registry_file_path(registry_file);
    framework::write_version = framework::program_version;
    framework::read_version = 0.0f;
    framework::set_page_size(297, 210);
}

/// After the window is gone: its queued messages run, and the registry and stream version are reset.
inline void leave_main_window_state()
{
    auto& host = platform::headless_host::instance();
    host.process_messages();
    platform::set_registry_file_path({});
    framework::write_version = framework::program_version;
    host.clear_messages();
}

} // namespace zento_test
