// A fixture of the application's tests: a clean headless host, and waiting for a worker while serving
// its calls to the GUI thread.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless_host.h"

namespace zento_test {

class headless_test : public ::testing::Test
{
  public:
    /// Processes messages until pred() holds (at most 60 s of real time).
    bool wait_for(const std::function<bool()>& pred) { return host().process_until(pred, 60000); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }

  protected:
    void SetUp() override
    {
        platform::set_host(nullptr);
        host().set_gui_thread();
        host().clear_messages();
    }
    void TearDown() override
    {
        host().process_messages();
        host().clear_messages();
    }
};

} // namespace zento_test
