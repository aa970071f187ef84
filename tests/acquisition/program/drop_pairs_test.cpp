// The drops that bind or create something in the program's main window, one case per pair of dragged
// row and target: each drop creates or binds what its target makes of that row.
#include <gtest/gtest.h>

#include <functional>

#include "acquisition/list/spectrometer_list.h"
#include "acquisition/program/program_fixture.h"
#include "acquisition/spectrometers/generic_spectrometer.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "layers/rows/simple_layer.h"
#include "layers/spectra/recording_drag.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_drag.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/stack_drags.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/drag/database_entry_drag.h"
#include "materials/drag/material_drag.h"
#include "materials/drag/term_drag.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "materials/model/susceptibility_controller.h"
#include "materials/terms/simple/dielectric_background.h"
#include "views/objects/layer_stack_view.h"
#include "views/objects/spectrometer_view.h"
#include "views/pages/view_page.h"
#include "views/pages/views_list.h"
#include "views/plot/field_view.h"

namespace zento_test {
namespace {

namespace k = framework::fit_parameter_kinds;

// Simulates drag and drop in a running program and checks what each target made of the dragged
// object. A table pairs a name with a function; the single test body calls that function with a
// fixture whose program has already been started. The fixture's helpers build the model, fit
// parameters, page or window a case needs, the case drops a drag object made on the stack, and
// then it inspects the lists and views. Helpers add to the shared program state, so indices in a
// case depend on the order in which it calls them.
class drop_pair;

struct drop_case
{
    const char* name;
    // Receives the fixture by reference, which is why the class is declared ahead of this struct.
    std::function<void(drop_pair&)> run;
};

void PrintTo(const drop_case& c, std::ostream* os)
{
    *os << c.name;
}

class drop_pair : public program_window_test, public ::testing::WithParamInterface<drop_case>
{
  public:
    // The base set-up has to come first, since the program is started on top of it. Cases can
    // therefore use main at once.
    void SetUp() override
    {
        program_window_test::SetUp();
        start_program();
    }

    /// A model "Glass" with one dielectric background, at material index 1.
    materials::Tdf_model& glass()
    {
        // New models are appended, so the last index is the one just made. A second call would add
        // another "Glass" at a higher index, and the index 1 used by the material drag would no
        // longer fit it.
        main->materials->new_item("Dielectric function model");
        auto& model = dynamic_cast<materials::Tdf_model&>(
            *main->materials->material(main->materials->item_count() - 1));
        model.set_caption("Glass");
        // This term is what the term drags later fetch as term(0).
        model.suscept_controller->append_item(materials::dielectric_background_type_name);
        return model;
    }
    /// Fit parameters on two master parameters.
    void two_fit_parameters()
    {
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window());
        for (std::int32_t i = 0; i < 2; ++i) {
            // Pass 0 makes master "A" and a fit parameter on index 0, pass 1 makes "B" and one on
            // index 1. The master is created first, so the index already exists when the fit
            // parameter refers to it.
            masters.new_master_parameter()->name = i ? "B" : "A";
            fit_list().new_fit_parameter(k::master, i, -1, -1, -1);
        }
    }
    views::Tviews_list& views() { return dynamic_cast<views::Tviews_list&>(*main->views); }
    views::TView_list& page()
    {
        // Creates a page only when there is none; later calls in the same case return the current
        // one, so counts taken before and after a drop refer to the same page.
        if (!views().current_page()) views().create_view_of_spectra();
        return *views().current_page();
    }
    // Relies on new elements being added at the end. The page must hold at least one, as an empty
    // page would give index -1.
    views::generic_view* last_element() { return page().element(page().item_count() - 1); }
    layers::Tlayer_controller& stack() { return *main->layer_stacks->stack(0); }
    // Fixed bounds make the drop point 250, 200 lie inside the window and give the slider
    // calculation a known frame.
    layers::TSpectrum_simulation& spectrum_window()
    {
        auto& s = *main->spectra->spectrum(0);
        s.show();
        s.set_bounds(100, 80, 600, 400);
        return s;
    }
    /// The centre of a grid cell in the grid's coordinates.
    static platform::point centre(const platform::draw_grid& g, int col, int row)
    {
        // Integer halves are enough here: a cell from 10 to 21 has its centre at 15, still inside
        // the cell.
        const platform::rect r = g.cell_rect(col, row);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static materials::window_frame frame(const platform::form& f)
    {
        return {f.left(), f.top(), f.width(), f.height(), f.client_width(), f.client_height()};
    }
    // Takes the zero-based parameter index, whereas the parameter drags carry a row that is one
    // higher. Null means that the parameter has no slider yet.
    platform::form* slider(std::int32_t index) { return fit_list().parameter(index)->slider.get(); }
    /// Drops on the main window's picture, below the toolbar.
    void picture(const platform::drag_data& d) { ASSERT_TRUE(platform::drop(*main, d, 300, 250)); }
    application::TZENTO_98_main& w() { return *main; }
    application::Tfit_parameter_list& fits() { return fit_list(); }
};

TEST_P(drop_pair, creates_or_binds_what_its_target_makes_of_it)
{
    GetParam().run(*this);
    // Runs even when a case stops early, because a fatal assertion inside the lambda returns from
    // the lambda alone. Answers queued for dialogs but never used would fail here.
    EXPECT_EQ(host().pending_answers(), 0u);
}

const drop_case cases[] = {
    {"database_entry_on_a_layer_row",
     [](drop_pair& p) {
         materials::Tdf_model& model = p.glass();
         layers::Tlayer_controller& s = p.stack();
         s.show();
         auto* layer = dynamic_cast<layers::simple_layer*>(s.items.front().get());
         ASSERT_NE(layer, nullptr);
         // Makes the final check meaningful: had the layer used this model from the start, the
         // test would pass without any drop taking effect.
         ASSERT_NE(layer->df, &model);
         // The entry carries just a name, equal to the caption given by glass(), and the layer
         // must end up with that very model object.
         materials::database_entry_drag entry{"Glass"};
         // Column 1, row 1 of the grid belongs to the first layer, items.front(), so rows are one
         // higher than item indices.
         const platform::point at = p.centre(*s.grid, 1, 1);
         platform::drop_on(*s.grid,
                           platform::drag_data::of_object(&entry, materials::database_entry_drag_type), at.x,
                           at.y);
         EXPECT_EQ(layer->df, &model);
     }},
    {"material_on_the_picture",
     [](drop_pair& p) {
         materials::Tdf_model& model = p.glass();
         // Calling page() here also creates the page if needed, so the elements it starts with are
         // already in the count and the drop must add exactly one.
         const int before = p.page().item_count();
         materials::material_drag m{p.w().materials.get(), &model, 1};
         p.picture(platform::drag_data::of_object(&m, materials::material_drag_type));
         ASSERT_EQ(p.page().item_count(), before + 1);
         auto* view = dynamic_cast<views::field_view*>(p.last_element());
         ASSERT_NE(view, nullptr);
         EXPECT_EQ(view->source, &model);
     }},
    {"spectrum_on_the_picture",
     [](drop_pair& p) {
         const int before = p.page().item_count();
         layers::spectrum_drag s{p.w().spectra.get(), p.w().spectra->spectrum(0), 0};
         p.picture(platform::drag_data::of_object(&s, layers::spectrum_drag_type));
         ASSERT_EQ(p.page().item_count(), before + 1);
         auto* view = dynamic_cast<views::field_view*>(p.last_element());
         ASSERT_NE(view, nullptr);
         EXPECT_EQ(view->source, p.w().spectra->spectrum(0));
     }},
    {"layer_stack_on_the_picture",
     [](drop_pair& p) {
         const int before = p.page().item_count();
         // The drag holds pointers to the list and the stack, and the new view must point to the
         // same stack object.
         layers::stack_drag s{p.w().layer_stacks.get(), &p.stack()};
         p.picture(platform::drag_data::of_object(&s, layers::stack_drag_type));
         ASSERT_EQ(p.page().item_count(), before + 1);
         auto* view = dynamic_cast<views::layer_stack_view*>(p.last_element());
         ASSERT_NE(view, nullptr);
         EXPECT_EQ(view->stack, &p.stack());
     }},
    {"term_parameter_on_a_spectrum_window",
     [](drop_pair& p) {
         materials::Tdf_model& model = p.glass();
         layers::TSpectrum_simulation& target = p.spectrum_window();
         // The last value is the parameter number, which the new fit parameter is expected to take
         // over as 1.
         materials::term_drag d{model.suscept_controller.get(), &model, model.suscept_controller->term(0), 0,
                                1};
         ASSERT_TRUE(
             platform::drop(target, platform::drag_data::of_object(&d, materials::term_drag_type), 250, 200));
         ASSERT_EQ(p.fits().item_count(), 1);
         const auto& fp = *p.fits().parameter(0);
         EXPECT_EQ(fp.kind, k::term);
         EXPECT_EQ(fp.parameter_number, 1);
         // The new parameter has index 0 and is selected as row 1.
         EXPECT_EQ(p.fits().selected_row(), 1);
         platform::form* s = p.slider(0);
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->visible());
         // The expected place is computed from the target's frame and the same drop point, so the
         // test does not fix any pixel offsets of its own.
         const platform::point at = materials::slider_place_on_spectrum(p.frame(target), 250, 200);
         EXPECT_EQ(s->left(), at.x);
         EXPECT_EQ(s->top(), at.y);
     }},
    {"fit_parameter_row_on_a_spectrum_window",
     [](drop_pair& p) {
         p.two_fit_parameters();
         layers::TSpectrum_simulation& target = p.spectrum_window();
         // Row 2 means parameter index 1, so slider 1 must appear while slider 0 stays null.
         application::fit_parameter_drag d{&p.fits(), 2};
         ASSERT_TRUE(platform::drop(
             target, platform::drag_data::of_object(&d, application::fit_parameter_drag_type), 250, 200));
         EXPECT_EQ(p.slider(0), nullptr);
         platform::form* s = p.slider(1);
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->visible());
         const platform::point at = materials::slider_place_on_spectrum(p.frame(target), 250, 200);
         EXPECT_EQ(s->left(), at.x);
         EXPECT_EQ(s->top(), at.y);
         // A row that already exists gets a slider; no third parameter may be created.
         EXPECT_EQ(p.fits().item_count(), 2);
     }},
    {"fit_parameter_row_on_a_slider_window",
     [](drop_pair& p) {
         p.two_fit_parameters();
         ASSERT_TRUE(p.fits().create_slider(0, true));
         platform::form& target = *p.slider(0);
         // Moves the slider to a known corner but keeps its size, so the expected neighbour
         // position follows from 50, 60 and that size.
         target.set_bounds(50, 60, target.width(), target.height());
         application::fit_parameter_drag d{&p.fits(), 2};
         // Two pixels from the right edge of the client area. Dropping there puts the new slider
         // to the right: with a width of 200 it would start at 250, with the top still at 60.
         const int x = target.client_width() - 2;
         ASSERT_TRUE(platform::drop(
             target, platform::drag_data::of_object(&d, application::fit_parameter_drag_type), x, 5));
         platform::form* s = p.slider(1);
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->left(), 50 + target.width());
         EXPECT_EQ(s->top(), 60);
     }},
    {"term_parameter_on_a_slider_window",
     [](drop_pair& p) {
         p.two_fit_parameters();
         materials::Tdf_model& model = p.glass();
         ASSERT_TRUE(p.fits().create_slider(0, true));
         platform::form& target = *p.slider(0);
         target.set_bounds(50, 60, target.width(), target.height());
         materials::term_drag d{model.suscept_controller.get(), &model, model.suscept_controller->term(0), 0,
                                1};
         // The drop is near the left edge this time, and the new slider goes underneath: same left
         // of 50, top at 60 plus the target's height.
         ASSERT_TRUE(
             platform::drop(target, platform::drag_data::of_object(&d, materials::term_drag_type), 2, 5));
         // Two parameters existed before, so the dropped term becomes the third, at index 2.
         ASSERT_EQ(p.fits().item_count(), 3);
         EXPECT_EQ(p.fits().parameter(2)->kind, k::term);
         platform::form* s = p.slider(2);
         ASSERT_NE(s, nullptr);
         EXPECT_TRUE(s->visible());
         EXPECT_EQ(s->left(), 50);
         EXPECT_EQ(s->top(), 60 + target.height());
     }},
    {"recording_on_a_spectrometer_view_row",
     [](drop_pair& p) {
         auto& list = dynamic_cast<acquisition::Tspectrometer_list&>(p.w().spectrometers->window());
         list.new_item("Dummy spectrometer");
         list.new_item("Dummy spectrometer");
         // Binding to the second of two spectrometers shows that the drop follows the dragged
         // object and does not simply take the first.
         acquisition::generic_spectrometer& second = *list.spectrometer(1);
         views::TView_list& page = p.page();
         page.new_item("Spectrometer view");
         // Read after the new view was added, so the count is both the number of the last grid row
         // and one more than its element index.
         const int row = page.item_count();
         auto* view = dynamic_cast<views::spectrometer_view*>(page.element(row - 1));
         ASSERT_NE(view, nullptr);
         page.show();
         layers::recording_drag d{&second, 1};
         const platform::point at = p.centre(*page.grid, 1, row);
         platform::drop_on(*page.grid, platform::drag_data::of_object(&d, layers::recording_drag_type), at.x,
                           at.y);
         // The view keeps a pointer to the base type, so the spectrometer's address is converted
         // to that type before comparing.
         EXPECT_EQ(view->spectrometer, static_cast<views::view_spectrometer*>(&second));
         // The binding outlives a re-binding of the page's pointers: the list answers for the view.
         views::view_spectrometer* bound = view->spectrometer;
         // Index 1 names the second spectrometer, so looking the pointer up again must give the
         // same object as the drop did.
         view->spectrometer_index = 1;
         view->update_pointers();
         EXPECT_EQ(view->spectrometer, bound);
     }},
};

// The case name becomes the test's suffix, so a single pair can be run with a filter.
INSTANTIATE_TEST_SUITE_P(program, drop_pair, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<drop_case>& info) { return info.param.name; });

} // namespace
} // namespace zento_test
