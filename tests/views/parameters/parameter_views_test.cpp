// Parameter views, sliders and bars on a configuration of a model material with one term, a plain
// material, a stack, a spectrum and master parameters: bindings by position, values written through
// the objects' fit-parameter operations, records by version, clicks on bars and their drawing.
#include <gtest/gtest.h>

#include "application/fitting/fitting_fixture.h"
#include "framework/fitting/fit_parameter_selector.h"
#include "framework/objects/stream_version.h"
#include "layers/rows/generic_layer.h"
#include "materials/core/susceptibility.h"
#include "platform/recording_canvas.h"
#include "views/parameters/model_access.h"
#include "views/parameters/parameter_slider.h"
#include "views/view_fixture.h"

namespace {

namespace pk = views::parameter_source_kinds;

/// The main window of the views with the fixture's lists.
class models_host : public views_test::test_host, public views::model_access
{
  public:
    // The pointers borrow the fixture's lists and stay null until SetUp fills them in. fit_list
    // must be set before a test opens the selection dialog, because the dialog call below goes
    // straight through it.
    materials::Tdf_list* df = nullptr;
    layers::Tlayer_stack_list* stacks = nullptr;
    layers::Tspectra_list* spectra_ = nullptr;
    application::Tmaster_parameters* masters = nullptr;
    application::Tfit_parameter_list* fit_list = nullptr;

    materials::Tdf_list* material_list() override { return df; }
    layers::Tlayer_stack_list* layer_stack_list() override { return stacks; }
    layers::Tspectra_list* spectra_list() override { return spectra_; }
    application::Tmaster_parameters* master_list() override { return masters; }
    // The parameter comes in by reference and goes on by address, so the fitting list works on the
    // caller's own object and the choice gets back to the view.
    void process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                    framework::fit_parameter& parameter) override
    {
        fit_list->process_fp_selector_dialog(selector, &parameter);
    }
};

// Each test gets its own configuration and hosts, so one test can swap materials or set
// fit_running without touching the next.
class parameter_views : public zento_test::fitting_test
{
  protected:
    void SetUp() override
    {
        fitting_test::SetUp();
        build_configuration();
        // The configuration already holds two masters, so "E" lands at index 2 and index 3 is the
        // first one past the list. The binding table below relies on both numbers.
        masters.new_master_parameter()->name = "E";
        // The host is given addresses, not copies: what a test later changes or moves in a list is
        // what the views find.
        models.df = &df_list;
        models.stacks = &stacks;
        models.spectra_ = &spectra;
        models.masters = &masters;
        models.fit_list = &list;
    }
    // The view has its owner but no parameter yet; a test still has to call an assign method or
    // bind_by_selection. The owner comes first because a binding looks up its object through the
    // owner's lists. The caller owns the view and must keep the pointer alive while it uses
    // references into it.
    template <class View = views::parameter_view> std::unique_ptr<View> bound_view()
    {
        auto v = std::make_unique<View>();
        v->owner = &models;
        return v;
    }
    models_host models;
    // A main window without model_access: a view owned by it has no way to the lists and cannot
    // resolve an index.
    views_test::test_host plain_host;
};

TEST_F(parameter_views, bindings_by_position_name_their_source)
{
    // Each row holds one binding call and the position it must leave in the view. -1 marks a part
    // the kind does not use: a plain material has no term, and a master has neither term nor
    // parameter number. Positions past a list are still recorded as given, while bound() tells
    // that no object was found there.
    struct
    {
        const char* what;
        std::function<void(views::parameter_view&)> bind;
        std::int32_t kind, object, term, number;
        bool bound;
        std::string source;
    } cases[] = {
        {"material", [](auto& v) { v.assign_material_parameter(2, 1); }, pk::material, 2, -1, 1, true,
         "Plain noname"},
        {"term of a model", [](auto& v) { v.assign_term_parameter(1, 0, 2); }, pk::material, 1, 0, 2, true,
         "Model Osc Osc: position"},
        {"term of a non-model", [](auto& v) { v.assign_term_parameter(2, 0, 1); }, pk::material, 2, 0, 1,
         true, "Plain noname"},
        {"layer", [](auto& v) { v.assign_layer_parameter(1, 1); }, pk::layer, 1, -1, 1, true,
         "Stack 1 Layer  2 Vacuum: Layer thickness"},
        {"spectrum", [](auto& v) { v.assign_spectrum_parameter(0, 1); }, pk::spectrum, 0, -1, 1, true,
         "Spectrum simulation Angle of incidence"},
        {"master", [](auto& v) { v.assign_master_parameter(2); }, pk::master, 2, -1, -1, true, "E"},
        {"material past the list", [](auto& v) { v.assign_material_parameter(9, 1); }, pk::material, 9, -1, 1,
         false, ""},
        {"master past the list", [](auto& v) { v.assign_master_parameter(3); }, pk::master, 3, -1, -1, false,
         ""},
        {"spectrum past the list", [](auto& v) { v.assign_spectrum_parameter(1, 1); }, pk::spectrum, 1, -1, 1,
         false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each row, so that a pointer or index left by the previous binding cannot
        // make a row pass.
        auto v_made = bound_view();
        auto& v = *v_made;
        c.bind(v);
        EXPECT_EQ(v.source_kind, c.kind);
        EXPECT_EQ(v.object_index, c.object);
        EXPECT_EQ(v.term_index, c.term);
        EXPECT_EQ(v.parameter_number, c.number);
        EXPECT_EQ(v.bound(), c.bound);
        // The source name is compared in unbound rows too, where it must be empty. A bound row
        // added with an empty source would skip the comparison, which leaves room for a row whose
        // name does not matter.
        if (c.source != "" || !c.bound) EXPECT_EQ(v.cell_name(6), c.source);
        EXPECT_EQ(v.index4, -1);
        EXPECT_EQ(v.index5, -1);
    }
    // A layer past the rows of all stacks: the stack list says so.
    auto v_made = bound_view();
    auto& v = *v_made;
    v.assign_layer_parameter(50, 1);
    EXPECT_FALSE(v.bound());
    // The whole list of messages is compared, so this also shows that the three rows past their
    // lists were left unbound without a message.
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Layer not found in layer stacks"}));
    // Without a main window nothing is bound.
    views::parameter_view alone;
    // The index is one that binds with the other owner, so the missing lists alone keep this view
    // unbound.
    alone.owner = &plain_host;
    alone.assign_material_parameter(1, 1);
    EXPECT_FALSE(alone.bound());
}

TEST_F(parameter_views, values_go_through_the_objects_and_mark_the_model_changed)
{
    auto v_made = bound_view();
    auto& v = *v_made;
    v.assign_term_parameter(1, 0, 2);
    // Binding and reading are separate steps: value is the view's own copy, and read_value fetches
    // it from the term, here 2000 for its position.
    v.read_value();
    EXPECT_EQ(v.value, 2000.0f);
    // Both marks are cleared first, as building the configuration may have set them. Writing one
    // term's value must then mark the controller that holds the term and the model around it.
    model().changed = 0;
    model().suscept_controller->changed = 0;
    v.set_value(2500.0f);
    EXPECT_EQ(model().changed, 1);
    EXPECT_EQ(model().suscept_controller->changed, 1);
    // Reading back through the object shows that 2500 reached the term and not just the view's
    // copy.
    v.read_value();
    EXPECT_EQ(v.value, 2500.0f);

    auto m_made = bound_view();
    auto& m = *m_made;
    m.assign_master_parameter(0);
    m.set_value(7.25f);
    EXPECT_EQ(masters.master(0)->value, 7.25f);
    m.read_value();
    // Reading a master also takes over its number of digits, so the view shows as many decimals as
    // the master asks for.
    EXPECT_EQ(m.decimals, masters.master(0)->digits);
    // A bound object refuses its deletion.
    EXPECT_FALSE(m.delete_ok(masters.master(0)));
    // Another master of the same list may go: the refusal depends on the bound object itself, not
    // on its kind or list.
    EXPECT_TRUE(m.delete_ok(masters.master(1)));
    EXPECT_EQ(message_texts().back(), views::used_in_view_text);
}

TEST_F(parameter_views, records_follow_the_version_and_the_objects_positions)
{
    auto v_made = bound_view<views::parameter_slider>();
    auto& v = *v_made;
    v.assign_material_parameter(2, 1);
    v.minimum = -1.5f;
    v.maximum = 3.0f;
    struct
    {
        // The sizes are what the parameter classes add behind the base record: 8 * 4 + 8 = 40
        // bytes at 1.68 and 2.31001, but 7 * 4 + 8 = 36 at 1.0 and 1.67. One four-byte field is
        // therefore absent from the older records, and the pair 1.67 and 1.68 pins down where it
        // starts.
        float version;
        std::size_t bytes_after_base;
    } cases[] = {{2.31001f, 8 * 4 + 8}, {1.0f, 7 * 4 + 8}, {1.67f, 7 * 4 + 8}, {1.68f, 8 * 4 + 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        framework::scoped_write_version w(c.version);
        platform::config_stream base;
        // The qualified call bypasses virtual dispatch and writes the base part alone. It is
        // written under the same version as the full record, so the difference of the two sizes
        // leaves out any change in the base part.
        v.views::generic_view::store_config(base);
        platform::config_stream s;
        v.store_config(s);
        EXPECT_EQ(s.size() - base.size(), c.bytes_after_base);
        // The reader must be told the version the record was written with. Otherwise it would
        // expect the four-byte field where there is none, or leave it unread, and at_end would
        // fail.
        framework::read_version = c.version;
        views::parameter_slider back;
        s.seek(0);
        back.load_config(s);
        EXPECT_TRUE(s.at_end());
        EXPECT_EQ(back.source_kind, pk::material);
        EXPECT_EQ(back.object_index, 2);
        EXPECT_EQ(back.maximum, 3.0f);
        back.owner = &models;
        // A record holds positions, not pointers. After loading, the owner has to be set first and
        // update_pointers then finds the material at index 2 again.
        back.update_pointers();
        EXPECT_EQ(back.material, v.material);
    }
    // read_version is set by hand in the loop and outlives it, so it is put back for whatever
    // reads next.
    framework::read_version = framework::program_version;
    // The material moves to another position: the next save writes it.
    std::swap(df_list.items[1], df_list.items[2]);
    // The view still points at the same material, now at index 1. Saving looks the position up
    // from the pointer; writing the old index 2 would bind the loaded view to the other material.
    platform::config_stream s;
    v.store_config(s);
    EXPECT_EQ(v.object_index, 1);
    // With another owner the indices stay and the owner message shows.
    v.owner = &plain_host;
    // The indices can't be brought up to date without the lists, so the save goes through and
    // tells the user.
    v.store_config(s);
    EXPECT_EQ(message_texts().back(), views::parameter_view_owner_text);
}

TEST_F(parameter_views, bar_clicks_write_the_value_under_the_pointer)
{
    const views::view_scales scales = views::view_scales::of_picture(1000, 1000);
    auto bar_made = bound_view<views::parameter_horiz_bar>();
    auto& bar = *bar_made;
    bar.assign_master_parameter(0);
    bar.minimum = 10;
    bar.maximum = 20;
    // The element spans x from 10 to 410 and its track from 50 to 370, 320 pixels. A click at 210
    // gives 10 + (210 - 50) / 320 * 10 = 15. Clicks at 30 and 380 fall beside the track and take
    // the nearer end, just as 50 and 370 do.
    struct
    {
        int x;
        float value;
    } clicks[] = {{30, 10.0f}, {210, 15.0f}, {380, 20.0f}, {50, 10.0f}, {370, 20.0f}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.x);
        // A value outside the range first, so that a click that writes nothing is noticed even
        // when two rows expect the same result.
        masters.master(0)->value = -99;
        bar.object_click(c.x, 150, scales);
        EXPECT_FLOAT_EQ(masters.master(0)->value, c.value);
    }
    auto vertical_made = bound_view<views::parameter_vert_bar>();
    auto& vertical = *vertical_made;
    vertical.assign_master_parameter(1);
    // In pixels the bar runs from 100 to 600. Values grow upwards: at y = 400 the click lies 200
    // of 400 pixels above the lower end, which gives 8 * 0.5 = 4.
    vertical.top = 1000;
    vertical.height = 5000;
    vertical.minimum = 0;
    vertical.maximum = 8;
    vertical.object_click(200, 150, scales); // the upper fifth: above the track
    EXPECT_FLOAT_EQ(masters.master(1)->value, 8.0f);
    vertical.object_click(200, 400, scales); // halfway up the track (200 to 600)
    EXPECT_FLOAT_EQ(masters.master(1)->value, 4.0f);

    // The guards: an empty range, a track without width, a fit running, nothing bound.
    struct
    {
        // Each preparation takes away one condition a click needs. Three change the slider alone;
        // the one for a running fit changes the shared host.
        const char* what;
        std::function<void(views::parameter_slider&)> prepare;
    } guards[] = {
        {"empty range", [](auto& s) { s.maximum = s.minimum; }},
        {"no width", [](auto& s) { s.width = 0; }},
        {"fit running", [&](auto&) { models.fit_running = true; }},
        {"unbound", [](auto& s) { s.master = nullptr; }},
    };
    for (const auto& g : guards) {
        SCOPED_TRACE(g.what);
        auto s_made = bound_view<views::parameter_slider>();
        auto& s = *s_made;
        s.assign_master_parameter(0);
        // This has to follow the binding, because the unbound row clears the master pointer that
        // assign_master_parameter has just set.
        g.prepare(s);
        masters.master(0)->value = 3;
        s.object_click(210, 150, scales);
        EXPECT_EQ(masters.master(0)->value, 3.0f);
        // Reset for the next row, which would otherwise be held back by the running fit and not by
        // its own guard.
        models.fit_running = false;
    }
}

TEST_F(parameter_views, bars_and_sliders_draw_track_and_knob)
{
    const views::view_scales scales = views::view_scales::of_picture(1000, 1000);
    auto bar_made = bound_view<views::parameter_horiz_bar>();
    auto& bar = *bar_made;
    bar.assign_master_parameter(0);
    // Colours are stored as 0x00BBGGRR, so this value is red and appears as #ff0000 in the
    // recorded calls. It colours the filled part, while the track keeps its grey.
    bar.text_color = 0x0000FF;
    bar.maximum = 4;
    // With a range from 0 to 4 the value 1 fills a quarter of the 320 pixels, up to 50 + 80 = 130.
    // A value below the range leaves out the second rectangle, and one above it stops at the
    // track's end.
    struct
    {
        float value;
        std::vector<std::string> fills;
    } cases[] = {
        {-1, {"fill_rect 50 70 370 110 #c0c0c0"}},
        {1, {"fill_rect 50 70 370 110 #c0c0c0", "fill_rect 50 70 130 110 #ff0000"}},
        {5, {"fill_rect 50 70 370 110 #c0c0c0", "fill_rect 50 70 370 110 #ff0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        masters.master(0)->value = c.value;
        platform::recording_canvas canvas;
        bar.draw(canvas, scales);
        EXPECT_EQ(canvas.calls("fill_rect"), c.fills);
        // The texts do not depend on the fill: there are four of them even where the value lies
        // outside the range.
        EXPECT_EQ(canvas.texts().size(), 4u);
    }
    // An empty range draws the empty track.
    bar.maximum = bar.minimum;
    platform::recording_canvas empty;
    bar.draw(empty, scales);
    EXPECT_EQ(empty.calls("fill_rect"), (std::vector<std::string>{"fill_rect 50 70 370 110 #c0c0c0"}));

    // With both pictures: the background over the element, the knob around its place on the track.
    auto slider_made = bound_view<views::parameter_slider>();
    auto& slider = *slider_made;
    slider.assign_master_parameter(0);
    slider.maximum = 4;
    // Half of the range, so the knob's centre lies at 50 + 320 * 2 / 4 = 210.
    masters.master(0)->value = 2;
    slider.background_picture = platform::encoded_image{platform::image_format::svg, {'<', 's', '>'}};
    slider.knob_picture = platform::encoded_image{platform::image_format::svg, {'<', 'k', '>'}};
    platform::recording_canvas pictures;
    slider.draw(pictures, scales);
    const std::vector<std::string> images = pictures.calls("image");
    // The checks below index both images, so a wrong count must end the test here. Their order
    // matters as well: a background drawn second would cover the knob.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NE(images[0].find("10 10 410 110"), std::string::npos) << images[0];
    // Knob centre (210, 93), half sizes 100 / 8 and 400 / 28 rounded.
    EXPECT_NE(images[1].find("196 81 224 105"), std::string::npos) << images[1];
}

TEST_F(parameter_views, the_selection_dialog_binds_a_new_element)
{
    auto v_made = bound_view();
    auto& v = *v_made;
    // The user picks the term's second line and confirms.
    host().script_modal([](platform::form& f) {
        // The cast to a reference throws if some other form is opened, so the script cannot answer
        // the wrong dialog.
        auto& s = dynamic_cast<framework::Tfit_parameter_selector&>(f);
        EXPECT_EQ(s.caption(), "Parameter view selection");
        // The line is looked up by its text, so the test does not depend on how many lines stand
        // before it. If the text is not found nothing is selected, and the checks after the dialog
        // fail.
        const auto& lines = s.the_list->items();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == ">        Osc: position") s.the_list->set_selected(int(i), true);
        return platform::mr::ok;
    });
    // The script must be in place before this call, which opens the dialog and returns once it is
    // closed.
    v.bind_by_selection();
    EXPECT_EQ(v.source_kind, pk::material);
    EXPECT_EQ(v.material, &model());
    EXPECT_EQ(v.term, model().suscept_controller->items[0].get());
    // The chosen line becomes the same position as assign_term_parameter(1, 0, 2), with indices
    // and pointers both filled in, so the view can be read at once and also stored.
    EXPECT_EQ(v.object_index, 1);
    EXPECT_EQ(v.term_index, 0);
    EXPECT_EQ(v.parameter_number, 2);
    // Cancelled: unbound.
    auto w_made = bound_view();
    auto& w = *w_made;
    // No script is set for this second dialog, so nobody confirms it and the view must keep its
    // unbound state.
    w.bind_by_selection();
    EXPECT_FALSE(w.bound());
}

} // namespace
