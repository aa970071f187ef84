// The main window with its commands for the command tests: the commands registered, a view list double
// and a password that answers as the test says; the registry in the scratch folder.
#pragma once
#include <deque>
#include <memory>

#include "application/commands/command_fixture.h"
#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "application/view_area/view_list_double.h"
#include "framework/objects/stream_version.h"
#include "platform/registry.h"
#include "platform/user_input.h"

namespace zento_test {

/// The edit password: set when the verifier is not empty; each question takes the next answer.
class password_double : public application::password_part
{
  public:
    explicit password_double(std::deque<bool>& answers, int& questions)
        : answers_(answers), questions_(questions)
    {
    }
    std::string make_verifier(const std::string& password) override { return "v:" + password; }
    bool matches(const std::string& verifier, const std::string& typed) override
    {
        return verifier == "v:" + typed;
    }
    bool ask_password(const std::string&) override
    {
        ++questions_;
        if (answers_.empty()) return false;
        const bool ok = answers_.front();
        answers_.pop_front();
        return ok;
    }
    void change_password(std::string& verifier) override { verifier = "v:new"; }

  private:
    std::deque<bool>& answers_;
    int& questions_;
};

class main_window_test : public command_test
{
  protected:
    void SetUp() override
    {
        command_test::SetUp();
        host().set_screen_size({1280, 1024});
        platform::set_registry_file_path((scratch / "registry.ini").string());
        framework::write_version = framework::program_version;
        application::main_window_parts_registry parts;
        application::register_command_parts(parts);
        parts.views = [this](application::TZENTO_98_main&) {
            auto v = std::make_unique<view_list_double>();
            views = v.get();
            return v;
        };
        parts.password = [this](application::TZENTO_98_main&) {
            return std::make_unique<password_double>(answers, questions);
        };
        window = std::make_unique<application::TZENTO_98_main>(
            parts, application::start_options{{}, scratch.string()});
        window->show();
        platform::user_resize(*window, 800, 600);
        views->calls.clear();
        host().clear_messages();
    }
    void TearDown() override
    {
        window.reset();
        host().process_messages();
        platform::set_registry_file_path({});
        command_test::TearDown();
    }
    application::TZENTO_98_main& w() { return *window; }
    platform::control& control(const char* name) { return *w().find_control(name); }
    /// The view list's calls without the redraws of the page.
    std::vector<std::string> view_calls() const
    {
        std::vector<std::string> out;
        for (const auto& c : views->calls)
            if (c.rfind("draw", 0) != 0) out.push_back(c);
        return out;
    }

    std::deque<bool> answers;
    int questions = 0;
    view_list_double* views = nullptr;
    std::unique_ptr<application::TZENTO_98_main> window;
};

} // namespace zento_test
