// Test support of the fit-parameter lists: a configuration of a model material with one term, a plain
// material, a stack with a thin film, one spectrum and master parameters, all linked to a fit-parameter
// list, under a main window whose fit can be switched on.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/fitting/sets/fp_set_list.h"
#include "layers/layer_fixture.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/model/df_model.h"

namespace zento_test {

/// The main window: counts the recalculations and tells whether a fit runs.
class fitting_main : public fake_main_window
{
  public:
    bool running = false;
    bool fitting() const override { return running; }
};

class fitting_test : public layer_test
{
  protected:
    void SetUp() override
    {
        layer_test::SetUp();
        framework::set_main_window(&fit_main);
        stacks.df_list = &df_list;
        spectra.stack_list = &stacks;
        list.materials = &df_list;
        list.layer_stacks = &stacks;
        list.spectra = &spectra;
        list.masters = &masters;
    }
    void TearDown() override
    {
        list.clear();
        spectra.clear();
        stacks.clear();
        host().process_messages();
        layer_test::TearDown();
    }

    /// After the list's vacuum, material 1 "Model" with one test oscillator (three parameters),
    /// material 2 "Plain" (one parameter), a stack "Standard" of three rows whose row 1 is a thin film, one spectrum and two
    /// masters "A" (1.5) and "D" (4 decimals).
    void build_configuration()
    {
        auto& model = adopt(std::make_unique<materials::Tdf_model>(), "Model");
        model.suscept_controller->append_item(test_oscillator_type);
        adopt(std::make_unique<fraction_material>(), "Plain");
        auto* stack = stacks.new_layer_stack();
        stack->grid->set_row(2);
        stack->new_item("Thin film");
        spectra.new_item(layers::spectrum_simulation_type);
        auto* a = masters.new_master_parameter();
        a->name = "A";
        a->value = 1.5f;
        auto* d = masters.new_master_parameter();
        d->name = "D";
        d->digits = 4;
    }
    materials::Tdf_model& model() { return static_cast<materials::Tdf_model&>(*df_list.items[1]); }

    fitting_main fit_main;
    layers::Tlayer_stack_list stacks;
    layers::Tspectra_list spectra;
    application::Tmaster_parameters masters{&fit_main}; ///< deletions ask the main window
    application::Tfit_parameter_list list;
};

} // namespace zento_test
