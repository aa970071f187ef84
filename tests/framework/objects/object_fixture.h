// Test doubles for the object windows: a workbook window, a main window that records the deletion
// questions, and a fixture that resets the shared state around each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/objects/generic_zento_object.h"
#include "framework/objects/main_window_services.h"
#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/drawing_state.h"
#include "framework/workbook/report_window.h"
#include "platform/headless_host.h"

namespace zento_test {

/// The top of an owner chain: answers delete_ok with `allow` and counts the questions.
class fake_main_window : public framework::Tgeneric_zento_object, public framework::main_window_services
{
  public:
    bool delete_ok(const framework::list_object* object) override
    {
        asked.push_back(object);
        return allow;
    }
    void update_data() override { ++data_updates; }
    void update_plot() override { ++plot_updates; }
    bool allow = true;
    std::vector<const framework::list_object*> asked;
    int data_updates = 0;
    int plot_updates = 0;
};

class object_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host().clear_messages();
        host().set_screen_size({1280, 1024});
        host().test_printer().configure(210, 297);
        framework::write_version = framework::program_version;
        framework::read_version = 0.0f;
        framework::set_page_size(297, 210);
        framework::set_full_repaint(0);
        framework::report_window = &workbook_window;
        framework::set_main_window(&main);
    }
    void TearDown() override
    {
        host().process_messages();
        framework::report_window = nullptr;
        framework::set_main_window(nullptr);
        framework::write_version = framework::program_version;
        host().clear_messages();
    }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    static std::vector<std::string> message_texts() { return host().message_texts(); }

    framework::Treport_window workbook_window;
    fake_main_window main;
};

/// An object test that draws: the drawing state starts and ends as after start-up.
class drawing_test : public object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        framework::reset_drawing_state();
    }
    void TearDown() override
    {
        framework::reset_drawing_state();
        object_test::TearDown();
    }
};

} // namespace zento_test
