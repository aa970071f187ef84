// The fitting family's parts in the main window: the lists it creates are linked to its model, and a
// configuration keeps fit parameters, masters, sets and the free fit parameters with their bindings.
#include <gtest/gtest.h>

#include <filesystem>

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/fitting/sets/fp_set_list.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/object_fixture.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/list/df_list.h"

namespace {

namespace k = framework::fit_parameter_kinds;
using application::TZENTO_98_main;

// Builds complete main windows from the registered fit parts, so the links under test are those
// the parts make themselves, not links set by a fixture.
class fit_parts : public zento_test::object_test
{
  protected:
    // The parts must be registered before the window is constructed, since the constructor
    // receives the registry.
    std::unique_ptr<TZENTO_98_main> make_main()
    {
        application::main_window_parts_registry parts;
        application::register_fit_parts(parts);
        application::start_options options;
        options.program_folder = folder;
        std::filesystem::create_directories(folder);
        return std::make_unique<TZENTO_98_main>(parts, options);
    }
    static application::Tfit_parameter_list& fit_list(TZENTO_98_main& m)
    {
        // A cast of a reference throws if the window is of another type, so a wrongly created part
        // fails the test at once.
        return dynamic_cast<application::Tfit_parameter_list&>(m.fit_parameters->window());
    }
    static application::Tmaster_parameters& master_list(TZENTO_98_main& m)
    {
        return dynamic_cast<application::Tmaster_parameters&>(m.master_parameters->window());
    }
    void TearDown() override
    {
        host().process_messages();
        object_test::TearDown();
    }
    std::string folder = std::string(ZENTO_BINARY_DIR) + "/application_fit_parts/";
};

TEST_F(fit_parts, AConfigurationKeepsTheListsAndTheirBindings)
{
    // Declared outside the block so that it outlives the first window. That window is gone before
    // the second is built, and the bindings cannot lean on old objects.
    platform::config_stream stream;
    {
        auto m = make_main();
        auto& masters = master_list(*m);
        masters.new_master_parameter()->name = "A";
        masters.new_master_parameter()->name = "B";
        masters.master(1)->value = 2.5f;
        auto& list = fit_list(*m);
        EXPECT_EQ(list.materials, m->materials.get());
        EXPECT_EQ(list.spectra, m->spectra.get());
        list.new_fit_parameter(k::master, 1, -1, -1, -1);
        // A new main window already has a spectrum at index 0; the test adds none.
        list.new_fit_parameter(k::spectrum, 0, -1, -1, 1);
        auto& sets = dynamic_cast<application::Tfp_set_list&>(m->fp_sets->window());
        sets.new_fp_set()->name = "first";
        // Builds by hand what a free fit parameter reads: the five numbers of the reference, here
        // master 1, followed by the parameter's own record.
        platform::config_stream reference;
        for (const std::int32_t v : {k::master, 1, -1, -1, -1})
            reference.write_int32(v);
        framework::fit_parameter record;
        record.kind = k::master;
        record.store(reference);
        reference.seek(0);
        framework::read_version = framework::program_version;
        m->variation_parameter->load(reference);
        EXPECT_EQ(m->variation_parameter->get_name(), "B");
        // Master "B" has 2.5, but the record holds the default 0.5 and is applied after the
        // binding, so 0.5 remains.
        EXPECT_EQ(m->variation_parameter->value(), 0.5f); // the record's value after the source's
        m->store_config(stream);
    }
    stream.seek(0);
    framework::read_version = framework::program_version;
    auto m = make_main();
    m->load_config(stream);
    auto& list = fit_list(*m);
    ASSERT_EQ(list.item_count(), 2);
    EXPECT_EQ(list.cell_name(1, 2), "B");
    // The stored index 1 is resolved in the new window's own master list, giving the new "B".
    EXPECT_EQ(list.parameter(0)->master, master_list(*m).master(1));
    EXPECT_EQ(list.parameter(1)->spectrum, static_cast<framework::Tgeneric_zento_object*>(m->spectra->spectrum(0)));
    EXPECT_EQ(m->fp_sets->set_count(), 1);
    EXPECT_EQ(m->variation_parameter->get_name(), "B");
    // This free parameter was never bound, and it must come back unbound rather than take over its
    // neighbour's reference.
    EXPECT_EQ(m->animation_parameter->kind(), k::none);
}

TEST_F(fit_parts, TheMainWindowsDeletionCheckAsksTheFitParameters)
{
    auto m = make_main();
    auto& list = fit_list(*m);
    list.new_fit_parameter(k::spectrum, 0, -1, -1, 1);
    // The window itself has no reference to the spectrum; the refusal and its message come from
    // the fit-parameter list, whose item is bound to it.
    EXPECT_FALSE(m->delete_ok(m->spectra->spectrum(0)));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object cannot be deleted - it is used by a fit parameter!"});
}

} // namespace
