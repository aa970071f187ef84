// The fit-parameter list: binding references of every kind, the grid, the records, formulas of the
// master parameters, the variation keys, the selection dialog and the refusals while a fit runs.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting_fixture.h"
#include "framework/objects/stream_version.h"
#include "layers/rows/generic_layer.h"
#include "materials/core/susceptibility.h"
#include "platform/keys.h"

namespace {

using application::fit_parameter_reference;
namespace k = framework::fit_parameter_kinds;

class fit_list : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        fitting_test::SetUp();
        build_configuration();
    }
    // Reads column 2, the names, from row 1 on, since grid row 0 is not an item. Column 1 holds
    // the values and column 3 the variations.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int r = 1; r <= list.item_count(); ++r)
            out.push_back(list.cell_name(r, 2));
        return out;
    }
};

// One reference with its expected result. An empty name means that the name is not checked; the
// pointer itself must not be null because its first character is read.
struct binding_case
{
    fit_parameter_reference reference;
    bool binds;
    const char* name;
};

TEST_F(fit_list, ReferencesBindTheObjectsTheyName)
{
    // The references hold kind, object, term, a reserved number and parameter. Material 0 is the
    // vacuum, 1 "Model" and 2 "Plain", so 3 is the first index past the end; layer indexes run
    // over the three stack rows as 0 to 2.
    const binding_case cases[] = {
        {{k::material, 2, -1, -1, 1}, true, "Plain:noname"},
        {{k::term, 1, 0, -1, 2}, true, "Model:Osc: position"},
        {{k::layer, 1, -1, -1, 1}, true, ""},
        {{k::spectrum, 0, -1, -1, 1}, true, ""},
        {{k::master, 1, -1, -1, -1}, true, "D"},
        {{k::none, -1, -1, -1, 0}, true, "Noname"},
        {{k::material, 3, -1, -1, 1}, false, "-"},  // past the materials
        {{k::material, -1, -1, -1, 1}, false, "-"},
        {{k::term, 2, 0, -1, 1}, false, "-"},       // a material without terms
        {{k::term, 1, 1, -1, 1}, false, "-"},       // past the terms
        {{k::layer, 3, -1, -1, 1}, false, "-"},     // past the rows of all stacks
        {{k::spectrum, 1, -1, -1, 1}, false, "-"},
        {{k::master, 2, -1, -1, -1}, false, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reference.kind) + "/" + std::to_string(c.reference.object_index));
        EXPECT_EQ(list.can_bind(c.reference), c.binds);
        const auto& r = c.reference;
        // An item is appended even if the reference cannot be bound, so the case's row is always
        // the last one.
        auto* p = list.new_fit_parameter(r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
        if (*c.name) {
            EXPECT_EQ(list.cell_name(list.item_count(), 2), c.name);
        }
        const auto back = list.reference_of(*p);
        EXPECT_EQ(back.kind, r.kind);
        if (c.binds) {
            EXPECT_EQ(back, r);
        } else {
            // An unbound item keeps its kind but loses its object index, and its value cell turns
            // grey.
            EXPECT_EQ(back.object_index, -1);
            EXPECT_EQ(list.cell_color(list.item_count(), 1), 0xC0C0C0u);
        }
    }
    // parameter() counts from 0 while the grid rows count from 1, so these are the second, third
    // and fifth cases above.
    EXPECT_EQ(list.parameter(1)->term, model().suscept_controller->items[0].get());
    EXPECT_EQ(list.parameter(2)->layer, stacks.get_layer(1));
    EXPECT_EQ(list.parameter(4)->digits, 4); // the master's decimals
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(fit_list, AMasterDropShowsItsNameAndDecimals)
{
    // Index 1 is the master "D". The drop data carries a pointer to this local, which must live
    // until gridDrop has returned.
    application::master_drag drag{&masters, 1};
    platform::drop_info info;
    info.data = platform::drag_data::of_object(&drag, application::master_drag_type);
    list.gridDrop(info);
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.parameter(0)->kind, k::master);
    EXPECT_EQ(list.cell_name(1, 2), "D");
    EXPECT_EQ(list.parameter(0)->digits, 4);
}

TEST_F(fit_list, ValueCellsShowTheFactorAndTypedNumbersAreDividedByIt)
{
    auto* p = list.new_fit_parameter(k::master, 0, -1, -1, -1);
    p->factor = 1000;
    p->digits = 2;
    p->value = 0.002f;
    // Shown is value * factor, 0.002 * 1000, with two decimals and padded to ten characters. The 3
    // typed below is divided by 1000 again before it is stored.
    EXPECT_EQ(list.cell_name(1, 1), "      2.00");
    list.gridSetEditText(1, 1, "3");
    EXPECT_FLOAT_EQ(p->value, 0.003f);
    EXPECT_FLOAT_EQ(masters.master(0)->value, 0.003f); // sent
    // The typed number counts as one change; creating the item and setting its fields directly
    // count as none.
    EXPECT_EQ(list.changed, 1);
}

TEST_F(fit_list, TheRecordsKeepReferencesAndLeaveUnknownOnesUnbound)
{
    // An own name replaces the one built from the source and has to survive the stream.
    list.new_fit_parameter(k::term, 1, 0, -1, 3)->name = "damping";
    list.new_fit_parameter(k::layer, 1, -1, -1, 1);
    auto* f = list.new_fit_parameter(k::master, 0, -1, -1, -1);
    f->variation = 1;
    f->formula = "2*D";
    platform::config_stream stream;
    list.store_config(stream);
    stream.seek(0);
    framework::read_version = framework::program_version;
    application::Tfit_parameter_list back;
    // The sources are linked before loading, because the stored indexes can only become bindings
    // if the lists they point into are known.
    back.materials = &df_list;
    back.layer_stacks = &stacks;
    back.spectra = &spectra;
    back.masters = &masters;
    back.load_config(stream);
    ASSERT_EQ(back.item_count(), 3);
    EXPECT_EQ(back.cell_name(1, 2), "damping");
    EXPECT_EQ(back.reference_of(*back.parameter(0)), (fit_parameter_reference{k::term, 1, 0, -1, 3}));
    EXPECT_EQ(back.reference_of(*back.parameter(1)), (fit_parameter_reference{k::layer, 1, -1, -1, 1}));
    // With variation 1 the third column shows the formula text itself.
    EXPECT_EQ(back.cell_name(3, 3), "2*D");

    // The same stream read into a configuration without masters: the master item stays unbound.
    stream.seek(0);
    application::Tfit_parameter_list bare;
    bare.materials = &df_list;
    bare.layer_stacks = &stacks;
    bare.load_config(stream);
    ASSERT_EQ(bare.item_count(), 3);
    EXPECT_EQ(bare.cell_name(3, 2), "-");
    // An item that finds no source must still read its whole record, or whatever follows in a
    // stream would be read from the wrong place.
    EXPECT_TRUE(stream.at_end());
    back.clear();
    bare.clear();
}

TEST_F(fit_list, AStoredFactorTooSmallToShowReadsAsOne)
{
    for (const float stored : {0.0f, 1e-9f, -1e-8f, std::nanf(""), 2.5f}) {
        framework::fit_parameter p;
        p.factor = stored;
        platform::config_stream s;
        p.store(s);
        s.seek(0);
        framework::read_version = framework::program_version;
        framework::fit_parameter back;
        back.load(s);
        // Typed values are divided by the factor, so a zero, near-zero or NaN factor would make
        // them useless. The NaN case expects 1 as well, since NaN == 2.5 is false.
        EXPECT_EQ(back.factor, stored == 2.5f ? 2.5f : 1.0f) << stored;
    }
}

TEST_F(fit_list, F4AndF5StepTheVariationAroundItsModes)
{
    auto* p = list.new_fit_parameter(k::master, 0, -1, -1, -1);
    // Starts at -1, frozen. Each F4 adds one: 0 is the simplex, 1 the formula, shown as its text
    // "A", and 2 to 5 are the grids.
    p->variation = -1;
    p->formula = "A";
    list.grid->set_row(1);
    list.grid->set_col(3);
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        platform::key_code key = platform::vk::f4;
        list.grid->on_key_down(key, {});
        shown.push_back(list.cell_name(1, 3));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Downhill simplex", "A", "Grid (10 points)", "Grid (20 points)",
                                               "Grid (50 points)", "Grid (100 points)"}));
    // The seventh press goes past the last mode, 5, and wraps to frozen; F5 then wraps back from
    // frozen to the last grid.
    platform::key_code key = platform::vk::f4;
    list.grid->on_key_down(key, {});
    EXPECT_EQ(list.cell_name(1, 3), "Frozen");
    key = platform::vk::f5;
    list.grid->on_key_down(key, {});
    EXPECT_EQ(list.cell_name(1, 3), "Grid (100 points)");
    list.grid->set_col(2); // another column: nothing
    list.grid->on_key_down(key, {});
    EXPECT_EQ(list.cell_name(1, 3), "Grid (100 points)");
}

TEST_F(fit_list, AFormulaParameterFollowsTheMastersAtEveryRecalculation)
{
    masters.master(1)->value = 1.5f; // D
    auto* p = list.new_fit_parameter(k::material, 2, -1, -1, 1);
    p->variation = 1;
    p->formula = "2*D";
    // prepare_formulas comes before compute_slaves, and the pair runs again after the master has
    // changed: D = 1.5 gives 3, D = 2 gives 4.
    list.prepare_formulas();
    list.compute_slaves();
    EXPECT_FLOAT_EQ(p->value, 3.0f);
    // The result also reaches the bound material. The cast relies on build_configuration having
    // put "Plain" at index 2.
    EXPECT_FLOAT_EQ(static_cast<zento_test::fraction_material&>(*df_list.items[2]).p, 3.0f);
    masters.master(1)->value = 2.0f;
    list.prepare_formulas();
    list.compute_slaves();
    EXPECT_FLOAT_EQ(p->value, 4.0f);
}

TEST_F(fit_list, TheSimplexTakesMastersFirstAndLeavesFrozenAndFormulasOut)
{
    const std::int32_t variations[] = {0, -1, 0, 1, 3, 0};
    const std::int32_t kinds[] = {k::material, k::master, k::layer, k::master, k::master, k::none};
    for (int i = 0; i < 6; ++i)
        list.new_fit_parameter(kinds[i], kinds[i] == k::layer ? 1 : kinds[i] == k::material ? 2 : 0, -1, -1, 1)
            ->variation = variations[i];
    // Positions count from 1. Master 5, with a grid variation, goes first; masters 2 (frozen) and
    // 4 (formula) drop out; then 1, 3 and the sourceless item 6 follow in list order.
    EXPECT_EQ(list.simplex_positions(), (std::vector<std::int32_t>{5, 1, 3, 6}));
}

TEST_F(fit_list, GuiCommandsAreRefusedWhileAFitRuns)
{
    // Added before the fit is switched on. With variation 2 an F4 that got through would show up
    // as 3.
    list.new_fit_parameter(k::master, 0, -1, -1, -1)->variation = 2;
    list.grid->set_row(1);
    list.grid->set_col(3);
    // The list learns of the fit through the main window's fitting(), which returns this flag.
    fit_main.running = true;
    const float value = list.parameter(0)->value;
    list.gridSetEditText(1, 1, "9");
    list.NewClick();
    list.DeleteClick();
    list.DeleteAllClick();
    platform::key_code key = platform::vk::f4;
    list.grid->on_key_down(key, {});
    list.fit_the_grid(10);
    list.Update1Click();
    application::master_drag drag{&masters, 1};
    platform::drop_info info;
    info.data = platform::drag_data::of_object(&drag, application::master_drag_type);
    list.gridDrop(info);
    ASSERT_EQ(list.item_count(), 1);
    EXPECT_EQ(list.parameter(0)->value, value);
    EXPECT_EQ(list.parameter(0)->variation, 2);
    EXPECT_EQ(fit_main.data_updates, 0);
    // One refusal for each of the eight commands above; the "New" command is refused before any
    // dialog is needed.
    EXPECT_EQ(message_texts(), std::vector<std::string>(8, "Not possible while a fit is running!"));
}

TEST_F(fit_list, DeletionsTakeNoQuestionAndDeleteAllOnAnEmptyListDoesNothing)
{
    list.DeleteAllClick();
    EXPECT_EQ(list.changed, 0);
    list.new_fit_parameter(k::master, 0, -1, -1, -1);
    list.new_fit_parameter(k::master, 1, -1, -1, -1);
    list.grid->set_row(1);
    list.DeleteClick();
    EXPECT_EQ(names(), std::vector<std::string>{"D"});
    list.DeleteAllClick();
    EXPECT_EQ(list.item_count(), 0);
    // The emptied grid keeps at least one row below its title row.
    EXPECT_GE(list.grid->row_count(), 2);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(fit_list, AParameterInUseRefusesTheDeletionOfItsSource)
{
    list.new_fit_parameter(k::material, 2, -1, -1, 1);
    EXPECT_FALSE(list.delete_ok(df_list.items[2].get()));
    EXPECT_TRUE(list.delete_ok(df_list.items[1].get()));
    // Asking about the unused material 1 adds no message.
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object cannot be deleted - it is used by a fit parameter!"});
}

TEST_F(fit_list, TheSelectionDialogAppendsOrBindsTheLastSelectedLine)
{
    // The script runs later, when the dialog opens, so it holds its own copy of the wanted lines;
    // a reference would outlive the argument.
    const auto select = [this](std::vector<std::string> wanted) {
        host().script_modal([wanted](platform::form& f) {
            auto& s = static_cast<framework::Tfit_parameter_selector&>(f);
            const auto& lines = s.the_list->items();
            for (std::size_t i = 0; i < lines.size(); ++i)
                for (const auto& w : wanted)
                    if (lines[i] == w) s.the_list->set_selected(int(i), true);
            return platform::mr::ok;
        });
    };
    // "Layers" is a heading, so three selected lines give two items.
    select({">        Osc: position", "   D", "Layers"});
    list.NewClick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Model:Osc: position", "D"}));

    framework::fit_parameter single;
    select({">        Osc: strength", "   A"});
    framework::Tfit_parameter_selector selector;
    selector.range_flag = 1;
    // With a target parameter nothing is appended. Two lines are selected and the later one, "A",
    // is bound to the target, so the list still has two items.
    list.process_fp_selector_dialog(selector, &single);
    EXPECT_TRUE(selector.min_editor->visible());
    EXPECT_EQ(selector.bottom_panel->height(), 82);
    EXPECT_EQ(single.kind, k::master);
    EXPECT_EQ(single.get_name(), "A");
    EXPECT_EQ(list.item_count(), 2);

    host().script_cancel();
    list.NewClick();
    EXPECT_EQ(list.item_count(), 2);
}

TEST_F(fit_list, DoAllGridFitsScansEachGridItemFromTheStateTheLastLeft)
{
    // Records position and number of points instead of scanning, so the order of the calls can be
    // compared.
    struct recording_main : application::grid_scan_host
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> scans;
        void grid_test(float, float, std::int32_t position, std::int32_t points) override
        {
            scans.emplace_back(position, points);
        }
    } host_main;
    list.main = &host_main;
    for (const std::int32_t v : {2, 0, 5, 1, 4})
        list.new_fit_parameter(k::master, 0, -1, -1, -1)->variation = v;
    list.do_all_grid_fits();
    // Variations 2, 5 and 4 mean 10, 100 and 50 points; the simplex item 2 and the formula item 4
    // are passed over.
    EXPECT_EQ(host_main.scans, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 10}, {3, 100}, {5, 50}}));
    // One recalculation and one plot after each scan, so the next scan begins from the updated
    // model.
    EXPECT_EQ(fit_main.data_updates, 3);
    EXPECT_EQ(fit_main.plot_updates, 3);
}

} // namespace

namespace {

/// Sliders that are plain forms with a fixed range.
class sliders_double : public application::fit_parameter_sliders
{
  public:
    int updates = 0;
    void create_slider(framework::fit_parameter& p, application::Tfit_parameter_list&) override
    {
        if (!p.slider) p.slider = std::make_unique<platform::form>();
    }
    // Counts just the parameters that have a slider, so the number tells how many were refreshed.
    void update_slider(framework::fit_parameter& p) override { updates += p.slider ? 1 : 0; }
    bool slider_range(const framework::fit_parameter& p, float& low, float& high) override
    {
        // Without a slider no range is given, and the parameter's limits have to stay as they are.
        if (!p.slider) return false;
        low = 0.25f;
        high = 0.75f;
        return true;
    }
};

TEST_F(fit_list, SlidersOpenForAllButFormulaParametersAndGiveTheirLimits)
{
    sliders_double sliders;
    list.sliders = &sliders;
    list.new_fit_parameter(k::master, 0, -1, -1, -1);
    list.new_fit_parameter(k::master, 1, -1, -1, -1)->variation = 1;
    // Row 2 is the formula parameter; its value is computed, so the command opens nothing.
    list.grid->set_row(2);
    list.Slider1Click();
    EXPECT_FALSE(list.parameter(1)->slider);
    list.grid->set_row(1);
    list.Slider1Click();
    ASSERT_TRUE(list.parameter(0)->slider);
    EXPECT_TRUE(list.parameter(0)->slider->visible());
    list.update_list();
    EXPECT_EQ(sliders.updates, 1);
    list.LimitsFromSliders1Click();
    EXPECT_EQ(list.parameter(0)->low_limit, 0.25f);
    EXPECT_EQ(list.parameter(0)->high_limit, 0.75f);
    // The formula parameter has no slider, so its limit keeps the initial 0.
    EXPECT_EQ(list.parameter(1)->high_limit, 0.0f);
    list.clear(); // the slider goes with its parameter
}

} // namespace
