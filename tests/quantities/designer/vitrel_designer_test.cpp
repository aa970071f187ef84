// The alternative main window headless: its start files and command line, its configuration with the
// quantity list behind the main window's record (old files with slider blocks, damaged files), and
// requests that reach the quantities.
#include <filesystem>

#include "application/fitting/parameters/fit_parameter_list.h"
#include "framework/fitting/fit_parameter.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/color/color_view.h"
#include "quantities/color/dominant_wavelength.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantities/designer/designer_fixture.h"
#include "views/objects/int_quant_view.h"
#include "views/pages/views_list.h"

namespace zento_test {
namespace {

using quantities::TVitrel_designer;
namespace k = framework::fit_parameter_kinds;

const char* const transmittance = "Light transmittance (D65)";

/// A master parameter on the fit-parameter list.
void fit_master(TVitrel_designer& d)
{
    // The fit parameter refers to master 0, so a master must exist first. A second call adds
    // another master, but its fit parameter again points to the first one; the tests need only the
    // number of entries.
    auto& masters = dynamic_cast<application::Tmaster_parameters&>(d.master_parameters->window());
    masters.new_master_parameter()->name = "A";
    auto& fits = dynamic_cast<application::Tfit_parameter_list&>(d.fit_parameters->window());
    fits.new_fit_parameter(k::master, 0, -1, -1, -1);
}

class designer_window : public designer_test
{
};

TEST_F(designer_window, starts_as_vitrel_with_its_dialogs_and_menus)
{
    TVitrel_designer& d = start();
    EXPECT_EQ(d.caption(), "Vitrel");
    EXPECT_EQ(d.OpenDialog1.default_ext, "vtl");
    EXPECT_EQ(d.OpenDialog1.file_name, "*.vtl");
    EXPECT_EQ(d.SaveDialog1.filter, quantities::designer_save_filter);
    ASSERT_NE(d.menu().find_path({"&Objects", "Integral quantities"}), nullptr);
    platform::menu_item* help = d.menu().find_name("Helpmenu1");
    ASSERT_NE(help, nullptr);
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < help->count(); ++i)
        captions.push_back(help->item(i).caption);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Vitrel help", "ZENTO help", "Graphics help", "-", "&About ..."}));
    EXPECT_FALSE(d.int_quant_button->visible());
    // These lines and the caption come from a start without any design file, so no path is shown.
    EXPECT_EQ(d.about_lines(), (std::vector<std::string>{"VITREL 2.3", "Object generation 2.3100"}));
    EXPECT_EQ(d.rating_shown, 1);
    // The button is hidden, so the menu is the way to the list checked here.
    d.menu().find_path({"&Objects", "Integral quantities"})->click();
    EXPECT_TRUE(list().visible());
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(designer_window, its_quantities_get_their_windows_and_the_old_maker_returns_afterwards)
{
    // The maker is shared by the whole process. It is empty before the window starts and must be
    // empty again once the window is gone, or later tests would create windows through it.
    EXPECT_EQ(quantities::window_maker(), nullptr);
    start();
    // A new quantity goes before the selected row: each is looked up by its own name.
    for (const char* name : {"Color view", "Dominant wavelength", "Virtual tower"})
        add_quantity(name);
    // The pointer argument only carries the type Q to the template and is not read, so the callers
    // can pass a null pointer.
    auto find = [this]<class Q>(Q*) -> Q& {
        for (std::int32_t i = 0; i < list().quantity_count(); ++i)
            if (auto* q = dynamic_cast<Q*>(list().quantity(i))) return *q;
        // Returning a reference leaves no way to say "not found", so the exception ends the test
        // instead.
        throw std::logic_error("missing quantity");
    };
    auto& view = find(static_cast<quantities::color_view*>(nullptr));
    auto& wavelength = find(static_cast<quantities::dominant_wavelength*>(nullptr));
    auto& tower = find(static_cast<quantities::tvirtual_tower_object*>(nullptr));
    EXPECT_NE(view.color_window, nullptr);
    EXPECT_NE(wavelength.plot, nullptr);
    EXPECT_NE(tower.tower, nullptr);
    // The quantities go with the window: view, wavelength and tower must not be used after this
    // line.
    main.reset();
    EXPECT_EQ(quantities::window_maker(), nullptr);
}

TEST_F(designer_window, each_help_entry_sets_its_help_file)
{
    TVitrel_designer& d = start();
    const std::pair<const char*, const char*> entries[] = {
        {"Vitrel help", "vtl.hlp"}, {"ZENTO help", "zento2.hlp"}, {"Graphics help", "graphics.hlp"}};
    for (const auto& [caption, file] : entries) {
        SCOPED_TRACE(caption);
        // Each round compares the complete message list, so the message of the round before has to
        // go.
        host().clear_messages();
        d.menu().find_path({"?", caption})->click();
        EXPECT_EQ(d.help_file, folder.file(file));
        // No help file lies in the program folder.
        EXPECT_EQ(message_texts(), (std::vector<std::string>{std::string("Help file ") + file +
                                                             " not found in program directory!"}));
    }
}

TEST_F(designer_window, both_start_files_load_and_the_quantities_of_the_vtl_stay)
{
    start();
    // The two files must differ in what they hold: start.zn2 gets the sample description and no
    // quantity, start.vtl gets a quantity and a layout without the description. Each value seen
    // after the restart can then come from one file only.
    main->sample_id = "from zn2";
    save("start.zn2");
    main->sample_id = "not stored in a 2.0 layout";
    add_quantity(transmittance);
    save("start.vtl", 3);
    // Starting again discards the window with its contents, so everything checked below was read
    // from the two start files. The order of loading matters: a zn2 file leaves no quantities, so
    // reading it last would give a count of 0.
    start();
    // start.zn2 first: a 2.0 layout has no sample description, so the zn2's stays.
    EXPECT_EQ(main->sample_id, "from zn2");
    EXPECT_EQ(list().quantity_count(), 1);
    EXPECT_EQ(main->caption(), "VITREL " + folder.file("start.vtl"));
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_window, the_command_line)
{
    start();
    add_quantity(transmittance);
    // The blank in the name is intended, as it splits the path into two arguments on a command
    // line.
    const std::string vtl = save("my design.vtl");
    const std::string zn2 = save("my design.zn2");
    struct start_case
    {
        std::vector<std::string> arguments;
        int quantities;
        std::vector<std::string> messages;
        bool hidden;
    };
    const std::string missing = folder.file("missing.vtl");
    // The first case passes the two halves of "my design.vtl", which the window must join again
    // with a blank. The zn2 file brings no quantities, the missing file gives one message, and
    // "-Embedding" starts the window hidden without trying to open a file.
    const std::vector<start_case> cases = {
        {{folder.file("my"), "design.vtl"}, 1, {}, false},
        {{zn2}, 0, {}, false},
        {{missing}, 0, {application::missing_file_text}, false},
        {{"-Embedding"}, 0, {}, true},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        host().clear_messages();
        // Each case gets a new window, so the number of quantities shows this start alone.
        start(c.arguments);
        EXPECT_EQ(list().quantity_count(), c.quantities);
        EXPECT_EQ(message_texts(), c.messages);
        EXPECT_EQ(main->start_hidden(), c.hidden);
    }
}

TEST_F(designer_window, a_zn2_file_keeps_spectra_and_fit_parameters_but_leaves_no_quantities)
{
    TVitrel_designer& d = start();
    fit_master(d);
    d.spectra->new_item(layers::spectrum_simulation_type);
    add_quantity(transmittance);
    const std::string zn2 = save("design.zn2");
    // The quantity is still in the open window at this moment. A count of 0 afterwards shows that
    // loading emptied the list rather than left it alone.
    load(zn2);
    // One spectrum is there from the start and one was added above.
    EXPECT_EQ(d.spectra->item_count(), 2);
    EXPECT_EQ(d.fit_parameters->parameter_count(), 1);
    EXPECT_EQ(list().quantity_count(), 0);
    EXPECT_EQ(d.caption(), "VITREL " + zn2);
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_window, the_main_window_reads_a_saved_design_and_ignores_its_quantities)
{
    start();
    main->sample_id = "designed";
    add_quantity(transmittance);
    const std::string vtl = save("design.vtl");
    // The designer is destroyed before the plain main window is built from the same parts, so the
    // two do not live side by side.
    main.reset();
    application::TZENTO_98_main plain(parts, application::start_options{{}, folder.path()});
    // The quantities stand behind the main window's record, so this window can read its own part
    // and leave the rest without a message.
    plain.load_old_configuration(vtl);
    EXPECT_EQ(plain.sample_id, "designed");
    EXPECT_EQ(plain.caption(), "ZENTO " + vtl);
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

/// The designer's record stamped `version`, as an old program wrote it, with the slider blocks behind.
std::vector<std::uint8_t> old_design(TVitrel_designer& d, float version,
                                     const std::vector<std::int32_t>& sliders)
{
    platform::config_stream stream;
    {
        // The scope makes store_config write in the layout of the given version and ends before
        // the slider blocks are added. The version number goes first, ahead of the record it
        // describes.
        framework::scoped_write_version scoped(version);
        stream.write_float32(version);
        d.store_config(stream);
    }
    for (std::int32_t v : sliders)
        stream.write_int32(v);
    return stream.bytes();
}

std::string write_bytes(const temp_folder& folder, const std::string& name,
                        const std::vector<std::uint8_t>& b)
{
    // Building the string from iterators keeps the zero bytes, at which a string made from a plain
    // character pointer would end.
    return folder.write(name, std::string(b.begin(), b.end()));
}

TEST_F(designer_window, a_file_below_1_8_places_the_sliders_of_its_blocks)
{
    TVitrel_designer& d = start();
    fit_master(d);
    fit_master(d);
    add_quantity(transmittance);
    // There is one block for each of the two fit parameters. The first reads 1, 120, 140: shown,
    // at x = 120 and y = 140. The second is a lone 0: not shown, and no position follows.
    const std::string old = write_bytes(folder, "old.vtl", old_design(d, 1.7f, {1, 120, 140, 0}));
    // With the list emptied, the one quantity counted below must come from the file.
    list().clear();
    load(old);
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
    EXPECT_EQ(list().quantity_count(), 1);
    ASSERT_EQ(d.fit_parameters->parameter_count(), 2);
    EXPECT_TRUE(d.fit_parameters->slider_shown(0));
    EXPECT_EQ(d.fit_parameters->slider_position(0), (platform::point{120, 140}));
    EXPECT_FALSE(d.fit_parameters->slider_shown(1));
}

TEST_F(designer_window, a_damaged_design_is_refused_and_the_open_one_kept)
{
    TVitrel_designer& d = start();
    fit_master(d);
    add_quantity(transmittance);
    // Both records are taken while the design holds one quantity and one fit parameter, so a
    // single block of three numbers completes the old one.
    const std::vector<std::uint8_t> good = old_design(d, framework::program_version, {});
    const std::vector<std::uint8_t> old = old_design(d, 1.7f, {1, 120, 140});
    // Drops the last n bytes; n must not exceed the length. Cutting 3 bytes breaks the end of the
    // quantity list, and cutting 4 removes exactly one 32-bit number, the slider's y of 140.
    const auto cut = [](const std::vector<std::uint8_t>& b, std::size_t n) {
        return std::vector<std::uint8_t>(b.begin(), b.end() - static_cast<long>(n));
    };
    struct damage
    {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    const std::vector<damage> cases = {
        {"the quantity list cut", cut(good, 3)},
        {"a slider block cut", cut(old, 4)},
    };
    // The open design now has two quantities and the damaged files only one, so even a partly
    // accepted file would show in the count.
    add_quantity(transmittance);
    main->sample_id = "open";
    saved_text(); // the caption in the record names this file from now on
    const std::string before = saved_text();
    const std::string caption = d.caption();
    for (const damage& c : cases) {
        SCOPED_TRACE(c.what);
        host().clear_messages();
        load(write_bytes(folder, "damaged.vtl", c.file));
        EXPECT_FALSE(message_texts().empty());
        EXPECT_EQ(list().quantity_count(), 2);
        // Comparing the whole saved text also finds changes outside the quantity list, such as a
        // lost sample description.
        EXPECT_EQ(saved_text(), before);
        EXPECT_EQ(d.caption(), caption);
    }
}

TEST_F(designer_window, requests_reach_the_quantities_after_the_lists)
{
    TVitrel_designer& d = start();
    master_spectrum();
    d.spectra->spectrum(0)->set_caption("Glass");
    quantities::integral_quantity& q = add_quantity(transmittance);
    // The master has just set the spectrum to 0.5 everywhere, and the quantity needs this update
    // before its value can be requested.
    d.update_data();
    EXPECT_NEAR(q.value, 0.5f, 1e-4f);
    struct request
    {
        const char* text;
        bool answered;
    };
    // A request names the quantity's type, then the spectrum and the kind of data in brackets.
    // Upper and lower case do not matter for the last two, but both must be given and must match a
    // quantity in the list. The quantity here uses the simulation, so asking for the experiment
    // gets no answer.
    const request cases[] = {
        {"Light transmittance (D65)(Glass,simulation)", true},
        {"Light transmittance (D65)(glass,SIMULATION)", true},
        {"Light transmittance (D65)(Glass,experiment)", false},
        {"Light transmittance (D65)(Glass)", false},
        {"Light reflectance (D65)(Glass,simulation)", false},
    };
    for (const request& r : cases) {
        SCOPED_TRACE(r.text);
        // No transmittance is negative, so an answer that forgot to fill in the value would be
        // noticed.
        float value = -1.0f;
        EXPECT_EQ(d.function_evaluation(r.text, value), r.answered);
        if (r.answered) {
            EXPECT_FLOAT_EQ(value, q.value);
        }
    }
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_window, quantity_views_bind_to_the_loaded_quantities)
{
    TVitrel_designer& d = start();
    add_quantity(transmittance);
    add_quantity("Light reflectance (D65)");
    auto& pages = dynamic_cast<views::Tviews_list&>(d.views->window());
    pages.append_page("Quantities");
    // The view is fetched anew at each use, because loading a design replaces the pages' contents
    // and a pointer kept from before would be stale. A missing page or another kind of view gives
    // null.
    const auto last_view = [&]() -> views::int_quant_view* {
        views::TView_list* page = pages.page(pages.item_count() - 1);
        return page ? dynamic_cast<views::int_quant_view*>(page->element(page->item_count() - 1)) : nullptr;
    };
    pages.page(pages.item_count() - 1)->new_item("Integral quantity view");
    ASSERT_NE(last_view(), nullptr);
    // The second quantity is chosen on purpose: a view that fell back to the first one after
    // loading would show index 0.
    last_view()->set_source(list().quantity_at(1));
    load(save("views.vtl"));
    ASSERT_NE(last_view(), nullptr);
    EXPECT_EQ(last_view()->quantity_index, 1);
    // A file can hold the index but not the address, so the pointer has to be set again to the
    // quantity created by loading.
    EXPECT_EQ(last_view()->quantity, list().quantity_at(1));
    // The comparison above would also hold if both sides were null, which this line excludes.
    EXPECT_NE(last_view()->quantity, nullptr);
    EXPECT_TRUE(message_texts().empty()) << message_texts().front();
}

TEST_F(designer_window, new_loads_new_vtl_and_a_missing_one_changes_nothing)
{
    TVitrel_designer& d = start();
    // No new.vtl exists yet, so the call must leave the caption of the fresh window as it was.
    d.New1Click();
    EXPECT_EQ(d.caption(), "Vitrel");
    add_quantity(transmittance);
    save("new.vtl");
    // Emptying the list makes the count below depend on new.vtl being read. This time the command
    // goes through the menu item, which checks its connection as well.
    list().clear();
    d.New1->click();
    EXPECT_EQ(list().quantity_count(), 1);
    EXPECT_EQ(d.caption(), "VITREL " + folder.file("new.vtl"));
}

} // namespace
} // namespace zento_test
