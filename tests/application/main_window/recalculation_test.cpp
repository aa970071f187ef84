// The recalculation and display cycle: the order of update_data and its one message, the rating,
// requests by name, automation commands, the deletion check, the picture and the batch placement.
#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "application/main_window/main_window_fixture.h"
#include "application/main_window/view_scales.h"
#include "layers/distributions/distribution_list.h"
#include "layers/distributions/electric_field_distribution.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/list/df_list.h"

namespace zento_test {
namespace {

using application::TZENTO_98_main;

/// A material whose recalculation fails with a computation error.
class failing_material : public materials::TDielectric_function
{
  public:
    using TDielectric_function::TDielectric_function;
    // The counter goes up before the throw, so a test can tell that the recalculation got as far
    // as this material, and how often.
    void update_data() override
    {
        ++updates;
        throw std::overflow_error("floating-point overflow");
    }
    int updates = 0;
};

// The calls recorded by the fit parameters show that formulas and slaves are handled before the
// materials. The exception must not leave update_data: it ends the run and becomes one message, so
// the spectra, which come later, keep an invalid deviation.
TEST_F(main_window_test, a_failing_material_ends_the_recalculation_with_one_message)
{
    TZENTO_98_main& m = start();
    auto bad = std::make_unique<failing_material>(m.materials.get());
    bad->set_caption("bad");
    // The reference is taken before the unique_ptr moves into the list. The move passes on
    // ownership but does not relocate the object, so it stays valid while the list holds the
    // material.
    failing_material& material = *bad;
    m.materials->items.push_back(std::move(bad));
    m.update_data();
    EXPECT_EQ(material.updates, 1);
    EXPECT_EQ(message_texts(), std::vector<std::string>{application::computation_error_text});
    EXPECT_EQ(parts.fit_parameters->calls, (std::vector<std::string>{"prepare_formulas", "compute_slaves"}));
    // The spectra were not recomputed in that call.
    EXPECT_FALSE(m.spectra->spectrum(0)->deviation_valid);
}

// The rating is the name at the smallest index whose threshold is strictly greater than the
// deviation. For 5e-4 the thresholds 1e-5 and 1e-4 are too small and 1e-3 is the first above it,
// which gives index 2. With no greater threshold the rating is empty.
TEST_F(main_window_test, rating_table)
{
    struct rating_case
    {
        const char* what;
        float deviation;
        std::array<float, 5> thresholds;
        std::string expected;
    };
    const std::array<float, 5> standard{1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f};
    const std::vector<rating_case> cases = {
        {"below the first", 5e-6f, standard, "Excellent"},
        {"equal to the first threshold", 1e-5f, standard, "Good"},
        {"between", 5e-4f, standard, "Acceptible"},
        {"last level", 0.05f, standard, "Rejected"},
        {"equal to the last threshold", 0.1f, standard, ""},
        {"above all", 3.0f, standard, ""},
        {"not ascending: the smallest index wins", 0.5e-3f, {1e-4f, 1.0f, 1e-3f, 1e-2f, 0.1f}, "Good"},
    };
    const std::array<std::string, 5> names{"Excellent", "Good", "Acceptible", "Bad", "Rejected"};
    for (const rating_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(application::rating_for(c.deviation, c.thresholds, names), c.expected);
    }
}

TEST_F(main_window_test, the_rating_label_is_empty_while_the_rating_is_off)
{
    TZENTO_98_main& m = start();
    // With infinite thresholds any finite deviation lies below the first one, so the expected text
    // does not depend on the computed deviation.
    const float all = std::numeric_limits<float>::infinity();
    m.rating_thresholds = {all, all, all, all, all};
    m.rating_shown = 0;
    m.update_plot();
    EXPECT_EQ(m.rating_label->caption(), "");
    m.rating_shown = 1;
    m.update_plot();
    EXPECT_EQ(m.rating_label->caption(), "Excellent");
    EXPECT_EQ(m.sample_label->caption(), "No sample ID");
}

// A request is an item's caption followed by its query in parentheses. The stack is called "Glass
// stack" so that two captions begin alike, and only the exact name before the parenthesis may
// answer.
TEST_F(main_window_test, request_table)
{
    TZENTO_98_main& m = start();
    m.materials->new_item("Imported dielectric function");
    auto* material = m.materials->material(static_cast<std::size_t>(m.materials->item_count() - 1));
    material->set_caption("Glass");
    m.layer_stacks->stack(0)->set_caption("Glass stack");
    struct request_case
    {
        const char* request;
        bool answered;
        std::size_t messages;
    };
    const std::vector<request_case> cases = {
        {"Glass(n at 500 nm)", true, 0},
        {"Nothing(n at 500 nm)", false, 0},
        {"Glass n at 500 nm", false, 0},
        // The material knew the name but not the unit: the search ends there, with its messages.
        {"Glass(n at 500 parsec)", false, 2},
    };
    for (const request_case& c : cases) {
        SCOPED_TRACE(c.request);
        host().clear_messages();
        // The start value differs from the expected 1, so an answered request passes only if the
        // call really wrote its result.
        float value = -7.0f;
        EXPECT_EQ(m.function_evaluation(c.request, value), c.answered);
        if (c.answered) {
            EXPECT_FLOAT_EQ(value, 1.0f);
        }
        EXPECT_EQ(message_texts().size(), c.messages);
    }
}

// "Show_spectra" differs from the command only in its capital letter and has no effect, so the
// comparison is case-sensitive. Each show command is paired with its hide command to prove both
// directions.
TEST_F(main_window_test, automation_commands_compare_exactly)
{
    TZENTO_98_main& m = start();
    auto* spectrum = m.spectra->spectrum(0);
    m.execute_command("Show_spectra");
    EXPECT_FALSE(spectrum->visible());
    m.execute_command("show_spectra");
    EXPECT_TRUE(spectrum->visible());
    m.execute_command("hide_spectra");
    EXPECT_FALSE(spectrum->visible());
    m.execute_command("show_fit_parameters");
    EXPECT_TRUE(m.fit_parameters->window().visible());
    m.execute_command("hide_fit_parameters");
    EXPECT_FALSE(m.fit_parameters->window().visible());
}

// One refusal is enough to end the search, so the recorded calls reveal the order: fit parameters
// before views, and the distributions after both.
TEST_F(main_window_test, delete_ok_asks_the_lists_in_order_and_the_distributions_last)
{
    TZENTO_98_main& m = start();
    const framework::list_object* stack = m.layer_stacks->stack(0);
    EXPECT_TRUE(m.delete_ok(m.spectra->spectrum(0)));
    EXPECT_EQ(parts.fit_parameters->calls.back(), "delete_ok");
    EXPECT_EQ(parts.views->calls.back(), "delete_ok");

    parts.fit_parameters->calls.clear();
    parts.views->calls.clear();
    parts.fit_parameters->refused = stack;
    EXPECT_FALSE(m.delete_ok(stack));
    EXPECT_TRUE(parts.views->calls.empty()); // stopped at the first refusal

    parts.fit_parameters->refused = nullptr;
    layers::Tlayer_controller* second = m.layer_stacks->new_layer_stack();
    m.distributions->new_item(layers::field_distribution_type_name);
    // Binding the distribution to the second stack makes it the only one to object. The views are
    // therefore still asked, and the single message comes from the distributions' check.
    m.distributions->distribution(0)->set_stack(second);
    host().clear_messages();
    EXPECT_FALSE(m.delete_ok(second));
    EXPECT_EQ(parts.views->calls, std::vector<std::string>{"delete_ok"});
    EXPECT_EQ(message_texts().size(), 1u);
}

TEST_F(main_window_test, the_picture_is_drawn_only_with_a_page_and_its_scale_leaves_the_panels_out)
{
    TZENTO_98_main& m = start();
    m.set_client_size(1000, 700);
    // The picture takes its size from the resize handler, so the test calls it by hand after
    // changing the client size.
    m.Onresize(); // the resize event
    EXPECT_EQ(m.Image1->client_width(), 1000);
    EXPECT_EQ(m.Image1->client_height(), 700);
    m.update_plot();
    EXPECT_TRUE(m.Image1->picture_data().empty());
    EXPECT_EQ(std::count(parts.views->calls.begin(), parts.views->calls.end(), "draw"), 0);

    // Until now there was no page, so update_plot neither asked the views to draw nor left picture
    // data behind. One page is enough to change that.
    parts.views->pages = 1;
    m.update_plot();
    EXPECT_EQ(std::count(parts.views->calls.begin(), parts.views->calls.end(), "draw"), 1);
    // A scale is the drawable size in pixels times 1e-4: 1000 pixels of width give 0.1. The height
    // is first reduced by the toolbar and the status panel, and a hidden panel gives its height
    // back.
    EXPECT_DOUBLE_EQ(application::view_scale_x, 0.1);
    EXPECT_DOUBLE_EQ(application::view_scale_y, (700 - m.toolbar->height() - m.status_panel->height()) * 1e-4);
    m.status_panel->hide();
    m.update_plot();
    EXPECT_DOUBLE_EQ(application::view_scale_y, (700 - m.toolbar->height()) * 1e-4);
    EXPECT_EQ(m.deviation_string->caption().size(), 10u);
}

// With both options off, update_plot neither moves nor shows the batch window. With either one on,
// the window is attached to that edge of the main window and fills the rest of the screen in that
// direction.
TEST_F(main_window_test, the_batch_window_follows_the_placement_options)
{
    TZENTO_98_main& m = start();
    m.set_bounds(100, 50, 600, 400);
    framework::Treport_window& batch = m.batch_control->window();
    batch.set_bounds(1, 2, 3, 4);
    m.update_plot();
    EXPECT_EQ(batch.left(), 1);
    EXPECT_FALSE(batch.visible());
    m.sync_batch_right = 1;
    m.update_plot();
    // The main window ends at 100 + 600 = 700, where the batch window begins. It keeps the top and
    // height of the main window and takes the remaining 1280 - 700 = 580 pixels of width.
    EXPECT_EQ(batch.left(), 700);
    EXPECT_EQ(batch.top(), 50);
    EXPECT_EQ(batch.width(), 1280 - 700);
    EXPECT_EQ(batch.height(), 400);
    EXPECT_TRUE(batch.visible());
    m.sync_batch_right = 0;
    m.sync_batch_bottom = 1;
    m.update_plot();
    EXPECT_EQ(batch.left(), 100);
    // Below the main window the top is 50 + 400 = 450, which leaves 1024 - 450 = 574 pixels of
    // height. Left and width now follow the main window.
    EXPECT_EQ(batch.top(), 450);
    EXPECT_EQ(batch.width(), 600);
    EXPECT_EQ(batch.height(), 1024 - 450);
}

TEST_F(main_window_test, with_a_fit_running_update_range_and_imports_are_refused_and_the_model_stays)
{
    TZENTO_98_main& m = start();
    layers::TSpectrum_simulation& spectrum = *m.spectra->spectrum(0);
    // Setting the flag is enough to make the commands refuse, so no fit has to run.
    m.fitting_flag = true;
    m.SaveDialog1.file_name = folder.file("model.zn2");
    m.save_configuration();
    m.save_configuration(); // from now on the record's caption names the file
    const std::string before = temp_folder::read(folder.file("model.zn2"));
    // The lambdas capture by reference and run in the loop below, while m and spectrum are still
    // alive. The drop file is written only when its lambda runs.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"Update", [&] { m.Update1Click(); }},
        {"Range", [&] { spectrum.Range1Click(); }},
        {"import", [&] { spectrum.Import1Click(); }},
        {"workbook import", [&] { spectrum.Import2Click(); }},
        {"drop", [&] { spectrum.DragDropProcessDropped({folder.write("drop.xy", "1 2\n3 4\n")}); }},
    };
    for (const auto& [what, run] : commands) {
        SCOPED_TRACE(what);
        host().clear_messages();
        run();
        EXPECT_EQ(message_texts(), std::vector<std::string>{framework::fit_running_refusal});
    }
    // The refusal comes before any work: an update that had begun would have recorded
    // prepare_formulas here.
    EXPECT_TRUE(parts.fit_parameters->calls.empty());
    m.save_configuration();
    // Comparing inside EXPECT_TRUE keeps the contents of both files out of the failure message.
    EXPECT_TRUE(temp_folder::read(folder.file("model.zn2")) == before);
    // With only the flag changed, the same command now runs, which shows that the flag alone
    // caused the refusal.
    m.fitting_flag = false;
    host().clear_messages();
    m.Update1Click();
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(parts.fit_parameters->calls.front(), "prepare_formulas");
}

// clear_except_vacuum deletes materials without asking delete_ok, while the layer holds a plain
// pointer to one of them. The layer must be bound to the vacuum at index 0 again, or its pointer
// would dangle.
TEST_F(main_window_test, materials_deleted_without_the_protocol_leave_no_layer_bound_to_them)
{
    TZENTO_98_main& m = start();
    m.materials->new_item("Imported dielectric function");
    auto* glass = m.materials->material(1);
    layers::Tlayer_controller* stack = m.layer_stacks->stack(0);
    auto* row = dynamic_cast<layers::simple_layer*>(stack->items.at(0).get());
    ASSERT_NE(row, nullptr);
    row->df = glass;
    m.materials->clear_except_vacuum();
    EXPECT_EQ(row->df, m.materials->material(0));
    // Messages still queued are handled now, after the material is gone, so a late use of it would
    // show up within this test.
    host().process_messages();
}

} // namespace
} // namespace zento_test

namespace zento_test {
namespace {

// Rows of the sheet are handed out from row 2 on, only to spectra that import. Spectrum 0 reads
// row 2, spectrum 1 has import_option 0 and uses up no row, so spectrum 2 reads row 3 and not row
// 4.
TEST_F(main_window_test, smoothing_follows_the_batch_input_options_row_by_row)
{
    TZENTO_98_main& m = start();
    m.spectra->new_item(layers::spectrum_simulation_type);
    m.spectra->spectrum(1)->import_option = 0; // takes no row
    m.spectra->new_item(layers::spectrum_simulation_type);
    framework::Treport_window& book = m.batch_control->window();
    // A triple takes three neighbouring columns for minimum, maximum and repeat count, so triples
    // that start at columns 6 and 9 follow each other without a gap.
    const auto triple = [&](int row, int col, double a, double b, double c) {
        book.write_cell_number("Input options", row, col, a);
        book.write_cell_number("Input options", row, col + 1, b);
        book.write_cell_number("Input options", row, col + 2, c);
    };
    triple(2, 6, 600, 4000, 2.6);
    triple(2, 9, 700, 3000, 1);
    triple(3, 6, 800, 2000, 4.4);
    m.smooth_data_like_batch_control();
    const layers::TSpectrum_simulation& first = *m.spectra->spectrum(0);
    EXPECT_FLOAT_EQ(first.smooth_min, 700); // the last triple of its row
    EXPECT_FLOAT_EQ(first.smooth_max, 3000);
    EXPECT_EQ(first.smooth_repeat, 1);
    const layers::TSpectrum_simulation& skipped = *m.spectra->spectrum(1);
    EXPECT_FLOAT_EQ(skipped.smooth_min, 500);
    const layers::TSpectrum_simulation& third = *m.spectra->spectrum(2);
    EXPECT_FLOAT_EQ(third.smooth_min, 800);
    // The repeat count is a whole number: the 4.4 in the cell becomes 4.
    EXPECT_EQ(third.smooth_repeat, 4);
}

} // namespace
} // namespace zento_test

namespace zento_test {
namespace {

TEST_F(main_window_test, with_no_spectrum_to_compare_the_rating_stays_empty)
{
    struct rating_case
    {
        const char* what;
        bool with_spectrum;
        bool shown;
        std::string expected;
    };
    const rating_case cases[] = {
        {"a spectrum, the rating on", true, true, "Excellent"},
        {"a spectrum, the rating off", true, false, ""},
        {"no spectrum: a deviation of 0 rates nothing", false, true, ""},
    };
    TZENTO_98_main& m = start();
    const float all = std::numeric_limits<float>::infinity();
    m.rating_thresholds = {all, all, all, all, all};
    for (const rating_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spectra are not created again, so a case without a spectrum has to come last. The
        // assertion below stops the test if the order is broken.
        if (!c.with_spectrum) m.spectra->clear();
        ASSERT_EQ(m.spectra->item_count() > 0, c.with_spectrum);
        m.rating_shown = c.shown ? 1 : 0;
        m.update_plot();
        EXPECT_EQ(m.rating_label->caption(), c.expected);
        EXPECT_EQ(m.rating_text, c.expected);
    }
}

// Whoever refuses a deletion may give the reason. The general text appears only when nobody did,
// so each refused case ends with exactly one message, even when two layers use the material.
TEST_F(main_window_test, deleting_a_material_in_use_asks_one_question_with_one_box)
{
    struct deletion_case
    {
        const char* what;
        bool vacuum;      ///< the vacuum material instead of a new one
        int layers_using; ///< how many layers use the material (0, 1 or 2)
        bool fit_parameter_refuses;
        std::vector<std::string> messages;
        bool deleted;
    };
    const std::string in_layer = "Error! You tried to delete a dielectric function which is still used by a layer.";
    const deletion_case cases[] = {
        {"unused", false, 0, false, {}, true},
        {"used by a layer", false, 1, false, {in_layer}, false},
        {"used by two layers", false, 2, false, {in_layer}, false},
        {"refused without a reason", false, 0, true, {"Object could not be deleted!"}, false},
        {"the vacuum", true, 0, false, {"You tried to delete vacuum - this is not allowed!"}, false},
    };
    TZENTO_98_main& m = start();
    // A cast to a reference throws if the item is not a simple_layer, so no null check is needed.
    layers::simple_layer* rows[] = {
        &dynamic_cast<layers::simple_layer&>(*m.layer_stacks->stack(0)->items.at(0)),
        &dynamic_cast<layers::simple_layer&>(*m.layer_stacks->new_layer_stack()->items.at(0)),
    };
    for (const deletion_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bindings from the previous case are undone first, since a layer still using an older
        // material would blur what this case tests.
        for (auto* row : rows) row->df = m.materials->material(0);
        m.materials->grid->set_row(0);
        m.materials->new_item("Imported dielectric function"); // appended: no row selected
        const int count = m.materials->item_count();
        // Grid rows count from 1 and materials from 0. Row 1 is the vacuum, and row count is the
        // material just appended, at index count - 1. Refused materials stay in the list, so count
        // is read anew for each case.
        const int row = c.vacuum ? 1 : count;
        auto* material = m.materials->material(row - 1);
        for (int k = 0; k < c.layers_using; ++k) rows[k]->df = material;
        parts.fit_parameters->refused = c.fit_parameter_refuses ? material : nullptr;
        host().clear_messages();
        m.materials->grid->set_row(row);
        m.materials->delete_item();
        EXPECT_EQ(message_texts(), c.messages);
        EXPECT_EQ(m.materials->item_count(), c.deleted ? count - 1 : count);
    }
    parts.fit_parameters->refused = nullptr;
}

} // namespace
} // namespace zento_test
