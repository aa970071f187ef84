// A fixture that starts each test with an empty record of message boxes of the headless host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"

namespace zento_test {

class recorded_messages : public ::testing::Test
{
  protected:
    void SetUp() override { platform::headless_host::instance().clear_messages(); }
    void TearDown() override { platform::headless_host::instance().clear_messages(); }

    /// The texts of the message boxes shown since the test began.
    static std::vector<std::string> message_texts()
    {
        std::vector<std::string> texts;
        for (const auto& m : platform::headless_host::instance().messages())
            texts.push_back(m.text);
        return texts;
    }
};

} // namespace zento_test
