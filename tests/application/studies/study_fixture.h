// The studies' test support: a main window over the stand-ins whose free fit parameters record what
// they send.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/stream_version.h"
#include "platform/headless_host.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"

namespace zento_test {

/// A free fit parameter that records what it sends.
class recording_parameter : public application::free_fit_parameter
{
  public:
    // Keeps a reference to the caller's vector, which must therefore outlive the parameter; tests
    // read the sends there without access to the parameter itself.
    explicit recording_parameter(std::vector<float>& sent) : sent_(sent) {}
    void unbind() override {}
    void load(platform::config_stream&) override {}
    void store(platform::config_stream&) override {}
    std::int32_t kind() const override { return 4; }
    std::string get_name() const override { return "D"; }
    float value() const override { return value_; }
    void set_value(float v) override { value_ = v; }
    float low_limit() const override { return 0.0f; }
    float high_limit() const override { return 0.0f; }
    void get_value() override {}
    // Only a send is logged. A set_value without a following send_value changes value() but leaves
    // no entry, so tests can tell the two apart.
    void send_value() override { sent_.push_back(value_); }

  private:
    std::vector<float>& sent_;
    float value_ = 0.5f;
};

class study_test : public ::testing::Test
{
  protected:
    // Everything the window depends on is put in place before it is constructed: the registry path
    // in the scratch folder, the stream version and the parts.
    void SetUp() override
    {
        host().clear_messages();
        platform::set_registry_file_path(folder.file("registry.ini"));
        framework::write_version = framework::program_version;
        // Captures the fixture, so the parameter logs into the fixture's own vector.
        parts.free_fit_parameters = [this](application::TZENTO_98_main&) {
            return std::make_unique<recording_parameter>(sent);
        };
        // Runs after the default factory is set, so a derived fixture can replace it, and before
        // the window is built from the parts.
        register_parts(parts);
        main = std::make_unique<application::TZENTO_98_main>(parts, application::start_options{{}, folder.path()});
    }
    void TearDown() override
    {
        // The window goes first, while the registry path still points into the scratch folder;
        // messages left in the queue are then processed before the path is reset.
        main.reset();
        host().process_messages();
        platform::set_registry_file_path({});
        host().clear_messages();
    }
    /// Further parts of the window, installed before it is made.
    virtual void register_parts(application::main_window_parts_registry&) {}
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    zento_test::temp_folder folder;
    application::main_window_parts_registry parts;
    std::vector<float> sent;
    // Declared last and so destroyed first, before the vector and the parts it was built with,
    // even if TearDown did not reset it.
    std::unique_ptr<application::TZENTO_98_main> main;
};

} // namespace zento_test
