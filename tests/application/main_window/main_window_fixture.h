// A main window over the parts' doubles in a fresh program folder with a fresh registry; the shared
// state of the object windows is reset around each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/main_window/part_doubles.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_version.h"
#include "framework/objects/print_page.h"
#include "platform/headless_host.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "support/main_window_state.h"

namespace zento_test {

class main_window_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        enter_main_window_state(folder.file("registry.ini"));
    }
    void TearDown() override
    {
        main.reset();
        leave_main_window_state();
    }

    application::TZENTO_98_main& start(std::vector<std::string> arguments = {})
    {
        main = std::make_unique<application::TZENTO_98_main>(parts.registry(),
                                                             application::start_options{std::move(arguments), folder.path()});
        return *main;
    }

    /// The configuration as a save with that version and filter writes it.
    std::vector<std::uint8_t> saved_bytes(const std::string& name = "c.zn2", int filter = 1)
    {
        main->SaveDialog1.file_name = folder.file(name);
        main->SaveDialog1.filter_index = filter;
        main->save_configuration();
        const std::string text = temp_folder::read(folder.file(name));
        return {text.begin(), text.end()};
    }
    /// Loads a file as the recent-file entries do.
    void load(const std::string& path) { main->load_old_configuration(path); }

    static platform::headless_host& host() { return platform::headless_host::instance(); }
    static std::vector<std::string> message_texts() { return host().message_texts(); }

    temp_folder folder;
    part_doubles parts;
    std::unique_ptr<application::TZENTO_98_main> main;
};

} // namespace zento_test
