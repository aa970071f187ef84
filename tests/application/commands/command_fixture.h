// Shared set-up of the main-window command tests: the headless host's records cleared around each test,
// a scratch folder, and a main window double that can report a running fit.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "framework/objects/database_root.h"
#include "framework/objects/main_window_services.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"

namespace zento_test {

class fitting_main_window : public framework::main_window_services
{
  public:
    bool delete_ok(const framework::list_object*) override { return true; }
    void update_data() override { ++data_updates; }
    void update_plot() override { ++plot_updates; }
    bool fitting() const override { return fit_running; }
    bool fit_running = false;
    int data_updates = 0;
    int plot_updates = 0;
};

class command_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host().clear_messages();
        framework::set_main_window(&main);
        saved_root_ = framework::database_root();
    }
    void TearDown() override
    {
        framework::set_main_window(nullptr);
        framework::set_database_root(saved_root_);
        EXPECT_EQ(host().pending_answers(), 0u) << "scripted answers left over";
        host().clear_messages();
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    static std::vector<std::string> message_texts() { return host().message_texts(); }

    fitting_main_window main;
    temp_folder scratch;

  private:
    std::string saved_root_;
};

} // namespace zento_test
