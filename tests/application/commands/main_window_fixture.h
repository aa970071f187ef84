// The main window with its commands: the commands registered, a view list that records the picture's
// calls and a password that answers as the test scripts it.
#pragma once
#include <deque>
#include <memory>

#include "application/main_window/main_window_fixture.h"
#include "application/view_area/view_list_double.h"
#include "platform/user_input.h"

namespace zento_test {

/// The edit password: each question takes the next scripted answer (none left: refused).
class scripted_password : public password_double
{
  public:
    scripted_password(std::deque<bool>& answers, int& questions) : answers_(answers), questions_(questions) {}
    bool ask_password(const std::string&) override
    {
        ++questions_;
        if (answers_.empty()) return false;
        const bool ok = answers_.front();
        answers_.pop_front();
        return ok;
    }

  private:
    std::deque<bool>& answers_;
    int& questions_;
};

class commands_window_test : public main_window_test
{
  protected:
    void SetUp() override
    {
        main_window_test::SetUp();
        application::main_window_parts_registry registry = parts.registry();
        application::register_command_parts(registry);
        registry.views = [this](application::TZENTO_98_main&) {
            auto v = std::make_unique<view_list_double>();
            views = v.get();
            return v;
        };
        registry.password = [this](application::TZENTO_98_main&) {
            return std::make_unique<scripted_password>(answers, questions);
        };
        main = std::make_unique<application::TZENTO_98_main>(registry,
                                                             application::start_options{{}, folder.path()});
        main->show();
        platform::user_resize(*main, 800, 600);
        views->calls.clear();
        host().clear_messages();
    }
    application::TZENTO_98_main& w() { return *main; }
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
};

} // namespace zento_test
