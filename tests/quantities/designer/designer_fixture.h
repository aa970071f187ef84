// The alternative main window over the application's parts in a fresh program folder with a fresh
// registry, and a spectrum whose simulated values follow the master parameter "A" everywhere.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/fitting/masters/master_parameter.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "application/main_window/main_window_parts.h"
#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/headless_host.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "support/main_window_state.h"
#include "quantities/designer/vitrel_designer.h"
#include "quantities/list/int_quant_list.h"

namespace zento_test {

class designer_test : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        enter_main_window_state(folder.file("registry.ini"));
        application::register_application_parts(parts);
    }
    void TearDown() override
    {
        main.reset();
        leave_main_window_state();
    }

    quantities::TVitrel_designer& start(std::vector<std::string> arguments = {})
    {
        main.reset();
        main = std::make_unique<quantities::TVitrel_designer>(
            parts, application::start_options{std::move(arguments), folder.path()});
        return *main;
    }
    quantities::Tint_quant_list& list() { return *main->int_quant_list; }
    quantities::integral_quantity& add_quantity(const std::string& type_name)
    {
        list().new_item(type_name);
        return *list().quantity(list().quantity_count() - 1);
    }
    /// Saves through the save dialog's name and filter, as "&Save" does.
    std::string save(const std::string& name, int filter = 1)
    {
        main->SaveDialog1.file_name = folder.file(name);
        main->SaveDialog1.filter_index = filter;
        main->save_configuration();
        return folder.file(name);
    }
    std::string saved_text(const std::string& name = "check.vtl") { return temp_folder::read(save(name)); }
    void load(const std::string& path) { main->load_old_configuration(path); }

    /// The master "A" and the first spectrum: 81 points from 380 to 780 nm whose values are A.
    application::master_parameter& master_spectrum()
    {
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window());
        application::master_parameter& a = *masters.new_master_parameter();
        a.name = "A";
        a.value = 0.5f;
        layers::TSpectrum_simulation& s = *main->spectra->spectrum(0);
        s.set_range(81, framework::spectral_units::nanometre, 380, 780);
        s.manipulation_text = "Y*0+A";
        return a;
    }

    static platform::headless_host& host() { return platform::headless_host::instance(); }
    static std::vector<std::string> message_texts() { return host().message_texts(); }

    temp_folder folder;
    application::main_window_parts_registry parts;
    std::unique_ptr<quantities::TVitrel_designer> main;
};

} // namespace zento_test
