// A fixture for tests of the window layer: a clean built-in headless host for every test.
#pragma once
#include <gtest/gtest.h>

#include "platform/headless_host.h"

namespace platform_test {

class headless : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::set_host(nullptr);
        host().set_gui_thread();
        host().clear_messages();
    }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
};

} // namespace platform_test
